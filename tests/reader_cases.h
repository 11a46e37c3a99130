// A table of cases for a value reader: each case's octets are read into a
// target on the heap at its exact size, filled with a sentinel, so a write
// beyond it is caught and the octets the reader leaves alone are visible.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "test_support.h"

namespace mdtest {

struct ReaderCase {
  const char* why;
  std::vector<uint8_t> octets;
  uint8_t rc;
  const char* target;  // the whole target after the call; nullptr: not checked
  int32_t after;       // cursor after the call; -1: not checked
};

using Read = std::function<uint8_t(uint8_t*)>;

inline void RunReader(const char* name, size_t targetSize, const Read& read, const std::vector<ReaderCase>& cases,
                      uint8_t sentinel = 0xEE) {
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(std::string(name) + ", " + c.why + ": " + ToHex(c.octets));
    Input in(c.octets);
    Target t(targetSize, sentinel);
    EXPECT_EQ(Code(read(t.data())), Code(c.rc));
    if (c.target) {
      EXPECT_EQ(t.hex(), ToHex(Hex(c.target)));
    }
    if (c.after >= 0) {
      EXPECT_EQ(Input::Cursor(), c.after);
    }
  }
}

}  // namespace mdtest
