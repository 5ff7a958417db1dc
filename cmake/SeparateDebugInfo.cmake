# What ships carries no debug information: it moves into NAME.debug beside
# the binary, which holds a link to it (.gnu_debuglink) that gdb follows, so
# a crash can still be read. The binaries tested are the ones shipped.
# Called where the target is made; Install.cmake installs NAME.debug.
function(vr08_separate_debug_info target)
    if(NOT CMAKE_OBJCOPY)
        message(FATAL_ERROR "objcopy is needed to keep debug information apart")
    endif()
    set(file $<TARGET_FILE_NAME:${target}>)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${file} ${file}.debug
        COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${file}.debug ${file}
        WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
        VERBATIM)
endfunction()
