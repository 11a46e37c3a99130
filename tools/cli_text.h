// What the command line and the capture reader share: the escaped form of a
// driver text on an output line, option matching and the parsing of numbers.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace md::cli {

// Text octets printed as they are: printable ASCII except the backslash.
struct PlainTable {
  bool v[256];
  constexpr PlainTable() : v() {
    for (int i = 0x20; i < 0x7F; ++i) v[i] = i != '\\';
  }
};
inline constexpr PlainTable kPlain;

// PlainRun gives the end of the run of plain octets of s from `from` on, at
// most `length`: eight octets at a time while all eight are plain, then one
// by one.
inline size_t PlainRun(const char* s, size_t from, size_t length) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHigh = 0x8080808080808080u;
  size_t i = from;
  while (length - i >= 8) {
    uint64_t w;
    std::memcpy(&w, s + i, 8);
    const uint64_t below = (w - kOnes * 0x20) & ~w & kHigh;           // an octet below 0x20
    const uint64_t above = ((w + kOnes * (127 - 0x7E)) | w) & kHigh;  // one above 0x7E
    const uint64_t x = w ^ (kOnes * '\\');
    const uint64_t backslash = (x - kOnes) & ~x & kHigh;  // a backslash
    if ((below | above | backslash) != 0) break;
    i += 8;
  }
  while (i < length && kPlain.v[static_cast<unsigned char>(s[i])]) ++i;
  return i;
}

// EscapeText writes the `length` octets of s at out as an output line shows
// them (printable ASCII as it stands, "\" as "\\", other octets as \xNN;
// with raw, every octet as it stands) and returns the octets written, at
// most 4 * length.
inline size_t EscapeText(const char* s, size_t length, bool raw, char* out) {
  if (raw) {
    std::memcpy(out, s, length);
    return length;
  }
  static constexpr char kDigits[] = "0123456789ABCDEF";
  size_t n = 0;
  size_t i = 0;
  while (i < length) {
    const size_t run = PlainRun(s, i, length);
    std::memcpy(out + n, s + i, run - i);
    n += run - i;
    if (run == length) break;
    const auto o = static_cast<unsigned char>(s[run]);
    out[n++] = '\\';
    if (o == '\\') {
      out[n++] = '\\';
    } else {
      out[n++] = 'x';
      out[n++] = kDigits[o >> 4];
      out[n++] = kDigits[o & 0x0F];
    }
    i = run + 1;
  }
  return n;
}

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
inline constexpr HexTable kHex;

// ParseOctet parses a number 0..255, decimal or 0x-prefixed hex, from
// [s, end), or from the string s.
inline bool ParseOctet(const char* s, const char* end, uint8_t* value) {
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
inline bool ParseOctet(const char* s, uint8_t* value) { return ParseOctet(s, s + std::strlen(s), value); }

// OptionValue matches "--name VALUE" and "--name=VALUE" at argv[*i] and
// advances *i past the value; *missing tells a name without its value.
inline bool OptionValue(int argc, char** argv, int* i, const char* name, const char** value, bool* missing) {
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

// The exit status of a bad command line or an input that cannot be opened.
inline constexpr int kExitUsage = 2;

// OpenInput opens PATH for reading, "-" being standard input; when it cannot
// be opened it says so on stderr ("mapdecode: cannot open 'PATH': REASON")
// and gives null.
inline std::FILE* OpenInput(const char* path) {
  if (std::strcmp(path, "-") == 0) return stdin;
  std::FILE* in = std::fopen(path, "rb");
  if (in == nullptr) std::fprintf(stderr, "mapdecode: cannot open '%s': %s\n", path, std::strerror(errno));
  return in;
}

// UsageError reports a bad command line on stderr ("mapdecode: WHAT[:
// DETAIL]" and the line naming the help to try) and returns the exit status
// of a usage error, 2.
inline int UsageError(const char* helpCommand, const char* what, const char* detail) {
  if (detail != nullptr) {
    std::fprintf(stderr, "mapdecode: %s: %s\n", what, detail);
  } else {
    std::fprintf(stderr, "mapdecode: %s\n", what);
  }
  std::fprintf(stderr, "Try '%s'.\n", helpCommand);
  return kExitUsage;
}

}  // namespace md::cli
