# SPDX-License-Identifier: GPL-3.0-or-later
# Refuses an #include that climbs out of its folder ("../"): a quoted
# include is looked for beside the including file first, so a relative path
# would reach another layer's headers past the include roots.
#
# As a function at configure time: halvorin_refuse_parent_includes(file...)
# As a script: cmake -DFILES="a.cpp;b.h" -P cmake/check_includes.cmake
function(halvorin_refuse_parent_includes)
    foreach(file IN LISTS ARGN)
        if(NOT EXISTS ${file} OR IS_DIRECTORY ${file})
            continue()
        endif()
        file(STRINGS ${file} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][.][.]/")
        if(climbing)
            message(FATAL_ERROR "${file}: an #include climbs out of its folder (${climbing}); "
                                "name the header from its layer's root instead")
        endif()
    endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED FILES)
    halvorin_refuse_parent_includes(${FILES})
endif()
