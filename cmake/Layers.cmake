# The build's side of cmake/Layers.txt: a folder's library links the
# libraries its row allows, and nothing else of ours.
include(${CMAKE_CURRENT_LIST_DIR}/LayerTable.cmake)
# An edit of the table configures the build again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VR08_LAYER_TABLE})

# Links the library of `folder`'s row to the libraries of the folders (or of
# the single headers' folders) that the row may include.
function(vr08_link_layers folder)
    vr08_layer_key(${folder} key)
    set(library ${VR08_LAYER_LIBRARY_${key}})
    if(NOT TARGET ${library})
        message(FATAL_ERROR "cmake/Layers.txt names ${library} for ${folder}/, which has no such library")
    endif()
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        set(scope INTERFACE)
    else()
        set(scope PUBLIC)
    endif()
    set(uses)
    foreach(use IN LISTS VR08_LAYER_USES_${key})
        vr08_layer_of("${use}/" used)
        vr08_layer_key(${used} used_key)
        list(APPEND uses ${VR08_LAYER_LIBRARY_${used_key}})
    endforeach()
    list(REMOVE_DUPLICATES uses)
    target_link_libraries(${library} ${scope} ${uses})
endfunction()
