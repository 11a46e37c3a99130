// What the SIGTRAN adaptation layers (M3UA, M2UA, M2PA, SUA) share: the
// common header (version, spare, class, type, length) and the parameters
// (tag, length with the four header octets, value, padding to four octets).
#pragma once

#include <cstdint>

#include "capture/span.h"

namespace md::capture {

// CommonHeader checks version 1 and a length of at least minLength that lies
// within the message, and gives the message as its length bounds it.
[[nodiscard]] inline bool CommonHeader(Span message, uint32_t minLength, Span* body) {
  if (!message.Has(0, 8)) return false;
  const uint32_t length = message.Be32(4);
  if (message.U8(0) != 1 || length < minLength || length < 8 || !message.Has(0, length)) return false;
  *body = message.Sub(0, length);
  return true;
}

// Parameters walks the parameters of [at, end of span), handing each tag and
// value to each(tag, value), which returns false to stop. False when one runs
// past the span or each stopped.
template <typename F>
[[nodiscard]] bool Parameters(Span m, uint32_t at, F&& each) {
  while (at < m.size) {
    if (!m.Has(at, 4)) return false;
    const uint16_t tag = m.Be16(at);
    const uint32_t length = m.Be16(at + 2);
    if (length < 4 || !m.Has(at, length)) return false;
    if (!each(tag, m.Sub(at + 4, length - 4))) return false;
    at += (length + 3) & ~3u;
  }
  return true;
}

}  // namespace md::capture
