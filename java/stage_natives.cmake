# Stages the native libraries that mapdecode.jar carries, under the resource
# path getMtpMapDecode.load() looks in: <package>/native/<platform>/<file>,
# with the index <package>/native/platforms.txt that names them, one a line.
# Run at every build: the other platforms' libraries come from other build
# trees and are carried only while they exist.
#
#   cmake -DSO=libmapdecode.so -DOTHERS="PLATFORM=FILE|..." -DDIR=staging -DLIST=natives.list
#         -P stage_natives.cmake
#
# SO is this build's Linux x86-64 library; each of OTHERS a platform's
# library (windows-*: mapdecode.dll, linux-*: libmapdecode.so), skipped while
# its file does not exist. LIST names each staged file with its MD5 and is
# rewritten only when that changes, so the jar is rebuilt only when a library
# changed.
set(native ${DIR}/com/kvo/qiv/pelt37/trub/toolkit/trace/common/native)
file(REMOVE_RECURSE ${native})

set(entries "linux-x86-64=${SO}")
if(OTHERS)
  string(REPLACE "|" ";" others "${OTHERS}")
  list(APPEND entries ${others})
endif()
set(platforms "")
foreach(entry IN LISTS entries)
  string(FIND "${entry}" "=" eq)
  string(SUBSTRING "${entry}" 0 ${eq} platform)
  math(EXPR from "${eq} + 1")
  string(SUBSTRING "${entry}" ${from} -1 file)
  if(NOT EXISTS "${file}")
    continue()
  endif()
  if(platform MATCHES "^windows-")
    set(name mapdecode.dll)
  else()
    set(name libmapdecode.so)
  endif()
  file(MAKE_DIRECTORY ${native}/${platform})
  file(COPY_FILE ${file} ${native}/${platform}/${name})
  list(APPEND platforms ${platform})
endforeach()
list(SORT platforms)
list(JOIN platforms "\n" index)
file(WRITE ${native}/platforms.txt "${index}\n")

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
