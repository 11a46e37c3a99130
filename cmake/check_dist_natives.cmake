# Checks the native libraries of the release jar JAR: both are there, neither
# carries a symbol table or debug information, and the DLL's export table
# holds its two decorated JNI names (CHECK_EXPORTS, win32/check_exports.cmake).
# Prints each library's size.
#
#   cmake -DJAR=mapdecode-V.jar -DWORK=dir -DOBJDUMP=objdump -DWIN32_OBJDUMP=i686-w64-mingw32-objdump
#         -DCHECK_EXPORTS=check_exports.cmake -P check_dist_natives.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(ARCHIVE_EXTRACT INPUT ${JAR} DESTINATION ${WORK})
set(native ${WORK}/com/kvo/qiv/pelt37/trub/toolkit/trace/common/native)
set(so ${native}/linux-x86-64/libmapdecode.so)
set(dll ${native}/windows-x86/mapdecode.dll)
foreach(lib ${so} ${dll})
  if(NOT EXISTS ${lib})
    message(FATAL_ERROR "${JAR} does not carry ${lib}")
  endif()
endforeach()

foreach(pair "${OBJDUMP}|${so}" "${WIN32_OBJDUMP}|${dll}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 tool)
  list(GET pair 1 lib)
  execute_process(COMMAND ${tool} -h ${lib} OUTPUT_VARIABLE sections RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${tool} -h ${lib} failed (${rc})")
  endif()
  if(sections MATCHES "[ \t](\\.debug[_a-z]*|\\.stab[a-z]*)[ \t]")
    message(FATAL_ERROR "${lib} carries debug information: it has a section ${CMAKE_MATCH_1}")
  endif()
  execute_process(COMMAND ${tool} -t ${lib} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT symbols MATCHES "no symbols")
    message(FATAL_ERROR "${lib} is not stripped: it has a symbol table")
  endif()
  file(SIZE ${lib} size)
  message(STATUS "${lib}: ${size} octets, stripped")
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${WIN32_OBJDUMP} -DDLL=${dll} -P ${CHECK_EXPORTS}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the jar's DLL: its export table is not the two decorated JNI names")
endif()
