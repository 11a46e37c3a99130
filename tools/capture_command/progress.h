// The progress line of a long capture read: frames read, the share of the
// file, components per second, on standard error when it is a terminal.
// Drawn once the read has taken a second, redrawn at most four times a
// second, and erased at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace md::capture {

// ProgressLine decides when the line is due and what it says; the caller
// gives the time (nanoseconds since the read began).
class ProgressLine {
 public:
  static constexpr uint64_t kFirstAfterNs = 1000000000;  // a read shorter than this shows nothing
  static constexpr uint64_t kEveryNs = 250000000;

  // fileSize: the file's octets (0: unknown, no share shown).
  explicit ProgressLine(uint64_t fileSize) : fileSize_(fileSize) {}

  [[nodiscard]] bool Due(uint64_t nowNs) const { return nowNs >= (drawn_ ? lastNs_ + kEveryNs : kFirstAfterNs); }
  // Draw writes the line ("\r" first, padded over a longer earlier line)
  // into buffer and returns its length (at most size - 1, terminated).
  size_t Draw(uint64_t nowNs, uint64_t frames, uint64_t offset, uint64_t components, char* buffer, size_t size);
  // Clear writes what erases a drawn line (nothing when none was drawn).
  size_t Clear(char* buffer, size_t size) const;

 private:
  uint64_t fileSize_;
  bool drawn_ = false;
  uint64_t lastNs_ = 0;
  size_t width_ = 0;  // of the longest line drawn
};

// Progress draws the line for the run loop over a capture file.
class Progress {
 public:
  // Start enables the line when `in` is a regular file of known size and
  // stderr a terminal: never for standard input (path "-"), nor when the
  // component lines go to the same terminal (linesToStdout, stdout a terminal).
  void Start(std::FILE* in, const char* path, bool linesToStdout);
  // Frame is called after each frame; it looks at the clock every 1024 frames.
  void Frame(uint64_t frames, uint64_t components) {
    if (enabled_ && (frames & 1023) == 0) Look(frames, components);
  }
  // End erases the line.
  void End();

 private:
  void Look(uint64_t frames, uint64_t components);

  bool enabled_ = false;
  std::FILE* in_ = nullptr;
  uint64_t startNs_ = 0;
  ProgressLine line_{0};
};

}  // namespace md::capture
