# Hardening of the Windows binaries that ship (VR08.dll, vr08-import.exe),
# as Microsoft's binary checks expect. lld's defaults already give ASLR with
# high-entropy addresses (DYNAMIC_BASE, HIGH_ENTROPY_VA) and NX_COMPAT.
#
# - Control Flow Guard: clang checks each indirect call through the load
#   configuration's dispatch pointer and lists the functions whose address is
#   taken; lld gathers them (for GCC's runtime, which is built without the
#   guard, it takes every function an address refers to) and sets GUARD_CF.
#   The load configuration is the project's own (platform/win32/
#   LoadConfiguration.S), linked into every image; its pointers' section,
#   .00cfg, goes into the read-only .rdata, as with MSVC.
# - Not CET shadow-stack compatible: CET_COMPAT is left clear. A process
#   that enforces shadow stacks lets an unwind land only on a target the
#   image lists in its EH continuation table, and clang 14 lists none of the
#   landing pads of GCC's exceptions (nor does GCC's runtime, built without
#   it); every C++ exception inside the module lands on one. The bit would
#   claim what the image cannot keep.
# - Stack protection of functions with arrays or addresses of locals, with
#   the project's own guard value and failure routine (platform/win32/
#   StackGuard.cpp), never GCC's libssp, whose seeding loads libraries while
#   a DLL attaches. Linking without -fstack-protector keeps clang from
#   adding libssp to the link.
if(NOT WIN32)
    return()
endif()

# All code is compiled for the guard, so the tests run what ships.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:SHELL:-Xclang -cfguard>"
    "$<$<COMPILE_LANGUAGE:C,CXX>:-fstack-protector-strong>")
add_link_options(-Wl,-Xlink=-merge:.00cfg=.rdata)
add_library(vr08_load_configuration STATIC ${PROJECT_SOURCE_DIR}/platform/win32/LoadConfiguration.S
    ${PROJECT_SOURCE_DIR}/platform/win32/StackGuard.cpp)
target_link_libraries(vr08_load_configuration PRIVATE vr08_warnings)
link_libraries(vr08_load_configuration)

# The guard table and the image bits, for the binaries that ship. lld 14
# crashes (a segmentation fault while writing the image) linking the
# benchmark's host with -guard:cf; the test programs are linked without it:
# their guard pointers stay at the plain jump, as under Wine anyway.
function(vr08_harden target)
    target_link_options(${target} PRIVATE -Wl,-Xlink=-guard:cf)
endfunction()
