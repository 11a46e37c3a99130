// BER reader: the read cursor over one MAP parameter, identifiers, lengths,
// end-of-construct tests and skipping of unknown elements.
//
// Input limits, enforced here and nowhere else:
//  - a parameter is at most 255 octets;
//  - lengths are signed 16-bit values (short, long and indefinite form; the
//    indefinite form is held as 0x80, the same value as a definite 128);
//  - identifiers are one octet, plus the context-class high-tag-number forms
//    0x9F / 0xBF followed by exactly one tag-number octet.
//
// The cursor's position is an integer offset from the parameter's first octet.
// As a number it may run past the end (skips advance without tests, and the
// end tests compare positions), but an octet is read only after BerHas(), so
// no read and no pointer ever leaves the parameter.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace md::ber {

inline constexpr uint16_t kMaxParameter = 255;
inline constexpr int16_t kIndefinite = 0x80;

// One-octet result codes of every reader and decoder; 0 is success.
inline constexpr uint8_t BER_OK = 0x00;
inline constexpr uint8_t BER_ERR_VERSION = 0x01;     // no form for this MAP version
inline constexpr uint8_t BER_ERR_OPCODE = 0xF4;      // opcode 100..254
inline constexpr uint8_t BER_ERR_MISSING = 0xF5;     // mandatory element not next
inline constexpr uint8_t BER_ERR_TOO_MANY = 0xF6;    // list longer than its capacity
inline constexpr uint8_t BER_ERR_NULL_ARG = 0xF7;    // no input record or decode area
inline constexpr uint8_t BER_ERR_BITS = 0xF8;        // bit string too long / unused > 7
inline constexpr uint8_t BER_ERR_END_NO_DATA = 0xF9; // ran out while testing for an end
inline constexpr uint8_t BER_ERR_NO_DATA = 0xFA;     // read at or past the end; bad close
inline constexpr uint8_t BER_ERR_OVERRUN = 0xFB;     // beyond a construct; tag not allowed here
inline constexpr uint8_t BER_ERR_SIZE = 0xFD;        // length outside the type's size range
inline constexpr uint8_t BER_ERR_LENGTH = 0xFE;      // length the type does not allow
inline constexpr uint8_t BER_ERR_FORM = 0xFF;        // wrong primitive/constructed form, version

// BerErrorName returns the name of a result code ("BER_OK", "BER_ERR_NO_DATA"),
// or "?" for a value that is no code.
const char* BerErrorName(uint8_t code);

// Result of BerIsEnd and BerSkipRest. Kept apart from the error codes so that
// "end reached" (1) is never taken for BER_ERR_VERSION: BerEndRule turns it
// into a decoder's result.
enum class BerEnd : uint8_t {
  More = 0,
  Reached = 1,
  NoData = BER_ERR_NO_DATA,
  Overrun = BER_ERR_OVERRUN,
};

// BerEndRule applies the end-test rule to a non-zero end result: its value
// minus one (Reached -> success, Overrun -> BER_ERR_NO_DATA,
// NoData -> BER_ERR_END_NO_DATA).
[[nodiscard]] constexpr uint8_t BerEndRule(BerEnd e) { return static_cast<uint8_t>(static_cast<uint8_t>(e) - 1); }

// MD_INLINE marks the small readers that every walk compiles in.
#define MD_INLINE [[gnu::always_inline]] inline

// The cursor over one parameter: its first octet, the read position and the
// end, and the MAP version for the decoders whose form depends on it. It is a
// small value owned by the caller and passed by reference to every reader.
struct Cursor {
  const uint8_t* base = nullptr;
  int32_t pos = 0;    // offset of the next octet to read
  int32_t limit = 0;  // offset one past the parameter's last octet
  uint8_t version = 0;
};

// MakeCursor points a cursor at a parameter of `length` octets.
[[nodiscard]] constexpr Cursor MakeCursor(const uint8_t* start, uint16_t length, uint8_t version = 0) {
  return Cursor{start, 0, start ? static_cast<int32_t>(length) : 0, version};
}

// BerHas tells whether the n octets from offset pos all lie in the parameter.
[[nodiscard]] MD_INLINE bool BerHas(const Cursor& c, int32_t pos, int32_t n) {
  return pos >= 0 && n >= 0 && pos <= c.limit - n;
}
// BerAt reads the octet at pos; callers have checked BerHas(c, pos, 1).
[[nodiscard]] MD_INLINE uint8_t BerAt(const Cursor& c, int32_t pos) { return c.base[pos]; }

// BerAdvance moves the cursor forward by an unsigned count, without tests.
// Skips take a negative 16-bit length as its unsigned value, so no skip ever
// moves the cursor backwards.
MD_INLINE void BerAdvance(Cursor& c, uint16_t n) { c.pos += n; }

// BerGetByte reads one octet: 0, or BER_ERR_NO_DATA (out untouched).
[[nodiscard]] MD_INLINE uint8_t BerGetByte(Cursor& c, uint8_t* out) {
  if (!BerHas(c, c.pos, 1)) return BER_ERR_NO_DATA;
  *out = BerAt(c, c.pos++);
  return BER_OK;
}
// BerPeekByte is BerGetByte without advancing.
[[nodiscard]] MD_INLINE uint8_t BerPeekByte(const Cursor& c, uint8_t* out) {
  if (!BerHas(c, c.pos, 1)) return BER_ERR_NO_DATA;
  *out = BerAt(c, c.pos);
  return BER_OK;
}
// BerSkipBytes advances by `count` octets without any test; returns 0.
[[nodiscard]] inline uint8_t BerSkipBytes(Cursor& c, uint8_t count) {
  BerAdvance(c, count);
  return BER_OK;
}
// BerGetWord / BerPeekWord read two octets as one 16-bit value (first octet
// high): 0, or BER_ERR_NO_DATA when fewer than two octets remain.
[[nodiscard]] inline uint8_t BerPeekWord(const Cursor& c, uint16_t* out) {
  if (!BerHas(c, c.pos, 2)) return BER_ERR_NO_DATA;
  *out = static_cast<uint16_t>(BerAt(c, c.pos) << 8 | BerAt(c, c.pos + 1));
  return BER_OK;
}
[[nodiscard]] inline uint8_t BerGetWord(Cursor& c, uint16_t* out) {
  if (uint8_t rc = BerPeekWord(c, out)) return rc;
  c.pos += 2;
  return BER_OK;
}

// The out-of-line forms of BerGetTag and BerGetLength, as values: the
// identifier or length read, or kNoValue when it could not be read. The
// inline forms below handle the one-octet identifier and the one-octet
// lengths themselves; returning values keeps the caller's variables in
// registers.
inline constexpr int32_t kNoValue = -0x10000;
[[nodiscard, gnu::cold]] int32_t BerGetTagSlow(Cursor& c);
[[nodiscard, gnu::cold]] int32_t BerGetLengthSlow(Cursor& c);

// BerGetTag reads an identifier. For 0x9F / 0xBF it reads the next octet and
// delivers that one instead. 0, or BER_ERR_NO_DATA.
[[nodiscard]] MD_INLINE uint8_t BerGetTag(Cursor& c, uint8_t* out) {
  const int32_t pos = c.pos;
  if (BerHas(c, pos, 1)) {
    const uint8_t octet = BerAt(c, pos);
    if (octet != 0x9F && octet != 0xBF) {
      c.pos = pos + 1;
      *out = octet;
      return BER_OK;
    }
  }
  const int32_t tag = BerGetTagSlow(c);
  if (tag == kNoValue) return BER_ERR_NO_DATA;
  *out = static_cast<uint8_t>(tag);
  return BER_OK;
}
// BerPeekTagValue is BerGetTag without moving the cursor, as a value: the
// identifier, or -1 when it cannot be read (BER_ERR_NO_DATA). Nothing of the
// caller's is addressed, so the walks keep the tag in a register.
[[nodiscard, gnu::cold]] int BerPeekTagSlow(const Cursor& c);
[[nodiscard]] MD_INLINE int BerPeekTagValue(const Cursor& c) {
  const int32_t pos = c.pos;
  if (BerHas(c, pos, 1)) {
    const uint8_t octet = BerAt(c, pos);
    if (octet != 0x9F && octet != 0xBF) return octet;
  }
  return BerPeekTagSlow(c);
}
// BerPeekTag is BerGetTag without moving the cursor.
[[nodiscard]] inline uint8_t BerPeekTag(const Cursor& c, uint8_t* out) {
  const int tag = BerPeekTagValue(c);
  if (tag < 0) return BER_ERR_NO_DATA;
  *out = static_cast<uint8_t>(tag);
  return BER_OK;
}

// Both targets are little-endian: the readers load and store several octets
// at once as one value, the first octet its low one.
static_assert(std::endian::native == std::endian::little, "multi-octet loads take octet 0 as the low one");

// BerAtTwo reads the octets at pos and pos + 1 as `first | second << 8`, in
// one load; callers have checked BerHas(c, pos, 2).
[[nodiscard]] MD_INLINE int BerAtTwo(const Cursor& c, int32_t pos) {
  uint16_t two;
  std::memcpy(&two, c.base + pos, 2);
  return two;
}

// BerPeekShortHeader: the identifier and length of the element at the
// cursor as `tag | length << 8` when both are one octet (a short definite
// length), else -1.
MD_INLINE int BerPeekShortHeader(const Cursor& c) {
  const int32_t pos = c.pos;
  if (!BerHas(c, pos, 2)) return -1;
  const int header = BerAtTwo(c, pos);
  if ((header & 0xDF) == 0x9F || header >= 0x8000) return -1;
  return header;
}

// BerGetLength reads a length (short, long or indefinite form; only the last
// two long-form octets survive). Sets *out to 0 first. 0, or BER_ERR_NO_DATA.
[[nodiscard]] MD_INLINE uint8_t BerGetLength(Cursor& c, int16_t* out) {
  const int32_t pos = c.pos;
  if (BerHas(c, pos, 1)) {
    const uint8_t first = BerAt(c, pos);
    if (first <= 0x80) {  // short form, or the indefinite sentinel 0x80
      c.pos = pos + 1;
      *out = static_cast<int16_t>(first);
      return BER_OK;
    }
    if (first == 0x81 && BerHas(c, pos + 1, 1)) {  // one length octet
      c.pos = pos + 2;
      *out = static_cast<int16_t>(BerAt(c, pos + 1));
      return BER_OK;
    }
  }
  const int32_t length = BerGetLengthSlow(c);
  *out = length == kNoValue ? 0 : static_cast<int16_t>(length);
  return length == kNoValue ? BER_ERR_NO_DATA : BER_OK;
}

// BerIsEnd tests whether the construct with length `length` whose content
// starts at `contentStart` has been consumed. Definite form: Reached when the
// consumed octets equal the length, Overrun beyond it, More before it.
// Indefinite form: consumes 00 00 and gives Reached, More for other octets,
// NoData when two octets cannot be read.
[[nodiscard]] BerEnd BerIsEndSlow(Cursor& c, int16_t length, int32_t contentStart);
[[nodiscard]] MD_INLINE BerEnd BerIsEnd(Cursor& c, int16_t length, int32_t contentStart) {
  if (length == kIndefinite) return BerIsEndSlow(c, length, contentStart);
  const int32_t consumed = c.pos - contentStart;
  if (consumed == length) return BerEnd::Reached;
  return consumed > length ? BerEnd::Overrun : BerEnd::More;
}

// BerSkipRest skips everything up to the end of the construct; never More.
[[nodiscard]] BerEnd BerSkipRest(Cursor& c, int16_t length, int32_t contentStart);

// BerSkipConstructed passes over one constructed element (a primitive one is
// left in place). 0, or BER_ERR_NO_DATA.
[[nodiscard]] uint8_t BerSkipConstructed(Cursor& c);
// BerSkipElement passes over one element of any form. 0, or BER_ERR_NO_DATA.
[[nodiscard]] uint8_t BerSkipElement(Cursor& c);
// BerSkipPrivate passes over a run of private-class elements. 0, or
// BER_ERR_NO_DATA.
[[nodiscard]] uint8_t BerSkipPrivate(Cursor& c);

// BerIsIndefinite tells whether a length read from lengthStart up to the
// cursor was the single octet 0x80 (the walks' own test of the indefinite form).
[[nodiscard]] MD_INLINE bool BerIsIndefinite(const Cursor& c, int16_t length, int32_t lengthStart) {
  return length == kIndefinite && c.pos - lengthStart == 1;
}

// BerClosingCheck: an indefinite construct must end with 00 00 at the cursor;
// a definite one must end exactly at contentStart + length. 0, or
// BER_ERR_NO_DATA.
[[nodiscard]] MD_INLINE uint8_t BerClosingCheck(Cursor& c, int16_t length, int32_t contentStart, bool indefinite) {
  if (indefinite) {
    uint16_t word;
    if (BerGetWord(c, &word) != BER_OK || word != 0) return BER_ERR_NO_DATA;
    return BER_OK;
  }
  return c.pos == contentStart + length ? BER_OK : BER_ERR_NO_DATA;
}

// A value's octets, little-endian, in one store (a constant expression
// stores them octet by octet).
template <class V, size_t N>
[[gnu::always_inline]] constexpr void StoreLittleEndian(uint8_t (&b)[N], V v) {
  static_assert(sizeof(V) == N, "the value fills the field");
  if (std::is_constant_evaluated()) {
    for (size_t i = 0; i < N; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
  } else {
    std::memcpy(b, &v, N);
  }
}

// Packed little-endian value fields of the records: alignment 1, so every
// record is byte-packed with the same layout on every platform.
struct U16 {
  uint8_t b[2];
  constexpr operator uint16_t() const { return static_cast<uint16_t>(b[0] | b[1] << 8); }
  [[gnu::always_inline]] constexpr U16& operator=(uint16_t v) {
    StoreLittleEndian(b, v);
    return *this;
  }
};
struct U32 {
  uint8_t b[4];
  constexpr operator uint32_t() const {
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
  }
  [[gnu::always_inline]] constexpr U32& operator=(uint32_t v) {
    StoreLittleEndian(b, v);
    return *this;
  }
};
// MD_LAYOUT(T): T is byte-packed. A byte-packed record holds only octets,
// octet arrays and other byte-packed records, so its layout is the same in
// every build (64-bit Linux, 32-bit Windows) and its size is the sum of its
// fields: a new field changes its record alone. MD_SCHEMA checks every record
// that has a schema, List its entries; a family checks the few others itself.
#define MD_LAYOUT(T) static_assert(alignof(T) == 1, #T " is not byte-packed")

static_assert(sizeof(U16) == 2 && alignof(U16) == 1);
static_assert(sizeof(U32) == 4 && alignof(U32) == 1);

}  // namespace md::ber
