// Writes the capture files of the command-line capture tests into a folder:
// the same dialogues over every link type and transport (pcap and pcapng;
// M3UA, M2PA, M2UA and SUA, MTP2 and MTP3 links, exported PDUs; every message
// in shuffled SCTP fragments, then every packet again as a retransmission;
// SCTP as text2pcap writes it, every TSN and tag 0, with and without every
// packet twice),
// bare TCAP over link type 147, malformed frames among good ones, a capture
// for the tshark comparison, a capture of known answers and response times
// for --stats, and a file that is no capture.
//   mapdecode_capture_samples DIR   (DIR is made when it is not there)
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "samples.h"

namespace md::captest {
namespace {

// The TCAP messages of the sample dialogues, each with its SCCP message.
struct Message {
  Bytes tcap;
  Bytes sccp;
  Bytes sua;  // the same over SUA
};

std::vector<Message> Dialogues() {
  const Bytes sriReq = DialoguePortion(Dialogue::Request, kShortMsgGatewayContext, 3);
  const Bytes mtReq = DialoguePortion(Dialogue::Request, kShortMsgMtRelayContext, 3);
  const Bytes mtRes = DialoguePortion(Dialogue::Response, kShortMsgMtRelayContext, 3);
  const Bytes moReq = DialoguePortion(Dialogue::Request, kShortMsgMoRelayContext, 2);
  const Bytes ulReq = DialoguePortion(Dialogue::Request, kNetworkLocUpContext, 3);
  std::vector<Message> out;
  const Bytes suaHlr = SuaGtAddress(kSsnHlr, kHlrGt), suaMsc = SuaGtAddress(kSsnMsc, kSmscGt);
  auto toHlr = [&](const Bytes& tcap) { out.push_back({tcap, UdtToHlr(tcap), Sua(suaHlr, suaMsc, tcap)}); };
  auto fromHlr = [&](const Bytes& tcap) { out.push_back({tcap, UdtFromHlr(tcap), Sua(suaMsc, suaHlr, tcap)}); };
  // SRI-for-SM, version 3: Begin, End.
  toHlr(Begin(0x11000001, sriReq, {Invoke(1, 45, kSriSmArg)}));
  fromHlr(End(0x11000001, {}, {ReturnResult(1, 45, kSriSmRes)}));
  // mt-ForwardSM over XUDT: Begin, Continue (AARE), Continue, End.
  const Bytes msc = GtAddress(kSsnMsc, kSmscGt), hlr = GtAddress(kSsnHlr, kHlrGt);
  auto xudt = [&](const Bytes& tcap) { out.push_back({tcap, Xudt(msc, hlr, tcap), Sua(suaMsc, suaHlr, tcap)}); };
  xudt(Begin(0x22000001, mtReq, {}));
  xudt(Continue(0x22000002, 0x22000001, mtRes, {}));
  xudt(Continue(0x22000001, 0x22000002, {}, {Invoke(1, 44, kMtForwardSmArg)}));
  xudt(End(0x22000001, {}, {ReturnResult(1, 44, {})}));
  // mo-ForwardSM, version 2, over LUDT, ended with an error.
  const Bytes mo = Begin(0x33000001, moReq, {Invoke(7, 46, kMoForwardSmArg)});
  out.push_back({mo, Ludt(hlr, msc, mo), Sua(suaHlr, suaMsc, mo)});
  const Bytes moEnd = End(0x33000001, {}, {ReturnError(7, 32)});
  out.push_back({moEnd, Ludt(msc, hlr, moEnd), Sua(suaMsc, suaHlr, moEnd)});
  // updateLocation and insertSubscriberData (no renderers), a reject.
  toHlr(Begin(0x44000001, ulReq, {Invoke(1, 2, kUpdateLocationArg)}));
  fromHlr(Continue(0x44000002, 0x44000001, DialoguePortion(Dialogue::Response, kNetworkLocUpContext, 3),
                   {Invoke(2, 7, kInsertSubscriberDataArg)}));
  toHlr(Continue(0x44000001, 0x44000002, {}, {ReturnResult(2, 7, {}), Reject(9)}));
  // A MAP version 1 dialogue: no dialogue portion.
  toHlr(Begin(0x55000001, {}, {Invoke(3, 45, kSriSmArg)}));
  toHlr(Abort(0x66000001));
  return out;
}

enum class File { Pcap, Pcapng };

bool WriteCapture(const std::string& path, File kind, uint32_t linktype, const std::vector<Bytes>& frames) {
  PcapWriter pcap(linktype);
  PcapngWriter pcapng(linktype);
  uint32_t usec = 0;
  for (const Bytes& f : frames) {
    usec += 1000;
    if (kind == File::Pcap) {
      pcap.Add(f, 1700000000, usec);
    } else {
      pcapng.Add(f, 1700000000, usec);
    }
  }
  return WriteFile(path, kind == File::Pcap ? pcap.bytes() : pcapng.bytes());
}

// Good frames with malformed ones between them, one of each kind.
std::vector<Bytes> MalformedMix() {
  const Bytes tcap = SriSmBegin();
  uint32_t tsn = 100;
  auto sigtran = [&](const Bytes& sccp, uint8_t flags = 0x03) {
    return Ethernet(0x0800, Ipv4(Sctp({SctpData(M3uaData(sccp), 3, flags, ++tsn)})));
  };
  const Bytes good = sigtran(UdtToHlr(tcap));
  std::vector<Bytes> frames = {good};
  frames.push_back(Bytes(good.begin(), good.begin() + 20));                             // IPv4 cut
  frames.push_back(sigtran(UdtToHlr(tcap), 0x02));                                       // SCTP fragment
  frames.push_back(Ethernet(0x0800, Ipv4(Sctp({SctpData(M3uaData(UdtToHlr(tcap)), 3, 0x03, ++tsn),
                                               H("00 03 FF FF")}))));                    // then a bad chunk
  frames.push_back(sigtran(Xudt(GtAddress(6, kHlrGt), GtAddress(8, kSmscGt), tcap, Segmentation(true, 2))));
  frames.push_back(sigtran(Udt(GtAddress(6, kHlrGt), GtAddress(8, kSmscGt), H("62 7F 48 04"))));  // TCAP cut
  frames.push_back(Ethernet(0x0806, Bytes(28, 0)));                                      // ARP
  frames.push_back(Ethernet(0x0800, Ipv4(Sctp({}))));                                   // SCTP without a chunk
  frames.push_back(sigtran(UdtToHlr(H("E2 06 C7 04 00 00 00 01"))));                     // ANSI TCAP
  frames.push_back(sigtran(UdtToHlr(tcap)));
  return frames;
}

// Dialogues with known answers at known times (milliseconds after the first
// frame), for the summary of --stats:
//  - sendRoutingInfoForSM: four answered after 10, 20, 30 and 40 ms, one
//    never answered;
//  - mo-ForwardSM: two return errors (codes 32 and 27) after 5 and 7 ms;
//  - updateLocation answered after 8 ms by a result without parameter, the
//    HLR's insertSubscriberData inside it answered after 1 ms;
//  - reportSM-DeliveryStatus whose argument does not decode, rejected after
//    2 ms;
//  - a return error whose dialogue was never seen.
bool WriteStatsCapture(const std::string& path) {
  PcapWriter pcap(kLinktypeEthernet);
  uint32_t tsn = 0;
  auto add = [&](uint32_t ms, const Bytes& sccp) {
    pcap.Add(Ethernet(0x0800, Ipv4(Sctp({SctpData(M3uaData(sccp), 3, 0x03, ++tsn)}))), 1700000100 + ms / 1000,
             (ms % 1000) * 1000);
  };
  const Bytes sri = DialoguePortion(Dialogue::Request, kShortMsgGatewayContext, 3);
  for (uint32_t i = 0; i < 4; ++i) {
    add(100 * i, UdtToHlr(Begin(0x71000000 + i, sri, {Invoke(1, 45, kSriSmArg)})));
    add(100 * i + 10 * (i + 1), UdtFromHlr(End(0x71000000 + i, {}, {ReturnResult(1, 45, kSriSmRes)})));
  }
  add(450, UdtToHlr(Begin(0x71000009, sri, {Invoke(1, 45, kSriSmArg)})));
  const Bytes mo = DialoguePortion(Dialogue::Request, kShortMsgMoRelayContext, 2);
  add(500, UdtToHlr(Begin(0x72000001, mo, {Invoke(7, 46, kMoForwardSmArg)})));
  add(505, UdtFromHlr(End(0x72000001, {}, {ReturnError(7, 32)})));
  add(600, UdtToHlr(Begin(0x72000002, mo, {Invoke(8, 46, kMoForwardSmArg)})));
  add(607, UdtFromHlr(End(0x72000002, {}, {ReturnError(8, 27)})));
  const Bytes ul = DialoguePortion(Dialogue::Request, kNetworkLocUpContext, 3);
  add(700, UdtToHlr(Begin(0x73000001, ul, {Invoke(1, 2, kUpdateLocationArg)})));
  add(703, UdtFromHlr(Continue(0x73000002, 0x73000001, DialoguePortion(Dialogue::Response, kNetworkLocUpContext, 3),
                               {Invoke(2, 7, kInsertSubscriberDataArg)})));
  add(704, UdtToHlr(Continue(0x73000001, 0x73000002, {}, {ReturnResult(2, 7, {})})));
  add(708, UdtFromHlr(End(0x73000001, {}, {ReturnResult(1, 2, {})})));
  const Bytes report = DialoguePortion(Dialogue::Request, kShortMsgGatewayContext, 3);
  add(800, UdtToHlr(Begin(0x74000001, report, {Invoke(3, 47, H("04 01 00"))})));  // no SEQUENCE
  add(802, UdtFromHlr(End(0x74000001, {}, {Reject(3)})));
  add(900, UdtFromHlr(End(0x75000001, {}, {ReturnError(1, 1)})));
  return WriteFile(path, pcap.bytes());
}

}  // namespace

int Main(const std::string& dir) {
  const std::vector<Message> dialogues = Dialogues();
  // Every chunk its own TSN: tshark takes a repeated one for a retransmission
  // and dissects no further.
  uint32_t tsn = 0;
  std::vector<Bytes> tcap, ethernet, vlan, sll, sll2, ipv4, ipv6, m2pa, sua, mtp3, mtp2, mtp2Header, exported, fragmented,
      m2ua, tsnZero, tsnZeroTwice;
  const Bytes hopByHop = H("84 00 01 04 00 00 00 00");
  uint32_t m2paTsn = 5000, fragmentTsn = 9000;
  for (const Message& m : dialogues) {
    const Bytes sctp = Sctp({SctpData(M3uaData(m.sccp), 3, 0x03, ++tsn)});
    m2pa.push_back(Ethernet(0x0800, Ipv4(Sctp({SctpData(M2paUserData(Mtp3(m.sccp)), 5, 0x03, ++m2paTsn)}))));
    sua.push_back(Ethernet(0x0800, Ipv4(Sctp({SctpData(m.sua, 4, 0x03, ++m2paTsn)}, 7))));
    mtp3.push_back(Mtp3(m.sccp));
    mtp2.push_back(Mtp2(Mtp3(m.sccp)));
    mtp2Header.push_back(Mtp2WithHeader(Mtp3(m.sccp), true));
    exported.push_back(ExportedPdu("sccp", m.sccp));
    const Bytes m3ua = M3uaData(m.sccp);
    const std::vector<Bytes> f = SctpFragments(m3ua, (m3ua.size() + 2) / 3, fragmentTsn);
    fragmentTsn += static_cast<uint32_t>(f.size());
    fragmented.push_back(Ethernet(0x0800, Ipv4(Sctp({f[2], f[0], f[1]}))));
    tcap.push_back(m.tcap);
    ethernet.push_back(Ethernet(0x0800, Ipv4(sctp)));
    vlan.push_back(Ethernet(0x86DD, Ipv6(sctp), {0x88A8, 0x8100}));
    sll.push_back(LinuxSll(0x0800, Ipv4(sctp)));
    sll2.push_back(LinuxSll2(0x86DD, Ipv6(sctp, 0, hopByHop)));
    ipv4.push_back(Ipv4(sctp));
    ipv6.push_back(Ipv6(sctp));
    m2ua.push_back(Ethernet(0x0800, Ipv4(Sctp({SctpData(M2uaData(Mtp3(m.sccp)), 2, 0x03, ++m2paTsn)}))));
    // As text2pcap writes SCTP: every chunk TSN 0, verification tag 0; and
    // every packet captured twice.
    const Bytes zero = Ethernet(0x0800, Ipv4(Sctp({SctpData(M3uaData(m.sccp), 3, 0x03, 0)}, 0)));
    tsnZero.push_back(zero);
    tsnZeroTwice.push_back(zero);
    tsnZeroTwice.push_back(zero);
  }
  // Several messages in one packet, for the tshark comparison: every
  // dialogue message twice, the second time bundled with the next one.
  const size_t packets = fragmented.size();
  for (size_t i = 0; i < packets; ++i) fragmented.push_back(fragmented[i]);  // each packet retransmitted
  std::vector<Bytes> bundled = ethernet;
  for (size_t i = 0; i + 1 < dialogues.size(); ++i) {
    bundled.push_back(Ethernet(0x0800, Ipv4(Sctp({SctpData(M3uaData(dialogues[i].sccp), 3, 0x03, ++tsn),
                                                   SctpData(M3uaData(dialogues[i + 1].sccp), 3, 0x03, ++tsn)}))));
  }
  struct Out {
    const char* name;
    File kind;
    uint32_t linktype;
    const std::vector<Bytes>& frames;
  } outs[] = {
      {"ethernet.pcap", File::Pcap, kLinktypeEthernet, ethernet},
      {"ethernet.pcapng", File::Pcapng, kLinktypeEthernet, ethernet},
      {"vlan-ipv6.pcapng", File::Pcapng, kLinktypeEthernet, vlan},
      {"sll.pcap", File::Pcap, kLinktypeLinuxSll, sll},
      {"sll2.pcapng", File::Pcapng, kLinktypeLinuxSll2, sll2},
      {"raw-ipv4.pcap", File::Pcap, kLinktypeRaw, ipv4},
      {"raw-ipv6.pcapng", File::Pcapng, kLinktypeRaw, ipv6},
      {"ipv4.pcap", File::Pcap, kLinktypeIpv4, ipv4},
      {"ipv6.pcapng", File::Pcapng, kLinktypeIpv6, ipv6},
      {"tcap.pcap", File::Pcap, kLinktypeUser0, tcap},
      {"m2pa.pcap", File::Pcap, kLinktypeEthernet, m2pa},
      {"m2ua.pcapng", File::Pcapng, kLinktypeEthernet, m2ua},
      {"tsn-zero.pcap", File::Pcap, kLinktypeEthernet, tsnZero},
      {"tsn-zero-twice.pcap", File::Pcap, kLinktypeEthernet, tsnZeroTwice},
      {"sua.pcapng", File::Pcapng, kLinktypeEthernet, sua},
      {"mtp3.pcap", File::Pcap, kLinktypeMtp3, mtp3},
      {"mtp2.pcapng", File::Pcapng, kLinktypeMtp2, mtp2},
      {"mtp2-header.pcap", File::Pcap, kLinktypeMtp2WithHeader, mtp2Header},
      {"exported.pcapng", File::Pcapng, kLinktypeExportedPdu, exported},
      {"fragmented.pcap", File::Pcap, kLinktypeEthernet, fragmented},
      {"malformed.pcapng", File::Pcapng, kLinktypeEthernet, MalformedMix()},
      {"bundled.pcap", File::Pcap, kLinktypeEthernet, bundled},
  };
  for (const Out& o : outs) {
    if (!WriteCapture(dir + "/" + o.name, o.kind, o.linktype, o.frames)) {
      std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), o.name);
      return 1;
    }
  }
  // A capture cut in the middle of its last frame.
  PcapWriter cut(kLinktypeEthernet);
  cut.Add(ethernet[0], 1700000000, 1000);
  cut.Add(ethernet[1], 1700000000, 2000);
  Bytes cutBytes = cut.bytes();
  cutBytes.erase(cutBytes.end() - 10, cutBytes.end());
  if (!WriteFile(dir + "/cut.pcap", cutBytes) || !WriteStatsCapture(dir + "/stats.pcap") ||
      !WriteFile(dir + "/not-a-capture.txt", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'})) {
    std::fprintf(stderr, "cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}

}  // namespace md::captest

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  // The folder is made when it is not there yet, as for `mkdir -p`.
  std::error_code error;
  std::filesystem::create_directories(argv[1], error);
  if (error) {
    std::fprintf(stderr, "cannot make the folder %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  return md::captest::Main(argv[1]);
}
