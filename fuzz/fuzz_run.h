// The run of one input of the capture fuzzers through the one decoder they
// keep for the whole process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "capture/decoder.h"
#include "capture/output.h"
#include "capture/stats.h"
#include "frame_input.h"

namespace md::fuzz {

// FuzzRun reads one input's frames through the one decoder of the process,
// reset for it with the options of the control octet, and finishes it.
class FuzzRun {
 public:
  explicit FuzzRun(uint8_t control) {
    capture::CaptureOptions options;
    options.json = (control & kControlJson) != 0;
    options.raw = !options.json && (control & kControlRaw) != 0;
    options.all = (control & kControlAll) != 0;
    summary_ = (control & kControlStats) != 0;
    Out().Clear();
    Counts() = capture::Counters{};
    static const auto decoder = std::make_unique<capture::CaptureDecoder>(options, &Out(), &Counts());
    decoder_ = decoder.get();
    decoder_->Reset(options);
    options_ = options;
    if (summary_) decoder_->SetStats(&Summary());
  }
  FuzzRun(const FuzzRun&) = delete;
  FuzzRun& operator=(const FuzzRun&) = delete;
  ~FuzzRun() {
    decoder_->Finish();
    if (!summary_) return;
    Out().Clear();
    if (options_.json) {
      Summary().WriteJson(&Out(), options_);
    } else {
      Summary().WriteTable(&Out(), options_);
    }
  }

  // Frame reads one frame from a buffer of its own size, so that a read
  // behind it is seen, whichever frame of the input it is.
  void Frame(uint32_t linkType, const uint8_t* frame, size_t size) {
    const std::unique_ptr<uint8_t[]> copy(new uint8_t[size + (size == 0 ? 1 : 0)]);
    if (size != 0) std::memcpy(copy.get(), frame, size);
    decoder_->Frame(linkType, ++number_, 0, 0, capture::Span(copy.get(), static_cast<uint32_t>(size)));
  }

 private:
  static capture::Output& Out() {
    static capture::Output out(nullptr);  // discards what it is given
    return out;
  }
  static capture::Counters& Counts() {
    static capture::Counters counters;
    return counters;
  }
  static capture::Stats& Summary() {
    static capture::Stats stats;
    return stats;
  }

  capture::CaptureDecoder* decoder_;
  capture::CaptureOptions options_;
  bool summary_ = false;
  uint64_t number_ = 0;
};

}  // namespace md::fuzz
