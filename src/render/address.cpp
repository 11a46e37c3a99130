#include "render/render.h"

namespace md::render {

namespace {
char DigitChar(unsigned nibble) { return static_cast<char>(0x30 + nibble); }
}  // namespace

char* WriteAddressDigits(char* p, const uint8_t* tbcd, uint8_t digitCount) {
  const unsigned pairs = digitCount / 2u;
  const bool odd = (digitCount & 1u) != 0;
  unsigned i = 0;
  for (; i < pairs; ++i) {
    const uint8_t octet = tbcd[i];
    if ((octet & 0xF0) == 0xF0) {
      // A filler ends the digits early; its low nibble is a last digit
      // unless it is a filler too. An odd count writes the low nibble of
      // this same octet in that place (so "?" after 0xFF).
      if (odd) {
        *p = DigitChar(octet & 0x0Fu);
        return p + 1;
      }
      if ((octet & 0x0F) == 0x0F) return p;
      *p = DigitChar(octet & 0x0Fu);
      return p + 1;
    }
    p[0] = DigitChar(octet & 0x0Fu);
    p[1] = DigitChar(static_cast<unsigned>(octet >> 4));
    p += 2;
  }
  if (odd) *p++ = DigitChar(tbcd[i] & 0x0Fu);
  return p;
}

}  // namespace md::render
