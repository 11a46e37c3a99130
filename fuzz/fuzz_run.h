// The run of one input of the capture fuzzers through the one decoder they
// keep for the whole process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "capture_command/decoder.h"
#include "capture_command/kept_frames.h"
#include "capture_command/output.h"
#include "capture_command/pcapng_writer.h"
#include "capture_command/stats.h"
#include "frame_input.h"

namespace md::fuzz {

// FuzzRun reads one input's frames through the one decoder of the process,
// reset for it with the options of the control octet, and finishes it. With
// `select` (the multi-frame target's bits 0-3): bit 0 --imsi 26201*, bit 1
// --msisdn 1234567, bit 2 --errors, bit 3 --write (to /dev/null).
class FuzzRun {
 public:
  explicit FuzzRun(uint8_t control, uint8_t select = 0) {
    capture::CaptureOptions options;
    options.json = (control & kControlJson) != 0;
    options.raw = !options.json && (control & kControlRaw) != 0;
    options.all = (control & kControlAll) != 0;
    if ((select & 1) != 0) (void)capture::ParseDigitsPattern("26201*", &options.selection.imsi);
    if ((select & 2) != 0) (void)capture::ParseDigitsPattern("1234567", &options.selection.msisdn);
    options.selection.errors = (select & 4) != 0;
    summary_ = (control & kControlStats) != 0;
    Out().Clear();
    Counts() = capture::Counters{};
    static const auto decoder = std::make_unique<capture::CaptureDecoder>(options, &Out(), &Counts());
    decoder_ = decoder.get();
    decoder_->Reset(options);
    options_ = options;
    if (summary_) decoder_->SetStats(&Summary());
    if ((select & 8) != 0) {
      static capture::PcapngWriter writer;
      static const bool open = writer.Open("/dev/null") && writer.Header(capture::kLinkEthernet, 65535);
      (void)open;
      kept_ = std::make_unique<capture::KeptFrames>(&writer);
      decoder_->CollectFrames(&frames_);
    }
  }
  FuzzRun(const FuzzRun&) = delete;
  FuzzRun& operator=(const FuzzRun&) = delete;
  ~FuzzRun() {
    decoder_->Finish();
    if (kept_ != nullptr) kept_->Finish(decoder_->Reader());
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
    if (kept_ != nullptr) {
      pcap_pkthdr header{};
      header.caplen = header.len = static_cast<uint32_t>(size);
      kept_->After(number_, header, copy.get(), &frames_, decoder_->Reader());
    }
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
  std::unique_ptr<capture::KeptFrames> kept_;
  std::vector<uint64_t> frames_;
};

}  // namespace md::fuzz
