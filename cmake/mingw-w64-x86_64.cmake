# Cross build for 64-bit Windows: clang targeting mingw-w64, with GCC's
# libstdc++ and libgcc of the POSIX thread model and winpthread, linked by lld.
# clang writes CodeView debug information and lld the PDB beside each binary
# (ProgramDatabase.cmake), which is what Windows debuggers read; the C++
# runtime is GCC's, so exceptions unwind as in a GCC build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VR08_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_ASM_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET ${VR08_MINGW_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${VR08_MINGW_TRIPLE})
set(CMAKE_ASM_COMPILER_TARGET ${VR08_MINGW_TRIPLE})
set(CMAKE_RC_COMPILER ${VR08_MINGW_TRIPLE}-windres)
# check-dll-surface.sh reads GNU objdump's report.
set(CMAKE_OBJDUMP ${VR08_MINGW_TRIPLE}-objdump)

# clang looks for GCC's folder by a version number and does not take
# Debian's "12-posix", so it is asked of the GCC driver of the POSIX thread
# model and handed to clang: its libstdc++ headers, its libraries.
execute_process(COMMAND ${VR08_MINGW_TRIPLE}-g++-posix -print-libgcc-file-name
    OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(status OR NOT EXISTS "${libgcc}")
    message(FATAL_ERROR "${VR08_MINGW_TRIPLE}-g++-posix is needed for its libstdc++")
endif()
get_filename_component(VR08_MINGW_GCC_DIR "${libgcc}" DIRECTORY)
set(cxx_headers ${VR08_MINGW_GCC_DIR}/include/c++)
set(CMAKE_CXX_FLAGS_INIT "-nostdinc++ -isystem ${cxx_headers} -isystem ${cxx_headers}/${VR08_MINGW_TRIPLE} -isystem ${cxx_headers}/backward")
# CodeView, not DWARF, in every build type: it goes into the PDB.
string(APPEND CMAKE_C_FLAGS_INIT " -g -gcodeview")
string(APPEND CMAKE_CXX_FLAGS_INIT " -g -gcodeview")
# lld leaves out the unwind entries of the COMDAT functions in Debian's
# stripped libstdc++.a (GccUnwindTables.py says why), and an exception that
# passes one of them then unwinds with the wrong registers and skips its
# cleanups. The build links a copy with those entries tied to their
# functions, found before GCC's own; the compiler checks of try_compile link
# GCC's, which they never throw through.
set(VR08_GCC_RUNTIME_DIR ${CMAKE_BINARY_DIR}/gcc-runtime)
if(NOT CMAKE_IN_TRY_COMPILE AND NOT EXISTS ${VR08_GCC_RUNTIME_DIR}/libstdc++.a)
    find_program(VR08_PYTHON NAMES python3 REQUIRED)
    file(MAKE_DIRECTORY ${VR08_GCC_RUNTIME_DIR})
    execute_process(COMMAND ${VR08_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/GccUnwindTables.py
            ${VR08_MINGW_TRIPLE}-ar ${VR08_MINGW_GCC_DIR}/libstdc++.a
            ${VR08_GCC_RUNTIME_DIR}/libstdc++.a
        RESULT_VARIABLE status)
    if(status)
        message(FATAL_ERROR "cannot make ${VR08_GCC_RUNTIME_DIR}/libstdc++.a")
    endif()
endif()
# GCC's driver of the POSIX model always links winpthread; clang does with
# -pthread. CMake hands the compile flags to the link too, where clang finds
# the header and debug-format ones unused. The copy of libstdc++ is named
# relative to the build folder, where links run, so that its path in the PDB
# is the same wherever the build is (Reproducible.cmake).
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=lld -Lgcc-runtime \
-L${VR08_MINGW_GCC_DIR} -pthread -Wno-unused-command-line-argument")
endforeach()

set(CMAKE_FIND_ROOT_PATH /usr/${VR08_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
