# A benchmark whose standard output is a pipe writes no escape codes (the
# colours of a terminal), so that its figures read cleanly from a log file.
#   cmake "-DCOMMAND=<program>^<argument>..." [-DSTATUSES=0^2] -P noescapes.cmake
# STATUSES are the exit statuses the program may end with (default 0).
cmake_minimum_required(VERSION 3.25)
string(REPLACE "^" ";" command "${COMMAND}")
if(NOT DEFINED STATUSES)
  set(STATUSES 0)
endif()
string(REPLACE "^" ";" statuses "${STATUSES}")
execute_process(COMMAND ${command} OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status IN_LIST statuses)
  message(FATAL_ERROR "${command} ended with ${status}, not one of ${statuses}:\n${output}\n${errors}")
endif()
if(output STREQUAL "")
  message(FATAL_ERROR "${command} wrote nothing to its standard output:\n${errors}")
endif()
string(ASCII 27 escape)
string(FIND "${output}" "${escape}" at)
if(NOT at EQUAL -1)
  string(REPLACE "${escape}" "<ESC>" shown "${output}")
  message(FATAL_ERROR "${command} wrote escape codes into a pipe:\n${shown}")
endif()
