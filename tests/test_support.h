// Helpers shared by the decoder tests: hex vectors, exactly sized heap copies
// (so that AddressSanitizer reports any read behind the last octet), readable
// result codes, and decoding through both entry paths.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ber/ber.h"
#include "entry/decode.h"
#include "entry/testing.h"
#include "hex.h"

namespace mdtest {

// Hex turns "30 03 80 01 05" (blanks optional, either case) into octets.
inline std::vector<uint8_t> Hex(std::string_view s) {
  EXPECT_FALSE(md::hex::OddDigits(s)) << "odd number of hex digits in " << s;
  return md::hex::Octets(s);
}

using md::hex::Cat;
// n copies of one octet.
inline std::vector<uint8_t> Fill(size_t n, uint8_t v) { return std::vector<uint8_t>(n, v); }

inline std::string ToHex(const uint8_t* p, size_t n) {
  std::string s;
  char b[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, i ? " %02X" : "%02X", p[i]);
    s += b;
  }
  return s;
}
inline std::string ToHex(const std::vector<uint8_t>& v) { return ToHex(v.data(), v.size()); }

// Code gives a result code as "NAME(0xNN)", so failures read well.
inline std::string Code(uint8_t c) {
  char b[48];
  std::snprintf(b, sizeof b, "%s(0x%02X)", md::ber::BerErrorName(c), c);
  return b;
}

// An exactly sized heap copy of some octets.
class ExactBuffer {
 public:
  explicit ExactBuffer(const std::vector<uint8_t>& v) : size_(v.size()), data_(new uint8_t[v.size()]) {
    if (size_) std::memcpy(data_.get(), v.data(), size_);
  }
  const uint8_t* data() const { return data_.get(); }
  uint16_t size() const { return static_cast<uint16_t>(size_); }

 private:
  size_t size_;
  std::unique_ptr<uint8_t[]> data_;
};

// Input holds an exact heap copy of the octets and a BER cursor over it.
// The readers under test take the cursor of the Input made last (C()).
class Input {
 public:
  explicit Input(const std::vector<uint8_t>& v, uint8_t version = 0)
      : buf_(v), cursor_(md::ber::MakeCursor(buf_.data(), buf_.size(), version)) {
    last_ = this;
  }
  explicit Input(std::string_view hex, uint8_t version = 0) : Input(Hex(hex), version) {}
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  ~Input() {
    if (last_ == this) last_ = nullptr;
  }
  static md::ber::Cursor& C() { return last_->cursor_; }
  static int32_t Cursor() { return last_->cursor_.pos; }
  uint16_t size() const { return buf_.size(); }

 private:
  ExactBuffer buf_;
  md::ber::Cursor cursor_;
  static inline Input* last_ = nullptr;
};

// A target filled with a sentinel octet on the heap at its exact size, for
// checking what a reader writes and that it writes nothing beyond.
class Target {
 public:
  explicit Target(size_t n, uint8_t sentinel = 0xEE) : size_(n), data_(new uint8_t[n]) {
    std::memset(data_.get(), sentinel, n);
  }
  uint8_t* data() { return data_.get(); }
  std::string hex() const { return ToHex(data_.get(), size_); }

 private:
  size_t size_;
  std::unique_ptr<uint8_t[]> data_;
};

// A cleared decode area on the heap, as the driver clears it.
inline std::unique_ptr<md::entry::MapParam> ClearedParam() {
  std::unique_ptr<md::entry::MapParam> p(new md::entry::MapParam);
  std::memset(p.get(), 0, sizeof *p);
  return p;
}
inline bool IsZero(const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  for (size_t i = 0; i < n; ++i)
    if (b[i]) return false;
  return true;
}

struct Decoded {
  uint8_t code = 0;  // the error code of the status, 0 on success
  std::unique_ptr<md::entry::MapParam> param;
};

// Decode runs the entry point (MapDecodeArgument or MapDecodeResult) on a
// MapInput record, and the shared body on an exactly sized heap copy; both
// must agree on the status and on every octet of the decode area. The status
// must be 0 or have low octet 1.
inline Decoded Decode(md::entry::DecodeEntry component, uint8_t opcode, uint8_t version,
                      const std::vector<uint8_t>& octets) {
  using namespace md::entry;
  Decoded d;
  d.param = ClearedParam();
  ExactBuffer exact(octets);
  const BerStatus status = MapDecodeParameter(component, opcode, version, exact.data(), exact.size(), d.param.get());
  if (status != 0) {
    EXPECT_TRUE(BerFailed(status)) << "status " << status;
  }
  d.code = BerStatusCode(status);

  if (octets.size() <= md::ber::kMaxParameter) {
    MapInput input;
    std::memset(&input, 0, sizeof input);
    input.length = static_cast<uint16_t>(octets.size());
    if (!octets.empty()) std::memcpy(input.octets, octets.data(), octets.size());
    auto viaRecord = ClearedParam();
    const BerStatus s2 = component == DecodeEntry::Argument ? MapDecodeArgument(opcode, version, &input, viaRecord.get())
                                                          : MapDecodeResult(opcode, version, &input, viaRecord.get());
    EXPECT_EQ(s2, status) << "entry point and buffer decode disagree";
    EXPECT_EQ(0, std::memcmp(viaRecord.get(), d.param.get(), sizeof(MapParam)))
        << "entry point and buffer decode stored different records";
  }
  return d;
}
inline Decoded DecodeArg(uint8_t opcode, uint8_t version, std::string_view hex) {
  return Decode(md::entry::DecodeEntry::Argument, opcode, version, Hex(hex));
}
inline Decoded DecodeRes(uint8_t opcode, uint8_t version, std::string_view hex) {
  return Decode(md::entry::DecodeEntry::Result, opcode, version, Hex(hex));
}

// A parameter and the error code its decode gives (BER_OK for success),
// with the reason the case is there.
struct CodeCase {
  CodeCase(std::string w, std::vector<uint8_t> o, uint8_t r) : why(std::move(w)), octets(std::move(o)), rc(r) {}
  CodeCase(std::string w, const char* hex, uint8_t r) : CodeCase(std::move(w), Hex(hex), r) {}
  std::string why;
  std::vector<uint8_t> octets;
  uint8_t rc;
};

// ExpectCodes decodes every case of `cases` (an array, or a braced list) in
// the slot of component and opcode under `version` and checks its code.
template <class Cases>
void ExpectCodes(md::entry::DecodeEntry component, uint8_t opcode, uint8_t version, const Cases& cases) {
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.why + ": " + ToHex(c.octets));
    EXPECT_EQ(Code(Decode(component, opcode, version, c.octets).code), Code(c.rc));
  }
}
inline void ExpectCodes(md::entry::DecodeEntry component, uint8_t opcode, uint8_t version,
                        const std::vector<CodeCase>& cases) {
  ExpectCodes<std::vector<CodeCase>>(component, opcode, version, cases);
}

// A slot of the decoder table as its family wires it: the decoder and its
// name, the size of the record it fills (0: none) and the name of that
// record's schema (null: the slot has no schema).
struct SlotCase {
  int slot;
  md::entry::OperationDecoder decoder;
  const char* name;
  size_t recordSize;
  const char* schema;
};

// ExpectSlots checks every slot's decoder, record size and schema.
template <class Slots>
void ExpectSlots(const Slots& slots) {
  for (const SlotCase& s : slots) {
    SCOPED_TRACE("slot " + std::to_string(s.slot));
    const auto component = s.slot < 100 ? md::entry::DecodeEntry::Argument : md::entry::DecodeEntry::Result;
    const auto opcode = static_cast<uint8_t>(s.slot % 100);
    EXPECT_TRUE(md::entry::DecoderOf(component, opcode) == s.decoder);
    EXPECT_EQ(md::entry::DecodeRecordSize(component, opcode), s.recordSize);
    const md::entry::SlotInfo info = md::entry::DescribeSlot(component, opcode);
    EXPECT_STREQ(info.decoder, s.name);
    if (s.schema == nullptr) {
      EXPECT_EQ(info.schema, nullptr);
    } else {
      ASSERT_NE(info.schema, nullptr);
      EXPECT_STREQ(info.schema()->name, s.schema);
    }
  }
}

// PrefixSweep decodes every proper prefix of the octets from an exactly sized
// heap buffer. Under AddressSanitizer any read behind a prefix's end fails the
// test; whatever code results, a truncated parameter must not crash.
inline void PrefixSweep(md::entry::DecodeEntry component, uint8_t opcode, uint8_t version,
                        const std::vector<uint8_t>& octets) {
  for (size_t n = 0; n < octets.size(); ++n) {
    std::vector<uint8_t> prefix(octets.begin(), octets.begin() + static_cast<std::ptrdiff_t>(n));
    ExactBuffer exact(prefix);
    auto param = ClearedParam();
    (void)md::entry::MapDecodeParameter(component, opcode, version, exact.data(), exact.size(), param.get());
  }
}

// Record bytes as hex, for comparing a whole small record at once.
template <class T>
std::string RecordHex(const T& r) {
  return ToHex(reinterpret_cast<const uint8_t*>(&r), sizeof r);
}

}  // namespace mdtest
