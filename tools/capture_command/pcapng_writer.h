// The pcapng file that --write writes: one section, one interface of the
// capture's link type, an enhanced packet block per frame with its time
// stamp (microseconds, the interface's default resolution), captured and
// original lengths.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace md::capture {

class PcapngWriter {
 public:
  PcapngWriter() = default;
  PcapngWriter(const PcapngWriter&) = delete;
  PcapngWriter& operator=(const PcapngWriter&) = delete;
  ~PcapngWriter() {
    if (file_ != nullptr) std::fclose(file_);
  }

  // Open creates (or truncates) the file; false with errno set.
  [[nodiscard]] bool Open(const char* path) {
    file_ = std::fopen(path, "wb");
    if (file_ == nullptr) return false;
    std::setvbuf(file_, nullptr, _IONBF, 0);  // written from buffer_ in large pieces
    return true;
  }
  // Header writes the section header and the interface description, once.
  bool Header(uint32_t linkType, uint32_t snapLength) {
    if (headed_) return true;
    headed_ = true;
    uint8_t shb[16];
    Le32(shb, 0x1A2B3C4D);  // byte-order magic
    Le16(shb + 4, 1);       // version 1.0
    Le16(shb + 6, 0);
    Le32(shb + 8, 0xFFFFFFFF);  // section length not given
    Le32(shb + 12, 0xFFFFFFFF);
    Block(0x0A0D0D0A, shb, sizeof shb, nullptr, 0);
    uint8_t idb[8];
    Le16(idb, static_cast<uint16_t>(linkType));
    Le16(idb + 2, 0);
    Le32(idb + 4, snapLength);
    Block(0x00000001, idb, sizeof idb, nullptr, 0);
    return true;
  }
  // Packet writes one frame.
  void Packet(int64_t seconds, uint32_t microseconds, uint32_t captured, uint32_t original, const uint8_t* data) {
    const uint64_t t = static_cast<uint64_t>(seconds) * 1000000u + microseconds;
    uint8_t epb[20];
    Le32(epb, 0);  // interface 0
    Le32(epb + 4, static_cast<uint32_t>(t >> 32));
    Le32(epb + 8, static_cast<uint32_t>(t));
    Le32(epb + 12, captured);
    Le32(epb + 16, original);
    Block(0x00000006, epb, sizeof epb, data, captured);
  }
  // Close writes out what is buffered and closes the file; false when any
  // write failed (errno set).
  [[nodiscard]] bool Close() {
    if (file_ == nullptr) return !failed_;
    Drain();
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
  }

 private:
  static void Le16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
  }
  static void Le32(uint8_t* p, uint32_t v) {
    Le16(p, static_cast<uint16_t>(v));
    Le16(p + 2, static_cast<uint16_t>(v >> 16));
  }
  // A block: type, total length, the fixed body, the data padded to four
  // octets, the total length again.
  void Block(uint32_t type, const uint8_t* body, uint32_t bodySize, const uint8_t* data, uint32_t dataSize) {
    const uint32_t padded = (dataSize + 3) & ~3u;
    const uint32_t total = 12 + bodySize + padded;
    if (total > sizeof buffer_ - used_) Drain();
    if (total > sizeof buffer_) {  // larger than the buffer: written in pieces
      uint8_t head[8];
      Le32(head, type);
      Le32(head + 4, total);
      static constexpr uint8_t kZero[4] = {};
      uint8_t tail[4];
      Le32(tail, total);
      Write(head, 8);
      Write(body, bodySize);
      Write(data, dataSize);
      Write(kZero, padded - dataSize);
      Write(tail, 4);
      return;
    }
    uint8_t* p = buffer_ + used_;
    Le32(p, type);
    Le32(p + 4, total);
    std::memcpy(p + 8, body, bodySize);
    if (dataSize != 0) std::memcpy(p + 8 + bodySize, data, dataSize);
    std::memset(p + 8 + bodySize + dataSize, 0, padded - dataSize);
    Le32(p + 8 + bodySize + padded, total);
    used_ += total;
  }
  void Drain() {
    Write(buffer_, used_);
    used_ = 0;
  }
  void Write(const void* p, size_t n) {
    if (n != 0 && std::fwrite(p, 1, n, file_) != n) failed_ = true;
  }

  std::FILE* file_ = nullptr;
  bool headed_ = false;
  bool failed_ = false;
  size_t used_ = 0;
  uint8_t buffer_[1 << 20];
};

}  // namespace md::capture
