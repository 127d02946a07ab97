# Fails when an include points up the house. The rooms, from the bottom:
#   the views' shared room   ui/
#   the views                contacts/ tasks/ search/ online/ lang/
#   the program's windows    app/ (they put the views together)
# A view may include ui/ and the core, never app/; ui/ includes neither the
# views nor app/. (The Qt-free parts of the views' folders belong to the core
# and follow the same rule.)
#
#   cmake -DSOURCE_DIR=<the repository> -P check_includes.cmake

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# Each rule: a room, then the rooms above it that it must not include.
set(rules
  "contacts=app"
  "tasks=app"
  "search=app"
  "online=app"
  "lang=app"
  "ui=app,contacts,tasks,search,online")

set(faults "")
set(checked 0)
foreach(rule IN LISTS rules)
  string(REGEX REPLACE "=.*" "" room "${rule}")
  string(REGEX REPLACE ".*=" "" above "${rule}")
  string(REPLACE "," "|" above_pattern "${above}")
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${room}/*.h" "${SOURCE_DIR}/${room}/*.cpp")
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      if(line MATCHES "include[ \t]*[\"<](${above_pattern})/")
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        string(STRIP "${line}" line)
        list(APPEND faults "${shown}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no source file found under ${SOURCE_DIR}")
endif()
if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "includes that point up (a view includes app/, or ui/ a view):\n  ${shown}")
endif()
message(STATUS "${checked} files checked: every include points down")
