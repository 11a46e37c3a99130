#include "view/json.h"

namespace md::view {

namespace {

// The appender's buffer size is a 16-bit count: the buffer is written
// through windows of at most this many octets.
constexpr size_t kWindow = 0xFFFF;

constexpr size_t Min(size_t a, size_t b) { return a < b ? a : b; }

constexpr char kHexDigits[] = "0123456789abcdef";

// Octets written as they stand inside a string: printable ASCII but the
// quote and the backslash.
struct PlainTable {
  bool v[256];
  constexpr PlainTable() : v() {
    for (int i = 0x20; i < 0x7F; ++i) v[i] = i != '"' && i != '\\';
  }
};
constexpr PlainTable kPlain;

// Every octet as its two hex digits.
struct HexPairs {
  char v[512];
  constexpr HexPairs() : v() {
    for (int i = 0; i < 256; ++i) {
      v[2 * i] = kHexDigits[i >> 4];
      v[2 * i + 1] = kHexDigits[i & 15];
    }
  }
};
constexpr HexPairs kHexPairs;

constexpr char kSpaces[] =
    "                                                                ";  // 2 * kMaxDepth
static_assert(sizeof kSpaces - 1 == 2 * JsonOut::kMaxDepth);

}  // namespace

JsonOut::JsonOut(char* buffer, size_t capacity, JsonStyle style)
    : buffer_(buffer),
      capacity_(buffer ? capacity : 0),
      window_(buffer, static_cast<uint16_t>(Min(buffer ? capacity : 0, kWindow))),
      windowEnd_(Min(capacity_, kWindow)),
      style_(style) {
  first_[0] = true;
}

void JsonOut::RawSlow(const char* s, size_t n) {
  if (over_) return;
  if (needed_ >= capacity_) {  // no room for the text and its zero
    over_ = true;
    windowEnd_ = 0;
    return;
  }
  // The text so far fits: the next window starts at its end; it holds the
  // n octets unless they are longer than a window.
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

size_t JsonOut::Finish() {
  if (over_) {
    if (capacity_ > 0) buffer_[0] = 0;
    return 0;
  }
  window_.Terminate();
  return needed_;
}

void JsonOut::Separator() {
  if (depth_ == 0) return;
  if (!first_[depth_]) Raw(',');
  first_[depth_] = false;
  if (style_ == JsonStyle::Indented) {
    Raw('\n');
    Raw(kSpaces, 2u * depth_);
  }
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
  Raw(c);
  if (depth_ + 1 < kMaxDepth) ++depth_;
  first_[depth_] = true;
}

void JsonOut::Close(char c) {
  const bool empty = first_[depth_];
  if (depth_ > 0) --depth_;
  if (!empty && style_ == JsonStyle::Indented) {
    Raw('\n');
    Raw(kSpaces, 2u * depth_);
  }
  Raw(c);
}

void JsonOut::BeginObject() { Open('{'); }
void JsonOut::EndObject() { Close('}'); }
void JsonOut::BeginArray() { Open('['); }
void JsonOut::EndArray() { Close(']'); }

void JsonOut::Key(std::string_view name, std::string_view suffix) {
  Separator();
  Raw('"');
  Raw(name);
  Raw(suffix);
  Raw(style_ == JsonStyle::Indented ? std::string_view("\": ") : std::string_view("\":"));
  afterKey_ = true;
}

void JsonOut::Number(uint64_t value) {
  ValueStart();
  char digits[20];
  char* p = digits + sizeof digits;
  do {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  Raw(p, static_cast<size_t>(digits + sizeof digits - p));
}

void JsonOut::Null() {
  ValueStart();
  Raw("null");
}

void JsonOut::PlainString(std::string_view s) {
  ValueStart();
  Raw('"');
  Raw(s);
  Raw('"');
}

void JsonOut::Latin1(const uint8_t* octets, size_t n) {
  ValueStart();
  Raw('"');
  size_t i = 0;
  while (i < n) {
    size_t run = i;
    while (run < n && kPlain.v[octets[run]]) ++run;
    Raw(reinterpret_cast<const char*>(octets + i), run - i);
    if (run == n) break;
    const uint8_t o = octets[run];
    if (o == '"' || o == '\\') {
      const char escaped[2] = {'\\', static_cast<char>(o)};
      Raw(escaped, 2);
    } else if (o < 0x20 || o == 0x7F) {
      const char escaped[6] = {'\\', 'u', '0', '0', kHexDigits[o >> 4], kHexDigits[o & 15]};
      Raw(escaped, 6);
    } else {  // U+0080 to U+00FF: two octets of UTF-8
      const char utf8[2] = {static_cast<char>(0xC0 | o >> 6), static_cast<char>(0x80 | (o & 0x3F))};
      Raw(utf8, 2);
    }
    i = run + 1;
  }
  Raw('"');
}

void JsonOut::Hex(const uint8_t* octets, size_t n) {
  ValueStart();
  Raw('"');
  char chunk[128];
  while (n > 0) {
    const size_t piece = Min(n, sizeof chunk / 2);
    for (size_t i = 0; i < piece; ++i) {
      chunk[2 * i] = kHexPairs.v[2 * octets[i]];
      chunk[2 * i + 1] = kHexPairs.v[2 * octets[i] + 1];
    }
    Raw(chunk, 2 * piece);
    octets += piece;
    n -= piece;
  }
  Raw('"');
}

}  // namespace md::view
