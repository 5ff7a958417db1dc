# Where an installation puts things. The module goes beside the program on
# Windows, as a DLL is looked for there, and into a folder of its own under
# the library folder elsewhere, since nothing links against it. On Linux the
# documents go where Debian keeps a package's (share/doc/vr08, the package's
# name), with its copyright file.
include(GNUInstallDirs)
if(WIN32)
    set(VR08_MODULE_INSTALL_DIR ${CMAKE_INSTALL_BINDIR})
    set(VR08_DOC_INSTALL_DIR .)
    set(VR08_SDK_DOC_INSTALL_DIR .)
else()
    set(VR08_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/vr08)
    set(VR08_DOC_INSTALL_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/vr08)
    set(VR08_SDK_DOC_INSTALL_DIR ${VR08_DOC_INSTALL_DIR})
endif()
set(VR08_HEADER_INSTALL_DIR ${CMAKE_INSTALL_INCLUDEDIR}/vr08)
