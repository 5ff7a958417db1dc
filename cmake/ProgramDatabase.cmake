# What ships on Windows carries no debug information of its own: lld writes
# the target's into NAME.pdb beside it, and the binary's debug directory names
# that file (by its name alone, so that a debugger looks beside the binary or
# in its symbol path, never in this build folder) with the GUID and age a
# debugger matches it by. The DWARF that GCC's static libraries bring along
# is stripped from the binary; their functions are named in the PDB as public
# symbols. The binaries tested are the ones shipped.
# Called where the target is made; Install.cmake installs NAME.pdb.

# LLVM's objcopy keeps the debug directory pointing at its record.
include(LlvmTools)
vr08_find_llvm_tool(VR08_LLVM_OBJCOPY llvm-objcopy)

function(vr08_program_database target)
    set(pdb $<TARGET_FILE_BASE_NAME:${target}>.pdb)
    target_link_options(${target} PRIVATE
        # Relative to the build folder, where the link runs: lld records it.
        "-Wl,--pdb=$<PATH:RELATIVE_PATH,$<TARGET_FILE_DIR:${target}>,${CMAKE_BINARY_DIR}>/${pdb}"
        -Wl,-Xlink=-pdbaltpath:${pdb})
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${VR08_LLVM_OBJCOPY} --strip-all $<TARGET_FILE:${target}>
        VERBATIM)
endfunction()
