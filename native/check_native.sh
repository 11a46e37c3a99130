#!/usr/bin/env bash
# Checks one release native library as it will meet a user's machine:
#   size       at most 1 MiB
#   stripped   no symbol table, no debug sections
#   exports    exactly the two JNI entries, under the names the JVM looks up
#   dependencies  only the system's own: libc, libm and the loader on Linux;
#                 KERNEL32, msvcrt (or the UCRT and its api-ms-win sets) on Windows
#   clean load the library alone in a place that holds nothing but the system
#              loads and passes native_check (its worked examples): a new root
#              holding only the loader, libc and libm (x86-64 Linux: a chroot in
#              a user namespace; aarch64: qemu with that root); Windows: a new
#              Wine prefix, the DLL and the check program alone in a folder
#
#   check_native.sh [--missing-dependency] PLATFORM LIBRARY NATIVE_CHECK
#
# PLATFORM is linux-x86-64, linux-aarch64, windows-x86 or windows-x86-64;
# LIBRARY the library's file, or a jar, from which the library it carries for
# PLATFORM is taken; NATIVE_CHECK the check program built for it. Prints one line per check and
# "check_native PLATFORM: N passed, N failed"; exits 1 when a check failed.
#
# --missing-dependency checks, instead of the library, a copy of it in the
# work folder that names a library no machine has (absent.so or absent.dll in
# the place of libc.so.6 or msvcrt.dll): the checks' negative case, which
# must fail the dependency check and the clean load. Nothing of the kind is
# ever built or left beside the release files.
set -u
export LC_ALL=C
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")

missing=0
if [[ ${1:-} == --missing-dependency ]]; then
  missing=1
  shift
fi
platform=$1
lib=$2
check=$3

passed=0
failed=0
pass() { echo "ok   $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1: $2"; failed=$((failed + 1)); }

case $platform in
  linux-x86-64)
    objdump=objdump nm=nm
    allowed="libc.so.6 libm.so.6 ld-linux-x86-64.so.2"
    ;;
  linux-aarch64)
    objdump=aarch64-linux-gnu-objdump nm=aarch64-linux-gnu-nm
    allowed="libc.so.6 libm.so.6 ld-linux-aarch64.so.1"
    ;;
  windows-x86)
    objdump=i686-w64-mingw32-objdump arch=x86
    ;;
  windows-x86-64)
    objdump=x86_64-w64-mingw32-objdump arch=x86-64
    ;;
  *)
    echo "check_native: unknown platform '$platform'" >&2
    exit 2
    ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ $lib == *.jar && -f $lib ]]; then
  mkdir "$work/jar"
  (cd "$work/jar" && cmake -E tar xf "$(realpath "$lib")")
  lib=$(find "$work/jar" -path "*/native/$platform/*" -type f | head -n 1)
fi
if [[ ! -f $lib ]]; then
  echo "FAIL $platform: no library '$lib'"
  echo "check_native $platform: 0 passed, 1 failed"
  exit 1
fi
if ((missing)); then
  # The name of a system library the native needs, and one of the same
  # length that no machine has, in its dynamic string or import table.
  if [[ $platform == windows-* ]]; then from=msvcrt.dll to=absent.dll; else from=libc.so.6 to=absent.so; fi
  altered=$work/${lib##*/}
  perl -0777 -pe "s/\Q$from\E\0/$to\0/g" "$lib" >"$altered"
  if cmp -s "$lib" "$altered"; then
    echo "FAIL $platform: '$lib' does not name $from"
    echo "check_native $platform: 0 passed, 1 failed"
    exit 1
  fi
  echo "checking a copy that needs $to instead of $from"
  lib=$altered
fi

size=$(stat -c %s "$lib")
if ((size <= 1048576)); then pass "size $size octets"; else fail size "$size octets, over 1 MiB"; fi

sections=$("$objdump" -h "$lib" 2>&1)
symbols=$("$objdump" -t "$lib" 2>&1)
if grep -qE '[[:space:]](\.debug[_a-z]*|\.stab[a-z]*)[[:space:]]' <<<"$sections"; then
  fail stripped "it has debug sections"
elif ! grep -q "no symbols" <<<"$symbols"; then
  fail stripped "it has a symbol table"
else
  pass stripped
fi

if [[ $platform == windows-* ]]; then
  out=$(cmake -DOBJDUMP="$objdump" -DDLL="$lib" -DARCH="$arch" -P "$root/win32/check_exports.cmake" 2>&1)
else
  out=$(cmake -DNM="$nm" -DLIB="$lib" -P "$root/cmake/check_so_exports.cmake" 2>&1)
fi
if [[ $? -eq 0 ]]; then pass exports; else fail exports "$(tr '\n' ' ' <<<"$out")"; fi

# The libraries it names: NEEDED entries of an ELF file, DLL names of a PE
# file's import table.
if [[ $platform == windows-* ]]; then
  deps=$("$objdump" -p "$lib" | sed -n 's/^[[:space:]]*DLL Name: //p')
else
  deps=$("$objdump" -p "$lib" | sed -n 's/^[[:space:]]*NEEDED[[:space:]]*//p')
fi
foreign=()
for d in $deps; do
  if [[ $platform == windows-* ]]; then
    case ${d,,} in
      kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-*.dll) ;;
      *) foreign+=("$d") ;;
    esac
  elif [[ " $allowed " != *" $d "* ]]; then
    foreign+=("$d")
  fi
done
if [[ ${#foreign[@]} -eq 0 ]]; then
  pass "dependencies: $(tr '\n' ' ' <<<"$deps")"
else
  fail dependencies "not a system library: ${foreign[*]}"
fi

# Copies FILE (its target, not a link) to DIR.
put() { mkdir -p "$2" && cp -L "$1" "$2/"; }
load_log=$work/load.log
case $platform in
  linux-x86-64)
    clean=$work/root
    put /lib64/ld-linux-x86-64.so.2 "$clean/lib64"
    for l in libc.so.6 libm.so.6; do put "/lib/x86_64-linux-gnu/$l" "$clean/lib/x86_64-linux-gnu"; done
    cp "$check" "$clean/native_check"
    cp "$lib" "$clean/libmapdecode.so"
    run=("$(command -v chroot)" "$clean" /native_check /libmapdecode.so)
    if unshare -r true 2>/dev/null; then
      run=("$(command -v unshare)" -r "${run[@]}")
    elif [[ $(id -u) -ne 0 ]]; then
      run=()
    fi
    if [[ ${#run[@]} -eq 0 ]]; then
      fail "clean load" "no chroot here: neither a user namespace nor root"
    else
      env -i PATH=/ LD_LIBRARY_PATH=/lib/x86_64-linux-gnu "${run[@]}" >"$load_log" 2>&1
      rc=$?
    fi
    ;;
  linux-aarch64)
    # qemu opens every absolute path of the emulated program under the root
    # first; an empty loader cache keeps the host's out.
    clean=$work/root
    put /usr/aarch64-linux-gnu/lib/ld-linux-aarch64.so.1 "$clean/lib"
    for l in libc.so.6 libm.so.6; do put "/usr/aarch64-linux-gnu/lib/$l" "$clean/lib/aarch64-linux-gnu"; done
    mkdir -p "$clean/etc" && : >"$clean/etc/ld.so.cache"
    cp "$check" "$clean/native_check"
    cp "$lib" "$clean/libmapdecode.so"
    env -i PATH=/usr/bin:/bin qemu-aarch64 -L "$clean" "$clean/native_check" /libmapdecode.so >"$load_log" 2>&1
    rc=$?
    ;;
  windows-*)
    # A new prefix: no MinGW runtime on any of its paths, the DLL and the
    # check program alone in their folder.
    dir=$work/app
    mkdir -p "$dir"
    cp "$check" "$dir/native_check.exe"
    cp "$lib" "$dir/mapdecode.dll"
    (cd "$dir" && env -u WINEPATH -u WINEDLLPATH WINEPREFIX="$work/prefix" WINEDEBUG=-all \
      WINEDLLOVERRIDES="mscoree,mshtml=" wine native_check.exe mapdecode.dll) >"$load_log" 2>&1
    rc=$?
    ;;
esac
if [[ -f $load_log ]]; then
  tr -d '\r' <"$load_log" | sed 's/^/  /'
  if [[ $rc -eq 0 ]] && grep -q "native_check: [1-9][0-9]* passed, 0 failed" "$load_log"; then
    pass "clean load"
  else
    fail "clean load" "native_check exit $rc"
  fi
fi

echo "check_native $platform: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
