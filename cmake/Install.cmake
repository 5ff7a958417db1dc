# `cmake --install` and CPack, by reader:
# - runtime: the module, vr08-import (with its manual page on Linux), the
#   licence and third-party notices, the README, the user guides and the
#   samples;
# - symbols (Windows): the PDBs, for a symbol store and crash analysis;
# - sdk: the host contract headers (with the platform headers they include),
#   the host vendors' guide, the licence and notices.
# The developers' guide ships in none of them. CPack makes one archive per
# component (ZIP on Windows, tarball elsewhere) and, on Linux, one Debian
# package holding the runtime and the SDK.
include(InstallLayout)

install(TARGETS vr08_module LIBRARY DESTINATION ${VR08_MODULE_INSTALL_DIR} COMPONENT runtime)
if(TARGET vr08_import)
    install(TARGETS vr08_import RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
endif()
# Compressed, where Debian keeps manual pages.
if(TARGET vr08_man_page)
    install(FILES ${VR08_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
endif()

# The Windows binaries name their PDB by its file name: a debugger finds it
# beside them or in a symbol store (ProgramDatabase.cmake).
if(WIN32)
    install(FILES $<TARGET_FILE_DIR:vr08_module>/$<TARGET_FILE_BASE_NAME:vr08_module>.pdb
        DESTINATION ${VR08_MODULE_INSTALL_DIR} COMPONENT symbols)
    if(TARGET vr08_import)
        install(FILES $<TARGET_FILE_DIR:vr08_import>/$<TARGET_FILE_BASE_NAME:vr08_import>.pdb
            DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT symbols)
    endif()
endif()

set(VR08_LEGAL_FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.txt)
# The repository's README is the developers'; the package's own tells a user
# what the package holds, and links only what it holds.
install(FILES ${VR08_LEGAL_FILES} ${PROJECT_SOURCE_DIR}/packaging/runtime/README.md
    DESTINATION ${VR08_DOC_INSTALL_DIR} COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/docs/vr08-import.md ${PROJECT_SOURCE_DIR}/docs/field-file.md
    DESTINATION ${VR08_DOC_INSTALL_DIR}/docs COMPONENT runtime)
file(GLOB VR08_SAMPLES ${PROJECT_SOURCE_DIR}/samples/*.txt ${PROJECT_SOURCE_DIR}/samples/*.columns)
install(FILES ${VR08_SAMPLES} DESTINATION ${VR08_DOC_INSTALL_DIR}/samples COMPONENT runtime)
# Debian's place for the licence and notices of a package, in its format.
if(NOT WIN32)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
        DESTINATION ${VR08_DOC_INSTALL_DIR} COMPONENT runtime)
endif()

# A host includes them as "host/…" and "platform/…" from include/vr08;
# SysString.h declares what a Linux host makes and frees BSTRs with.
file(GLOB VR08_HOST_HEADERS ${PROJECT_SOURCE_DIR}/host/*.h)
install(FILES ${VR08_HOST_HEADERS} DESTINATION ${VR08_HEADER_INSTALL_DIR}/host COMPONENT sdk)
install(FILES ${PROJECT_SOURCE_DIR}/platform/Types.h ${PROJECT_SOURCE_DIR}/platform/Config.h
    ${PROJECT_SOURCE_DIR}/platform/SysString.h
    DESTINATION ${VR08_HEADER_INSTALL_DIR}/platform COMPONENT sdk)
# The host vendors' guide refers to the field file's.
install(FILES ${PROJECT_SOURCE_DIR}/docs/host-vendors.md ${PROJECT_SOURCE_DIR}/docs/field-file.md
    DESTINATION ${VR08_SDK_DOC_INSTALL_DIR}/docs COMPONENT sdk)
install(FILES ${VR08_LEGAL_FILES} DESTINATION ${VR08_SDK_DOC_INSTALL_DIR} COMPONENT sdk)

set(CPACK_PACKAGE_NAME VR08)
set(CPACK_PACKAGE_VENDOR VR08)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Import module for ground-based instrument field files, and vr08-import")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/packaging/runtime/README.md)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_COMPONENTS_ALL runtime sdk)
if(WIN32)
    list(APPEND CPACK_COMPONENTS_ALL symbols)
endif()
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME VR08-${PROJECT_VERSION}-win64)
else()
    set(CPACK_GENERATOR TGZ DEB)
    set(CPACK_PACKAGE_FILE_NAME VR08-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
    # One package, runtime and SDK together, as Debian names and lays it out.
    set(CPACK_DEB_COMPONENT_INSTALL OFF)
    set(CPACK_DEBIAN_PACKAGE_NAME vr08)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "VR08")
    set(CPACK_DEBIAN_PACKAGE_SECTION science)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # vr08-import loads libxlsxwriter only for --format xlsx, so dpkg-shlibdeps
    # does not see it; CPack adds what it finds to this.
    if(TARGET vr08_xlsxwriter)
        get_target_property(VR08_XLSXWRITER_DEPENDS vr08_xlsxwriter VR08_DEB_DEPENDS)
        if(VR08_XLSXWRITER_DEPENDS)
            set(CPACK_DEBIAN_PACKAGE_DEPENDS ${VR08_XLSXWRITER_DEPENDS})
        endif()
    endif()
endif()
include(CPack)
