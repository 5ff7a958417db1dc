# libxlsxwriter, as the target vr08_xlsxwriter when it is found: Debian's
# package natively; for the cross build the static library scripts/setup.sh
# builds from Debian's source package, with the mingw-w64 zlib, into
# VR08_XLSXWRITER_PREFIX.
if(TARGET vr08_xlsxwriter)
    return()
endif()
if(CMAKE_CROSSCOMPILING)
    set(VR08_XLSXWRITER_PREFIX ${PROJECT_SOURCE_DIR}/build/deps/${VR08_MINGW_TRIPLE}
        CACHE PATH "Where scripts/setup.sh installs libxlsxwriter for the cross build")
    find_path(VR08_XLSXWRITER_INCLUDE xlsxwriter.h PATHS ${VR08_XLSXWRITER_PREFIX}/include
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    find_library(VR08_XLSXWRITER_LIBRARY NAMES libxlsxwriter.a xlsxwriter
        PATHS ${VR08_XLSXWRITER_PREFIX}/lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    find_library(VR08_ZLIB_LIBRARY NAMES libz.a z)
    if(VR08_XLSXWRITER_INCLUDE AND VR08_XLSXWRITER_LIBRARY AND VR08_ZLIB_LIBRARY)
        add_library(vr08_xlsxwriter INTERFACE)
        target_include_directories(vr08_xlsxwriter SYSTEM INTERFACE ${VR08_XLSXWRITER_INCLUDE})
        target_link_libraries(vr08_xlsxwriter INTERFACE ${VR08_XLSXWRITER_LIBRARY}
            ${VR08_ZLIB_LIBRARY})
    endif()
else()
    find_package(PkgConfig QUIET)
    if(PkgConfig_FOUND)
        pkg_check_modules(VR08_XLSXWRITER QUIET IMPORTED_TARGET xlsxwriter)
    endif()
    if(VR08_XLSXWRITER_FOUND)
        add_library(vr08_xlsxwriter INTERFACE)
        target_link_libraries(vr08_xlsxwriter INTERFACE PkgConfig::VR08_XLSXWRITER)
    endif()
endif()
if(NOT TARGET vr08_xlsxwriter)
    message(STATUS "libxlsxwriter not found: vr08-import is built without XLSX (scripts/setup.sh installs it)")
endif()
