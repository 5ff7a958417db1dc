# libxlsxwriter, as the target vr08_xlsxwriter when it is found. For the
# cross build it is the static library scripts/setup.sh builds from Debian's
# source package, with the mingw-w64 zlib, into VR08_XLSXWRITER_PREFIX, and
# the target links it. Natively it is Debian's package, and the target gives
# only its headers and, as VR08_XLSXWRITER_SONAME, the soname of the library
# pkg-config found: vr08-import loads that at run time for --format xlsx
# (output/XlsxLibraryLoaded.cpp), so that the other formats do not load it
# and the libraries it needs at every start. Its properties VR08_DEB_PACKAGE
# and VR08_DEB_DEPENDS name the Debian package that holds that library, for
# our package's Depends, where dpkg-shlibdeps no longer finds it.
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
        pkg_check_modules(VR08_XLSXWRITER QUIET xlsxwriter)
    endif()
    if(VR08_XLSXWRITER_FOUND)
        set(xlsx_library ${VR08_XLSXWRITER_LINK_LIBRARIES})
        list(FILTER xlsx_library INCLUDE REGEX "xlsxwriter[^/]*$")
        set(xlsx_dynamic "")
        if(xlsx_library AND CMAKE_READELF)
            execute_process(COMMAND ${CMAKE_READELF} -d ${xlsx_library} OUTPUT_VARIABLE xlsx_dynamic
                ERROR_QUIET)
        endif()
        if(NOT xlsx_dynamic MATCHES "\\(SONAME\\)[^[\n]*\\[([^]\n]+)\\]")
            message(FATAL_ERROR "libxlsxwriter: no soname read from '${xlsx_library}' "
                                "(readelf: '${CMAKE_READELF}')")
        endif()
        set(VR08_XLSXWRITER_SONAME ${CMAKE_MATCH_1})
        add_library(vr08_xlsxwriter INTERFACE)
        target_include_directories(vr08_xlsxwriter SYSTEM INTERFACE ${VR08_XLSXWRITER_INCLUDE_DIRS})
        target_compile_options(vr08_xlsxwriter INTERFACE ${VR08_XLSXWRITER_CFLAGS_OTHER})
        target_compile_definitions(vr08_xlsxwriter INTERFACE
            VR08_XLSXWRITER_SONAME="${VR08_XLSXWRITER_SONAME}")

        # The package of the file the soname names, beside the one linked
        # against, as dpkg knows it, and what that package's shlibs file asks
        # of a program linked against it (the version pkg-config gives is not
        # the library's).
        find_program(VR08_DPKG_QUERY dpkg-query)
        get_filename_component(xlsx_folder ${xlsx_library} DIRECTORY)
        set(xlsx_runtime ${xlsx_folder}/${VR08_XLSXWRITER_SONAME})
        set(xlsx_owner "")
        if(VR08_DPKG_QUERY)
            execute_process(COMMAND ${VR08_DPKG_QUERY} --search ${xlsx_runtime}
                OUTPUT_VARIABLE xlsx_owner ERROR_QUIET)
        endif()
        if(xlsx_owner MATCHES "^([^:,\n]+)")
            set(xlsx_package ${CMAKE_MATCH_1})
            set(xlsx_depends ${xlsx_package})
            execute_process(COMMAND ${VR08_DPKG_QUERY} --control-show ${xlsx_package} shlibs
                OUTPUT_VARIABLE xlsx_shlibs ERROR_QUIET)
            # "libxlsxwriter.so.4" is the line "libxlsxwriter 4 DEPENDS".
            string(REGEX REPLACE "\\.so\\." " " xlsx_shlibs_key ${VR08_XLSXWRITER_SONAME})
            string(REGEX REPLACE "([][+.*?^$()|\\])" "\\\\\\1" xlsx_shlibs_key
                "${xlsx_shlibs_key}")
            if(xlsx_shlibs MATCHES "(^|\n)${xlsx_shlibs_key} ([^\n]+)")
                set(xlsx_depends ${CMAKE_MATCH_2})
            endif()
            set_target_properties(vr08_xlsxwriter PROPERTIES
                VR08_DEB_PACKAGE ${xlsx_package} VR08_DEB_DEPENDS "${xlsx_depends}")
        else()
            message(WARNING "libxlsxwriter: no Debian package holds ${xlsx_runtime}; the Debian "
                            "package will not depend on it")
        endif()
    endif()
endif()
if(NOT TARGET vr08_xlsxwriter)
    message(STATUS "libxlsxwriter not found: vr08-import is built without XLSX (scripts/setup.sh installs it)")
endif()
