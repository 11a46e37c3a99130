// The capture decoder run over frames built by the tests: each frame an
// exactly sized heap copy, so that the sanitizers see any read outside it,
// the run finished as at the end of a file, the output and counts kept.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "capture/decoder.h"
#include "capture/output.h"
#include "capture/skips.h"
#include "capture_builder.h"

namespace md::captest {

struct Frame {
  uint32_t linkType;
  Bytes octets;
};

struct Decoded {
  std::string out;
  capture::Counters counters;
};

inline Decoded Decode(const std::vector<Frame>& frames, capture::CaptureOptions options = {}) {
  Decoded run;
  capture::Output out(nullptr);
  auto decoder = std::make_unique<capture::CaptureDecoder>(options, &out, &run.counters);
  uint64_t number = 0;
  for (const Frame& f : frames) {
    // An exactly sized copy: a read behind the frame is a heap overflow.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[f.octets.size() + (f.octets.empty() ? 1 : 0)]);
    std::copy(f.octets.begin(), f.octets.end(), copy.get());
    ++number;
    decoder->Frame(f.linkType, number, 1700000000, static_cast<uint32_t>(number),
                   capture::Span(copy.get(), static_cast<uint32_t>(f.octets.size())));
  }
  decoder->Finish();
  run.out.assign(out.Data(), out.Size());
  return run;
}

inline Decoded Decode(uint32_t linkType, const Bytes& frame) { return Decode({{linkType, frame}}); }

// The non-zero skip counts, for failure messages.
inline std::string Skips(const capture::Counters& c) {
  std::string s;
  for (int i = 1; i < capture::kSkipCount; ++i) {
    if (c.skips[i] != 0) s += std::string(capture::SkipName(static_cast<capture::Skip>(i))) + ": " + std::to_string(c.skips[i]) + "; ";
  }
  return s;
}

inline uint64_t SkipTotal(const capture::Counters& c) {
  uint64_t n = 0;
  for (uint64_t s : c.skips) n += s;
  return n;
}

}  // namespace md::captest
