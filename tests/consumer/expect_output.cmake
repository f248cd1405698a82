# cmake -DPROGRAM=FILE -DEXPECTED=FILE -P expect_output.cmake: runs the program, which must exit
# 0 and print exactly the expected file's text on standard output.
execute_process(COMMAND ${PROGRAM} OUTPUT_VARIABLE output RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${status}")
endif()
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "${PROGRAM} printed\n${output}\nwhere the README shows\n${expected}")
endif()
