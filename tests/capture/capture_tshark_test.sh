#!/usr/bin/env bash
# Compares the components that `mapdecode --capture` and tshark find in the
# same captures (those of mapdecode_capture_samples that tshark reads without
# settings, and a file that --write wrote): per frame, the component types, the invoke ids (rejects left
# out, as tshark gives theirs apart) and the operation or error codes, in
# order. Any difference fails. Exits 77 (skipped) where tshark is missing.
# Usage: capture_tshark_test.sh PATH-TO-mapdecode PATH-TO-samples-writer
set -u
export LC_ALL=C

CLI=$1
SAMPLES=$2
if ! command -v tshark >/dev/null 2>&1; then
  echo "tshark is not installed: the comparison with tshark is skipped"
  exit 77
fi
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
"$SAMPLES" "$TMP" || { echo "FAIL: the capture writer failed"; exit 1; }

# mapdecode's JSON Lines as "FRAME<TAB>TYPES<TAB>IDS<TAB>CODES" per frame,
# in tshark's numbering: 1 invoke, 2 returnResultLast, 3 returnError,
# 4 reject, 7 returnResultNotLast.
ours() {
  "$CLI" --capture "$1" --json 2>/dev/null | awk '
    function field(name,   m) {
      if (match($0, "\"" name "\":(-?[0-9]+|null|\"[A-Za-z]+\")")) {
        m = substr($0, RSTART + length(name) + 3, RLENGTH - length(name) - 3)
        gsub(/"/, "", m)
        return m
      }
      return "null"
    }
    function add(list, v) { return list == "" ? v : list "," v }
    function flush() { if (frame != "") print frame "\t" types "\t" ids "\t" codes }
    BEGIN { code["Invoke"] = 1; code["ReturnResultLast"] = 2; code["ReturnError"] = 3; code["Reject"] = 4
            code["ReturnResultNotLast"] = 7 }
    {
      f = field("frame")
      if (f != frame) { flush(); frame = f; types = ""; ids = ""; codes = "" }
      c = field("component")
      types = add(types, code[c])
      id = field("invokeId")
      if (c != "Reject" && id != "null") ids = add(ids, id)
      op = c == "ReturnError" ? field("errorCode") : field("opcode")
      if (op != "null") codes = add(codes, op)
    }
    END { flush() }'
}

theirs() {
  tshark -r "$1" -Y gsm_map -T fields -e frame.number -e gsm_map.old.Component -e gsm_old.invokeID \
    -e gsm_old.localValue 2>/dev/null
}

# The frames that --write gives for the dialogues of one IMSI: tshark finds
# in them what mapdecode selected.
"$CLI" --capture "$TMP/ethernet.pcap" --imsi 262011234567890 --dialogue --write "$TMP/dialogues.pcapng" \
  >/dev/null 2>&1 || { echo "FAIL: --write failed"; exit 1; }

passed=0
failed=0
for f in dialogues.pcapng bundled.pcap ethernet.pcapng vlan-ipv6.pcapng sll.pcap sll2.pcapng raw-ipv4.pcap raw-ipv6.pcapng \
         malformed.pcapng; do
  ours "$TMP/$f" >"$TMP/ours"
  theirs "$TMP/$f" >"$TMP/theirs"
  if [[ ! -s $TMP/ours ]]; then
    echo "FAIL $f: mapdecode found no component"
    failed=$((failed + 1))
  elif cmp -s "$TMP/ours" "$TMP/theirs"; then
    passed=$((passed + 1))
  else
    echo "FAIL $f: the components differ (< mapdecode, > tshark):"
    diff "$TMP/ours" "$TMP/theirs" | head -20
    failed=$((failed + 1))
  fi
done
echo "$passed passed, $failed failed"
[[ $failed == 0 ]]
