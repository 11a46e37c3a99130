// Writes a capture benchmark's file: N frames, one component each, in
// dialogues of sendRoutingInfoForSM, mt- and mo-ForwardSM and updateLocation
// with insertSubscriberData, each opened and ended: ten frames a round. The
// transport (Ethernet, IPv4, SCTP, then):
//   m3ua    M3UA, SCCP UDT (the default)
//   m2pa    M2PA User Data, MTP3, SCCP UDT
//   fragments  M3UA, SCCP UDT, each message in two SCTP DATA fragments
//   segments   M3UA, each message in two SCCP XUDT segments, each in a DATA
//              chunk of its own
//   pieces     M3UA, each message in two SCCP XUDT segments and each segment
//              in two SCTP DATA fragments
// Every frame holds one message's chunks: the same components in as many
// frames in each.
//   mapdecode_capture_file N FILE [m3ua|m2pa|fragments|segments|pieces]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "samples.h"

int main(int argc, char** argv) {
  using namespace md::captest;
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s FRAMES FILE [m3ua|m2pa|fragments|segments|pieces]\n", argv[0]);
    return 2;
  }
  const long frames = std::atol(argv[1]);
  const std::string mode = argc == 4 ? argv[3] : "m3ua";
  if (mode != "m3ua" && mode != "m2pa" && mode != "fragments" && mode != "segments" && mode != "pieces") {
    std::fprintf(stderr, "unknown transport %s\n", mode.c_str());
    return 2;
  }
  const Bytes sriReq = DialoguePortion(Dialogue::Request, kShortMsgGatewayContext, 3);
  const Bytes mtReq = DialoguePortion(Dialogue::Request, kShortMsgMtRelayContext, 3);
  const Bytes moReq = DialoguePortion(Dialogue::Request, kShortMsgMoRelayContext, 3);
  const Bytes ulReq = DialoguePortion(Dialogue::Request, kNetworkLocUpContext, 3);
  const Bytes ulRes = DialoguePortion(Dialogue::Response, kNetworkLocUpContext, 3);
  const Bytes hlr = GtAddress(kSsnHlr, kHlrGt), msc = GtAddress(kSsnMsc, kSmscGt);
  PcapWriter pcap(kLinktypeEthernet);
  uint32_t tsn = 0;
  uint32_t reference = 0;
  uint32_t usec = 0;
  uint32_t seconds = 1700000000;
  long written = 0;
  // One message from `from` to `to`.
  auto add = [&](const Bytes& to, const Bytes& from, const Bytes& tcap) {
    if (written == frames) return;
    std::vector<Bytes> chunks;
    if (mode == "m3ua") {
      chunks.push_back(SctpData(M3uaData(Udt(to, from, tcap)), 3, 0x03, ++tsn));
    } else if (mode == "m2pa") {
      chunks.push_back(SctpData(M2paUserData(Mtp3(Udt(to, from, tcap))), 5, 0x03, ++tsn));
    } else if (mode == "fragments") {
      const Bytes m3ua = M3uaData(Udt(to, from, tcap));
      chunks = SctpFragments(m3ua, (m3ua.size() + 1) / 2, tsn + 1);
      tsn += 2;
    } else {
      const std::vector<Bytes> segments = XudtSegments(to, from, tcap, (tcap.size() + 1) / 2, ++reference & 0xFFFFFF);
      for (const Bytes& s : segments) {
        const Bytes m3ua = M3uaData(s);
        if (mode == "segments") {
          chunks.push_back(SctpData(m3ua, 3, 0x03, ++tsn));
          continue;
        }
        for (const Bytes& f : SctpFragments(m3ua, (m3ua.size() + 1) / 2, tsn + 1)) chunks.push_back(f);
        tsn += 2;
      }
    }
    pcap.Add(Ethernet(0x0800, Ipv4(Sctp(chunks))), seconds, usec);
    ++written;
    if ((usec += 10) >= 1000000) {
      usec = 0;
      ++seconds;
    }
  };
  for (uint32_t d = 0; written < frames; d += 4) {
    add(hlr, msc, Begin(d, sriReq, {Invoke(1, 45, kSriSmArg)}));
    add(msc, hlr, End(d, {}, {ReturnResult(1, 45, kSriSmRes)}));
    add(hlr, msc, Begin(d + 1, mtReq, {Invoke(1, 44, kMtForwardSmArg)}));
    add(msc, hlr, End(d + 1, {}, {ReturnResult(1, 44, {})}));
    add(hlr, msc, Begin(d + 2, moReq, {Invoke(1, 46, kMoForwardSmArg)}));
    add(msc, hlr, End(d + 2, {}, {ReturnResult(1, 46, {})}));
    add(hlr, msc, Begin(d + 3, ulReq, {Invoke(1, 2, kUpdateLocationArg)}));
    add(msc, hlr, Continue(0x80000000u | d, d + 3, ulRes, {Invoke(2, 7, kInsertSubscriberDataArg)}));
    add(hlr, msc, Continue(d + 3, 0x80000000u | d, {}, {ReturnResult(2, 7, {})}));
    add(msc, hlr, End(d + 3, {}, {ReturnResult(1, 2, {})}));
  }
  if (!WriteFile(argv[2], pcap.bytes())) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
