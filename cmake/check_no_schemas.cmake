# Fails when the library LIB holds a decoded-record description: the JNI
# library decodes and renders, and only the command line and the tests show
# records. Run as: cmake -DNM=... -DLIB=... -P check_no_schemas.cmake
execute_process(COMMAND ${NM} -C ${LIB} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIB}")
endif()
string(REGEX MATCHALL "[^\n]*(RecordSchemaOf|DescribeSlot|SchemaFields)[^\n]*" found "${symbols}")
if(found)
  list(LENGTH found n)
  list(GET found 0 first)
  message(FATAL_ERROR "${LIB} links ${n} record-description symbols, e.g. ${first}")
endif()
message(STATUS "${LIB}: no record descriptions")
