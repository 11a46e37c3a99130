#include "render/text.h"

namespace md::render {

void Text::PutDecimal(int64_t value) {
  char digits[20];
  int n = 0;
  const bool negative = value < 0;
  uint64_t v = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (negative) Put('-');
  while (n > 0) Put(digits[--n]);
}

void Text::PutRaw(const uint8_t* octets, uint16_t max) {
  for (uint16_t i = 0; i < max && octets[i] != 0; ++i) Put(static_cast<char>(octets[i]));
}

void Text::PutString(const char* s, uint16_t max) {
  for (uint16_t i = 0; i < max && s[i] != 0; ++i) Put(s[i]);
}

void Text::PutAddressItems(uint8_t indicator, std::string_view label, const char* digits, uint16_t maxDigits) {
  PutItem("Numbering Plan Indicator:", indicator & 0x0F);
  Put('$');
  PutItem("Nature of Address:", (indicator >> 4) & 0x07);
  Put('$');
  PutItem("Extension:", indicator >> 7);
  Put('$');
  Put(label);
  PutString(digits, maxDigits);
}

}  // namespace md::render
