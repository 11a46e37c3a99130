#!/usr/bin/env bash
# Tests of `mapdecode --capture` over the captures that mapdecode_capture_samples
# writes: every link type in pcap and pcapng gives the expected lines, bare
# TCAP the same without addresses, malformed frames are counted and not
# fatal, stdin, --json, --opcode, a file that is no capture, a cut capture.
# Usage: capture_cli_test.sh PATH-TO-mapdecode PATH-TO-samples-writer DIR-OF-EXPECTED
set -u
export LC_ALL=C

CLI=$1
SAMPLES=$2
EXPECTED=$3/expected
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
passed=0
failed=0
fail() {
  echo "FAIL $1: $2"
  failed=$((failed + 1))
}
pass() { passed=$((passed + 1)); }

if ! "$SAMPLES" "$TMP"; then
  echo "FAIL: the capture writer failed"
  exit 1
fi

# expect_run NAME RC WANT-STDOUT-FILE STDERR-PART ARGS...: stdout compared
# whole with the file (none: must be empty), stderr must contain the part.
expect_run() {
  local name=$1 rc=$2 want=$3 err=$4
  shift 4
  "$CLI" "$@" <"${STDIN:-/dev/null}" >"$TMP/out" 2>"$TMP/err"
  local got=$?
  if [[ $got != "$rc" ]]; then
    fail "$name" "exit status $got, expected $rc (stderr: $(head -c 300 "$TMP/err"))"
  elif [[ -n $want ]] && ! cmp -s "$want" "$TMP/out"; then
    fail "$name" "stdout differs: $(diff "$want" "$TMP/out" | head -8)"
  elif [[ -z $want && -s $TMP/out ]]; then
    fail "$name" "unexpected stdout: $(head -c 300 "$TMP/out")"
  elif ! grep -qF -- "$err" "$TMP/err"; then
    fail "$name" "stderr lacks '$err': $(head -c 300 "$TMP/err")"
  else
    pass
  fi
}

summary='mapdecode: 13 frames read, 11 components found, 11 decoded (5 rendered, 0 MAP Decode Error)'

# ---- every link type, pcap and pcapng ----
for f in ethernet.pcap ethernet.pcapng vlan-ipv6.pcapng sll.pcap sll2.pcapng raw-ipv4.pcap raw-ipv6.pcapng \
         ipv4.pcap ipv6.pcapng; do
  expect_run "$f" 0 "$EXPECTED/sigtran.txt" "$summary" --capture "$TMP/$f"
done
# ---- the SS7 transports, and every message in fragments then retransmitted ----
for f in m2pa.pcap m2ua.pcapng sua.pcapng mtp3.pcap mtp2.pcapng mtp2-header.pcap exported.pcapng; do
  expect_run "$f" 0 "$EXPECTED/sigtran.txt" "$summary" --capture "$TMP/$f"
done
expect_run 'fragments and retransmissions' 0 "$EXPECTED/sigtran.txt" 'SCTP retransmission: 39' \
  --capture "$TMP/fragmented.pcap"
grep -q 'mapdecode: 26 frames read, 11 components found' "$TMP/err" && pass || fail 'fragments: summary' "$(cat "$TMP/err")"
# SCTP as text2pcap writes it: every TSN and verification tag 0. Each new
# message is read (its TSN reused), each exact copy dropped.
expect_run 'every TSN 0' 0 "$EXPECTED/sigtran.txt" 'SCTP TSN reused: 12' --capture "$TMP/tsn-zero.pcap"
cut -d' ' -f3- "$EXPECTED/sigtran.txt" >"$TMP/want"
"$CLI" --capture "$TMP/tsn-zero-twice.pcap" 2>"$TMP/err" | cut -d' ' -f3- >"$TMP/out"
if cmp -s "$TMP/want" "$TMP/out" && grep -q 'SCTP retransmission: 13' "$TMP/err"; then pass; else
  fail 'every TSN 0, every packet twice' "$(diff "$TMP/want" "$TMP/out" | head -5; cat "$TMP/err")"; fi
expect_run 'link type 147, bare TCAP' 0 "$EXPECTED/tcap.txt" "$summary" --capture "$TMP/tcap.pcap"
STDIN=$TMP/ethernet.pcapng expect_run 'standard input' 0 "$EXPECTED/sigtran.txt" "$summary" --capture -
expect_run 'JSON Lines' 0 "$EXPECTED/sigtran.jsonl" "$summary" --capture="$TMP/ethernet.pcap" --json

# The summary has no other line when nothing was skipped.
"$CLI" --capture "$TMP/ethernet.pcap" 2>"$TMP/err" >/dev/null
if [[ $(cat "$TMP/err") == "$summary" ]]; then pass; else fail 'summary alone' "$(cat "$TMP/err")"; fi

# ---- malformed frames: counted, the good ones around them decoded ----
expect_run 'malformed frames' 0 "$EXPECTED/malformed.txt" 'SCTP fragmented message incomplete: 1' --capture "$TMP/malformed.pcapng"
if cmp -s "$EXPECTED/malformed.err" "$TMP/err"; then pass; else fail 'malformed counts' "$(diff "$EXPECTED/malformed.err" "$TMP/err")"; fi

# ---- --opcode ----
grep -E '^[0-9]+ [^ ]+ [^ ]+ [^ ]+ [^ ]+ [^ ]+ [^ ]+ [^ ]+ [^ ]+ (44|46) ' "$EXPECTED/sigtran.txt" >"$TMP/want"
expect_run '--opcode 44,46' 0 "$TMP/want" '9 left out by --opcode' --capture "$TMP/ethernet.pcap" --opcode 44,0x2E
expect_run '--opcode bad' 2 '' 'bad --opcode' --capture "$TMP/ethernet.pcap" --opcode 44,300
expect_run '--opcode empty item' 2 '' 'bad --opcode' --capture "$TMP/ethernet.pcap" --opcode 44,

# ---- --stats: the summary of a capture of known answers and times ----
stats_summary='mapdecode: 20 frames read, 20 components found, 20 decoded (11 rendered, 1 MAP Decode Error)'
expect_run '--stats' 0 "$EXPECTED/stats.txt" "$stats_summary" --capture "$TMP/stats.pcap" --stats
expect_run '--stats --json' 0 "$EXPECTED/stats.json" "$stats_summary" --capture "$TMP/stats.pcap" --stats --json
if [[ -n ${JSON_CHECK:-} ]]; then
  if "$JSON_CHECK" <"$EXPECTED/stats.json" >/dev/null 2>&1; then pass; else fail '--stats --json is one JSON object' "$("$JSON_CHECK" <"$EXPECTED/stats.json" 2>&1 | head -3)"; fi
fi
# With --components, the lines and then the same summary.
"$CLI" --capture "$TMP/stats.pcap" >"$TMP/want" 2>/dev/null
cat "$EXPECTED/stats.txt" >>"$TMP/want"
expect_run '--stats --components' 0 "$TMP/want" "$stats_summary" --capture "$TMP/stats.pcap" --stats --components
# --opcode keeps the rows of its operations, and the total over them.
grep -E '^(OPCODE|45 ) ' "$EXPECTED/stats.txt" >"$TMP/want"
printf '%s\n' '-      total                                    5          4          0          0          0          4          1      10.000      20.000      40.000      40.000 - -' >>"$TMP/want"
expect_run '--stats --opcode 45' 0 "$TMP/want" '11 left out by --opcode' --capture "$TMP/stats.pcap" --stats --opcode 45
expect_run '--components without --stats' 2 '' '--components goes with --stats' --capture "$TMP/stats.pcap" --components
# No progress line when stderr is not a terminal: the summary alone.
"$CLI" --capture "$TMP/stats.pcap" --stats 2>"$TMP/err" >/dev/null
if [[ $(cat "$TMP/err") == "$stats_summary" ]]; then pass; else fail 'no progress line off a terminal' "$(cat -A "$TMP/err" | head -3)"; fi

# --stats with --all: the summary alone, as without it.
"$CLI" --capture "$TMP/stats.pcap" --stats --map-ssn 146 >"$TMP/want" 2>/dev/null
expect_run '--stats --all: no component lines' 0 "$TMP/want" 'not MAP: 1' --capture "$TMP/stats.pcap" --stats --all \
  --map-ssn 146
# ---- only MAP: --map-ssn, --all ----
# The version 1 dialogue (no context) is MAP only while its subsystems are.
grep -v ' 1? ' "$EXPECTED/sigtran.txt" >"$TMP/want"
expect_run '--map-ssn 146' 0 "$TMP/want" 'not MAP: 1' --capture "$TMP/ethernet.pcap" --map-ssn 146
expect_run '--map-ssn 6' 0 "$EXPECTED/sigtran.txt" "$summary" --capture "$TMP/ethernet.pcap" --map-ssn 0x06
sed 's/ 45 1? 1 SendRoutingInfoForSMReq.*/ 45 - - not MAP subsystem/' "$EXPECTED/sigtran.txt" >"$TMP/want"
expect_run '--map-ssn 146 --all' 0 "$TMP/want" 'not MAP: 1' --capture "$TMP/ethernet.pcap" --map-ssn 146 --all
expect_run '--map-ssn bad' 2 '' 'bad --map-ssn' --capture "$TMP/ethernet.pcap" --map-ssn 6,256
expect_run '--map-ssn without a list' 2 '' '--map-ssn needs a list' --capture "$TMP/ethernet.pcap" --map-ssn

# ---- gzip: read as it stands, from a file or from stdin ----
gzip -n -c "$TMP/ethernet.pcap" >"$TMP/ethernet.pcap.gz"
gzip -n -c "$TMP/stats.pcap" >"$TMP/stats.pcap.gz"
gzip -n -9 -c "$TMP/sua.pcapng" >"$TMP/sua.pcapng.gz"
expect_run 'gzip pcap' 0 "$EXPECTED/sigtran.txt" "$summary" --capture "$TMP/ethernet.pcap.gz"
STDIN=$TMP/sua.pcapng.gz expect_run 'gzip pcapng on standard input' 0 "$EXPECTED/sigtran.txt" "$summary" --capture -
expect_run 'gzip --stats' 0 "$EXPECTED/stats.txt" "$stats_summary" --capture "$TMP/stats.pcap.gz" --stats
# Two members one after the other are one stream.
size=$(stat -c %s "$TMP/ethernet.pcap")
head -c 500 "$TMP/ethernet.pcap" | gzip -n >"$TMP/two.gz"
tail -c $((size - 500)) "$TMP/ethernet.pcap" | gzip -n >>"$TMP/two.gz"
expect_run 'gzip of two members' 0 "$EXPECTED/sigtran.txt" "$summary" --capture "$TMP/two.gz"
# Cut inside its compressed data, or corrupt: the frames before, one line, exit 1.
gzsize=$(stat -c %s "$TMP/ethernet.pcap.gz")
head -c $((gzsize / 2)) "$TMP/ethernet.pcap.gz" >"$TMP/cut.pcap.gz"
"$CLI" --capture "$TMP/ethernet.pcap.gz" 2>/dev/null | head -n 4 >"$TMP/want"
"$CLI" --capture "$TMP/cut.pcap.gz" >"$TMP/out" 2>"$TMP/err"
rc=$?
if [[ $rc == 1 ]] && [[ -s $TMP/out ]] && cmp -s "$TMP/out" <(head -n "$(wc -l <"$TMP/out")" "$EXPECTED/sigtran.txt") &&
   grep -q "^mapdecode: reading '$TMP/cut.pcap.gz' after frame [0-9]*: the gzip stream is cut short$" "$TMP/err"; then
  pass
else
  fail 'gzip cut short' "exit $rc: $(head -c 300 "$TMP/err")"
fi
head -c 30 "$TMP/ethernet.pcap.gz" >"$TMP/head.pcap.gz"
expect_run 'gzip cut inside the capture header' 1 '' 'the gzip stream is cut short' --capture "$TMP/head.pcap.gz"
cp "$TMP/ethernet.pcap.gz" "$TMP/corrupt.pcap.gz"
printf '\xff\xff\xff\xff\xff\xff\xff\xff' | dd of="$TMP/corrupt.pcap.gz" bs=1 seek=$((gzsize / 2)) conv=notrunc 2>/dev/null
"$CLI" --capture "$TMP/corrupt.pcap.gz" >/dev/null 2>"$TMP/err"
rc=$?
if [[ $rc == 1 ]] && grep -q "^mapdecode: reading '$TMP/corrupt.pcap.gz' after frame [0-9]*: corrupt gzip data (" "$TMP/err"; then
  pass
else
  fail 'gzip corrupt' "exit $rc: $(head -c 300 "$TMP/err")"
fi
gzip -n -c "$TMP/not-a-capture.txt" >"$TMP/not-a-capture.gz"
expect_run 'gzip of no capture' 2 '' "is not a pcap or pcapng capture" --capture "$TMP/not-a-capture.gz"

# ---- selection: --imsi, --msisdn, --errors, --dialogue; --write ----
imsi=262011234567890
grep -E '^(2|5|9|10) ' "$EXPECTED/sigtran.txt" >"$TMP/want"
expect_run '--imsi' 0 "$TMP/want" '7 left out by the selection' --capture "$TMP/ethernet.pcap" --imsi $imsi
expect_run '--imsi prefix' 0 "$TMP/want" '7 left out by the selection' --capture "$TMP/ethernet.pcap" --imsi '26201*'
grep -E '^(1|7|10|12) ' "$EXPECTED/sigtran.txt" >"$TMP/want"
expect_run '--msisdn' 0 "$TMP/want" '7 left out by the selection' --capture "$TMP/ethernet.pcap" --msisdn 1234567
grep -E '^10 ' "$EXPECTED/sigtran.txt" >"$TMP/want"
expect_run '--imsi --msisdn --opcode' 0 "$TMP/want" '1 left out by the selection' --capture "$TMP/ethernet.pcap" \
  --imsi $imsi --msisdn 1234567 --opcode 2,7
# Every component of the dialogues of those that hold the IMSI, the
# unanswered and those that carry no IMSI included.
grep -E '^(1|2|5|6|9|10|11) ' "$EXPECTED/sigtran.txt" >"$TMP/want"
expect_run '--imsi --dialogue' 0 "$TMP/want" '3 left out by the selection' --capture "$TMP/ethernet.pcap" --imsi $imsi \
  --dialogue
"$CLI" --capture "$TMP/ethernet.pcap" --json 2>/dev/null | grep -E '^\{"frame":(2|5|9|10),' >"$TMP/want"
expect_run '--imsi --json' 0 "$TMP/want" '7 left out' --capture "$TMP/ethernet.pcap" --imsi $imsi --json
"$CLI" --capture "$TMP/malformed.pcapng" --errors >"$TMP/out" 2>/dev/null
if [[ ! -s $TMP/out ]]; then pass; else fail '--errors, none failed' "$(head -3 "$TMP/out")"; fi
"$CLI" --capture "$TMP/stats.pcap" --errors --stats >"$TMP/out" 2>/dev/null
if grep -qE '^47 ' "$TMP/out" && ! grep -qE '^(2|7|45|46) ' "$TMP/out"; then pass; else fail '--errors --stats' "$(cat "$TMP/out")"; fi
# --write: the frames of the components kept, read back the same.
# (Frames are numbered anew in the file written: compared from the time on.)
"$CLI" --capture "$TMP/ethernet.pcap" --imsi $imsi --dialogue 2>/dev/null | cut -d' ' -f2- >"$TMP/want"
"$CLI" --capture "$TMP/ethernet.pcap" --imsi $imsi --dialogue --write "$TMP/dialogues.pcapng" >/dev/null 2>&1
"$CLI" --capture "$TMP/dialogues.pcapng" 2>"$TMP/err" | cut -d' ' -f2- >"$TMP/out"
if cmp -s "$TMP/want" "$TMP/out" && grep -q '^mapdecode: 9 frames read, 8 components found' "$TMP/err"; then pass; else
  fail '--write read back' "$(diff "$TMP/want" "$TMP/out" | head -5; cat "$TMP/err")"; fi
# Without a selection: every frame of a MAP message; the fragments of each
# message once, the retransmitted packets left out.
"$CLI" --capture "$TMP/fragmented.pcap" --write "$TMP/fragments.pcapng" >/dev/null 2>&1
cut -d' ' -f2- "$EXPECTED/sigtran.txt" >"$TMP/want"
"$CLI" --capture "$TMP/fragments.pcapng" 2>"$TMP/err" | cut -d' ' -f2- >"$TMP/out"
if cmp -s "$TMP/want" "$TMP/out" && grep -q '^mapdecode: 12 frames read, 11 components found' "$TMP/err"; then pass; else
  fail '--write of fragments read back' "$(diff "$TMP/want" "$TMP/out" | head -5; cat "$TMP/err")"; fi
"$CLI" --capture "$TMP/ethernet.pcap" --imsi 999 --write "$TMP/none.pcapng" >/dev/null 2>&1
expect_run '--write of nothing: a valid empty capture' 0 '' 'mapdecode: 0 frames read' --capture "$TMP/none.pcapng"
expect_run '--write where it cannot be written' 2 '' "cannot write '$TMP/no/such/dir.pcapng'" \
  --capture "$TMP/ethernet.pcap" --write "$TMP/no/such/dir.pcapng"
expect_run '--write to standard output' 2 '' '--write needs a file name' --capture "$TMP/ethernet.pcap" --write -
STDIN=$TMP/fragmented.pcap expect_run '--write of standard input' 0 "$EXPECTED/sigtran.txt" 'SCTP retransmission: 39' --capture - \
  --write "$TMP/stdin.pcapng"
if cmp -s "$TMP/fragments.pcapng" "$TMP/stdin.pcapng"; then pass; else fail '--write of standard input' 'differs'; fi
STDIN=$TMP/ethernet.pcap expect_run '--dialogue of standard input' 2 '' "give a file, not '-'" --capture - \
  --imsi $imsi --dialogue
expect_run '--imsi bad' 2 '' 'bad --imsi' --capture "$TMP/ethernet.pcap" --imsi 26201x
expect_run '--imsi star inside' 2 '' 'bad --imsi' --capture "$TMP/ethernet.pcap" --imsi '26*01'
expect_run '--msisdn plus' 2 '' 'bad --msisdn' --capture "$TMP/ethernet.pcap" --msisdn +441234567
expect_run '--msisdn empty' 2 '' 'bad --msisdn' --capture "$TMP/ethernet.pcap" --msisdn ''
expect_run '--dialogue alone' 2 '' '--dialogue goes with' --capture "$TMP/ethernet.pcap" --dialogue

# ---- errors ----
expect_run 'not a capture' 2 '' "is not a pcap or pcapng capture" --capture "$TMP/not-a-capture.txt"
STDIN=$TMP/not-a-capture.txt expect_run 'not a capture on stdin' 2 '' "is not a pcap or pcapng capture" --capture -
expect_run 'empty stdin' 2 '' "is not a pcap or pcapng capture" --capture -
expect_run 'missing file' 2 '' "cannot open '$TMP/none'" --capture "$TMP/none"
expect_run 'no file name' 2 '' '--capture needs a file name' --capture
expect_run 'hex with --capture' 2 '' 'takes no HEX' --capture "$TMP/ethernet.pcap" 3000
expect_run 'single-decode option with --capture' 2 '' 'unknown or misplaced option' --capture "$TMP/ethernet.pcap" --invoke
expect_run '--raw with --json' 2 '' 'does not go with --json' --capture "$TMP/ethernet.pcap" --raw --json
head -n 1 "$EXPECTED/sigtran.txt" >"$TMP/want"
expect_run 'cut capture: the frames before the cut, exit 1' 1 "$TMP/want" "after frame 1" --capture "$TMP/cut.pcap"
"$CLI" --capture --help >"$TMP/out" 2>&1
if grep -q 'FRAME TIME CALLING CALLED' "$TMP/out"; then pass; else fail 'help' "$(head -3 "$TMP/out")"; fi
"$CLI" --help >"$TMP/out" 2>&1
if grep -q -- '--capture FILE' "$TMP/out"; then pass; else fail 'main help names --capture' "$(head -5 "$TMP/out")"; fi

echo "$passed passed, $failed failed"
[[ $failed == 0 ]]
