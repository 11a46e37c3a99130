# Sourced by the real-capture tests: returns when the folder of real captures
# ($1) exists. Otherwise it names the folder and how to point at another one,
# and exits 77 (CTest's skip) in an ordinary run, or 1 under CI=true, where
# the captures must be there.
need_real_captures() {
  [[ -d $1 ]] && return 0
  if [[ ${CI:-} == true ]]; then
    echo "FAIL: no real captures in '$1' (CI=true: they must be there)"
    exit 1
  fi
  echo "no real captures in '$1': skipped; set MAPDECODE_REAL_CAPTURES (environment or CMake cache) to their folder"
  exit 77
}
