#include "kept_frames.h"

#include <algorithm>

namespace md::capture {

void KeptFrames::After(uint64_t number, const pcap_pkthdr& header, const u_char* data, std::vector<uint64_t>* kept,
                       const FrameReader& reader) {
  bool current = false;
  for (const uint64_t n : *kept) {
    if (n == number) {
      current = true;
      continue;
    }
    // An earlier frame of a message kept: held back, in number order.
    const auto it = std::lower_bound(held_.begin(), held_.end(), n,
                                     [](const Held& h, uint64_t v) { return h.number < v; });
    if (it != held_.end() && it->number == n) it->keep = true;
  }
  kept->clear();
  if (held_.empty() && !reader.Held()) {
    if (current) out_->Packet(header.ts.tv_sec, static_cast<uint32_t>(header.ts.tv_usec), header.caplen, header.len, data);
    return;
  }
  if (current || reader.Held()) {
    Held h;
    h.number = number;
    h.seconds = header.ts.tv_sec;
    h.microseconds = static_cast<uint32_t>(header.ts.tv_usec);
    h.original = header.len;
    h.keep = current;
    h.octets.assign(data, data + header.caplen);
    octets_ += header.caplen;
    held_.push_back(std::move(h));
  }
  Flush(reader, false);
}

void KeptFrames::Flush(const FrameReader& reader, bool end) {
  while (!held_.empty()) {
    Held& h = held_.front();
    if (!h.keep && !end && reader.Holds(h.number) && octets_ <= kMaxHeld) return;
    if (h.keep || (!end && reader.Holds(h.number))) Write(h);  // kept, or past the bound
    octets_ -= h.octets.size();
    held_.pop_front();
  }
}

}  // namespace md::capture
