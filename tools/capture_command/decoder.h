// The capture decoder: resolves each component's MAP version and application
// context from its dialogue, decodes the component through the library's
// decode driver and writes its output line (or JSON Lines object).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "capture/dialogues.h"
#include "capture/frame.h"
#include "capture/map_subsystems.h"
#include "capture/skips.h"
#include "ber/ber.h"
#include "entry/driver.h"
#include "text/text.h"
#include "output.h"
#include "selection.h"
#include "view/json.h"

namespace md::capture {

// componentDirection for every component: a capture does not tell it.
inline constexpr uint8_t kDirectionUnknown = 2;

class Stats;

struct CaptureOptions {
  bool json = false;
  bool lines = true;       // a line (or JSON object) per component; false: --stats alone
  bool raw = false;        // text octets as they are (lines only)
  bool filter = false;     // keep only the operations in `opcodes`
  bool opcodes[256] = {};
  bool all = false;        // show the components that are not MAP too
  SubsystemSet mapSubsystems = kMapSubsystems;  // where a component without context is MAP
  Selection selection;     // --imsi, --msisdn, --errors, --dialogue
};

// What a component was decoded with and what the decode gave: the driver's
// call (its octets the component's parameter, set where it is decoded),
// whether it was decoded as MAP and whether its version is known.
struct DecodeCall {
  entry::Call call{.componentDirection = kDirectionUnknown};
  bool mapVersion = false;  // decoded as MAP: call.version (and versionKnown) apply
  bool versionKnown = false;
  uint8_t result = 0;
  uint16_t status = 0;  // the decode entry's status (0: no entry ran)
  int32_t at = 0;       // the BER cursor where the entry stopped
};

class CaptureDecoder final : public FrameSink {
 public:
  static constexpr size_t kTextSize = text::kOutputSize;  // the driver's output buffer

  CaptureDecoder(const CaptureOptions& options, Output* out, Counters* counters)
      : options_(options), out_(out), counters_(counters), reader_(counters) {}

  // Frame reads one frame: every component in it is decoded and written.
  void Frame(uint32_t linkType, uint64_t number, int64_t seconds, uint32_t microseconds, Span frame);
  // The reader, for what it holds between frames (--write).
  [[nodiscard]] const FrameReader& Reader() const { return reader_; }
  // Finish ends the capture: what was left unreassembled is counted.
  void Finish() { reader_.Finish(); }
  // Reset makes the decoder as new for another capture with these options
  // (the fuzzers' use: one decoder for every input); the caller clears the
  // counters.
  void Reset(const CaptureOptions& options) {
    options_ = options;
    reader_.Reset();
    dialogues_.Reset();
    stats_ = nullptr;
    pick_ = nullptr;
    keep_ = nullptr;
    frames_ = nullptr;
    frameNumber_ = 0;
    contextKnown_ = false;
  }

  // SetStats has every component found counted in *stats too.
  void SetStats(Stats* stats) { stats_ = stats; }
  // PickDialogues makes the run the first of --dialogue: it only decodes,
  // and adds the number of the dialogue of every component the selection
  // picks to *picked.
  void PickDialogues(SelectedDialogues* picked) { pick_ = picked; }
  // KeepDialogues makes the run keep every component of these dialogues
  // (the second run of --dialogue) in place of the selection's own test.
  void KeepDialogues(const SelectedDialogues* kept) { keep_ = kept; }
  // CollectFrames adds to *frames the numbers of the frames that carry each
  // component kept (every frame of a reassembled message).
  void CollectFrames(std::vector<uint64_t>* frames) { frames_ = frames; }

  void OnMessage(const SccpMessage* sccp, const TcapMessage& message) override;
  void OnComponent(const SccpMessage* sccp, const TcapMessage& message, const Component& component) override;

 private:
  // Selected tells whether the selection picks a component decoded (or not,
  // for `why`) as `call`.
  [[nodiscard]] bool Selected(const DecodeCall& call, bool decoded) const;

  void WriteLine(const SccpMessage* sccp, const TcapMessage& message, const Component& c, const DecodeCall& call,
                 bool decoded, const char* why);
  void WriteJson(const SccpMessage* sccp, const TcapMessage& message, const Component& c, const DecodeCall& call,
                 bool decoded, const char* why);
  void WriteJsonObject(view::JsonOut* out, const SccpMessage* sccp, const TcapMessage& message, const Component& c,
                       const DecodeCall& call, bool decoded, const char* why);
  // Micros: the frame's time in microseconds (wrapping, for any time a
  // capture holds).
  [[nodiscard]] int64_t Micros() const {
    return static_cast<int64_t>(static_cast<uint64_t>(seconds_) * 1000000u + microseconds_);
  }

  CaptureOptions options_;
  Output* out_;
  Counters* counters_;
  Stats* stats_ = nullptr;
  SelectedDialogues* pick_ = nullptr;
  const SelectedDialogues* keep_ = nullptr;
  std::vector<uint64_t>* frames_ = nullptr;
  FrameReader reader_;
  DialogueIds dialogueIds_;
  uint64_t dialogue_ = 0;  // the number of the message's dialogue (--dialogue)
  Dialogues dialogues_;
  entry::DriverAreas areas_;
  char text_[kTextSize];
  // The frame being read, and the context of the message being read.
  uint64_t frameNumber_ = 0;
  int64_t seconds_ = 0;
  uint32_t microseconds_ = 0;
  bool contextKnown_ = false;
  DialogueContext context_;
};

}  // namespace md::capture
