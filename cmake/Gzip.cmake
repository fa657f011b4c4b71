# cmake -DINPUT=file -DOUTPUT=file.gz -P Gzip.cmake: compresses as Debian keeps documentation
# (gzip -9n: no name or time stamp, so every build gives the same bytes).
execute_process(COMMAND gzip -9n INPUT_FILE ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip ${INPUT} failed: ${result}")
endif()
