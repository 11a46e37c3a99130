#!/usr/bin/env bash
# Tests of the mapdecode command line: usage errors, bad hex, output lines,
# escaping and batch mode. Usage: cli_test.sh PATH-TO-mapdecode GROUP...
# Groups: basic (no rendered text needed), texts (rendered texts), json (the
# decoded-record view; JSON_CHECK names the strict JSON checker).
set -u
export LC_ALL=C

CLI=$1
shift
if [[ ! -x $CLI ]]; then
  echo "FAIL: no executable at '$CLI'"
  echo "0 passed, 1 failed"
  exit 1
fi
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
passed=0
failed=0

fail() {
  echo "FAIL $1: $2"
  failed=$((failed + 1))
}

# expect NAME RC STDOUT STDERR-PART [ARGS...]
# Runs the CLI with ARGS (stdin from $STDIN, empty by default) and compares
# the exit status, the whole stdout (printf format, so \n and \xNN work) and
# a substring of stderr (empty: stderr must be empty).
expect() {
  local name=$1 rc=$2 stdout=$3 stderr=$4
  shift 4
  printf '%s' "${STDIN-}" | "$CLI" "$@" >"$TMP/out" 2>"$TMP/err"
  local got=$?
  printf "$stdout" >"$TMP/want"
  if [[ $got != "$rc" ]]; then
    fail "$name" "exit status $got, expected $rc (stderr: $(head -c 300 "$TMP/err"))"
  elif ! cmp -s "$TMP/want" "$TMP/out"; then
    fail "$name" "stdout differs:$(printf '\n  want: '; od -c "$TMP/want" | head -5; printf '\n  got:  '; od -c "$TMP/out" | head -5)"
  elif [[ -z $stderr && -s $TMP/err ]]; then
    fail "$name" "unexpected stderr: $(head -c 300 "$TMP/err")"
  elif [[ -n $stderr ]] && ! grep -qF -- "$stderr" "$TMP/err"; then
    fail "$name" "stderr lacks '$stderr': $(head -c 300 "$TMP/err")"
  else
    passed=$((passed + 1))
  fi
}

hex_of_length() { # N octets of 0x30, as hex
  local s='' i
  for ((i = 0; i < $1; i++)); do s+=30; done
  printf '%s' "$s"
}

SRI_ARG='30 16 80 05 91 21 43 65 F7 81 01 00 82 05 91 78 56 34 12 85 01 21 87 00'
SRI_ARG_TEXT='SendRoutingInfoForSMReq$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$msISDN:1234567$sm-rp-pri:0$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Service Center Address:87654321$TeleService:33$GPRS Supported'
# SRI-SM result whose IMSI octets are 5C 0A 7F 41 42 43 44 45: a backslash, a
# newline and DEL among them.
SRI_RES='30 13 04 08 5C 0A 7F 41 42 43 44 45 A0 07 81 05 91 78 56 34 12'
SRI_RES_TAIL='$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Net Node Num:87654321'
MO_FSM='30 1C 84 05 91 78 56 34 12 82 05 91 21 43 65 F7 04 0C 11 05 04 91 21 43 00 00 A7 02 C8 34'
MO_FSM_TEXT='ForwardSMReq$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Dest Address is SC address:87654321$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Original Address is msISDN:1234567$TP-MTI:1$TP-RP:0$TP-UDHI:0$TP-SRR:0$TP-RD:0$TP-VPF:2$TP-MR:5$TP-DA-npi:1$TP-DA-ton:1$TP-DA-ext:1$TP-DA-num:4$TP-DA-ISDN:1234$TP-PID:0$TP-DCS:0$TP-VP:167$TP-UDL:2$TP-UD:Hi'
RSMDS='30 14 04 05 91 21 43 65 F7 04 05 91 67 45 23 F1 0A 01 01 85 01 06'
RSMDS_V1_TEXT='ReportSMDeliveryStatusReq$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$MS ISDN:1234567$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$SC address:7654321$Additiona lAbsent Subscribe rDiagnostic SM:6'
RSMDS_V2_TEXT="${RSMDS_V1_TEXT/SC address:7654321/SC address:7654321\$sm-DeliveryOutcome:1}"

group_basic() {
  # ---- bad command lines: exit 2, nothing on stdout ----
  expect 'no arguments' 2 '' 'give --invoke, --result or --component'
  expect 'no opcode' 2 '' 'give --opcode' --invoke 3000
  expect 'no hex' 2 '' 'missing HEX' --invoke --opcode 45
  expect 'two component types' 2 '' 'give one of' --invoke --result --opcode 45 3000
  expect 'component and --invoke' 2 '' 'give one of' --component 0xA7 --invoke --opcode 45 3000
  expect 'unknown option' 2 '' 'unknown option: --opcodes' --invoke --opcodes 45 3000
  expect 'opcode 256' 2 '' 'bad --opcode' --invoke --opcode 256 3000
  expect 'opcode 0x100' 2 '' 'bad --opcode' --invoke --opcode 0x100 3000
  expect 'opcode not a number' 2 '' 'bad --opcode' --invoke --opcode 4x5 3000
  expect 'opcode empty' 2 '' 'bad --opcode' --invoke --opcode= 3000
  expect 'opcode 0x alone' 2 '' 'bad --opcode' --invoke --opcode 0x 3000
  expect 'opcode without value' 2 '' '--opcode needs a value' --invoke --opcode
  expect 'negative version' 2 '' 'bad --map-version' --invoke --opcode 45 --map-version -1 3000
  expect 'map version without value' 2 '' '--map-version needs a value' --invoke --opcode 45 --map-version
  expect 'component 0x1A1' 2 '' 'bad --component' --component 0x1A1 --opcode 45 3000
  expect 'direction 300' 2 '' 'bad --direction' --invoke --opcode 46 --direction 300 3000
  expect 'context x' 2 '' 'bad --context' --invoke --opcode 46 --context x 3000
  expect 'batch with --invoke' 2 '' 'only --raw or --json goes with it' --batch - --invoke
  expect 'batch with hex' 2 '' 'takes no HEX' --batch - 3000
  expect 'batch without file' 2 '' '--batch needs' --batch
  expect 'batch file missing' 2 '' "cannot open '$TMP/none'" --batch "$TMP/none"

  # ---- bad hex: exit 2, never a decode ----
  expect 'hex odd digits' 2 '' 'odd number of digits' --invoke --opcode 150 300
  expect 'hex split octet' 2 '' 'odd number of digits' --invoke --opcode 150 '3 000'
  expect 'hex split over arguments' 2 '' 'odd number of digits' --invoke --opcode 150 3 000
  expect 'hex bad digit' 2 '' "'g' is not a hex digit" --invoke --opcode 150 30g0
  expect 'hex 0x prefix' 2 '' "'x' is not a hex digit" --invoke --opcode 150 0x3000
  expect 'hex 256 octets' 2 '' 'longer than 255 octets' --invoke --opcode 150 "$(hex_of_length 256)"
  expect 'hex 255 octets decodes' 0 '0 MAP Decode Error\n' '' --invoke --opcode 150 "$(hex_of_length 255)"

  # ---- output lines ----
  expect 'decode error' 0 '0 MAP Decode Error\n' '' --invoke --opcode 150 30 00
  expect 'decode error, result' 0 '0 MAP Decode Error\n' '' --result --opcode 0x96 3000
  expect 'no renderer' 0 '0\n' '' --result --opcode 63 3000
  expect 'unknown component type' 0 '0\n' '' --component 0xA3 --opcode 150 3000
  expect 'empty parameter' 0 '0\n' '' --invoke --opcode 150 ''
  expect 'opcode 255 routed' 0 '0\n' '' --invoke --opcode 255 '30 0A 80 03 91 21 43 E3 03 04 01 07'
  expect 'options after hex, --opt=value' 0 '0 MAP Decode Error\n' '' 3000 --opcode=150 --component=161
  expect 'hex after --' 0 '0 MAP Decode Error\n' '' --invoke --opcode 150 -- 3000
  expect 'lower-case hex, tabs' 0 '0 MAP Decode Error\n' '' --invoke --opcode 150 $'30\t0a 80'
  local project_version
  project_version=$(sed -n 's/^project(mapdecode VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
  expect 'program version' 0 "mapdecode $project_version\n" '' --version
  expect 'program version among decode options' 0 "$("$CLI" --version)\n" '' --invoke --version --opcode 45 3000
  expect 'help' 0 "$(sed 's/%/%%/g; s/\\/\\\\/g' <<<"$("$CLI" --help)")\n" '' --help

  # ---- batch ----
  STDIN=$'# a comment\n\ninvoke 150 3 0 0 3000\r\n  0xA3 150 3 0 0 3000\nresult 63 2 0 0 30 00\n0xa7 0x96 3 1 25 3000\n161 45 3 0 0\ninvoke 150 3 0 0 3000' \
    expect 'batch: comments, blank lines, CRLF, last line without newline' 0 \
    '0 MAP Decode Error\n0\n0\n0 MAP Decode Error\n0\n0 MAP Decode Error\n' '' --batch -
  # A bad line keeps its place in the output, the batch goes on, exit status 2.
  STDIN=$'invoke 150 3 0 0 3000\nresult 63 2 0 0 3000\ninvoke 45 3 0 0 300\ninvoke 150 3 0 0 3000\n' \
    expect 'batch: a bad line does not end it' 2 \
    '0 MAP Decode Error\n0\n? line 3: bad hex: odd number of digits\n0 MAP Decode Error\n' \
    'line 3: bad hex: odd number of digits' --batch -
  STDIN=$'invoke 45 3 0\n' expect 'batch: missing field' 2 \
    '? line 1: missing CONTEXT (expected COMPONENT OPCODE VERSION DIRECTION CONTEXT HEX)\n' 'line 1: missing CONTEXT' \
    --batch -
  STDIN=$'\n\ninvoke 45 3 0 256 30\n' expect 'batch: number out of range' 2 \
    "? line 3: bad CONTEXT '256' (a number 0 to 255)\n" "line 3: bad CONTEXT '256'" --batch -
  STDIN=$'invokes 45 3 0 0 30\n' expect 'batch: bad component word' 2 "? line 1: bad COMPONENT 'invokes' (a number 0 to 255)\n" \
    "line 1: bad COMPONENT 'invokes'" --batch -
  # The octet of a bad digit is shown escaped in the error line.
  STDIN=$'invoke 45 3 0 0 3\x01\n' expect 'batch: control octet in a bad line' 2 \
    "? line 1: bad hex: '\\\\x01' is not a hex digit\n" "line 1: bad hex" --batch -
  STDIN=$'invoke 45 3 0 0 300\ninvoke 45 3 0 0 3g\ninvoke\n' expect 'batch: every bad line on stderr' 2 \
    '? line 1: bad hex: odd number of digits\n? line 2: bad hex: '"'g'"' is not a hex digit\n? line 3: missing OPCODE (expected COMPONENT OPCODE VERSION DIRECTION CONTEXT HEX)\n' \
    'line 3: missing OPCODE' --batch -
  printf 'invoke 150 3 0 0 3000\nresult 63 2 0 0 3000\n' >"$TMP/cases"
  expect 'batch: from a file' 0 '0 MAP Decode Error\n0\n' '' --batch "$TMP/cases"

  # A long batch crosses the read buffer many times: every line gives its line.
  local i hex
  hex=$(hex_of_length 200)
  for ((i = 0; i < 5000; i++)); do
    printf 'invoke 150 3 0 0 %s\nresult 63 2 0 0 3000\n' "${hex:0:2*(i % 200 + 1)}"
  done >"$TMP/long"
  for ((i = 0; i < 20; i++)); do cat "$TMP/long"; done >"$TMP/longer"
  "$CLI" --batch "$TMP/longer" >"$TMP/out" 2>"$TMP/err"
  if [[ $? == 0 && $(wc -l <"$TMP/out") == 200000 && $(sort -u "$TMP/out" | tr '\n' '|') == '0|0 MAP Decode Error|' ]]; then
    passed=$((passed + 1))
  else
    fail 'batch: 200000 lines' "$(wc -l <"$TMP/out") lines, $(sort -u "$TMP/out" | head -3 | tr '\n' '|') $(head -c 200 "$TMP/err")"
  fi
}

group_texts() {
  expect 'rendered text' 0 "1 $SRI_ARG_TEXT\n" '' --invoke --opcode 45 $SRI_ARG
  expect 'not last result is rendered' 0 "1 SendRoutingInfoForSMRsp\$IMSI:\\\\\\\\\\\\x0A\\\\x7FABCDE$SRI_RES_TAIL\n" '' \
    --component 0xA7 --opcode 45 $SRI_RES
  expect 'escaping of a backslash, newline and DEL' 0 \
    "1 SendRoutingInfoForSMRsp\$IMSI:\\\\\\\\\\\\x0A\\\\x7FABCDE$SRI_RES_TAIL\n" '' --result --opcode 45 "$SRI_RES"
  expect 'raw octets with --raw' 0 "1 SendRoutingInfoForSMRsp\$IMSI:\\\\\\n\\x7FABCDE$SRI_RES_TAIL\n" '' \
    --result --opcode 45 --raw "$SRI_RES"
  expect 'default version 3, direction 0' 0 "1 $MO_FSM_TEXT\n" '' --invoke --opcode 46 "$MO_FSM"
  expect 'version 1' 0 "1 $RSMDS_V1_TEXT\n" '' --invoke --opcode 47 --map-version 1 "$RSMDS"
  expect 'version 2' 0 "1 $RSMDS_V2_TEXT\n" '' --invoke --opcode 47 --map-version 2 "$RSMDS"
  # Version 2, context 25: mobile-terminated, so the SMS-SUBMIT fails.
  expect 'context 25' 0 "1 ${MO_FSM_TEXT%%\$TP-MTI*}\$More Message To Send(Only Meaningful in MT):0\$UI Decode Error code:36\n" '' \
    --invoke --opcode 46 --map-version 2 --context 25 "$MO_FSM"
  expect 'direction 1' 0 "1 ${MO_FSM_TEXT%%\$TP-MTI*}\$More Message To Send(Only Meaningful in MT):0\$TP-MTI:1${MO_FSM_TEXT#*\$TP-MTI:1}\n" '' \
    --invoke --opcode 46 --map-version 2 --direction 1 "$MO_FSM"

  # Batch gives the lines that single decodes give, in order.
  cat >"$TMP/cases" <<EOF
invoke 45 3 0 0 $SRI_ARG
result 45 3 0 0 $SRI_RES
0xA7 45 3 0 0 $SRI_RES
invoke 46 3 0 0 $MO_FSM
invoke 46 2 0 25 $MO_FSM
invoke 46 2 1 0 $MO_FSM
invoke 47 1 0 0 $RSMDS
invoke 47 2 0 0 $RSMDS
invoke 150 3 0 0 3000
result 63 3 0 0 3000
EOF
  local raw
  for raw in '' --raw; do
    : >"$TMP/single"
    while read -r ct op ver dir ctx hex; do
      [[ $ct == invoke ]] && ct=0xA1
      [[ $ct == result ]] && ct=0xA2
      "$CLI" --component "$ct" --opcode "$op" --map-version "$ver" --direction "$dir" --context "$ctx" $raw $hex >>"$TMP/single"
    done <"$TMP/cases"
    "$CLI" --batch "$TMP/cases" $raw >"$TMP/batch"
    if cmp -s "$TMP/single" "$TMP/batch"; then
      passed=$((passed + 1))
    else
      fail "batch equals single decodes ${raw:-escaped}" "$(diff "$TMP/single" "$TMP/batch" | head -6)"
    fi
  done
}

# The JSON checker, given by the test registration.
json_valid() { # FILE: every line one valid JSON value
  "$JSON_CHECK" <"$1" >"$TMP/check.out" 2>"$TMP/check.err"
}

group_json() {
  if [[ ! -x ${JSON_CHECK-} ]]; then
    fail 'json' "no JSON checker (JSON_CHECK='${JSON_CHECK-}')"
    return
  fi
  local IMEI_JSON
  IMEI_JSON='{
  "result": 0,
  "text": null,
  "entry": "argument",
  "slot": 43,
  "decoder": "DecodeImsiOrImei",
  "record": "ImsiOrImei",
  "status": 0,
  "error": null,
  "at": null,
  "fields": {
    "imsi": "620211325476980f",
    "imsiDigits": "26201123456789"
  }
}
'
  expect 'json: one case, indented' 0 "$IMEI_JSON" '' --json --invoke --opcode 43 '04 08 62 02 11 32 54 76 98 0F'
  expect 'json: rejected parameter' 0 \
    '{\n  "result": 0,\n  "text": "MAP Decode Error",\n  "entry": "result",\n  "slot": 145,\n  "decoder": "DecodeRoutingInfoForSMRes",\n  "record": "RoutingInfoForSMRes",\n  "status": 245,\n  "error": "BER_ERR_MISSING",\n  "at": 12,\n  "fields": null\n}\n' \
    '' --json --result --opcode 45 '30 0e 04 08 62 02 11 32 54 76 98 f0 a2 02 81 00'
  expect 'json: bad hex' 2 '' 'odd number of digits' --json --invoke --opcode 45 300
  expect 'json: bad command line' 2 '' 'give --opcode' --json --invoke 3000
  expect 'json and raw' 2 '' 'give one of --raw and --json' --json --raw --invoke --opcode 45 3000
  expect 'json: empty parameter' 0 \
    '{\n  "result": 0,\n  "text": null,\n  "entry": null,\n  "slot": null,\n  "decoder": null,\n  "record": null,\n  "status": null,\n  "error": null,\n  "at": null,\n  "fields": null\n}\n' \
    '' --json --invoke --opcode 45 ''

  STDIN=$'# comment\ninvoke 150 3 0 0 3000\ninvoke 45 3 0 0 300\n\nresult 63 2 0 0 3000\ninvoke\n' \
    expect 'json: batch, one compact object a line, bad lines in place' 2 \
    '{"result":0,"text":"MAP Decode Error","entry":"argument","slot":null,"decoder":null,"record":null,"status":244,"error":"BER_ERR_OPCODE","at":0,"fields":null}\n{"line":3,"error":"bad hex: odd number of digits"}\n{"result":0,"text":null,"entry":"result","slot":163,"decoder":"DecodeNotSupported","record":null,"status":0,"error":null,"at":null,"fields":null}\n{"line":6,"error":"missing OPCODE (expected COMPONENT OPCODE VERSION DIRECTION CONTEXT HEX)"}\n' \
    'line 6: missing OPCODE' --batch - --json
  # Quotes, backslashes and control octets of a bad line are escaped.
  STDIN=$'invoke 45 3 0 0 3"\ninvoke 45 3 0 0 3\\\ninvokes\x01 1 1 1 1 30\n' \
    expect 'json: bad lines escaped' 2 \
    '{"line":1,"error":"bad hex: '"'"'\\"'"'"' is not a hex digit"}\n{"line":2,"error":"bad hex: '"'"'\\\\'"'"' is not a hex digit"}\n{"line":3,"error":"bad COMPONENT '"'"'invokes\\u0001'"'"' (a number 0 to 255)"}\n' \
    'line 3' --batch - --json

  # Every case of the texts group, and octets that are no BER at all, in
  # every table opcode: every line valid JSON.
  local op ct
  {
    for op in 2 3 14 43 44 45 46 47 49 56 59 63 64 66 150 255; do
      for ct in 0xA1 0xA2 0xA7 0xA3; do
        printf '%s %s 3 1 25 %s\n' "$ct" "$op" "$(printf '%s' "$SRI_ARG" | tr -d ' ')"
        printf '%s %s 2 0 21 %s\n' "$ct" "$op" "$(printf '%s' "$MO_FSM" | tr -d ' ')"
        printf '%s %s 1 0 0 %s\n' "$ct" "$op" "$(printf '%s' "$SRI_RES" | tr -d ' ')"
        printf '%s %s 3 0 0 5C0A7F22FF80C3A9\n' "$ct" "$op"
        printf '%s %s 3 0 0 %s\n' "$ct" "$op" "$(hex_of_length 255)"
        printf '%s %s 3 0 0 zz\n' "$ct" "$op"
      done
    done
  } >"$TMP/many"
  "$CLI" --batch "$TMP/many" --json >"$TMP/many.json" 2>"$TMP/many.err"
  local rc=$?
  if [[ $rc == 2 ]] && json_valid "$TMP/many.json" && [[ $(cat "$TMP/check.out") == $(wc -l <"$TMP/many") ]] &&
    [[ $(wc -l <"$TMP/many.err") == $((16 * 4)) ]]; then
    passed=$((passed + 1))
  else
    fail 'json: batch of many cases is valid JSON Lines' "rc $rc, $(cat "$TMP/check.out" "$TMP/check.err" 2>/dev/null | head -3)"
  fi

  # A single case's indented object is one valid JSON text.
  if "$CLI" --json --result --opcode 45 "$SRI_RES" | "$JSON_CHECK" --whole >/dev/null 2>"$TMP/check.err"; then
    passed=$((passed + 1))
  else
    fail 'json: indented object is valid JSON' "$(head -c 300 "$TMP/check.err")"
  fi

  # A line longer than the read buffer is reported in its place; the lines
  # after it are decoded.
  {
    printf 'invoke 150 3 0 0 3000\n'
    printf 'invoke 45 3 0 0 '
    head -c 1100000 /dev/zero | tr '\0' '3'
    printf '\nresult 63 2 0 0 3000\n'
  } >"$TMP/long-line"
  "$CLI" --batch "$TMP/long-line" --json >"$TMP/long.json" 2>"$TMP/long.err"
  rc=$?
  if [[ $rc == 2 ]] && [[ $(sed -n 2p "$TMP/long.json") == '{"line":2,"error":"line too long"}' ]] &&
    [[ $(wc -l <"$TMP/long.json") == 3 ]] && grep -q 'line 2: line too long' "$TMP/long.err" &&
    [[ $(sed -n 3p "$TMP/long.json") == *'"slot":163'* ]]; then
    passed=$((passed + 1))
  else
    fail 'json: line too long' "rc $rc: $(head -c 300 "$TMP/long.json") $(head -c 200 "$TMP/long.err")"
  fi
}

for group in "$@"; do
  "group_$group"
done
echo "$passed passed, $failed failed"
[[ $failed == 0 ]]
