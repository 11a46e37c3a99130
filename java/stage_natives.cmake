# Stages the native libraries that mapdecode.jar carries, under the resource
# path getMtpMapDecode.load() looks in: <package>/native/<platform>/<file>.
# Run at every build: the Windows DLL comes from another build tree and is
# carried only while it exists.
#
#   cmake -DSO=libmapdecode.so -DDLL=mapdecode.dll -DDIR=staging -DLIST=natives.list -P stage_natives.cmake
#
# LIST names each staged file with its MD5 and is rewritten only when that
# changes, so the jar is rebuilt only when a library changed.
set(native ${DIR}/com/kvo/qiv/pelt37/trub/toolkit/trace/common/native)

file(MAKE_DIRECTORY ${native}/linux-x86-64)
file(COPY_FILE ${SO} ${native}/linux-x86-64/libmapdecode.so ONLY_IF_DIFFERENT)

if(DLL AND EXISTS ${DLL})
  file(MAKE_DIRECTORY ${native}/windows-x86)
  file(COPY_FILE ${DLL} ${native}/windows-x86/mapdecode.dll ONLY_IF_DIFFERENT)
else()
  file(REMOVE_RECURSE ${native}/windows-x86)
endif()

file(GLOB_RECURSE staged RELATIVE ${DIR} ${native}/*)
list(SORT staged)
set(listing "")
foreach(f IN LISTS staged)
  file(MD5 ${DIR}/${f} md5)
  string(APPEND listing "${md5} ${f}\n")
endforeach()
file(WRITE ${LIST}.new "${listing}")
file(COPY_FILE ${LIST}.new ${LIST} ONLY_IF_DIFFERENT)
file(REMOVE ${LIST}.new)
