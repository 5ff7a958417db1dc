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

# Numbers are written and read as under the classic locale, whatever global
# locale the program sets: on Linux the module shares the C++ runtime with its
# host, whose global locale may group digits ("1 000"). Defined for every
# target that uses Boost, so all of them see one lexical_cast.
target_compile_definitions(vr08_boost INTERFACE BOOST_LEXICAL_CAST_ASSUME_C_LOCALE)
