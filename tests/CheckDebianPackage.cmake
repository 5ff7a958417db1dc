# The Debian package as Debian lays it out: vr08-import with its manual page,
# the module and the headers under /usr, and /usr/share/doc/vr08/copyright;
# it depends on the packages named in DEPENDS_ON (those of libraries the
# program loads at run time, which dpkg-shlibdeps does not see); unpacked,
# its vr08-import finds its module and tells its version.
#
#   cmake -D CPACK=<cpack> -D BUILD=<build folder> -D FOLDER=<scratch> -D VERSION=<x.y.z>
#         [-D DEPENDS_ON=<package;...>] -P CheckDebianPackage.cmake
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
execute_process(COMMAND ${CPACK} -G DEB -B ${FOLDER} --config ${BUILD}/CPackConfig.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(package ${FOLDER}/vr08_${VERSION}_amd64.deb)
if(status OR NOT EXISTS ${package})
    message(FATAL_ERROR "cpack made no ${package}: ${output}")
endif()

execute_process(COMMAND dpkg-deb --contents ${package} OUTPUT_VARIABLE contents COMMAND_ERROR_IS_FATAL ANY)
set(failed FALSE)
foreach(path usr/bin/vr08-import usr/lib/vr08/libvr08.so usr/include/vr08/host/PluginInterfaces.h
        usr/include/vr08/platform/Types.h usr/share/doc/vr08/copyright
        usr/share/doc/vr08/THIRD-PARTY-NOTICES.txt usr/share/man/man1/vr08-import.1.gz)
    string(FIND "${contents}" " ./${path}\n" at)
    if(at EQUAL -1)
        message(SEND_ERROR "the package lacks /${path}")
        set(failed TRUE)
    endif()
endforeach()
execute_process(COMMAND dpkg-deb --field ${package} Package Version Depends
    OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "${fields}")
string(REGEX MATCH "\nDepends: [^\n]*" depends "\n${fields}")
foreach(needed IN LISTS DEPENDS_ON)
    if(NOT depends MATCHES "[ ,]${needed}( |,|$)")
        message(SEND_ERROR "the package does not depend on ${needed}: ${depends}")
        set(failed TRUE)
    endif()
endforeach()

execute_process(COMMAND dpkg-deb --extract ${package} ${FOLDER}/root COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${FOLDER}/root/usr/bin/vr08-import --version
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
message(STATUS "vr08-import --version: ${said}")
if(status OR NOT said MATCHES "vr08-import ${VERSION}\nmodule VR08 ")
    message(SEND_ERROR "the unpacked vr08-import does not run with its module: ${said}")
    set(failed TRUE)
endif()
if(failed)
    message(FATAL_ERROR "the Debian package is not as it should be")
endif()
file(REMOVE_RECURSE ${FOLDER})
