# Boost is used header-only. The cross build must not see /usr/include as a
# whole, so it gets an include folder that holds only Boost.
if(CMAKE_CROSSCOMPILING)
    set(VR08_BOOST_INCLUDE ${CMAKE_BINARY_DIR}/boost-include)
    file(MAKE_DIRECTORY ${VR08_BOOST_INCLUDE})
    file(CREATE_LINK /usr/include/boost ${VR08_BOOST_INCLUDE}/boost SYMBOLIC)
    add_library(vr08_boost INTERFACE)
    target_include_directories(vr08_boost SYSTEM INTERFACE ${VR08_BOOST_INCLUDE})
else()
    find_package(Boost 1.74 REQUIRED)
    add_library(vr08_boost INTERFACE)
    target_link_libraries(vr08_boost INTERFACE Boost::headers)
endif()
