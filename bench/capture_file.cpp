// Writes the capture benchmark's file: N SIGTRAN frames (Ethernet, IPv4,
// SCTP, M3UA, SCCP UDT, TCAP), one component each, in dialogues of
// sendRoutingInfoForSM, mt- and mo-ForwardSM and updateLocation with
// insertSubscriberData, each opened and ended: ten frames a round.
//   mapdecode_capture_file N FILE
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "samples.h"

int main(int argc, char** argv) {
  using namespace md::captest;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FRAMES FILE\n", argv[0]);
    return 2;
  }
  const long frames = std::atol(argv[1]);
  const Bytes sriReq = DialoguePortion(Dialogue::Request, kShortMsgGatewayContext, 3);
  const Bytes mtReq = DialoguePortion(Dialogue::Request, kShortMsgMtRelayContext, 3);
  const Bytes moReq = DialoguePortion(Dialogue::Request, kShortMsgMoRelayContext, 3);
  const Bytes ulReq = DialoguePortion(Dialogue::Request, kNetworkLocUpContext, 3);
  const Bytes ulRes = DialoguePortion(Dialogue::Response, kNetworkLocUpContext, 3);
  PcapWriter pcap(kLinktypeEthernet);
  uint32_t tsn = 0;
  uint32_t usec = 0;
  uint32_t seconds = 1700000000;
  long written = 0;
  auto add = [&](const Bytes& sccp) {
    if (written == frames) return;
    pcap.Add(Ethernet(0x0800, Ipv4(Sctp({SctpData(M3uaData(sccp), 3, 0x03, ++tsn)}))), seconds, usec);
    ++written;
    if ((usec += 10) >= 1000000) {
      usec = 0;
      ++seconds;
    }
  };
  for (uint32_t d = 0; written < frames; d += 4) {
    add(UdtToHlr(Begin(d, sriReq, {Invoke(1, 45, kSriSmArg)})));
    add(UdtFromHlr(End(d, {}, {ReturnResult(1, 45, kSriSmRes)})));
    add(UdtToHlr(Begin(d + 1, mtReq, {Invoke(1, 44, kMtForwardSmArg)})));
    add(UdtFromHlr(End(d + 1, {}, {ReturnResult(1, 44, {})})));
    add(UdtToHlr(Begin(d + 2, moReq, {Invoke(1, 46, kMoForwardSmArg)})));
    add(UdtFromHlr(End(d + 2, {}, {ReturnResult(1, 46, {})})));
    add(UdtToHlr(Begin(d + 3, ulReq, {Invoke(1, 2, kUpdateLocationArg)})));
    add(UdtFromHlr(Continue(0x80000000u | d, d + 3, ulRes, {Invoke(2, 7, kInsertSubscriberDataArg)})));
    add(UdtToHlr(Continue(d + 3, 0x80000000u | d, {}, {ReturnResult(2, 7, {})})));
    add(UdtFromHlr(End(d + 3, {}, {ReturnResult(1, 2, {})})));
  }
  if (!WriteFile(argv[2], pcap.bytes())) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
