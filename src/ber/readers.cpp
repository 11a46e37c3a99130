/*
 * Copies a run of octets out of line.
 */
#include "ber/readers.h"

namespace md::ber {

// The ranges must not overlap, and both must hold n octets.
void detail::CopyLong(uint8_t* to, const uint8_t* from, size_t n) { std::memcpy(to, from, n); }

}  // namespace md::ber
