// The buffered output of the capture mode: lines are built straight into a
// large buffer, which is written out when it fills and at the end. Every
// append checks the room it needs first, so nothing is written past the
// buffer. A null stream discards what is written (the fuzzer's and the
// tests' use).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "text/text.h"
#include "view/json.h"

namespace md::capture {

class Output {
 public:
  static constexpr size_t kCapacity = 1 << 20;

  explicit Output(std::FILE* stream) : buffer_(new char[kCapacity]), stream_(stream) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output() { (void)Flush(); }

  void Put(char c) {
    if (size_ == kCapacity) Drain();
    buffer_[size_++] = c;
  }
  void Put(std::string_view s) { PutN(s.data(), s.size()); }
  void PutN(const char* s, size_t n) {
    while (n > 0) {
      if (size_ == kCapacity) Drain();
      const size_t room = kCapacity - size_;
      const size_t part = n < room ? n : room;
      std::memcpy(buffer_.get() + size_, s, part);
      size_ += part;
      s += part;
      n -= part;
    }
  }
  void PutUnsigned(uint64_t v) { Advance(static_cast<size_t>(text::WriteUnsigned(Reserve(20), v) - End())); }
  void PutSigned(int64_t v) { Advance(static_cast<size_t>(text::WriteSigned(Reserve(21), v) - End())); }
  // PutHex writes the octets as lower-case hex digit pairs.
  void PutHex(const uint8_t* octets, size_t n) {
    while (n > 0) {
      const size_t piece = n < 4096 ? n : 4096;
      Advance(static_cast<size_t>(text::WriteHex(Reserve(2 * piece), octets, piece) - End()));
      octets += piece;
      n -= piece;
    }
  }
  // PutJson writes one compact JSON value, which write(view::JsonOut*)
  // writes through the view's writer, so that every JSON text escapes alike.
  // Its buffer grows once to the size the largest value needs.
  template <class Write>
  void PutJson(const Write& write) {
    for (;;) {
      view::JsonOut out(json_.data(), json_.size(), view::JsonStyle::Compact);
      write(&out);
      const size_t needed = out.needed() + 1;
      const size_t n = out.Finish();
      if (n > 0 || needed <= json_.size()) return PutN(json_.data(), n);
      json_.resize(needed);
    }
  }
  // Reserve makes room for n octets written through At/Advance in one go
  // (n at most kCapacity).
  char* Reserve(size_t n) {
    if (kCapacity - size_ < n) Drain();
    return buffer_.get() + size_;
  }
  void Advance(size_t n) { size_ += n; }
  // End: where the next octet goes.
  [[nodiscard]] char* End() { return buffer_.get() + size_; }

  // Flush writes the buffer out; false once any write has failed.
  // A null stream keeps what is buffered (until the buffer fills).
  [[nodiscard]] bool Flush() {
    if (stream_ == nullptr) return true;
    Drain();
    if (std::fflush(stream_) != 0) failed_ = true;
    return !failed_;
  }
  [[nodiscard]] bool Failed() const { return failed_; }
  // Size and Data: what is buffered (the tests read it with a null stream
  // and a capture smaller than the buffer).
  [[nodiscard]] size_t Size() const { return size_; }
  [[nodiscard]] const char* Data() const { return buffer_.get(); }
  void Clear() { size_ = 0; }

 private:
  void Drain() {
    if (stream_ != nullptr && size_ > 0 && std::fwrite(buffer_.get(), 1, size_, stream_) != size_) failed_ = true;
    size_ = 0;
  }

  std::unique_ptr<char[]> buffer_;
  size_t size_ = 0;
  std::FILE* stream_;
  bool failed_ = false;
  std::vector<char> json_ = std::vector<char>(1 << 16);
};

}  // namespace md::capture
