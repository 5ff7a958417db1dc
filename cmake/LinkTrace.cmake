# Keeps lld's account of what a Windows binary's link took in
# link-trace/<file name>.txt of the build folder (LinkTrace.sh), for the test
# that the third-party notices name every archive the binary holds
# (CheckNotices.cmake).
function(vr08_link_trace target)
    set_property(TARGET ${target} PROPERTY CXX_LINKER_LAUNCHER
        ${PROJECT_SOURCE_DIR}/cmake/LinkTrace.sh ${CMAKE_BINARY_DIR}/link-trace)
endfunction()
