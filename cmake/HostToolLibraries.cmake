# CLI11, nlohmann-json and fmt for the reference host, header-only. The cross
# build must not see /usr/include as a whole, so it gets an include folder
# that holds only these three. fmt is only for its shortest digits of a
# double (vr08_fmt, for the output alone).
if(CMAKE_CROSSCOMPILING)
    set(VR08_TOOL_INCLUDE ${CMAKE_BINARY_DIR}/tool-include)
    file(MAKE_DIRECTORY ${VR08_TOOL_INCLUDE})
    file(CREATE_LINK /usr/include/CLI ${VR08_TOOL_INCLUDE}/CLI SYMBOLIC)
    file(CREATE_LINK /usr/include/nlohmann ${VR08_TOOL_INCLUDE}/nlohmann SYMBOLIC)
    file(CREATE_LINK /usr/include/fmt ${VR08_TOOL_INCLUDE}/fmt SYMBOLIC)
    add_library(vr08_tool_libraries INTERFACE)
    target_include_directories(vr08_tool_libraries SYSTEM INTERFACE ${VR08_TOOL_INCLUDE})
    add_library(vr08_fmt INTERFACE)
    target_include_directories(vr08_fmt SYSTEM INTERFACE ${VR08_TOOL_INCLUDE})
    target_compile_definitions(vr08_fmt INTERFACE FMT_HEADER_ONLY=1)
else()
    find_package(CLI11 CONFIG REQUIRED)
    find_package(nlohmann_json 3 CONFIG REQUIRED)
    add_library(vr08_tool_libraries INTERFACE)
    target_link_libraries(vr08_tool_libraries INTERFACE CLI11::CLI11 nlohmann_json::nlohmann_json)
    find_package(fmt 9 CONFIG REQUIRED)
    add_library(vr08_fmt INTERFACE)
    target_link_libraries(vr08_fmt INTERFACE fmt::fmt-header-only)
endif()
# Dragonbox with its whole table of powers of ten (about 10 KiB) rather than a
# compressed one rebuilt at each call: a third less work for each number whose
# shortest digits it searches.
target_compile_definitions(vr08_fmt INTERFACE FMT_USE_FULL_CACHE_DRAGONBOX=1)
