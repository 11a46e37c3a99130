# Checks that the JNI library LIB exports exactly its two JNI entries (the
# dynamic symbols it defines, apart from the version node the linker adds).
# Run as: cmake -DNM=<nm> -DLIB=<libmapdecode.so> -P check_so_exports.cmake
set(expected
  Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_MapDecoder_writeView
  Java_com_kvo_qiv_pelt37_trub_toolkit_trace_common_getMtpMapDecode_In_1Decode)
execute_process(COMMAND ${NM} -D --defined-only ${LIB} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} -D ${LIB} failed (${rc})")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${dump}")
set(names "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${line}")
  if(NOT name MATCHES "^(GLIBC_|VERS_)" AND NOT name STREQUAL "")
    list(APPEND names "${name}")
  endif()
endforeach()
list(SORT names)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "${LIB} exports [${names}], expected exactly [${expected}]")
endif()
message(STATUS "${LIB} exports: ${names}")
