// A capture compressed with gzip, read as it stands: a FILE that inflates the
// compressed stream as libpcap reads it (zlib, streamed, no temporary file).
#pragma once

#include <zlib.h>

#include <cstdio>

namespace md::capture {

class GzipInput {
 public:
  GzipInput() = default;
  GzipInput(const GzipInput&) = delete;
  GzipInput& operator=(const GzipInput&) = delete;

  // IsGzip tells, from its first octet, whether `in` holds a gzip stream; it
  // reads nothing away.
  [[nodiscard]] static bool IsGzip(std::FILE* in);

  // Open gives a stream of the octets inflated from `in`, which it takes
  // over (closing it closes `in`); nullptr when it cannot be made. Several
  // gzip members one after another are one stream; octets behind the last
  // member that start no other are left unread.
  [[nodiscard]] std::FILE* Open(std::FILE* in);

  // Error tells why the stream ended early ("the gzip stream is cut short",
  // "corrupt gzip data (...)"), or nullptr when it did not.
  [[nodiscard]] const char* Error() const { return error_[0] != 0 ? error_ : nullptr; }

 private:
  static long Read(void* cookie, char* out, size_t n);
  static int Close(void* cookie);
  long Inflate(char* out, size_t n);
  void Fail(const char* what, const char* detail);

  std::FILE* in_ = nullptr;
  z_stream z_{};
  bool open_ = false;      // z_ is initialised
  bool inMember_ = false;  // inside a member: its end not yet read
  bool eof_ = false;       // `in` is read to its end
  bool failed_ = false;
  char error_[160] = {};
  unsigned char buffer_[1 << 16];
};

}  // namespace md::capture
