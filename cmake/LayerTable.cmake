# Reads cmake/Layers.txt into VR08_LAYERS (the folders, longest first) and,
# for each folder F, VR08_LAYER_LIBRARY_<F> and VR08_LAYER_USES_<F> (F as a
# C identifier). Shared by the build and by the include check.
set(VR08_LAYER_TABLE ${CMAKE_CURRENT_LIST_DIR}/Layers.txt)

function(vr08_layer_key folder out)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    set(${out} ${key} PARENT_SCOPE)
endfunction()

file(STRINGS ${VR08_LAYER_TABLE} vr08_layer_rows REGEX "^[^#]")
set(VR08_LAYERS)
foreach(row IN LISTS vr08_layer_rows)
    string(REGEX REPLACE "[ \t]+" ";" columns "${row}")
    list(LENGTH columns count)
    if(count LESS 3)
        message(FATAL_ERROR "${VR08_LAYER_TABLE}: a row needs a folder, a library and what it may include: ${row}")
    endif()
    list(POP_FRONT columns folder library)
    list(REMOVE_ITEM columns -)
    vr08_layer_key(${folder} key)
    set(VR08_LAYER_LIBRARY_${key} ${library})
    set(VR08_LAYER_USES_${key} ${columns})
    list(APPEND VR08_LAYERS ${folder})
endforeach()
# Longest first, so that the first folder holding a path is the one it belongs to.
list(SORT VR08_LAYERS ORDER DESCENDING)
unset(vr08_layer_rows)

# The folder of the table that holds `path` (relative to the source root),
# or "" for none.
function(vr08_layer_of path out)
    foreach(folder IN LISTS VR08_LAYERS)
        string(LENGTH "${folder}/" length)
        string(SUBSTRING "${path}" 0 ${length} start)
        if(start STREQUAL "${folder}/")
            set(${out} ${folder} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()
