// One parameter through both doors: the decode driver, and the decode entry
// MapDecodeParameter on an exactly sized heap copy followed by the renderer
// the driver chooses (RendererOf). The heap copy lets AddressSanitizer see a read past
// the parameter's end that the driver's 255-octet input record would hide; the
// output buffers are exactly 2048 octets on the heap, so a text written past
// them is caught too. Used by the sweep tests and by the fuzzer.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "ber/ber.h"
#include "entry/decode.h"
#include "entry/testing.h"
#include "text/text.h"

namespace md::check {

using entry::Call;

// IsErrorCode tells whether a failed status carries one of the error codes.
[[nodiscard]] inline bool IsErrorCode(uint8_t code) {
  return code == ber::BER_ERR_VERSION || (code >= ber::BER_ERR_OPCODE && code != 0xFC);
}

class CrossCheck {
 public:
  static constexpr uint8_t kFill = 0x5A;  // marks output octets nobody wrote

  CrossCheck()
      : param_(new entry::MapParam),
        driverOut_(new char[text::kOutputSize]),
        entryOut_(new char[text::kOutputSize]) {}

  // Run returns nullptr when both doors agree, else what went wrong.
  [[nodiscard]] const char* Run(const Call& c) {
    // Exactly sized copy; new[] of zero octets still gives a valid pointer.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[c.length]);
    if (c.length > 0) std::memcpy(copy.get(), c.octets, c.length);

    std::memset(driverOut_.get(), kFill, text::kOutputSize);
    Call exact = c;
    exact.octets = copy.get();
    driverResult_ = entry::MapDecodeAndRender(exact, driverOut_.get());
    entry::DecodeEntry component;
    if (c.length == 0 || !entry::EntryOf(c.componentType, &component)) {
      if (driverResult_ != 0) return "driver rendered an empty parameter or an unknown component type";
      if (!Untouched(driverOut_.get(), 0)) return "driver wrote for an empty parameter or an unknown component type";
      return nullptr;
    }

    std::memset(param_.get(), 0, sizeof(entry::MapParam));
    status_ = entry::MapDecodeParameter(component, c.opcode, c.version, copy.get(), c.length, param_.get());
    const uint8_t low = static_cast<uint8_t>(status_ & 0xFF);
    const uint8_t code = entry::BerStatusCode(status_);
    if (low > 1) return "status low octet neither 0 nor 1";

    if (entry::BerFailed(status_)) {
      if (!IsErrorCode(code)) return "failed decode without a known error code";
      if (driverResult_ != 0) return "driver returned 1 after a failed decode";
      if (std::memcmp(driverOut_.get(), entry::kDecodeErrorText, sizeof entry::kDecodeErrorText) != 0) {
        return "driver did not write the decode error text";
      }
      if (!Untouched(driverOut_.get(), sizeof entry::kDecodeErrorText)) {
        return "driver wrote behind the decode error text";
      }
      return nullptr;
    }
    if (code != 0) return "successful decode with a non-zero error code";

    const entry::Renderer render = entry::RendererOf(c.componentType, c.opcode);
    if (render == nullptr) {
      if (driverResult_ != 0) return "driver returned 1 for an operation without a renderer";
      if (!Untouched(driverOut_.get(), 0)) return "driver wrote for an operation without a renderer";
      return nullptr;
    }
    if (driverResult_ != 1) return "driver returned 0 after a successful decode of a rendered operation";
    if (std::memchr(driverOut_.get(), 0, text::kOutputSize) == nullptr) return "driver text without a terminator";

    std::memset(entryOut_.get(), kFill, text::kOutputSize);
    render(param_.get(), entryOut_.get(), exact);
    if (std::memcmp(driverOut_.get(), entryOut_.get(), text::kOutputSize) != 0) {
      return "text rendered from the exact-size decode differs from the driver's";
    }
    return nullptr;
  }

  [[nodiscard]] uint8_t driverResult() const { return driverResult_; }
  [[nodiscard]] entry::BerStatus status() const { return status_; }
  [[nodiscard]] const char* driverText() const { return driverOut_.get(); }
  [[nodiscard]] const entry::MapParam* param() const { return param_.get(); }

 private:
  static bool Untouched(const char* out, uint16_t from) {
    for (uint16_t i = from; i < text::kOutputSize; ++i) {
      if (static_cast<uint8_t>(out[i]) != kFill) return false;
    }
    return true;
  }

  std::unique_ptr<entry::MapParam> param_;
  std::unique_ptr<char[]> driverOut_;
  std::unique_ptr<char[]> entryOut_;
  uint8_t driverResult_ = 0;
  entry::BerStatus status_ = 0;
};

}  // namespace md::check
