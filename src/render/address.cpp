#include "render/render.h"

namespace md::render {

namespace {
char DigitChar(uint8_t nibble) { return static_cast<char>(0x30 + nibble); }
}  // namespace

void RenderAddressDigits(char* dest, const uint8_t* tbcd, uint8_t digitCount) {
  const uint8_t pairs = digitCount / 2;
  uint8_t i = 0;
  uint8_t j = 0;
  while (i < pairs) {
    const uint8_t octet = tbcd[i];
    if ((octet & 0xF0) == 0xF0) {
      // A filler ends the digits early; its low nibble is a last digit unless
      // it is a filler too. i and j stay, so an odd count writes it again.
      if ((octet & 0x0F) != 0x0F) dest[j] = DigitChar(octet & 0x0F);
      break;
    }
    dest[j] = DigitChar(octet & 0x0F);
    dest[j + 1] = DigitChar(static_cast<uint8_t>(octet >> 4));
    j = static_cast<uint8_t>(j + 2);
    ++i;
  }
  // The last digit of an odd count is the low nibble where the loop stopped
  // (after a 0xFF filler that prints "?").
  if (digitCount % 2 == 1) dest[j] = DigitChar(tbcd[i] & 0x0F);
}

}  // namespace md::render
