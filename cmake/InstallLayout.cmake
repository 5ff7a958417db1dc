# Where an installation puts things. The module goes beside the program on
# Windows, as a DLL is looked for there, and into a folder of its own under
# the library folder elsewhere, since nothing links against it.
include(GNUInstallDirs)
if(WIN32)
    set(VR08_MODULE_INSTALL_DIR ${CMAKE_INSTALL_BINDIR})
    set(VR08_DOC_INSTALL_DIR .)
else()
    set(VR08_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/vr08)
    set(VR08_DOC_INSTALL_DIR ${CMAKE_INSTALL_DOCDIR})
endif()
set(VR08_HEADER_INSTALL_DIR ${CMAKE_INSTALL_INCLUDEDIR}/vr08)
