# The include check against a small house (fixture/) that breaks each of its
# rules once: it must fail, name every fault, and let the allowed includes
# through.
#
#   cmake -DCHECK=<check_includes.cmake> -DFIXTURE=<fixture folder> -P test_check_includes.cmake

execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURE} -DROOMS=${FIXTURE}/rooms.cmake -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(said "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a house that breaks its rules:\n${said}")
endif()

# Each fault as the check must name it.
set(expected
  "store/up.h: #include \"lang/names.h\": store/ does not include lang/"
  "lang/names.h: #include <QString>: a core file includes Qt"
  "contacts/vcard.h: #include \"contacts/editor_view.h\": a core file includes a view"
  "tasks/list_view.cpp: #include \"contacts/editor_view.h\": a view includes another folder's view"
  "ui/shared.h: #include \"app/window.h\": app/ is included by nobody"
  "search/stray.h: not declared in search/CMakeLists.txt"
  "extra/: holds sources but declares no room"
  "search/find.h:contacts/vcard.h: listed as UPWARD in search/CMakeLists.txt, but no such include")
# Includes the rules allow, which must not be named.
set(allowed
  "contacts/vcard.h: #include \"tasks/ical.h\""
  "tasks/list_view.cpp: #include \"tasks/ical.h\""
  "tasks/list_view.cpp: #include \"ui/shared.h\""
  "ui/shared.h: #include \"store/up.h\""
  "contacts/editor_view.h: #include <QWidget>"
  "app/window.h: #include"
  "search/find.h: #include")

set(missing "")
foreach(fault IN LISTS expected)
  string(FIND "${said}" "${fault}" at)
  if(at EQUAL -1)
    list(APPEND missing "not named: ${fault}")
  endif()
endforeach()
foreach(fine IN LISTS allowed)
  string(FIND "${said}" "${fine}" at)
  if(NOT at EQUAL -1)
    list(APPEND missing "named though allowed: ${fine}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " shown)
  message(FATAL_ERROR "${shown}\nthe check said:\n${said}")
endif()
list(LENGTH expected count)
message(STATUS "the check names each of the ${count} faults of the fixture")
