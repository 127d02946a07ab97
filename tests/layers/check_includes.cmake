# Fails when an include points up the house or sideways. Each folder (a
# room) declares its files and its layer in its own CMakeLists.txt
# (cmake/AlmanoxRooms.cmake); the build writes the declarations to ROOMS.
# The rules:
#   - a core file (Qt-free) includes only core files: of its own room, or of
#     a room its room declares in INCLUDES (each on a lower layer; store/
#     declares none, so it includes nothing above it);
#   - a view includes core files of any room, ui/ and its own room's views,
#     never another room's views;
#   - nobody includes app/ but app/, and nobody includes cli/ but cli/;
#   - the includes a room lists as UPWARD (known to point up, one by one)
#     are let through, and each must still be there;
#   - every .h and .cpp of a room's folder is declared by that folder, and
#     every folder with sources is a room (tests/, bench/, fuzz/ and scripts/
#     are not: they may include anything).
#
#   cmake -DSOURCE_DIR=<the repository> -DROOMS=<build>/layers/rooms.cmake -P check_includes.cmake

cmake_policy(VERSION 3.25)

foreach(needed SOURCE_DIR ROOMS)
  if(NOT ${needed})
    message(FATAL_ERROR "${needed} is not set")
  endif()
endforeach()
include(${ROOMS})

set(not_rooms tests bench fuzz scripts cmake debian docs build)

# Which room and which kind (core, view, app) every declared file is.
set(faults "")
set(upward_seen "")
foreach(room IN LISTS ALMANOX_ROOMS)
  foreach(kind CORE VIEWS)
    foreach(file IN LISTS ALMANOX_ROOM_${room}_${kind})
      set(kind_of_${room}/${file} ${kind})
    endforeach()
  endforeach()
endforeach()

# Every folder holding sources is a room.
file(GLOB top LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(folder IN LISTS top)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder} OR folder MATCHES "^(\\.|build)"
     OR folder IN_LIST not_rooms OR folder IN_LIST ALMANOX_ROOMS)
    continue()
  endif()
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    list(APPEND faults "${folder}/: holds sources but declares no room in a CMakeLists.txt")
  endif()
endforeach()

# What a core file of a room may include: its own room's core and the core
# of the rooms it names.
function(core_may_include room target_room result)
  if(target_room STREQUAL room OR target_room IN_LIST ALMANOX_ROOM_${room}_INCLUDES)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

set(checked 0)
foreach(room IN LISTS ALMANOX_ROOMS)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/${room}
       ${SOURCE_DIR}/${room}/*.h ${SOURCE_DIR}/${room}/*.cpp)
  foreach(file IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    set(shown ${room}/${file})
    if(NOT DEFINED kind_of_${shown})
      list(APPEND faults "${shown}: not declared in ${room}/CMakeLists.txt")
      continue()
    endif()
    set(kind ${kind_of_${shown}})
    file(STRINGS ${SOURCE_DIR}/${shown} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      set(why "")
      if(line MATCHES "include[ \t]*<Q")
        if(kind STREQUAL "CORE")
          set(why "a core file includes Qt")
        endif()
      elseif(line MATCHES "include[ \t]*\"([a-z_]+)/([^\"]+)\"")
        set(target_room ${CMAKE_MATCH_1})
        set(target ${CMAKE_MATCH_1}/${CMAKE_MATCH_2})
        if(NOT target_room IN_LIST ALMANOX_ROOMS)
          # A header of a folder that is no room (tests/ and the like).
          set(why "includes a file outside the rooms")
        elseif(target_room STREQUAL "app" AND NOT room STREQUAL "app")
          set(why "app/ is included by nobody")
        elseif(target_room STREQUAL "cli" AND NOT room STREQUAL "cli")
          set(why "cli/ is included by nobody")
        elseif(NOT DEFINED kind_of_${target})
          set(why "includes a file that ${target_room}/CMakeLists.txt does not declare")
        elseif(room STREQUAL "app")
          # The top of the house puts everything below it together.
        elseif(kind STREQUAL "CORE")
          if(kind_of_${target} STREQUAL "VIEWS")
            set(why "a core file includes a view")
          else()
            core_may_include(${room} ${target_room} allowed)
            if(NOT allowed)
              set(why "${room}/ does not include ${target_room}/ (its INCLUDES)")
            endif()
          endif()
        elseif(kind_of_${target} STREQUAL "VIEWS" AND NOT target_room STREQUAL room
               AND NOT target_room STREQUAL "ui")
          set(why "a view includes another folder's view")
        endif()
      endif()
      if(why AND line MATCHES "include[ \t]*[\"<]([^\">]+)[\">]")
        set(pair "${file}:${CMAKE_MATCH_1}")
        if(pair IN_LIST ALMANOX_ROOM_${room}_UPWARD)
          list(APPEND upward_seen "${room}/${pair}")
          set(why "")
        endif()
      endif()
      if(why)
        list(APPEND faults "${shown}: ${line}: ${why}")
      endif()
    endforeach()
  endforeach()
endforeach()

# A known upward include that is gone is taken off the list, not kept.
foreach(room IN LISTS ALMANOX_ROOMS)
  foreach(pair IN LISTS ALMANOX_ROOM_${room}_UPWARD)
    if(NOT "${room}/${pair}" IN_LIST upward_seen)
      list(APPEND faults "${room}/${pair}: listed as UPWARD in ${room}/CMakeLists.txt, but no such include points up")
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no source file found under ${SOURCE_DIR}")
endif()
if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "includes that break the layers:\n  ${shown}")
endif()
message(STATUS "${checked} files checked: every include points down")
