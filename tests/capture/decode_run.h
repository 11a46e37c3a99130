// The capture decoder run over frames built by the tests: each frame an
// exactly sized heap copy, so that the sanitizers see any read outside it,
// the run finished as at the end of a file, the output and counts kept.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capture_command/decoder.h"
#include "capture_command/output.h"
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

// A layer of a frame for the cut tests: the whole layer's octets, the frame
// around a cut of them, and the skip a cut gives (None: any one kind).
struct Layer {
  const char* name;
  Bytes whole;
  std::function<Frame(const Bytes&)> wrap;
  capture::Skip skip;
};

// ExpectEveryCutSkipped: every layer cut at every length gives no component
// and one skip (of the layer's kind), and the whole layer its two components.
template <class Layers>
void ExpectEveryCutSkipped(const Layers& layers) {
  for (const Layer& layer : layers) {
    for (size_t n = 0; n < layer.whole.size(); ++n) {
      SCOPED_TRACE(std::string(layer.name) + " cut to " + std::to_string(n) + " octets");
      const Decoded run = Decode({layer.wrap(Bytes(layer.whole.begin(), layer.whole.begin() + static_cast<long>(n)))});
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.counters.components, 0u);
      EXPECT_EQ(SkipTotal(run.counters), 1u) << Skips(run.counters);
      if (layer.skip != capture::Skip::None) {
        EXPECT_EQ(run.counters.Of(layer.skip), 1u) << Skips(run.counters);
      }
    }
    const Decoded whole = Decode({layer.wrap(layer.whole)});
    EXPECT_EQ(whole.counters.components, 2u) << layer.name;
  }
}

}  // namespace md::captest
