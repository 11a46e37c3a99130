#!/usr/bin/env bash
# `mapdecode --capture` over the real captures in REAL-DIR, read where they
# lie (sigtran_net_performance.pcap.gz decompressed to a temporary file):
# for each, the component lines, the counts on stderr, and the --stats
# summary must be those in EXPECTED-DIR/FILE.out, and the run must end with
# exit status 0. With --update the files in EXPECTED-DIR are written instead.
# Usage: real_captures_test.sh PATH-TO-mapdecode REAL-DIR EXPECTED-DIR [--update]
set -u
export LC_ALL=C

CLI=$1
REAL=$2
EXPECTED=$3
UPDATE=${4:-}
if [[ ! -d $REAL ]]; then
  echo "FAIL: no real captures in '$REAL'"
  exit 1
fi
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
gunzip -c "$REAL/sigtran_net_performance.pcap.gz" >"$TMP/sigtran_net_performance.pcap" ||
  { echo "FAIL: cannot decompress sigtran_net_performance.pcap.gz"; exit 1; }

# The run over one capture, as one text: the lines, the counts, the summary.
run() {
  local rc
  echo "# mapdecode --capture $2"
  "$CLI" --capture "$1" 2>"$TMP/err"
  rc=$?
  echo "# stderr, exit status $rc"
  cat "$TMP/err"
  echo "# mapdecode --capture $2 --stats"
  "$CLI" --capture "$1" --stats 2>/dev/null
  echo "# exit status $?"
}

passed=0
failed=0
for f in "$REAL"/*.pcap "$TMP/sigtran_net_performance.pcap"; do
  name=$(basename "$f")
  run "$f" "$name" >"$TMP/got"
  if [[ $UPDATE == --update ]]; then
    cp "$TMP/got" "$EXPECTED/$name.out"
  elif [[ ! -f $EXPECTED/$name.out ]]; then
    echo "FAIL $name: no expected lines ($EXPECTED/$name.out)"
    failed=$((failed + 1))
  elif ! cmp -s "$EXPECTED/$name.out" "$TMP/got"; then
    echo "FAIL $name: the output differs (< expected, > got):"
    diff "$EXPECTED/$name.out" "$TMP/got" | head -20
    failed=$((failed + 1))
  elif grep -q '^# stderr, exit status [^0]' "$TMP/got"; then
    echo "FAIL $name: $(grep '^# stderr, exit status' "$TMP/got")"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
done
# Every expected file has its capture.
for e in "$EXPECTED"/*.out; do
  name=$(basename "$e" .out)
  if [[ ! -f $REAL/$name && $name != sigtran_net_performance.pcap ]]; then
    echo "FAIL $name: expected lines for a capture that is not there"
    failed=$((failed + 1))
  fi
done
echo "$passed passed, $failed failed"
[[ $failed == 0 ]]
