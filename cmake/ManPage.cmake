# cmake -DPROGRAM=path -DOUTPUT=file.6 -P ManPage.cmake: writes the program's manual page
# (PROGRAM --manpage) and its gzip copy file.6.gz.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND ${PROGRAM} --manpage OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --manpage failed: ${result}")
endif()
set(INPUT ${OUTPUT})
set(OUTPUT ${OUTPUT}.gz)
include(${CMAKE_CURRENT_LIST_DIR}/Gzip.cmake)
