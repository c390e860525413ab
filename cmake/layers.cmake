# SPDX-License-Identifier: GPL-3.0-or-later
# Each layer's target sees only its own headers and those of the targets it
# links: its include root (below the build folder) holds links to its own
# folder, or to the named headers only, never the source tree as a whole.
# An #include against the direction of the layers then finds no file, and
# one that climbs out of its folder ("../") is refused when configuring.
#
# halvorin_layer_headers(TARGET FOLDER [FILES header...])
include(${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake)

function(halvorin_layer_headers target folder)
    cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
    get_target_property(sources ${target} SOURCES)
    set(paths "")
    foreach(source IN LISTS sources)
        if(NOT IS_ABSOLUTE ${source})
            set(source ${PROJECT_SOURCE_DIR}/${folder}/${source})
        endif()
        list(APPEND paths ${source})
    endforeach()
    halvorin_refuse_parent_includes(${paths})
    set(root ${PROJECT_BINARY_DIR}/layers/${target})
    file(REMOVE_RECURSE ${root})
    if(ARG_FILES)
        file(MAKE_DIRECTORY ${root}/${folder})
        foreach(header IN LISTS ARG_FILES)
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${header} ${root}/${folder}/${header} SYMBOLIC)
        endforeach()
    else()
        file(MAKE_DIRECTORY ${root})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()
