# One place for the project's compiler warnings. The list is also read by
# the hosts that custom commands compile (tests/msvc-host).
set(VR08_WARNING_FLAGS -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion)
if(VR08_WARNINGS_AS_ERRORS)
    list(APPEND VR08_WARNING_FLAGS -Werror)
endif()
add_library(vr08_warnings INTERFACE)
target_compile_options(vr08_warnings INTERFACE ${VR08_WARNING_FLAGS})

# Sanitizers for the native test build.
add_library(vr08_sanitizers INTERFACE)
if(VR08_SANITIZE)
    target_compile_options(vr08_sanitizers INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(vr08_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# ThreadSanitizer for the thread test (the linux-tsan preset); it cannot be
# combined with AddressSanitizer.
if(VR08_TSAN)
    if(VR08_SANITIZE)
        message(FATAL_ERROR "VR08_TSAN and VR08_SANITIZE exclude each other")
    endif()
    target_compile_options(vr08_sanitizers INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(vr08_sanitizers INTERFACE -fsanitize=thread)
endif()

# libFuzzer steers by coverage counters, so every library a fuzz target runs
# carries them, not only the harness; the fuzz targets alone link libFuzzer's
# main (fuzz/CMakeLists.txt).
if(VR08_LIBFUZZER)
    target_compile_options(vr08_sanitizers INTERFACE -fsanitize=fuzzer-no-link)
    target_link_options(vr08_sanitizers INTERFACE -fsanitize=fuzzer-no-link)
endif()
