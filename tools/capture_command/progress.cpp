#include "progress.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

namespace md::capture {

namespace {

uint64_t NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1000000000u + static_cast<uint64_t>(t.tv_nsec);
}

}  // namespace

size_t ProgressLine::Draw(uint64_t nowNs, uint64_t frames, uint64_t offset, uint64_t components, char* buffer,
                          size_t size) {
  if (size < 2) return 0;
  const uint64_t rate =
      nowNs == 0 ? 0 : static_cast<uint64_t>(static_cast<double>(components) * 1e9 / static_cast<double>(nowNs));
  char share[32] = "";
  if (fileSize_ != 0) {
    const uint64_t percent = (offset < fileSize_ ? offset : fileSize_) * 100 / fileSize_;
    std::snprintf(share, sizeof share, ", %llu%% of the file", static_cast<unsigned long long>(percent));
  }
  int n = std::snprintf(buffer, size, "\rmapdecode: %llu frames%s, %llu components/s",
                        static_cast<unsigned long long>(frames), share, static_cast<unsigned long long>(rate));
  size_t length = n < 0 ? 0 : static_cast<size_t>(n) < size ? static_cast<size_t>(n) : size - 1;
  const size_t text = length > 0 ? length - 1 : 0;  // without the "\r"
  // Blanks over the tail of a longer earlier line.
  for (size_t i = text; i < width_ && length + 1 < size; ++i) buffer[length++] = ' ';
  buffer[length] = 0;
  if (text > width_) width_ = text;
  drawn_ = true;
  lastNs_ = nowNs;
  return length;
}

size_t ProgressLine::Clear(char* buffer, size_t size) const {
  if (!drawn_ || size < width_ + 3) return 0;
  size_t n = 0;
  buffer[n++] = '\r';
  for (size_t i = 0; i < width_; ++i) buffer[n++] = ' ';
  buffer[n++] = '\r';
  buffer[n] = 0;
  return n;
}

void Progress::Start(std::FILE* in, const char* path, bool linesToStdout) {
  enabled_ = false;
  if (std::strcmp(path, "-") == 0 || isatty(STDERR_FILENO) != 1) return;
  if (linesToStdout && isatty(STDOUT_FILENO) == 1) return;  // the line would break into the output
  struct stat st{};
  if (fstat(fileno(in), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return;
  in_ = in;
  line_ = ProgressLine(static_cast<uint64_t>(st.st_size));
  startNs_ = NowNs();
  enabled_ = true;
}

void Progress::Look(uint64_t frames, uint64_t components) {
  const uint64_t now = NowNs() - startNs_;
  if (!line_.Due(now)) return;
  const long offset = std::ftell(in_);
  char buffer[256];
  const size_t n = line_.Draw(now, frames, offset > 0 ? static_cast<uint64_t>(offset) : 0, components, buffer,
                              sizeof buffer);
  std::fwrite(buffer, 1, n, stderr);
}

void Progress::End() {
  if (!enabled_) return;
  char buffer[256];
  const size_t n = line_.Clear(buffer, sizeof buffer);
  if (n != 0) std::fwrite(buffer, 1, n, stderr);
  enabled_ = false;
}

}  // namespace md::capture
