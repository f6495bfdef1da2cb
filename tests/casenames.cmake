# Every case of every test program has a name of its own words: each program
# lists its cases (GoogleTest stops at start-up on an invalid or repeated
# name), and the list must hold no numbered case and no case printed as raw
# bytes, which tell a reader nothing about which case failed.
#   cmake -DPROGRAMS=<program>|<program>... -P casenames.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" programs "${PROGRAMS}")
set(faults "")
foreach(program IN LISTS programs)
  execute_process(COMMAND "${program}" --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(APPEND faults "${program} could not list its cases (${status}):\n${errors}\n")
    continue()
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^  [^ ]*/[0-9]+( |$)" OR line MATCHES "GetParam\\(\\) = [0-9]+-byte object")
      string(APPEND faults "${program}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "cases without names of their own words:\n${faults}")
endif()
