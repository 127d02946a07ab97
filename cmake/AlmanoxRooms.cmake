# Each folder says in its own CMakeLists.txt which files it holds and what
# they may include:
#
#   almanox_room(<room> LAYER <n> [INCLUDES <rooms>]
#                [CORE <files>] [VIEWS <files>]
#                [OWN_CORE <files>] [OWN_VIEWS <files>]
#                [UPWARD <file>:<included>...])
#
# CORE files are Qt-free and go into the core (almanox_core_objects); VIEWS files are the
# folder's windows and go into almanox_app (when the windows are built).
# OWN_CORE and OWN_VIEWS are the same two kinds built by targets of the
# folder's own (the sync module, the network module). A core file may
# include the core files of its own room and of the rooms named in INCLUDES,
# each of which must sit on a lower LAYER; a view may include any core file,
# ui/ and its own room, never another room's views; app/ is included by
# nobody. tests/layers/check_includes.cmake checks every include against
# these declarations (the include_layers test), and fails on a source file
# that no folder declares. UPWARD names, one by one, the includes of the
# room's files that are known to point up (a gap to close, never a rule):
# the check lets those through, and fails when one of them is gone, so that
# the list cannot outlive them.

define_property(GLOBAL PROPERTY ALMANOX_ROOMS
  BRIEF_DOCS "The folders that declared their files" FULL_DOCS "See cmake/AlmanoxRooms.cmake")
define_property(GLOBAL PROPERTY ALMANOX_VIEW_SOURCES
  BRIEF_DOCS "The views of every folder, for almanox_app" FULL_DOCS "See cmake/AlmanoxRooms.cmake")

function(almanox_room room)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LAYER" "INCLUDES;CORE;VIEWS;OWN_CORE;OWN_VIEWS;UPWARD")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "almanox_room(${room}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT DEFINED arg_LAYER)
    message(FATAL_ERROR "almanox_room(${room}) names no LAYER")
  endif()
  get_property(rooms GLOBAL PROPERTY ALMANOX_ROOMS)
  foreach(below IN LISTS arg_INCLUDES)
    if(NOT below IN_LIST rooms)
      message(FATAL_ERROR "almanox_room(${room}) includes ${below}, which is not declared before it")
    endif()
    get_property(below_layer GLOBAL PROPERTY ALMANOX_ROOM_${below}_LAYER)
    if(NOT below_layer LESS arg_LAYER)
      message(FATAL_ERROR "almanox_room(${room}) on layer ${arg_LAYER} includes ${below} on layer ${below_layer}")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ALMANOX_ROOMS ${room})
  set_property(GLOBAL PROPERTY ALMANOX_ROOM_${room}_LAYER ${arg_LAYER})
  set_property(GLOBAL PROPERTY ALMANOX_ROOM_${room}_INCLUDES ${arg_INCLUDES})
  set_property(GLOBAL PROPERTY ALMANOX_ROOM_${room}_CORE ${arg_CORE} ${arg_OWN_CORE})
  set_property(GLOBAL PROPERTY ALMANOX_ROOM_${room}_VIEWS ${arg_VIEWS} ${arg_OWN_VIEWS})
  set_property(GLOBAL PROPERTY ALMANOX_ROOM_${room}_UPWARD ${arg_UPWARD})
  if(arg_CORE)
    list(TRANSFORM arg_CORE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    target_sources(almanox_core_objects PRIVATE ${arg_CORE})
  endif()
  if(arg_VIEWS)
    list(TRANSFORM arg_VIEWS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set_property(GLOBAL APPEND PROPERTY ALMANOX_VIEW_SOURCES ${arg_VIEWS})
  endif()
endfunction()

# Writes the declarations where the include check reads them.
function(almanox_write_rooms file)
  get_property(rooms GLOBAL PROPERTY ALMANOX_ROOMS)
  set(text "# Written by cmake/AlmanoxRooms.cmake from the folders' CMakeLists.txt.\n")
  string(APPEND text "set(ALMANOX_ROOMS \"${rooms}\")\n")
  foreach(room IN LISTS rooms)
    foreach(what LAYER INCLUDES CORE VIEWS UPWARD)
      get_property(value GLOBAL PROPERTY ALMANOX_ROOM_${room}_${what})
      string(APPEND text "set(ALMANOX_ROOM_${room}_${what} \"${value}\")\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()
