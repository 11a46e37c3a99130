# Checks that the DLL's export name table holds exactly the two decorated JNI
# entries, in the table's (sorted) order. Run with -DOBJDUMP=<objdump>
# -DDLL=<mapdecode.dll>.
set(expected
  "_Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_MapDecoder_writeView@40"
  "_Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_getMtpMapDecode_In_1Decode@40")
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${DLL} failed (${rc})")
endif()
string(FIND "${dump}" "[Ordinal/Name Pointer] Table" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${DLL} has no export name table")
endif()
string(SUBSTRING "${dump}" ${start} -1 table)
# The table runs up to the first blank line.
string(FIND "${table}" "\n\n" stop)
if(NOT stop EQUAL -1)
  string(SUBSTRING "${table}" 0 ${stop} table)
endif()
string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" entries "${table}")
set(names "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^\\[ *[0-9]+\\] " "" name "${entry}")
  list(APPEND names "${name}")
endforeach()
list(SORT names)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "export names: [${names}], expected exactly [${expected}]")
endif()
message(STATUS "export table: ${names}")
