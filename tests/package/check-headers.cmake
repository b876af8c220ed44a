cmake_minimum_required(VERSION 3.25)
# The installed header list is closed: every header an installed header includes with
# quotes is on the list too, or a program that includes chart/Ostrel.h from the
# installed tree would not compile.
#
#   cmake -DSOURCE_DIR=<source root> "-DHEADERS=<header;...>" -P check-headers.cmake
set(missing "")
foreach(header ${HEADERS})
  if(NOT EXISTS ${SOURCE_DIR}/${header})
    list(APPEND missing "${header} (listed but not in the sources)")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${header} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    if(NOT included IN_LIST HEADERS)
      list(APPEND missing "${included} (included by ${header})")
    endif()
  endforeach()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "not on the installed header list, PHASE_CHART_HEADERS in cmake/Install.cmake:\n  ${text}")
endif()
message(STATUS "installed headers: ${HEADERS}")
