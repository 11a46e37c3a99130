// mapdecode: decodes MAP parameters given in hex through the library's decode
// driver and prints, for each, the result and the text.
//
//   mapdecode (--invoke | --result | --component N) --opcode N [--version V]
//             [--direction D] [--context ID] [--raw] HEX...
//   mapdecode --batch FILE|- [--raw]
//   mapdecode --capture FILE|- [--json] [--raw] [--opcode LIST]  (capture/run.cpp)
//
// One output line a decode: "1 <text>" when a text was rendered,
// "0 MAP Decode Error" when the parameter did not decode, "0" when nothing was
// written. Text octets outside printable ASCII are shown as \xNN and "\" as
// "\\", unless --raw. A bad command line, bad hex or a bad batch line is
// reported on stderr with exit status 2, and nothing is decoded for it.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "capture/capture.h"
#include "entry/driver.h"

namespace {

constexpr int kExitUsage = 2;
constexpr size_t kOutputSize = 2048;
constexpr size_t kMaxOctets = 255;

constexpr char kUsage[] =
    "usage: mapdecode (--invoke | --result | --component N) --opcode N [--version V]\n"
    "                 [--direction D] [--context ID] [--raw] HEX...\n"
    "       mapdecode --batch FILE|- [--raw]\n"
    "       mapdecode --capture FILE|- [--json] [--raw] [--opcode LIST]   (see --capture --help)\n"
    "\n"
    "Decodes one MAP component parameter (BER, in hex; spaces between octets allowed)\n"
    "and prints \"1 <text>\", \"0 MAP Decode Error\" or \"0\".\n"
    "\n"
    "  --invoke          component type 0xA1 (Invoke)\n"
    "  --result          component type 0xA2 (ReturnResultLast)\n"
    "  --component N     component type N (0xA7 ReturnResultNotLast; others decode nothing)\n"
    "  --opcode N        MAP operation code\n"
    "  --version V       MAP version (default 3)\n"
    "  --direction D     0 towards the service centre, 1 towards the mobile (default 0)\n"
    "  --context ID      application context: 21 MO relay, 25 MT relay (default 0)\n"
    "  --raw             print the text octets as they are\n"
    "  --batch FILE      one case a line, '-' for stdin:\n"
    "                    COMPONENT OPCODE VERSION DIRECTION CONTEXT HEX\n"
    "                    (COMPONENT may be 'invoke' or 'result'; blank lines and\n"
    "                    lines starting with '#' are skipped)\n"
    "Numbers are decimal or 0x-prefixed hex, 0 to 255.\n";

// ---- errors ------------------------------------------------------------------------------

int UsageError(const char* what, const char* detail = nullptr) {
  if (detail != nullptr) {
    std::fprintf(stderr, "mapdecode: %s: %s\n", what, detail);
  } else {
    std::fprintf(stderr, "mapdecode: %s\n", what);
  }
  std::fputs("Try 'mapdecode --help'.\n", stderr);
  return kExitUsage;
}

// ---- parsing -----------------------------------------------------------------------------

// Nibble values of hex digits, 0xFF for anything else.
struct HexTable {
  uint8_t v[256];
  constexpr HexTable() : v() {
    for (int i = 0; i < 256; ++i) v[i] = 0xFF;
    for (int i = 0; i < 10; ++i) v['0' + i] = static_cast<uint8_t>(i);
    for (int i = 0; i < 6; ++i) {
      v['a' + i] = static_cast<uint8_t>(10 + i);
      v['A' + i] = static_cast<uint8_t>(10 + i);
    }
  }
};
constexpr HexTable kHex;

// Text octets printed as they are: printable ASCII except the backslash.
struct PlainTable {
  bool v[256];
  constexpr PlainTable() : v() {
    for (int i = 0x20; i < 0x7F; ++i) v[i] = i != '\\';
  }
};
constexpr PlainTable kPlain;

// The end of the run of plain octets of s from `from` on, at most `length`:
// eight octets at a time while all eight are plain, then one by one.
size_t PlainRun(const char* s, size_t from, size_t length) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHigh = 0x8080808080808080u;
  size_t i = from;
  while (length - i >= 8) {
    uint64_t w;
    std::memcpy(&w, s + i, 8);
    const uint64_t below = (w - kOnes * 0x20) & ~w & kHigh;      // an octet below 0x20
    const uint64_t above = ((w + kOnes * (127 - 0x7E)) | w) & kHigh;  // one above 0x7E
    const uint64_t x = w ^ (kOnes * '\\');
    const uint64_t backslash = (x - kOnes) & ~x & kHigh;            // a backslash
    if ((below | above | backslash) != 0) break;
    i += 8;
  }
  while (i < length && kPlain.v[static_cast<unsigned char>(s[i])]) ++i;
  return i;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Parses a number 0..255, decimal or 0x-prefixed hex, from [s, end).
bool ParseOctet(const char* s, const char* end, uint8_t* value) {
  unsigned base = 10;
  if (end - s > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s += 2;
  }
  if (s == end) return false;
  unsigned v = 0;
  for (; s < end; ++s) {
    const uint8_t d = kHex.v[static_cast<unsigned char>(*s)];
    if (d >= base) return false;
    v = v * base + d;
    if (v > 255) return false;
  }
  *value = static_cast<uint8_t>(v);
  return true;
}

bool ParseOctet(const char* s, uint8_t* value) { return ParseOctet(s, s + std::strlen(s), value); }

// Appends the octets of the hex text [s, end) to octets/count. Spaces and tabs
// may stand between octets, not inside one. On failure writes the reason.
bool ParseHex(const char* s, const char* end, uint8_t* octets, size_t* count, char* why, size_t whySize) {
  // Runs of digit pairs without spaces go the short way; anything else, and
  // every error, the careful way below.
  for (;;) {
    size_t n = *count;
    while (end - s >= 2 && n < kMaxOctets) {
      const uint8_t hi = kHex.v[static_cast<unsigned char>(s[0])];
      const uint8_t lo = kHex.v[static_cast<unsigned char>(s[1])];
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
    const uint8_t hi = kHex.v[static_cast<unsigned char>(*s)];
    if (hi == 0xFF) {
      std::snprintf(why, whySize, "bad hex: '%c' is not a hex digit", *s);
      return false;
    }
    if (s + 1 == end || IsSpace(s[1])) {
      std::snprintf(why, whySize, "bad hex: odd number of digits");
      return false;
    }
    const uint8_t lo = kHex.v[static_cast<unsigned char>(s[1])];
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

struct Case {
  uint8_t component = 0;
  uint8_t opcode = 0;
  uint8_t version = 3;
  uint8_t direction = 0;
  uint8_t context = 0;
  uint8_t octets[kMaxOctets];
  size_t count = 0;
};

// Longest line: result, space, every text octet escaped as \xNN, newline.
constexpr size_t kLineSize = 2 + 4 * kOutputSize + 1;

// Decodes one case and writes its output line into line; returns its length.
size_t DecodeLine(const Case& c, bool raw, char* line) {
  static char out[kOutputSize];
  out[0] = 0;  // a call that writes nothing leaves it empty
  const uint8_t result = md::entry::MapDecodeAndRender(c.version, c.component, c.opcode,
                                                       static_cast<uint8_t>(c.count), c.octets, out, c.direction,
                                                       c.context);
  size_t n = 0;
  line[n++] = static_cast<char>('0' + result);
  if (out[0] != 0) {
    line[n++] = ' ';
    const auto* zero = static_cast<const char*>(std::memchr(out, 0, kOutputSize));
    const size_t length = zero != nullptr ? static_cast<size_t>(zero - out) : kOutputSize;
    if (raw) {
      std::memcpy(line + n, out, length);
      n += length;
    } else {
      // Copies runs of plain octets whole, escapes the others one by one.
      static constexpr char kDigits[] = "0123456789ABCDEF";
      size_t i = 0;
      while (i < length) {
        const size_t run = PlainRun(out, i, length);
        std::memcpy(line + n, out + i, run - i);
        n += run - i;
        if (run == length) break;
        const auto o = static_cast<unsigned char>(out[run]);
        line[n++] = '\\';
        if (o == '\\') {
          line[n++] = '\\';
        } else {
          line[n++] = 'x';
          line[n++] = kDigits[o >> 4];
          line[n++] = kDigits[o & 0x0F];
        }
        i = run + 1;
      }
    }
  }
  line[n++] = '\n';
  return n;
}

bool WriteLine(const char* line, size_t n) { return std::fwrite(line, 1, n, stdout) == n; }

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
  uint8_t* fields[] = {&c->component, &c->opcode, &c->version, &c->direction, &c->context};
  for (int i = 0; i < 5; ++i) {
    const char* b;
    const char* e;
    if (!NextField(&s, end, &b, &e)) {
      std::snprintf(why, whySize, "missing %s (expected COMPONENT OPCODE VERSION DIRECTION CONTEXT HEX)", kNames[i]);
      return false;
    }
    if (i == 0 && FieldIs(b, e, "invoke")) {
      c->component = md::entry::kInvoke;
    } else if (i == 0 && FieldIs(b, e, "result")) {
      c->component = md::entry::kReturnResultLast;
    } else if (!ParseOctet(b, e, fields[i])) {
      std::snprintf(why, whySize, "bad %s '%.*s' (a number 0 to 255)", kNames[i], static_cast<int>(e - b), b);
      return false;
    }
  }
  c->count = 0;
  return ParseHex(s, end, c->octets, &c->count, why, whySize);
}

int RunBatch(const char* path, bool raw) {
  FILE* in = stdin;
  if (std::strcmp(path, "-") != 0) {
    in = std::fopen(path, "rb");
    if (in == nullptr) {
      std::fprintf(stderr, "mapdecode: cannot open '%s': %s\n", path, std::strerror(errno));
      return kExitUsage;
    }
  }
  static char buffer[1 << 20];
  static char line[kLineSize];
  static Case c;
  size_t have = 0;  // octets in buffer
  unsigned long lineNumber = 0;
  bool eof = false;
  int status = 0;
  while (status == 0) {
    if (!eof) {
      const size_t got = std::fread(buffer + have, 1, sizeof buffer - have, in);
      have += got;
      if (got == 0) eof = true;
    }
    const char* p = buffer;
    const char* end = buffer + have;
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
          std::fflush(stdout);
          std::fprintf(stderr, "mapdecode: line %lu: %s\n", lineNumber, why);
          status = kExitUsage;
          break;
        }
        if (!WriteLine(line, DecodeLine(c, raw, line))) {
          std::fprintf(stderr, "mapdecode: write error: %s\n", std::strerror(errno));
          status = 1;
          break;
        }
      }
      p = nl == end ? end : nl + 1;
    }
    if (status != 0) break;
    have = static_cast<size_t>(end - p);
    if (eof && have == 0) break;
    if (have == sizeof buffer) {
      std::fprintf(stderr, "mapdecode: line %lu: line too long\n", lineNumber + 1);
      status = kExitUsage;
      break;
    }
    std::memmove(buffer, p, have);
  }
  if (status == 0 && std::ferror(in)) {
    std::fprintf(stderr, "mapdecode: read error on '%s'\n", path);
    status = 1;
  }
  if (in != stdin) std::fclose(in);
  return status;
}

// ---- command line ------------------------------------------------------------------------------

// Matches "--name VALUE" and "--name=VALUE"; advances *i past the value.
bool OptionValue(int argc, char** argv, int* i, const char* name, const char** value, bool* missing) {
  const char* a = argv[*i];
  const size_t n = std::strlen(name);
  if (std::strncmp(a, name, n) != 0) return false;
  if (a[n] == '=') {
    *value = a + n + 1;
    return true;
  }
  if (a[n] != 0) return false;
  if (*i + 1 >= argc) {
    *missing = true;
    return true;
  }
  *value = argv[++*i];
  return true;
}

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
  bool raw = false;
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
    } else if (std::strcmp(a, "--raw") == 0) {
      raw = true;
    } else if (std::strcmp(a, "--invoke") == 0 || std::strcmp(a, "--result") == 0) {
      if (haveComponent) return UsageError("give one of --invoke, --result and --component");
      haveComponent = decodeOption = true;
      c.component = a[2] == 'i' ? md::entry::kInvoke : md::entry::kReturnResultLast;
    } else if (OptionValue(argc, argv, &i, "--component", &value, &missing)) {
      if (missing) return UsageError("--component needs a value");
      if (haveComponent) return UsageError("give one of --invoke, --result and --component");
      if (!ParseOctet(value, &c.component)) return UsageError("bad --component (a number 0 to 255)", value);
      haveComponent = decodeOption = true;
    } else if (OptionValue(argc, argv, &i, "--opcode", &value, &missing)) {
      if (missing) return UsageError("--opcode needs a value");
      if (!ParseOctet(value, &c.opcode)) return UsageError("bad --opcode (a number 0 to 255)", value);
      haveOpcode = decodeOption = true;
    } else if (OptionValue(argc, argv, &i, "--version", &value, &missing)) {
      if (missing) return UsageError("--version needs a value");
      if (!ParseOctet(value, &c.version)) return UsageError("bad --version (a number 0 to 255)", value);
      decodeOption = true;
    } else if (OptionValue(argc, argv, &i, "--direction", &value, &missing)) {
      if (missing) return UsageError("--direction needs a value");
      if (!ParseOctet(value, &c.direction)) return UsageError("bad --direction (a number 0 to 255)", value);
      decodeOption = true;
    } else if (OptionValue(argc, argv, &i, "--context", &value, &missing)) {
      if (missing) return UsageError("--context needs a value");
      if (!ParseOctet(value, &c.context)) return UsageError("bad --context (a number 0 to 255)", value);
      decodeOption = true;
    } else if (OptionValue(argc, argv, &i, "--batch", &value, &missing)) {
      if (missing) return UsageError("--batch needs a file name or '-'");
      if (batch != nullptr) return UsageError("give --batch once");
      batch = value;
    } else {
      return UsageError("unknown option", a);
    }
  }

  if (batch != nullptr) {
    if (decodeOption) return UsageError("--batch takes the decode arguments from each line; only --raw goes with it");
    if (haveHex) return UsageError("--batch takes no HEX argument");
    const int status = RunBatch(batch, raw);
    if (std::fflush(stdout) != 0 && status == 0) return 1;
    return status;
  }

  if (!haveComponent) return UsageError("give --invoke, --result or --component");
  if (!haveOpcode) return UsageError("give --opcode");
  if (!haveHex) return UsageError("missing HEX (the parameter octets)");
  static char line[kLineSize];
  if (!WriteLine(line, DecodeLine(c, raw, line)) || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "mapdecode: write error: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}
