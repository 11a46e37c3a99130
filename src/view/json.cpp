#include "view/json.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace md::view {

namespace {

// The appender's buffer size is a 16-bit count: the buffer is written
// through windows of at most this many octets.
constexpr size_t kWindow = 0xFFFF;

constexpr size_t Min(size_t a, size_t b) { return a < b ? a : b; }

constexpr char kHexDigits[] = "0123456789abcdef";

// Whether all eight octets of w are plain: none below 0x20 or above 0x7E,
// no quote and no backslash.
[[maybe_unused]] inline bool AllPlain(uint64_t w) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHigh = 0x8080808080808080u;
  const uint64_t below = (w - kOnes * 0x20) & ~w & kHigh;
  const uint64_t above = ((w + kOnes * (0x7F - 0x7E)) | w) & kHigh;
  const uint64_t q = w ^ (kOnes * '"');
  const uint64_t quote = (q - kOnes) & ~q & kHigh;
  const uint64_t b = w ^ (kOnes * '\\');
  const uint64_t backslash = (b - kOnes) & ~b & kHigh;
  return (below | above | quote | backslash) == 0;
}

}  // namespace

JsonOut::JsonOut(char* buffer, size_t capacity, JsonStyle style)
    : buffer_(buffer),
      capacity_(buffer ? capacity : 0),
      window_(buffer, static_cast<uint16_t>(Min(buffer ? capacity : 0, kWindow))),
      windowEnd_(Min(capacity_, kWindow)),
      style_(style) {
  first_[0] = true;
}

// Every writer writes the compact text; the indented style is that text
// re-indented on its way to the appender.
void JsonOut::Deliver(const char* s, size_t n) {
  if (style_ == JsonStyle::Indented) {
    DeliverIndented(s, n);
  } else {
    DeliverText(s, n);
  }
}

// A line for each member and element, two spaces a level (at most kMaxDepth
// - 1 levels, as the writer counts them), a blank behind each colon; an
// empty object or array stays on its line. Strings pass as they stand.
void JsonOut::DeliverIndented(const char* s, size_t n) {
  char out[512];
  size_t k = 0;
  const auto newline = [&] {
    out[k++] = '\n';
    std::memset(out + k, ' ', 2u * level_);
    k += 2u * level_;
  };
  for (size_t i = 0; i < n; ++i) {
    if (k + 2 + 2 * kMaxDepth + 1 > sizeof out) {
      DeliverText(out, k);
      k = 0;
    }
    const char ch = s[i];
    if (inString_) {
      out[k++] = ch;
      if (escaped_) {
        escaped_ = false;
      } else if (ch == '\\') {
        escaped_ = true;
      } else if (ch == '"') {
        inString_ = false;
      }
      continue;
    }
    const bool empty = opened_ && (ch == '}' || ch == ']');
    if (opened_ && !empty) newline();
    opened_ = false;
    switch (ch) {
      case '"':
        inString_ = true;
        out[k++] = ch;
        break;
      case '{':
      case '[':
        out[k++] = ch;
        if (level_ + 1 < kMaxDepth) ++level_;
        opened_ = true;
        break;
      case '}':
      case ']':
        if (level_ > 0) --level_;
        if (!empty) newline();
        out[k++] = ch;
        break;
      case ',':
        out[k++] = ',';
        newline();
        break;
      case ':':
        out[k++] = ':';
        out[k++] = ' ';
        break;
      default:
        out[k++] = ch;
        break;
    }
  }
  DeliverText(out, k);
}

void JsonOut::DeliverText(const char* s, size_t n) {
  needed_ += n;
  if (over_) return;
  if (needed_ < windowEnd_) {
    window_.PutN(s, n);
    return;
  }
  if (needed_ >= capacity_) {  // no room for the text and its zero
    over_ = true;
    return;
  }
  // The text so far fits: the next window starts at its end.
  size_t at = needed_ - n;
  while (n > 0) {
    base_ = at;
    const size_t room = Min(capacity_ - base_, kWindow);
    window_ = text::Text(buffer_ + base_, static_cast<uint16_t>(room));
    windowEnd_ = base_ + room;
    const size_t piece = Min(n, room - 1);
    window_.PutN(s, piece);
    s += piece;
    n -= piece;
    at += piece;
  }
}

void JsonOut::Flush() {
  Deliver(stage_, staged_);
  staged_ = 0;
}

char* JsonOut::FlushTo(char* p) {
  staged_ = static_cast<size_t>(p - stage_);
  Flush();
  return stage_;
}

void JsonOut::PutLong(const char* s, size_t n) {
  if (n > kStage) {
    Flush();
    Deliver(s, n);
    return;
  }
  Reserve(n);
  std::memcpy(stage_ + staged_, s, n);
  staged_ += n;
}

void JsonOut::PutCString(const char* s) { Put(s, std::strlen(s)); }

size_t JsonOut::Finish() {
  Flush();
  if (over_) {
    if (capacity_ > 0) buffer_[0] = 0;
    return 0;
  }
  window_.Terminate();
  return needed_;
}

void JsonOut::Separator() {
  if (depth_ == 0) return;
  const bool first = first_[depth_];
  first_[depth_] = false;
  if (!first) Put(',');
}

void JsonOut::ValueStart() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  Separator();  // an array element
}

void JsonOut::Open(char c) {
  ValueStart();
  Put(c);
  if (depth_ + 1 < kMaxDepth) ++depth_;
  first_[depth_] = true;
}

void JsonOut::Close(char c) {
  if (depth_ > 0) --depth_;
  Put(c);
}

void JsonOut::BeginArray() { Open('['); }
void JsonOut::EndArray() { Close(']'); }

void JsonOut::Key(const char* name) { Key(name, std::strlen(name)); }
void JsonOut::Key(const char* name, const char* suffix) { KeySlow(name, std::strlen(name), suffix); }

void JsonOut::KeySlow(const char* name, size_t n, const char* suffix) {
  Separator();
  Put('"');
  Put(name, n);
  PutCString(suffix);
  Put('"');
  Put(':');
  afterKey_ = true;
}

void JsonOut::NumberSlow(uint64_t value) {
  ValueStart();
  if (value < 1000) {  // flags, counts, octets
    const auto v = static_cast<unsigned>(value);
    const char digits[3] = {static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10),
                            static_cast<char>('0' + v % 10)};
    const size_t n = v < 10 ? 1 : v < 100 ? 2 : 3;
    Put(digits + 3 - n, n);
    return;
  }
  char digits[20];
  Put(digits, static_cast<size_t>(text::WriteUnsigned(digits, value) - digits));
}

void JsonOut::Signed(int64_t value) {
  if (value >= 0) return Number(static_cast<uint64_t>(value));
  ValueStart();
  char digits[21];
  Put(digits, static_cast<size_t>(text::WriteSigned(digits, value) - digits));
}

void JsonOut::Bool(bool value) {
  ValueStart();
  if (value) {
    Put("true", 4);
  } else {
    Put("false", 5);
  }
}

void JsonOut::Raw(std::string_view value) {
  ValueStart();
  Put(value.data(), value.size());
}

void JsonOut::NullSlow() {
  ValueStart();
  Put("null", 4);
}

void JsonOut::PlainString(std::string_view s) {
  ValueStart();
  Put('"');
  Put(s.data(), s.size());
  Put('"');
}

void JsonOut::PlainString(const char* s) {
  ValueStart();
  Put('"');
  PutCString(s);
  Put('"');
}

namespace {

// Every octet as the string shows it: itself when plain, the quote and the
// backslash escaped, the controls (0x00 to 0x1F, 0x7F to 0x9F) as \u00XX,
// 0xA0 to 0xFF as two octets of UTF-8; its length in the last octet. An
// octet is written with one copy of eight and no branch: a text outside
// ASCII mixes the kinds in no order a branch predictor learns.
struct Latin1Escapes {
  char v[256][8];
  constexpr Latin1Escapes() : v() {
    for (int o = 0; o < 256; ++o) {
      char* e = v[o];
      int n = 0;
      if (o == '"' || o == '\\') {
        e[n++] = '\\';
        e[n++] = static_cast<char>(o);
      } else if (o < 0x20 || (o >= 0x7F && o < 0xA0)) {  // C0 and C1 controls, DEL
        e[n++] = '\\';
        e[n++] = 'u';
        e[n++] = '0';
        e[n++] = '0';
        e[n++] = kHexDigits[o >> 4];
        e[n++] = kHexDigits[o & 15];
      } else if (o >= 0xA0) {  // U+00A0 to U+00FF: two octets of UTF-8
        e[n++] = static_cast<char>(0xC0 | o >> 6);
        e[n++] = static_cast<char>(0x80 | (o & 0x3F));
      } else {
        e[n++] = static_cast<char>(o);
      }
      e[7] = static_cast<char>(n);
    }
  }
};
constexpr Latin1Escapes kLatin1Escapes;

// The octet o as the string shows it, at p (eight octets written, the last
// ones overwritten by what follows); returns the end.
inline char* PutLatin1(char* p, uint8_t o) {
  const char* e = kLatin1Escapes.v[o];
  std::memcpy(p, e, 8);
  return p + e[7];
}

}  // namespace

void JsonOut::Latin1(const uint8_t* octets, size_t n) {
  ValueStart();
  Put('"');
  // In pieces of at most 128 octets, each of which takes at most 6 staged
  // octets (and a copy of sixteen or eight may write past the last). A text
  // is mostly plain ASCII: blocks of plain octets are copied whole, and in a
  // block with other octets the plain runs between them are copied whole.
  static_assert(6 * 128 + 16 <= kStage, "a piece's room fits the staging area");
  while (n > 0) {
    const size_t piece = Min(n, 128);
    Reserve(6 * piece + 16);
    char* p = stage_ + staged_;
    size_t i = 0;
    while (i < piece) {
#ifdef __SSE2__
      if (i + 16 <= piece) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(octets + i));
        // Signed compares: octets 0x80 to 0xFF are negative, so below 0x20.
        const __m128i bad = _mm_or_si128(
            _mm_or_si128(_mm_cmplt_epi8(w, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(w, _mm_set1_epi8(0x7F))),
            _mm_or_si128(_mm_cmpeq_epi8(w, _mm_set1_epi8('"')), _mm_cmpeq_epi8(w, _mm_set1_epi8('\\'))));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(bad));
        if (mask == 0) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(p), w);
          p += 16;
          i += 16;
          continue;
        }
        // The block, with room behind it for a copy of sixteen from any of
        // its octets.
        alignas(16) char block[32];
        _mm_store_si128(reinterpret_cast<__m128i*>(block), w);
        _mm_store_si128(reinterpret_cast<__m128i*>(block + 16), _mm_setzero_si128());
        unsigned at = 0;
        do {
          const auto other = static_cast<unsigned>(__builtin_ctz(mask));
          std::memcpy(p, block + at, 16);
          p = PutLatin1(p + (other - at), static_cast<uint8_t>(block[other]));
          at = other + 1;
          mask &= mask - 1;
        } while (mask != 0);
        std::memcpy(p, block + at, 16);
        p += 16 - at;
        i += 16;
        continue;
      }
#else
      if (i + 8 <= piece) {
        uint64_t w;
        std::memcpy(&w, octets + i, 8);
        if (AllPlain(w)) {
          std::memcpy(p, &w, 8);
          p += 8;
          i += 8;
          continue;
        }
      }
#endif
      p = PutLatin1(p, octets[i++]);
    }
    staged_ = static_cast<size_t>(p - stage_);
    octets += piece;
    n -= piece;
  }
  Put('"');
}

void JsonOut::Hex(const uint8_t* octets, size_t n) {
  ValueStart();
  Put('"');
  while (n > 0) {
    const size_t piece = Min(n, 256);
    Reserve(2 * piece);
    staged_ = static_cast<size_t>(text::WriteHex(stage_ + staged_, octets, piece) - stage_);
    octets += piece;
    n -= piece;
  }
  Put('"');
}

}  // namespace md::view
