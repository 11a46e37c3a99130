#!/usr/bin/env bash
# `mapdecode --capture` over the real captures in REAL-DIR, read where they
# lie (sigtran_net_performance.pcap.gz decompressed to a temporary file, and
# read compressed too, which must give the same). The
# repository keeps nothing of what they hold: EXPECTED holds, for each
# capture, the counts the run ends with on stderr, and the SHA-256 of its
# component lines and of its --stats summary. Each must be as there, and the
# run must end with exit status 0. What a component holds is checked against
# tshark by tshark_compare.sh. With --update EXPECTED is written instead.
# Usage: real_captures_test.sh PATH-TO-mapdecode REAL-DIR EXPECTED [--update]
set -u
export LC_ALL=C

CLI=$1
REAL=$2
EXPECTED=$3
UPDATE=${4:-}
source "$(dirname "${BASH_SOURCE[0]}")/need_real_captures.sh"
need_real_captures "$REAL"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
gunzip -c "$REAL/sigtran_net_performance.pcap.gz" >"$TMP/sigtran_net_performance.pcap" ||
  { echo "FAIL: cannot decompress sigtran_net_performance.pcap.gz"; exit 1; }

# The record of one capture: its name, the hashes, the exit status and the
# counts. The lines and the summary themselves go to $TMP/lines and
# $TMP/stats, to be shown when the record differs.
record() {
  local rc
  "$CLI" --capture "$1" >"$TMP/lines" 2>"$TMP/err"
  rc=$?
  "$CLI" --capture "$1" --stats >"$TMP/stats" 2>/dev/null
  echo "== $2"
  echo "lines $(sha256sum <"$TMP/lines" | cut -d' ' -f1)"
  echo "stats $(sha256sum <"$TMP/stats" | cut -d' ' -f1)"
  echo "exit status $rc"
  cat "$TMP/err"
}

# The record of NAME in EXPECTED: from its "== NAME" line to the next.
expected_record() {
  awk -v name="== $1" '$0 == name { on = 1; print; next } /^== / { on = 0 } on' "$EXPECTED"
}

passed=0
failed=0
: >"$TMP/all"
names=()
for f in "$REAL"/*.pcap "$TMP/sigtran_net_performance.pcap"; do
  name=$(basename "$f")
  names+=("$name")
  record "$f" "$name" >"$TMP/got"
  cat "$TMP/got" >>"$TMP/all"
  [[ $UPDATE == --update ]] && continue
  expected_record "$name" >"$TMP/want"
  if [[ ! -s $TMP/want ]]; then
    echo "FAIL $name: no record in $EXPECTED"
    failed=$((failed + 1))
  elif ! cmp -s "$TMP/want" "$TMP/got"; then
    echo "FAIL $name: the run differs (< expected, > got):"
    diff "$TMP/want" "$TMP/got" | head -20
    echo "  its lines now (first 10):"
    head -10 "$TMP/lines" | cut -c1-200 | sed 's/^/    /'
    echo "  its summary now:"
    cut -c1-200 "$TMP/stats" | sed 's/^/    /'
    failed=$((failed + 1))
  elif ! grep -qx 'exit status 0' "$TMP/got"; then
    echo "FAIL $name: $(grep '^exit status' "$TMP/got")"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
done
if [[ $UPDATE == --update ]]; then
  {
    echo "# Per real capture: the SHA-256 of mapdecode --capture's lines and of its"
    echo "# --stats summary, its exit status and its counts on stderr"
    echo "# (written by real_captures_test.sh --update)."
    cat "$TMP/all"
  } >"$EXPECTED"
  echo "written: $EXPECTED"
  exit 0
fi
# The gzip capture read as it stands gives what its decompressed copy gives.
"$CLI" --capture "$TMP/sigtran_net_performance.pcap" >"$TMP/plain" 2>"$TMP/plain.err"
"$CLI" --capture "$REAL/sigtran_net_performance.pcap.gz" >"$TMP/gz" 2>"$TMP/gz.err"
if cmp -s "$TMP/plain" "$TMP/gz" && cmp -s "$TMP/plain.err" "$TMP/gz.err"; then
  passed=$((passed + 1))
else
  echo "FAIL sigtran_net_performance.pcap.gz: read as gzip, it differs from its decompressed copy"
  diff "$TMP/plain.err" "$TMP/gz.err" | head -5
  failed=$((failed + 1))
fi
# Every record has its capture.
while read -r _ name; do
  found=0
  for n in "${names[@]}"; do [[ $n == "$name" ]] && found=1; done
  if [[ $found == 0 ]]; then
    echo "FAIL $name: a record for a capture that is not there"
    failed=$((failed + 1))
  fi
done < <(grep '^== ' "$EXPECTED")
echo "$passed passed, $failed failed"
[[ $failed == 0 ]]
