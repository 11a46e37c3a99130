#include <gtest/gtest.h>
#include "entry/driver.h"
TEST(Smoke, Links) { char out[2048] = {}; const uint8_t p[] = {0x30, 0x00}; EXPECT_EQ(md::entry::MapDecodeAndRender(3, 0xA1, 150, 2, p, out, 0, 0), 0); EXPECT_STREQ(out, "MAP Decode Error"); }
