# The same commit built in another folder gives the same Windows binaries and
# PDBs, byte for byte, and neither names a folder of the building machine:
# - each compile sees the source and build folders relative to the build
#   folder (RelativePaths.sh), since clang 14 records its command line in the
#   CodeView that lld copies into the PDB (clang 15 could leave it out with
#   -gno-codeview-command-line);
# - the debug information names the sources relative to the repository
#   (plugin/CreatePlugin.cpp), the folder of compilation is ".", and the
#   headers of Boost, CLI11 and nlohmann-json are named where Debian keeps
#   them;
# - lld takes the time stamp and the PDB's GUID from a hash of the content
#   (/Brepro) and leaves relative paths relative in the PDB (/pdbsourcepath).
# Checked by the test vr08_reproducible_module.
if(NOT WIN32)
    return()
endif()

file(RELATIVE_PATH source_from_build ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
if(source_from_build STREQUAL "")
    set(source_from_build .)
endif()
foreach(language C CXX)
    set(CMAKE_${language}_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/RelativePaths.sh
        ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${source_from_build})
endforeach()
# Written with absolute paths, which the launcher turns relative like the rest.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX,ASM>:-ffile-compilation-dir=.>"
    "$<$<COMPILE_LANGUAGE:C,CXX,ASM>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>"
    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}/boost-include/=/usr/include/>"
    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}/tool-include/=/usr/include/>")
add_link_options(-Wl,-Xlink=-Brepro -Wl,-Xlink=-pdbsourcepath:.)
