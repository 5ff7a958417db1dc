# The LLVM tools of the compiler's own release. Distributions name them with
# or without the release's number (llvm-pdbutil-14) and keep them beside the
# real clang, which is where they are looked for first.
get_filename_component(VR08_LLVM_BIN "${CMAKE_CXX_COMPILER}" REALPATH)
get_filename_component(VR08_LLVM_BIN "${VR08_LLVM_BIN}" DIRECTORY)
string(REGEX MATCH "^[0-9]+" VR08_LLVM_MAJOR "${CMAKE_CXX_COMPILER_VERSION}")

# Sets VARIABLE (cached) to the path of the tool NAME, or fails.
function(vr08_find_llvm_tool variable name)
    find_program(${variable} NAMES ${name} ${name}-${VR08_LLVM_MAJOR} HINTS ${VR08_LLVM_BIN} REQUIRED)
endfunction()
