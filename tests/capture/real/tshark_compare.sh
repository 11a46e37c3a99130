#!/usr/bin/env bash
# Compares, component by component, what `mapdecode --capture` and tshark's
# gsm_map dissector find in the real captures (REAL-DIR) and in the captures
# of the tests' own writer. For each component (frame and place in the
# frame) both sides give: the TCAP message type and transaction ids, the
# calling and called subsystems and digits, the component type, invoke id,
# operation or error code, the application context where the message names
# one, whether the parameter decodes (invokes and results), the first IMSI
# and the short-message text. Each difference is one line
#   FILE FRAME#N KIND FIELD COMPONENT op=OPCODE v=VERSION
# with KIND missing (tshark finds it, we do not), extra (we find it, tshark
# does not) or differ (FIELD differs). The differences must be exactly those
# that KNOWN-LIST allows (bash patterns over those lines): any other fails,
# and so does a pattern that no longer matches anything.
# Exits 77 (skipped) where tshark is missing.
# Usage: tshark_compare.sh PATH-TO-mapdecode PATH-TO-samples-writer REAL-DIR KNOWN-LIST
set -u
export LC_ALL=C

CLI=$1
SAMPLES=$2
REAL=$3
KNOWN=$4
if ! command -v tshark >/dev/null 2>&1; then
  echo "tshark is not installed: the comparison with tshark is skipped"
  exit 77
fi
source "$(dirname "${BASH_SOURCE[0]}")/need_real_captures.sh"
need_real_captures "$REAL"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir "$TMP/own"
"$SAMPLES" "$TMP/own" || { echo "FAIL: the capture writer failed"; exit 1; }
gunzip -c "$REAL/sigtran_net_performance.pcap.gz" >"$TMP/sigtran_net_performance.pcap" ||
  { echo "FAIL: cannot decompress sigtran_net_performance.pcap.gz"; exit 1; }

# Bare TCAP frames of link type 147 need tshark's user link-type table (the
# setting changes nothing for the other link types).
user_dlt='uat:user_dlts:"User 0 (DLT=147)","tcap","0","","0",""'

# One record per component, tab-separated:
# KEY TCAP OTID DTID CALLING CALLED TYPE INVOKE CODE CONTEXT DECODE IMSI TEXT
# ("-" for what is absent; TYPE in tshark's numbering: 1 invoke,
# 2 returnResultLast, 3 returnError, 4 reject, 7 returnResultNotLast).

ours() {
  "$CLI" --capture "$1" --json 2>/dev/null | awk '
    function field(name,   m) {
      if (match($0, "\"" name "\":(-?[0-9]+|null|true|false|\"[^\"]*\")")) {
        m = substr($0, RSTART + length(name) + 3, RLENGTH - length(name) - 3)
        gsub(/"/, "", m)
        return m == "null" ? "-" : m
      }
      return "-"
    }
    function address(name,   part, ssn, digits) {
      if (!match($0, "\"" name "\":\\{[^}]*\\}")) return "-:-"
      part = substr($0, RSTART, RLENGTH)
      ssn = "-"; digits = "-"
      if (match(part, /"ssn":[0-9]+/)) ssn = substr(part, RSTART + 6, RLENGTH - 6)
      if (match(part, /"digits":"[^"]*"/)) digits = substr(part, RSTART + 10, RLENGTH - 11)
      if (digits == "") digits = "-"
      return ssn ":" digits
    }
    BEGIN {
      code["Invoke"] = 1; code["ReturnResultLast"] = 2; code["ReturnError"] = 3; code["Reject"] = 4
      code["ReturnResultNotLast"] = 7
      tcap["Begin"] = "begin"; tcap["Continue"] = "continue"; tcap["End"] = "end"; tcap["Abort"] = "abort"
      tcap["Unidirectional"] = "unidirectional"
    }
    {
      f = field("frame")
      if (f != frame) { frame = f; n = 0 }
      c = field("component")
      id = c == "Reject" ? "-" : field("invokeId")
      op = c == "ReturnError" ? field("errorCode") : field("opcode")
      context = field("versionKnown") == "true" ? "0.4.0.0.1.0." field("context") "." field("version") : "-"
      # Whether the decode entry ran, and its status.
      decode = "-"
      if ($0 ~ /"decode":\{"result":[01],.*"entry":"(argument|result)"/) {
        decode = $0 ~ /"record":(null|"[A-Za-z0-9]*"),"status":0,/ ? "ok" : "error"
      }
      imsi = "-"
      if (match($0, /"imsiDigits":"[0-9]*"/)) imsi = substr($0, RSTART + 14, RLENGTH - 15)
      text = "-"
      # The text of a short message, when it is plain printable ASCII.
      if (match($0, /\$TP-UD:[^"\\]*"/)) text = substr($0, RSTART + 7, RLENGTH - 8)
      printf "%s#%d\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", frame, ++n, tcap[field("tcap")],
             field("otid"), field("dtid"), address("calling"), address("called"), code[c], id, op, context,
             decode, imsi, text
    }'
}

theirs() {
  tshark -o "$user_dlt" -r "$1" -Y gsm_map -T pdml 2>/dev/null | awk '
    function attr(name,   m) {
      if (match($0, " " name "=\"[^\"]*\"")) {
        m = substr($0, RSTART + length(name) + 3, RLENGTH - length(name) - 4)
        gsub(/&quot;/, "\"", m); gsub(/&apos;/, "\047", m); gsub(/&lt;/, "<", m); gsub(/&gt;/, ">", m)
        gsub(/&amp;/, "\\&", m)
        return m
      }
      return ""
    }
    function flush() {
      if (!open) return
      printf "%s#%d\t%s\t%s\t%s\t%s:%s\t%s:%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", frame, ++n, type, otid, dtid,
             callingSsn, callingDigits, calledSsn, calledDigits, ctype, id, op, context,
             ctype == 3 || ctype == 4 ? "-" : (malformed ? "error" : "ok"), imsi, text
      open = 0
    }
    function message() { type = "-"; otid = "-"; dtid = "-"; context = "-" }
    function sccp() { callingSsn = "-"; callingDigits = "-"; calledSsn = "-"; calledDigits = "-" }
    /<packet>/ { flush(); frame = ""; n = 0; sccp(); message(); proto = "" }
    /<\/packet>/ { flush() }
    /<proto name=/ {
      if (attr("name") == "_ws.malformed" && $0 !~ /^  <proto/) {
        # An element that tshark does not know (an extension) is no fault.
        if (open && !unknownField) malformed = 1
        unknownField = 0
        next
      }
      # A protocol at the top level of the packet ends the component before
      # it, but for the short-message TPDU that the component carries.
      if ($0 ~ /^  <proto/) {
        if (attr("name") == "gsm_sms") { proto = "gsm_sms"; next }
        flush()
        proto = attr("name")
        if (proto == "sccp") { sccp(); message() }
        else if (proto == "tcap") message()
      }
      next
    }
    /<field name=/ {
      name = attr("name")
      if (name == "frame.number") frame = attr("show")
      else if (proto == "sccp") {
        if (name == "sccp.calling.ssn") callingSsn = attr("show")
        else if (name == "sccp.called.ssn") calledSsn = attr("show")
        else if (name == "sccp.calling.digits") callingDigits = attr("show")
        else if (name == "sccp.called.digits") calledDigits = attr("show")
      } else if (proto == "tcap") {
        if (name ~ /^tcap\.(begin|continue|end|abort|unidirectional)_element$/) {
          type = substr(name, 6, length(name) - 13)
        } else if (name == "tcap.otid") otid = attr("value")
        else if (name == "tcap.dtid") dtid = attr("value")
        else if (name == "tcap.application_context_name" && attr("show") ~ /^0\.4\.0\.0\.1\.0\./) context = attr("show")
      } else if (proto == "gsm_sms") {
        if (name == "gsm_sms.sms_text" && open && text == "-") text = attr("show")
      } else if (proto == "gsm_map") {
        if (name == "gsm_map.old.Component") {
          flush()
          open = 1; ctype = attr("show"); id = "-"; op = "-"; malformed = 0; unknownField = 0; imsi = "-"; text = "-"
        } else if (open) {
          if (name == "gsm_old.invokeID" && id == "-" && ctype != 4) id = attr("show")
          else if (name == "gsm_old.localValue" && op == "-") op = attr("show")
          else if (name == "e212.imsi" && imsi == "-") imsi = attr("show")
          else if (name == "gsm_sms.sms_text" && text == "-") text = attr("show")
          else if (name ~ /^ber\.error\.unknown_field/) unknownField = 1
          else if (name ~ /^ber\.error/) malformed = 1
        }
      }
    }'
}

# compare FILE OURS THEIRS: the difference lines.
compare() {
  awk -F '\t' -v file="$1" '
    BEGIN {
      split("key tcap otid dtid calling called type invokeId code context decode imsi text", names, " ")
      kind[1] = "Invoke"; kind[2] = "ReturnResultLast"; kind[3] = "ReturnError"; kind[4] = "Reject"
      kind[7] = "ReturnResultNotLast"
    }
    function describe(rec,   f, v) {
      split(rec, f, "\t")
      v = f[10]
      sub(/^0\.4\.0\.0\.1\.0\.[0-9]+\./, "", v)
      return (f[7] in kind ? kind[f[7]] : "?") " op=" f[9] " v=" v
    }
    FILENAME == ARGV[1] { ours[$1] = $0; order[++count] = $1; next }
    {
      theirs[$1] = $0
      if (!($1 in ours)) { print file, $1, "missing", "-", describe($0); next }
      split(ours[$1], a, "\t"); split($0, b, "\t")
      for (i = 2; i <= 13; ++i) {
        if (a[i] == b[i]) continue
        # The context only where the message names one; decode, IMSI and
        # text only where both sides give one.
        if ((i == 10 || i == 11 || i == 12 || i == 13) && (a[i] == "-" || b[i] == "-")) continue
        print file, $1, "differ", names[i], describe(ours[$1])
      }
    }
    END { for (i = 1; i <= count; ++i) if (!(order[i] in theirs)) print file, order[i], "extra", "-", describe(ours[order[i]]) }
  ' "$2" "$3"
}

: >"$TMP/differences"
files=("$REAL"/*.pcap "$TMP/sigtran_net_performance.pcap")
for f in "$TMP"/own/*.pcap "$TMP"/own/*.pcapng; do
  [[ $(basename "$f") == cut.pcap ]] || files+=("$f")
done
# tshark, the slow side, on several captures at once.
for i in "${!files[@]}"; do
  theirs "${files[$i]}" >"$TMP/theirs.$i" &
  while [[ $(jobs -rp | wc -l) -ge $(nproc) ]]; do wait -n; done
done
wait
components=0
for i in "${!files[@]}"; do
  f=${files[$i]}
  name=$(basename "$f")
  [[ $f == "$TMP/own/"* ]] && name=own/$name
  ours "$f" >"$TMP/ours"
  components=$((components + $(wc -l <"$TMP/theirs.$i")))
  compare "$name" "$TMP/ours" "$TMP/theirs.$i" >>"$TMP/differences"
done

# The allowed differences: a pattern a line, '#' comment lines.
mapfile -t patterns < <(sed -e '/^[[:space:]]*#/d' -e '/^[[:space:]]*$/d' "$KNOWN")
declare -A used
failed=0
while IFS= read -r line; do
  allowed=0
  for p in "${patterns[@]}"; do
    # shellcheck disable=SC2053  # the pattern is a glob
    if [[ $line == $p ]]; then
      allowed=1
      used[$p]=1
    fi
  done
  if [[ $allowed == 0 ]]; then
    echo "FAIL: $line"
    failed=$((failed + 1))
  fi
done <"$TMP/differences"
for p in "${patterns[@]}"; do
  if [[ -z ${used[$p]:-} ]]; then
    echo "FAIL: the allowed difference '$p' no longer occurs: take it out of $(basename "$KNOWN")"
    failed=$((failed + 1))
  fi
done
echo "${#files[@]} captures, $components components found by tshark, $(wc -l <"$TMP/differences") differences" \
     "(allowed ones included), $failed failures"
[[ $failed == 0 ]]
