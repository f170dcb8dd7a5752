# Runs the SQL files in order into one new database file: cmake -P with
# SQLITE3, DB and SQL (a list of files). What the statements answer (the
# journal mode a PRAGMA sets) is no part of the build's output.
foreach(f IN LISTS SQL)
  execute_process(COMMAND ${SQLITE3} -bail ${DB} INPUT_FILE ${f} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    file(REMOVE ${DB})
    message(FATAL_ERROR "${f}: ${err}")
  endif()
endforeach()
