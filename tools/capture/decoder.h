// The capture decoder: resolves each component's MAP version and application
// context from its dialogue, decodes the component through the library's
// decode driver and writes its output line (or JSON Lines object).
#pragma once

#include <cstdint>

#include "capture/dialogues.h"
#include "capture/frame.h"
#include "capture/map_subsystems.h"
#include "capture/skips.h"
#include "entry/driver.h"
#include "output.h"

namespace md::capture {

// componentDirection for every component: a capture does not tell it.
inline constexpr uint8_t kDirectionUnknown = 2;

struct CaptureOptions {
  bool json = false;
  bool raw = false;        // text octets as they are (lines only)
  bool filter = false;     // keep only the operations in `opcodes`
  bool opcodes[256] = {};
  bool all = false;        // show the components that are not MAP too
  SubsystemSet mapSubsystems = kMapSubsystems;  // where a component without context is MAP
};

// The arguments a component was decoded with.
struct DecodeCall {
  uint8_t componentType = 0;
  uint8_t opcode = 0;
  uint8_t version = 0;
  bool mapVersion = false;  // decoded as MAP: version (and versionKnown) apply
  bool versionKnown = false;
  uint8_t componentDirection = kDirectionUnknown;
  uint8_t appContextId = 0;
  uint8_t result = 0;
  uint16_t status = 0;  // the decode entry's status (0: no entry ran)
  int32_t at = 0;       // the BER cursor where the entry stopped
};

class CaptureDecoder final : public FrameSink {
 public:
  using Text = char[2048];  // the driver's output buffer

  CaptureDecoder(const CaptureOptions& options, Output* out, Counters* counters)
      : options_(options), out_(out), counters_(counters), reader_(counters) {}

  // Frame reads one frame: every component in it is decoded and written.
  void Frame(uint32_t linkType, uint64_t number, int64_t seconds, uint32_t microseconds, Span frame);
  // Finish ends the capture: what was left unreassembled is counted.
  void Finish() { reader_.Finish(); }

  void OnMessage(const SccpMessage* sccp, const TcapMessage& message) override;
  void OnComponent(const SccpMessage* sccp, const TcapMessage& message, const Component& component) override;

 private:
  void WriteLine(const SccpMessage* sccp, const TcapMessage& message, const Component& c, const DecodeCall& call,
                 bool decoded, const char* why);
  void WriteJson(const SccpMessage* sccp, const TcapMessage& message, const Component& c, const DecodeCall& call,
                 bool decoded, const char* why);

  CaptureOptions options_;
  Output* out_;
  Counters* counters_;
  FrameReader reader_;
  Dialogues dialogues_;
  entry::DriverAreas areas_;
  Text text_;
  // The frame being read, and the context of the message being read.
  uint64_t frameNumber_ = 0;
  int64_t seconds_ = 0;
  uint32_t microseconds_ = 0;
  bool contextKnown_ = false;
  DialogueContext context_;
};

}  // namespace md::capture
