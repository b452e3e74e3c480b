# The layers of the program's code, as a property of each target (NENRIN_LAYER):
#
#   core        standard C++ alone: it links only other core targets, never Qt or ICU, and a Qt or
#               ICU header included anywhere in its sources stops the build (portable.h, forced
#               into every file, poisons their macros). The default: a target that names no
#               layer is core.
#   widget_free Qt Core, but no Qt Widgets or Qt Gui header (widgetfree.h).
#   front_end   a front end: the only code that may touch a toolkit.
#   build_tool  a program run at build time on the build machine, or its library.
#
# nenrin_check_layers, called once every folder of the program is added, gives each target of
# those folders its layer's rules, so that a new folder cannot silently leave the core's.

set(NENRIN_LAYER_GUARDS ${CMAKE_CURRENT_LIST_DIR})

function(nenrin_layer layer)
    set_target_properties(${ARGN} PROPERTIES NENRIN_LAYER ${layer})
endfunction()

function(nenrin_portable target)
    nenrin_layer(core ${target})
endfunction()

function(nenrin_widget_free target)
    nenrin_layer(widget_free ${target})
endfunction()

# Every target that the folders (and their subfolders) define.
function(_nenrin_targets_of folder out)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        _nenrin_targets_of(${subfolder} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(nenrin_check_layers)
    set(all)
    foreach(folder IN LISTS ARGN)
        _nenrin_targets_of(${folder} targets)
        list(APPEND all ${targets})
    endforeach()
    foreach(target IN LISTS all)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        get_target_property(layer ${target} NENRIN_LAYER)
        if(NOT layer)
            set(layer core)
            set_target_properties(${target} PROPERTIES NENRIN_LAYER core)
        endif()
        if(type STREQUAL "INTERFACE_LIBRARY")
            continue() # nothing of its own to compile; its links are checked below
        endif()
        if(layer STREQUAL "core")
            target_compile_options(${target} PRIVATE -include ${NENRIN_LAYER_GUARDS}/portable.h)
            set_target_properties(${target} PROPERTIES AUTOMOC OFF)
        elseif(layer STREQUAL "widget_free")
            target_compile_options(${target} PRIVATE -include ${NENRIN_LAYER_GUARDS}/widgetfree.h)
        elseif(NOT layer MATCHES "^(front_end|build_tool)$")
            message(FATAL_ERROR "${target}: no such layer \"${layer}\"")
        endif()
    endforeach()
    # Links are checked once every layer is known: a core target links core targets alone.
    foreach(target IN LISTS all)
        get_target_property(layer ${target} NENRIN_LAYER)
        if(NOT layer STREQUAL "core")
            continue()
        endif()
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
        else()
            get_target_property(links ${target} LINK_LIBRARIES)
        endif()
        foreach(link IN LISTS links)
            if(NOT link OR link MATCHES "^\\$<")
                continue()
            endif()
            if(TARGET ${link})
                get_target_property(linkLayer ${link} NENRIN_LAYER)
            else()
                set(linkLayer)
            endif()
            if(NOT linkLayer STREQUAL "core")
                message(FATAL_ERROR "${target} is standard C++ alone, but links ${link}, which is not")
            endif()
        endforeach()
    endforeach()
endfunction()
