// BER value readers. Each reads one whole element (identifier, length,
// content) at the cursor and stores its value; it returns 0 or an error code.
// Identifiers are not checked beyond the stated form tests: the calling
// decoder has matched the tag. Errors of the cursor operations pass through
// unchanged; on an error the target may hold part of the value.
//
// Lengths are signed: a long form of 0x8000 or more is negative. The integer
// readers then store 0, BerGetOctets stores count 0 and BerGetBitString stores
// nothing, all with success; the size-checked readers give BER_ERR_SIZE.
#pragma once

#include <cstring>

#include "ber/ber.h"

namespace md::ber {

// BerGetBoolean: 1 if the content octet is non-zero, else 0. Constructed
// identifier: BER_ERR_FORM; length other than 1: BER_ERR_LENGTH.
[[nodiscard]] MD_INLINE uint8_t BerGetBoolean(Cursor& c, uint8_t* out);
// BerGetInteger: the content octets shifted into 32 bits. Constructed:
// BER_ERR_FORM; length 0: BER_ERR_LENGTH.
[[nodiscard]] MD_INLINE uint8_t BerGetInteger(Cursor& c, U32* out);
// BerGetIntegerByte: the last content octet (all are read).
[[nodiscard]] MD_INLINE uint8_t BerGetIntegerByte(Cursor& c, uint8_t* out);
// BerGetInteger16: the last two content octets, most significant first.
[[nodiscard]] MD_INLINE uint8_t BerGetInteger16(Cursor& c, U16* out);
// BerGetOctet: the one content octet, zero-extended. Length other than 1:
// BER_ERR_LENGTH.
[[nodiscard]] MD_INLINE uint8_t BerGetOctet(Cursor& c, U32* out);
// BerGetNull: stores nothing. Length other than 0: BER_ERR_LENGTH.
[[nodiscard]] MD_INLINE uint8_t BerGetNull(Cursor& c);
// BerGetFixedOctets: the content octets, then 0xFF up to `size`. Length
// outside 1..size: BER_ERR_SIZE.
[[nodiscard]] MD_INLINE uint8_t BerGetFixedOctets(Cursor& c, uint8_t* out, uint8_t size);
// BerGetOctets: the content octets and their number. Length above `max`:
// BER_ERR_SIZE. Nothing is padded.
[[nodiscard]] MD_INLINE uint8_t BerGetOctets(Cursor& c, uint8_t* out, uint8_t* count, uint8_t max);
// BerGetBitString: the data octets after the unused-bits octet, as they
// stand. Unused bits above 7, or more than maxBits bits: BER_ERR_BITS. `out`
// holds ceil(maxBits / 8) octets.
[[nodiscard]] MD_INLINE uint8_t BerGetBitString(Cursor& c, uint8_t* out, uint8_t maxBits);

// A value reader's content form, for a walk that has read a two-octet
// identifier and length itself: the cursor stands at the content.
using ContentReader = uint8_t (*)(Cursor& c, uint8_t tag, int16_t length, uint8_t* field, uint8_t bound);

// ContentOf<F>: the content form of the type decoder F, where it has one (a
// decoder of a primitive type specialises it beside its declaration).
// `given` is kept apart from `read`: a walk tests it at compile time.
template <auto F>
struct ContentOf {
  static constexpr ContentReader read = nullptr;
  static constexpr bool given = false;
};
// MD_CONTENT_FORM(Decode, Content): Content is the content form of the type
// decoder Decode (written at namespace scope, beside Decode's declaration).
#define MD_CONTENT_FORM(Decode, Content)                   \
  template <>                                             \
  struct md::ber::ContentOf<&Decode> {                    \
    static constexpr ContentReader read = Content;        \
    static constexpr bool given = true;                   \
  }

// --- The value readers, inline so that the walks compile them in ----------

namespace detail {

// Reads the identifier and the length of the element at the cursor.
[[nodiscard]] MD_INLINE uint8_t GetHeader(Cursor& c, uint8_t* tag, int16_t* length) {
  if (uint8_t rc = BerGetTag(c, tag)) return rc;
  return BerGetLength(c, length);
}

// Copies n content octets into out. When the parameter ends first, the
// octets that are there are copied, the cursor stops at the end and the
// result is BER_ERR_NO_DATA (as a loop of BerGetByte would leave them).
[[nodiscard]] MD_INLINE uint8_t GetContent(Cursor& c, uint8_t* out, int16_t n) {
  if (n <= 0) return BER_OK;
  const int32_t pos = c.pos;
  if (pos < 0) return BER_ERR_NO_DATA;
  const int32_t available = c.limit - pos;
  const int32_t count = n <= available ? n : available;
  if (count > 0) {
    std::memcpy(out, c.base + pos, static_cast<size_t>(count));
    c.pos = pos + count;
  }
  return count == n ? BER_OK : BER_ERR_NO_DATA;
}

// An INTEGER's content into a 32-bit accumulator. A negative length reads
// nothing and gives 0.
MD_INLINE uint8_t IntegerValue(Cursor& c, uint8_t tag, int16_t length, uint32_t* value) {
  if (tag & 0x20) return BER_ERR_FORM;
  if (length == 0) return BER_ERR_LENGTH;
  if (length > 0 && length <= 4 && BerHas(c, c.pos, length)) {  // the common values, with no test an octet
    const uint8_t* const p = c.base + c.pos;
    uint32_t acc = p[0];
    if (length > 1) acc = acc << 8 | p[1];
    if (length > 2) acc = acc << 8 | p[2];
    if (length > 3) acc = acc << 8 | p[3];
    c.pos += length;
    *value = acc;
    return BER_OK;
  }
  uint32_t acc = 0;
  for (int16_t i = 0; i < length; ++i) {
    uint8_t octet;
    if (uint8_t rc = BerGetByte(c, &octet)) return rc;
    acc = acc * 256 + octet;
  }
  *value = acc;
  return BER_OK;
}

// The content octets and their number, into separate places.
MD_INLINE uint8_t OctetsValue(Cursor& c, int16_t length, uint8_t* out, uint8_t* count, uint8_t max) {
  if (length > max) return BER_ERR_SIZE;
  if (length < 0) length = 0;
  if (uint8_t rc = GetContent(c, out, length)) return rc;
  *count = static_cast<uint8_t>(length);
  return BER_OK;
}

}  // namespace detail

// CopyPadded8 writes the n (at most 8) octets at `from` to `to`, then 0xFF
// up to 8 octets, in one 8-octet load and store: the caller has checked that
// 8 octets from `from` lie in the parameter. Octet i is bits 8i..8i+7 of
// the word (both targets are little-endian: ber.h).
MD_INLINE void CopyPadded8(uint8_t* to, const uint8_t* from, unsigned n) {
  uint64_t word;
  std::memcpy(&word, from, 8);
  if (n < 8) {
    const uint64_t kept = (uint64_t{1} << (8 * n)) - 1;
    word = (word & kept) | ~kept;
  }
  std::memcpy(to, &word, 8);
}

// The content forms, one per primitive: a value reader's work once its
// identifier and length have been read, with the cursor at the content, the
// value stored at `f` (U32 and U16 values little-endian; Octets a count
// octet, then the octets) and `bound` the size or maximum where there is
// one. The walks call them after reading a header themselves; the BerGet
// readers and the table cells (ber/shapes.h) are ReadByContent over them.
namespace contents {
MD_INLINE uint8_t Boolean(Cursor& c, uint8_t tag, int16_t length, uint8_t* f, uint8_t) {
  if (tag & 0x20) return BER_ERR_FORM;
  if (length != 1) return BER_ERR_LENGTH;
  uint8_t octet;
  if (uint8_t rc = BerGetByte(c, &octet)) return rc;
  *f = octet != 0;
  return BER_OK;
}
MD_INLINE uint8_t Integer(Cursor& c, uint8_t tag, int16_t length, uint8_t* f, uint8_t) {
  uint32_t value = 0;
  if (uint8_t rc = detail::IntegerValue(c, tag, length, &value)) return rc;
  if (value & 0x80000000u) value -= 0x10000;
  *reinterpret_cast<U32*>(f) = value;
  return BER_OK;
}
MD_INLINE uint8_t IntegerByte(Cursor& c, uint8_t tag, int16_t length, uint8_t* f, uint8_t) {
  uint32_t value = 0;
  if (uint8_t rc = detail::IntegerValue(c, tag, length, &value)) return rc;
  *f = static_cast<uint8_t>(value);
  return BER_OK;
}
MD_INLINE uint8_t Integer16(Cursor& c, uint8_t tag, int16_t length, uint8_t* f, uint8_t) {
  uint32_t value = 0;
  if (uint8_t rc = detail::IntegerValue(c, tag, length, &value)) return rc;
  *reinterpret_cast<U16*>(f) = static_cast<uint16_t>(value);
  return BER_OK;
}
MD_INLINE uint8_t Octet(Cursor& c, uint8_t, int16_t length, uint8_t* f, uint8_t) {
  if (length != 1) return BER_ERR_LENGTH;
  uint8_t octet;
  if (uint8_t rc = BerGetByte(c, &octet)) return rc;
  *reinterpret_cast<U32*>(f) = octet;
  return BER_OK;
}
MD_INLINE uint8_t Null(Cursor&, uint8_t, int16_t length, uint8_t*, uint8_t) {
  return length == 0 ? BER_OK : BER_ERR_LENGTH;
}
MD_INLINE uint8_t FixedOctets(Cursor& c, uint8_t, int16_t length, uint8_t* f, uint8_t size) {
  if (length < 1 || length > size) return BER_ERR_SIZE;
  if (length == size && BerHas(c, c.pos, size)) {  // the whole field, no padding
    std::memcpy(f, c.base + c.pos, size);
    c.pos += size;
    return BER_OK;
  }
  if (size == 8 && BerHas(c, c.pos, 8)) {  // an IMSI or IMEI, padded
    CopyPadded8(f, c.base + c.pos, static_cast<unsigned>(length));
    c.pos += length;
    return BER_OK;
  }
  if (uint8_t rc = detail::GetContent(c, f, length)) return rc;
  for (int i = length; i < size; ++i) f[i] = 0xFF;
  return BER_OK;
}
MD_INLINE uint8_t Octets(Cursor& c, uint8_t, int16_t length, uint8_t* f, uint8_t max) {
  return detail::OctetsValue(c, length, f + 1, f, max);
}
// Octets of a fixed maximum: the content form of a type decoder whose
// record is a count octet and its octets.
template <uint8_t Max>
MD_INLINE uint8_t OctetsUpTo(Cursor& c, uint8_t tag, int16_t length, uint8_t* f, uint8_t) {
  return Octets(c, tag, length, f, Max);
}
MD_INLINE uint8_t BitString(Cursor& c, uint8_t, int16_t length, uint8_t* f, uint8_t maxBits) {
  uint8_t unused;
  if (uint8_t rc = BerGetByte(c, &unused)) return rc;
  if (unused > 7 || (static_cast<int32_t>(length) - 1) * 8 - unused > maxBits) return BER_ERR_BITS;
  // Lengths of 0 and 1 (and negative ones) carry no data octets.
  return length > 1 ? detail::GetContent(c, f, static_cast<int16_t>(length - 1)) : BER_OK;
}
}  // namespace contents

// ReadByContent reads a whole element with a content form: the identifier
// and the length, then the content. A type decoder that gives a content form
// reads through here too, so that both forms are one code.
template <ContentReader Content>
[[nodiscard]] MD_INLINE uint8_t ReadByContent(Cursor& c, uint8_t* field, uint8_t bound = 0) {
  uint8_t tag;
  int16_t length;
  if (uint8_t rc = detail::GetHeader(c, &tag, &length)) return rc;
  return Content(c, tag, length, field, bound);
}

MD_INLINE uint8_t BerGetBoolean(Cursor& c, uint8_t* out) { return ReadByContent<contents::Boolean>(c, out); }
MD_INLINE uint8_t BerGetInteger(Cursor& c, U32* out) {
  return ReadByContent<contents::Integer>(c, reinterpret_cast<uint8_t*>(out));
}
MD_INLINE uint8_t BerGetIntegerByte(Cursor& c, uint8_t* out) { return ReadByContent<contents::IntegerByte>(c, out); }
MD_INLINE uint8_t BerGetInteger16(Cursor& c, U16* out) {
  return ReadByContent<contents::Integer16>(c, reinterpret_cast<uint8_t*>(out));
}
MD_INLINE uint8_t BerGetOctet(Cursor& c, U32* out) {
  return ReadByContent<contents::Octet>(c, reinterpret_cast<uint8_t*>(out));
}
MD_INLINE uint8_t BerGetNull(Cursor& c) { return ReadByContent<contents::Null>(c, nullptr); }
MD_INLINE uint8_t BerGetFixedOctets(Cursor& c, uint8_t* out, uint8_t size) {
  return ReadByContent<contents::FixedOctets>(c, out, size);
}
// The count and the octets in places of their own: the one reader that is
// not ReadByContent over its content form.
MD_INLINE uint8_t BerGetOctets(Cursor& c, uint8_t* out, uint8_t* count, uint8_t max) {
  uint8_t tag;
  int16_t length;
  if (uint8_t rc = detail::GetHeader(c, &tag, &length)) return rc;
  return detail::OctetsValue(c, length, out, count, max);
}
MD_INLINE uint8_t BerGetBitString(Cursor& c, uint8_t* out, uint8_t maxBits) {
  return ReadByContent<contents::BitString>(c, out, maxBits);
}

}  // namespace md::ber
