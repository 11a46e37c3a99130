// mapdecode: decodes MAP parameters given in hex through the library's decode
// driver and prints, for each, the result and the text.
//
//   mapdecode (--invoke | --result | --component N) --opcode N [--map-version V]
//             [--direction D] [--context ID] [--raw | --json] HEX...
//   mapdecode --version | --help
//   mapdecode --batch FILE|- [--raw | --json]
//   mapdecode --capture FILE|- [--json] [--raw] [--opcode LIST] [--all] [--map-ssn LIST]
//             [--imsi DIGITS] [--msisdn DIGITS] [--errors] [--dialogue] [--write OUT.pcapng]
//             [--stats [--components]]  (capture/run.cpp)
//
// One output line a decode: "1 <text>" when a text was rendered,
// "0 MAP Decode Error" when the parameter did not decode, "0" when nothing was
// written. Text octets outside printable ASCII are shown as \xNN and "\" as
// "\\", unless --raw. --json prints the decoded-record view instead: one
// indented object, or in a batch one compact object a line. A bad command
// line or bad hex is reported on stderr with exit status 2, and nothing is
// decoded for it; a bad batch line is reported on stderr with its number, an
// error line takes its place in the output, the batch goes on and ends with
// exit status 2.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <vector>

#include "capture_command/capture.h"
#include "cli_text.h"
#include "entry/driver.h"
#include "view/view.h"

namespace {

using md::cli::kExitUsage;

constexpr size_t kOutputSize = 2048;
constexpr size_t kMaxOctets = 255;

constexpr char kUsage[] =
    "usage: mapdecode (--invoke | --result | --component N) --opcode N [--map-version V]\n"
    "                 [--direction D] [--context ID] [--raw | --json] HEX...\n"
    "       mapdecode --batch FILE|- [--raw | --json]\n"
    "       mapdecode --capture FILE|- [--json] [--raw] [--opcode LIST] [--all] [--map-ssn LIST]\n"
    "                 [--imsi DIGITS] [--msisdn DIGITS] [--errors] [--dialogue]\n"
    "                 [--write OUT.pcapng] [--stats [--components]]  (see --capture --help)\n"
    "       mapdecode --version | --help\n"
    "\n"
    "Decodes one MAP component parameter (BER, in hex; spaces between octets allowed)\n"
    "and prints \"1 <text>\", \"0 MAP Decode Error\" or \"0\".\n"
    "\n"
    "  --invoke          component type 0xA1 (Invoke)\n"
    "  --result          component type 0xA2 (ReturnResultLast)\n"
    "  --component N     component type N (0xA7 ReturnResultNotLast; others decode nothing)\n"
    "  --opcode N        MAP operation code\n"
    "  --map-version V   MAP version (default 3)\n"
    "  --direction D     0 towards the service centre, 1 towards the mobile (default 0)\n"
    "  --context ID      application context: 21 MO relay, 25 MT relay (default 0)\n"
    "  --raw             print the text octets as they are\n"
    "  --json            print the decode as JSON: status, error, the decoded record\n"
    "                    (with --batch one object a line; a bad line gives\n"
    "                    {\"line\": N, \"error\": \"...\"})\n"
    "  --batch FILE      one case a line, '-' for stdin:\n"
    "                    COMPONENT OPCODE VERSION DIRECTION CONTEXT HEX\n"
    "                    (COMPONENT may be 'invoke' or 'result'; blank lines and\n"
    "                    lines starting with '#' are skipped)\n"
    "  --version         print the program's version\n"
    "  --help            print this text\n"
    "Numbers are decimal or 0x-prefixed hex, 0 to 255.\n";

// ---- errors ------------------------------------------------------------------------------

int UsageError(const char* what, const char* detail = nullptr) {
  return md::cli::UsageError("mapdecode --help", what, detail);
}

// ---- parsing -----------------------------------------------------------------------------

bool IsSpace(char c) { return c == ' ' || c == '\t'; }


// Appends the octets of the hex text [s, end) to octets/count. Spaces and tabs
// may stand between octets, not inside one. On failure writes the reason.
bool ParseHex(const char* s, const char* end, uint8_t* octets, size_t* count, char* why, size_t whySize) {
  // Runs of digit pairs without spaces go the short way; anything else, and
  // every error, the careful way below.
  for (;;) {
    size_t n = *count;
    while (end - s >= 2 && n < kMaxOctets) {
      const uint8_t hi = md::cli::kHex.v[static_cast<unsigned char>(s[0])];
      const uint8_t lo = md::cli::kHex.v[static_cast<unsigned char>(s[1])];
      if ((hi | lo) == 0xFF) break;
      octets[n++] = static_cast<uint8_t>(hi << 4 | lo);
      s += 2;
    }
    *count = n;
    if (s >= end) return true;
    if (!IsSpace(*s)) break;
    ++s;
  }
  while (s < end) {
    if (IsSpace(*s)) {
      ++s;
      continue;
    }
    const uint8_t hi = md::cli::kHex.v[static_cast<unsigned char>(*s)];
    if (hi == 0xFF) {
      std::snprintf(why, whySize, "bad hex: '%c' is not a hex digit", *s);
      return false;
    }
    if (s + 1 == end || IsSpace(s[1])) {
      std::snprintf(why, whySize, "bad hex: odd number of digits");
      return false;
    }
    const uint8_t lo = md::cli::kHex.v[static_cast<unsigned char>(s[1])];
    if (lo == 0xFF) {
      std::snprintf(why, whySize, "bad hex: '%c' is not a hex digit", s[1]);
      return false;
    }
    if (*count == kMaxOctets) {
      std::snprintf(why, whySize, "parameter longer than %zu octets", kMaxOctets);
      return false;
    }
    octets[(*count)++] = static_cast<uint8_t>(hi << 4 | lo);
    s += 2;
  }
  return true;
}

// ---- one decode ------------------------------------------------------------------------------

// One decode: the driver's call, and the parameter octets it points at.
struct Case {
  md::entry::Call call{.version = 3};
  uint8_t octets[kMaxOctets];
  size_t count = 0;

  [[nodiscard]] md::entry::Call Bound() const {
    md::entry::Call c = call;
    c.octets = octets;
    c.length = static_cast<uint8_t>(count);
    return c;
  }
};

// Longest line: result, space, every text octet escaped as \xNN, newline.
constexpr size_t kLineSize = 2 + 4 * kOutputSize + 1;

// Writes the `length` octets of s at line (at most 4 octets each); returns
// the octets written. Runs of plain octets are copied whole, the others
// escaped one by one, unless raw.
size_t PutText(const char* s, size_t length, bool raw, char* line) { return md::cli::EscapeText(s, length, raw, line); }

// Decodes one case and writes its output line into line; returns its length.
size_t DecodeLine(const Case& c, bool raw, char* line) {
  static char out[kOutputSize];
  out[0] = 0;  // a call that writes nothing leaves it empty
  const uint8_t result = md::entry::MapDecodeAndRender(c.Bound(), out);
  size_t n = 0;
  line[n++] = static_cast<char>('0' + result);
  if (out[0] != 0) {
    line[n++] = ' ';
    const auto* zero = static_cast<const char*>(std::memchr(out, 0, kOutputSize));
    const size_t length = zero != nullptr ? static_cast<size_t>(zero - out) : kOutputSize;
    n += PutText(out, length, raw, line + n);
  }
  line[n++] = '\n';
  return n;
}

bool WriteLine(const char* line, size_t n) { return std::fwrite(line, 1, n, stdout) == n; }

// The JSON text of one output, built in a static buffer that grows (on the
// heap: this is the command line, not the library) when an object does not
// fit.
class JsonLine {
 public:
  // Writes the decode view of c and a newline; false on a write error.
  bool Decode(const Case& c, md::view::JsonStyle style) {
    const md::entry::Call d = c.Bound();
    return Write([&d](md::view::JsonOut* out) { md::view::WriteDecode(out, d); }, style);
  }
  // Writes {"line": N, "error": "..."} and a newline; false on a write error.
  bool Error(unsigned long lineNumber, const char* why) {
    return Write(
        [lineNumber, why](md::view::JsonOut* out) {
          out->BeginObject();
          out->Key("line");
          out->Number(lineNumber);
          out->Key("error");
          out->Latin1(reinterpret_cast<const uint8_t*>(why), std::strlen(why));
          out->EndObject();
        },
        md::view::JsonStyle::Compact);
  }

 private:
  template <class Body>
  bool Write(const Body& body, md::view::JsonStyle style) {
    for (;;) {
      char* buffer = heap_.empty() ? fixed_ : heap_.data();
      const size_t capacity = heap_.empty() ? sizeof fixed_ : heap_.size();
      md::view::JsonOut out(buffer, capacity - 1, style);  // one octet kept for the newline
      body(&out);
      const size_t n = out.Finish();
      if (n > 0) {
        buffer[n] = '\n';
        return WriteLine(buffer, n + 1);
      }
      heap_.resize(out.needed() + 2);
    }
  }

  char fixed_[1 << 16];
  std::vector<char> heap_;
};

// ---- batch -------------------------------------------------------------------------------

// Reads the next whitespace-separated field of [*s, end) into [*b, *e).
bool NextField(const char** s, const char* end, const char** b, const char** e) {
  const char* p = *s;
  while (p < end && IsSpace(*p)) ++p;
  if (p == end) return false;
  *b = p;
  while (p < end && !IsSpace(*p)) ++p;
  *e = p;
  *s = p;
  return true;
}

bool FieldIs(const char* b, const char* e, const char* word) {
  const size_t n = std::strlen(word);
  return static_cast<size_t>(e - b) == n && std::memcmp(b, word, n) == 0;
}

// Parses one batch line (no newline). Returns false with the reason in why.
bool ParseBatchLine(const char* s, const char* end, Case* c, char* why, size_t whySize) {
  static constexpr const char* kNames[] = {"COMPONENT", "OPCODE", "VERSION", "DIRECTION", "CONTEXT"};
  uint8_t* fields[] = {&c->call.componentType, &c->call.opcode, &c->call.version, &c->call.componentDirection,
                       &c->call.appContextId};
  for (int i = 0; i < 5; ++i) {
    const char* b;
    const char* e;
    if (!NextField(&s, end, &b, &e)) {
      std::snprintf(why, whySize, "missing %s (expected COMPONENT OPCODE VERSION DIRECTION CONTEXT HEX)", kNames[i]);
      return false;
    }
    if (i == 0 && FieldIs(b, e, "invoke")) {
      c->call.componentType = md::entry::kInvoke;
    } else if (i == 0 && FieldIs(b, e, "result")) {
      c->call.componentType = md::entry::kReturnResultLast;
    } else if (!md::cli::ParseOctet(b, e, fields[i])) {
      std::snprintf(why, whySize, "bad %s '%.*s' (a number 0 to 255)", kNames[i], static_cast<int>(e - b), b);
      return false;
    }
  }
  c->count = 0;
  return ParseHex(s, end, c->octets, &c->count, why, whySize);
}

// How the outputs are written.
struct Output {
  bool raw = false;
  bool json = false;
};

// A bad batch line: its message on stderr, and an error line in its place in
// the output. False on a write error.
bool BadLine(unsigned long lineNumber, const char* why, const Output& o, JsonLine* json) {
  std::fflush(stdout);
  std::fprintf(stderr, "mapdecode: line %lu: %s\n", lineNumber, why);
  if (o.json) return json->Error(lineNumber, why);
  static char line[64 + 4 * 160];
  const int head = std::snprintf(line, 64, "? line %lu: ", lineNumber);
  size_t n = static_cast<size_t>(head);
  n += PutText(why, std::strlen(why), false, line + n);
  line[n++] = '\n';
  return WriteLine(line, n);
}

int RunBatch(const char* path, const Output& o) {
  std::FILE* in = md::cli::OpenInput(path);
  if (in == nullptr) return kExitUsage;
  static char buffer[1 << 20];
  static char line[kLineSize];
  static Case c;
  static JsonLine json;
  size_t have = 0;  // octets in buffer
  unsigned long lineNumber = 0;
  bool eof = false;
  bool skipping = false;  // passing over the rest of a line too long for the buffer
  bool badLine = false;
  int status = 0;
  const auto writeError = [&status] {
    std::fprintf(stderr, "mapdecode: write error: %s\n", std::strerror(errno));
    status = 1;
  };
  while (status == 0) {
    if (!eof) {
      const size_t got = std::fread(buffer + have, 1, sizeof buffer - have, in);
      have += got;
      if (got == 0) eof = true;
    }
    const char* p = buffer;
    const char* end = buffer + have;
    if (skipping) {
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', have));
      if (nl != nullptr || eof) {
        skipping = false;
        p = nl != nullptr ? nl + 1 : end;
      } else {
        have = 0;
        continue;
      }
    }
    while (status == 0) {
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      if (nl == nullptr) {
        if (!eof || p == end) break;
        nl = end;  // the last line without a newline
      }
      ++lineNumber;
      const char* e = nl;
      if (e > p && e[-1] == '\r') --e;
      const char* first = p;
      while (first < e && IsSpace(*first)) ++first;
      if (first < e && *first != '#') {
        char why[160];
        if (!ParseBatchLine(first, e, &c, why, sizeof why)) {
          badLine = true;
          if (!BadLine(lineNumber, why, o, &json)) writeError();
        } else if (o.json ? !json.Decode(c, md::view::JsonStyle::Compact)
                          : !WriteLine(line, DecodeLine(c, o.raw, line))) {
          writeError();
        }
      }
      p = nl == end ? end : nl + 1;
    }
    if (status != 0) break;
    have = static_cast<size_t>(end - p);
    if (eof && have == 0) break;
    if (have == sizeof buffer) {
      // A line longer than the buffer: reported, and passed over up to its
      // newline.
      badLine = true;
      if (!BadLine(++lineNumber, "line too long", o, &json)) writeError();
      skipping = true;
      have = 0;
      continue;
    }
    std::memmove(buffer, p, have);
  }
  if (status == 0 && std::ferror(in)) {
    std::fprintf(stderr, "mapdecode: read error on '%s'\n", path);
    status = 1;
  }
  if (in != stdin) std::fclose(in);
  if (status == 0 && badLine) status = kExitUsage;
  return status;
}

// ---- command line ------------------------------------------------------------------------------

}  // namespace

int main(int argc, char** argv) {
  if (md::capture::IsCaptureCommand(argc, argv)) return md::capture::CaptureMain(argc, argv);

  static char stdoutBuffer[1 << 16];
  std::setvbuf(stdout, stdoutBuffer, _IOFBF, sizeof stdoutBuffer);

  static Case c;
  bool haveComponent = false;
  bool haveOpcode = false;
  bool decodeOption = false;  // any option that only a single decode takes
  bool haveHex = false;
  Output output;
  bool optionsEnd = false;
  const char* batch = nullptr;
  char why[160];
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* value = nullptr;
    bool missing = false;
    if (optionsEnd || a[0] != '-' || a[1] != '-' || a[2] == 0) {
      if (!optionsEnd && std::strcmp(a, "--") == 0) {
        optionsEnd = true;
        continue;
      }
      if (std::strcmp(a, "-h") == 0 && !optionsEnd) {
        std::fputs(kUsage, stdout);
        return 0;
      }
      // A piece of the parameter's hex; the pieces are joined.
      if (!ParseHex(a, a + std::strlen(a), c.octets, &c.count, why, sizeof why)) return UsageError(why);
      haveHex = true;
    } else if (std::strcmp(a, "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (std::strcmp(a, "--version") == 0) {
      std::fputs("mapdecode " MAPDECODE_VERSION "\n", stdout);
      return 0;
    } else if (std::strcmp(a, "--raw") == 0) {
      output.raw = true;
    } else if (std::strcmp(a, "--json") == 0) {
      output.json = true;
    } else if (std::strcmp(a, "--invoke") == 0 || std::strcmp(a, "--result") == 0) {
      if (haveComponent) return UsageError("give one of --invoke, --result and --component");
      haveComponent = decodeOption = true;
      c.call.componentType = a[2] == 'i' ? md::entry::kInvoke : md::entry::kReturnResultLast;
    } else if (md::cli::OptionValue(argc, argv, &i, "--component", &value, &missing)) {
      if (missing) return UsageError("--component needs a value");
      if (haveComponent) return UsageError("give one of --invoke, --result and --component");
      if (!md::cli::ParseOctet(value, &c.call.componentType)) return UsageError("bad --component (a number 0 to 255)", value);
      haveComponent = decodeOption = true;
    } else if (md::cli::OptionValue(argc, argv, &i, "--opcode", &value, &missing)) {
      if (missing) return UsageError("--opcode needs a value");
      if (!md::cli::ParseOctet(value, &c.call.opcode)) return UsageError("bad --opcode (a number 0 to 255)", value);
      haveOpcode = decodeOption = true;
    } else if (md::cli::OptionValue(argc, argv, &i, "--map-version", &value, &missing)) {
      if (missing) return UsageError("--map-version needs a value");
      if (!md::cli::ParseOctet(value, &c.call.version)) return UsageError("bad --map-version (a number 0 to 255)", value);
      decodeOption = true;
    } else if (md::cli::OptionValue(argc, argv, &i, "--direction", &value, &missing)) {
      if (missing) return UsageError("--direction needs a value");
      if (!md::cli::ParseOctet(value, &c.call.componentDirection)) return UsageError("bad --direction (a number 0 to 255)", value);
      decodeOption = true;
    } else if (md::cli::OptionValue(argc, argv, &i, "--context", &value, &missing)) {
      if (missing) return UsageError("--context needs a value");
      if (!md::cli::ParseOctet(value, &c.call.appContextId)) return UsageError("bad --context (a number 0 to 255)", value);
      decodeOption = true;
    } else if (md::cli::OptionValue(argc, argv, &i, "--batch", &value, &missing)) {
      if (missing) return UsageError("--batch needs a file name or '-'");
      if (batch != nullptr) return UsageError("give --batch once");
      batch = value;
    } else {
      return UsageError("unknown option", a);
    }
  }

  if (output.raw && output.json) return UsageError("give one of --raw and --json");
  if (batch != nullptr) {
    if (decodeOption) {
      return UsageError("--batch takes the decode arguments from each line; only --raw or --json goes with it");
    }
    if (haveHex) return UsageError("--batch takes no HEX argument");
    const int status = RunBatch(batch, output);
    if (std::fflush(stdout) != 0 && status == 0) return 1;
    return status;
  }

  if (!haveComponent) return UsageError("give --invoke, --result or --component");
  if (!haveOpcode) return UsageError("give --opcode");
  if (!haveHex) return UsageError("missing HEX (the parameter octets)");
  static char line[kLineSize];
  static JsonLine json;
  const bool written = output.json ? json.Decode(c, md::view::JsonStyle::Indented)
                                   : WriteLine(line, DecodeLine(c, output.raw, line));
  if (!written || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "mapdecode: write error: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}
