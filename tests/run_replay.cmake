# Runs one replay script in a fresh working folder and compares its trace with the expected one.
# The folder is made by replay_folder.cmake (rank.txt, files left out); the driver itself applies
# "#!args ..." (its options).
include(${CMAKE_CURRENT_LIST_DIR}/replay_folder.cmake)
execute_process(COMMAND ${REPLAY} --data ${WORK} ${SCRIPT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(REGEX REPLACE "\\.replay$" ".expected" expected_file ${SCRIPT})
file(WRITE ${WORK}/actual.txt "${out}")
if(NOT EXISTS ${expected_file})
  message(FATAL_ERROR "no expected trace ${expected_file}; actual output in ${WORK}/actual.txt")
endif()
file(READ ${expected_file} expected)
if(NOT out STREQUAL expected)
  execute_process(COMMAND diff -u ${expected_file} ${WORK}/actual.txt)
  message(FATAL_ERROR "trace differs from ${expected_file} (rc=${rc}) ${err}")
endif()
