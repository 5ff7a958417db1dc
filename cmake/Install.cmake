# `cmake --install` and CPack: the module, vr08-import (on Windows each with
# its PDB beside it), the host contract headers (with the platform headers
# they include), the README, its guides and the samples. CPack makes a ZIP for
# Windows and a tarball elsewhere.
include(InstallLayout)

install(TARGETS vr08_module LIBRARY DESTINATION ${VR08_MODULE_INSTALL_DIR})
if(TARGET vr08_import)
    install(TARGETS vr08_import RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The Windows binaries name their PDB by its file name: a debugger finds it
# beside them (ProgramDatabase.cmake).
if(WIN32)
    install(FILES $<TARGET_FILE_DIR:vr08_module>/$<TARGET_FILE_BASE_NAME:vr08_module>.pdb
        DESTINATION ${VR08_MODULE_INSTALL_DIR})
    if(TARGET vr08_import)
        install(FILES $<TARGET_FILE_DIR:vr08_import>/$<TARGET_FILE_BASE_NAME:vr08_import>.pdb
            DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endif()

# A host includes them as "host/…" and "platform/…" from include/vr08;
# SysString.h declares what a Linux host makes and frees BSTRs with.
file(GLOB VR08_HOST_HEADERS ${PROJECT_SOURCE_DIR}/host/*.h)
install(FILES ${VR08_HOST_HEADERS} DESTINATION ${VR08_HEADER_INSTALL_DIR}/host)
install(FILES ${PROJECT_SOURCE_DIR}/platform/Types.h ${PROJECT_SOURCE_DIR}/platform/Config.h
    ${PROJECT_SOURCE_DIR}/platform/SysString.h
    DESTINATION ${VR08_HEADER_INSTALL_DIR}/platform)

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${VR08_DOC_INSTALL_DIR})
file(GLOB VR08_GUIDES ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${VR08_GUIDES} DESTINATION ${VR08_DOC_INSTALL_DIR}/docs)
file(GLOB VR08_SAMPLES ${PROJECT_SOURCE_DIR}/samples/*.txt)
install(FILES ${VR08_SAMPLES} DESTINATION ${VR08_DOC_INSTALL_DIR}/samples)

set(CPACK_PACKAGE_NAME VR08)
set(CPACK_PACKAGE_VENDOR VR08)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Import module for ground-based instrument field files, and vr08-import")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME VR08-${PROJECT_VERSION}-win64)
else()
    set(CPACK_GENERATOR TGZ)
    set(CPACK_PACKAGE_FILE_NAME VR08-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
endif()
include(CPack)
