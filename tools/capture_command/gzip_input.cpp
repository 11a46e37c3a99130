#include "gzip_input.h"

#include <cerrno>
#include <cstring>

namespace md::capture {

namespace {

constexpr int kGzipWindow = 15 + 16;  // the largest window, gzip framing only
constexpr int kGzipMagic = 0x1F;

}  // namespace

bool GzipInput::IsGzip(std::FILE* in) {
  const int c = std::getc(in);
  if (c == EOF) return false;
  std::ungetc(c, in);
  return c == kGzipMagic;
}

std::FILE* GzipInput::Open(std::FILE* in) {
  in_ = in;
  if (inflateInit2(&z_, kGzipWindow) != Z_OK) return nullptr;
  open_ = true;
  inMember_ = true;
  cookie_io_functions_t io{};
  io.read = [](void* cookie, char* out, size_t n) -> ssize_t { return Read(cookie, out, n); };
  io.close = [](void* cookie) { return Close(cookie); };
  return fopencookie(this, "rb", io);
}

void GzipInput::Fail(const char* what, const char* detail) {
  failed_ = true;
  if (detail != nullptr) {
    std::snprintf(error_, sizeof error_, "%s (%s)", what, detail);
  } else {
    std::snprintf(error_, sizeof error_, "%s", what);
  }
}

long GzipInput::Read(void* cookie, char* out, size_t n) { return static_cast<GzipInput*>(cookie)->Inflate(out, n); }

int GzipInput::Close(void* cookie) {
  auto* g = static_cast<GzipInput*>(cookie);
  if (g->open_) inflateEnd(&g->z_);
  g->open_ = false;
  return std::fclose(g->in_);
}

long GzipInput::Inflate(char* out, size_t n) {
  z_.next_out = reinterpret_cast<Bytef*>(out);
  z_.avail_out = static_cast<uInt>(n < (1u << 30) ? n : (1u << 30));
  const uInt room = z_.avail_out;
  while (!failed_ && z_.avail_out > 0) {
    if (z_.avail_in == 0 && !eof_) {
      const size_t got = std::fread(buffer_, 1, sizeof buffer_, in_);
      if (got == 0) {
        if (std::ferror(in_)) {
          Fail("read error", std::strerror(errno));
          break;
        }
        eof_ = true;
      }
      z_.next_in = buffer_;
      z_.avail_in = static_cast<uInt>(got);
    }
    if (!inMember_) {
      // Behind a member: another one, or the end.
      if (z_.avail_in == 0 || z_.next_in[0] != kGzipMagic) break;
      inflateReset(&z_);
      inMember_ = true;
    }
    if (z_.avail_in == 0) {
      Fail("the gzip stream is cut short", nullptr);
      break;
    }
    const int rc = inflate(&z_, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) {
      inMember_ = false;
    } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
      Fail("corrupt gzip data", z_.msg != nullptr ? z_.msg : "inflate failed");
    }
  }
  const uInt produced = room - z_.avail_out;
  if (produced == 0 && failed_) {
    errno = EIO;
    return -1;
  }
  return static_cast<long>(produced);
}

}  // namespace md::capture
