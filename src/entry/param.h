// The driver's input record; the decode area is the decoders' own.
#pragma once

#include <cstdint>

#include "ber/ber.h"
#include "map/param.h"

namespace md::entry {

struct MapInput {
  ber::U16 length;
  uint8_t octets[ber::kMaxParameter];
};

using map::MapParam;

}  // namespace md::entry
