// What an engineer asks of a capture: components by IMSI and by number,
// failed decodes, whole dialogues, and the frames that carry what is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <pcap/pcap.h>

#include <cstdio>
#include <cstdlib>

#include "capture_command/decoder.h"
#include "capture_command/kept_frames.h"
#include "capture_command/pcapng_writer.h"
#include "capture/link.h"
#include "capture_command/selection.h"
#include "decode_run.h"
#include "samples.h"

namespace md::captest {
namespace {

using capture::DigitsPattern;

TEST(CaptureSelection, DigitsPatterns) {
  struct Case {
    const char* text;
    bool ok;
    bool prefix;
  } cases[] = {
      {"262011234567890", true, false}, {"26201*", true, true}, {"1", true, false}, {"0*", true, true},
      {"", false, false}, {"*", false, false}, {"12a4", false, false}, {"1*2", false, false},
      {"12**", false, false}, {"+4477", false, false}, {"1234567890123456789012345678901234567890", true, false},
      {"12345678901234567890123456789012345678901", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DigitsPattern p;
    EXPECT_EQ(capture::ParseDigitsPattern(c.text, &p), c.ok);
    if (c.ok) {
      EXPECT_EQ(p.prefix, c.prefix);
    }
  }
  DigitsPattern p;
  ASSERT_TRUE(capture::ParseDigitsPattern("4477*", &p));
  EXPECT_TRUE(p.Matches("4477", 4));
  EXPECT_TRUE(p.Matches("44775", 5));
  EXPECT_FALSE(p.Matches("447", 3));
  EXPECT_FALSE(p.Matches("44875", 5));
  ASSERT_TRUE(capture::ParseDigitsPattern("4477", &p));
  EXPECT_FALSE(p.Matches("44775", 5));
}

// One message of each kind of record: an IMSI at the top (updateLocation),
// inside a choice (mt-ForwardSM's sm-RP-DA), in a result (SRI-for-SM), and
// numbers in address strings (SRI-for-SM's msisdn, updateLocation's MSC and
// VLR numbers, insertSubscriberData's msisdn).
std::vector<Frame> Messages() {
  const Bytes sri = DialoguePortion(Dialogue::Request, kShortMsgGatewayContext, 3);
  const Bytes mt = DialoguePortion(Dialogue::Request, kShortMsgMtRelayContext, 3);
  const Bytes ul = DialoguePortion(Dialogue::Request, kNetworkLocUpContext, 3);
  const Bytes tcaps[] = {
      Begin(1, sri, {Invoke(1, 45, kSriSmArg)}),
      End(1, {}, {ReturnResult(1, 45, kSriSmRes)}),
      Begin(2, mt, {Invoke(1, 44, kMtForwardSmArg)}),
      Begin(3, ul, {Invoke(1, 2, kUpdateLocationArg)}),
      Continue(4, 3, {}, {Invoke(2, 7, kInsertSubscriberDataArg)}),
      Begin(5, sri, {Invoke(1, 47, H("04 01 00"))}),  // does not decode
  };
  std::vector<Frame> frames;
  uint32_t tsn = 0;
  for (size_t i = 0; i < std::size(tcaps); ++i) {
    const Bytes sccp = i == 1 || i == 4 ? UdtFromHlr(tcaps[i]) : UdtToHlr(tcaps[i]);
    frames.push_back({capture::kLinkEthernet, EthernetSigtran(sccp, ++tsn)});
  }
  return frames;
}

// The frame numbers of the lines, comma-separated.
std::string FramesOf(const std::string& lines) {
  std::string out;
  for (size_t at = 0; at < lines.size(); at = lines.find('\n', at) + 1) {
    if (!out.empty()) out += ",";
    out += lines.substr(at, lines.find(' ', at) - at);
  }
  return out;
}

TEST(CaptureSelection, ByImsiNumberAndFailure) {
  struct Case {
    const char* imsi;
    const char* msisdn;
    bool errors;
    const char* frames;
  } cases[] = {
      {"262011234567890", nullptr, false, "2,3,4,5"},
      {"26201*", nullptr, false, "2,3,4,5"},
      {"2620112345678901", nullptr, false, ""},
      {"26202*", nullptr, false, ""},
      {nullptr, "1234567", false, "1,5"},
      {nullptr, "4477*", false, "4"},
      {nullptr, "87654321", false, "1,2,3"},
      {nullptr, "123456", false, ""},
      {"262011234567890", "1234567", false, "5"},
      {nullptr, nullptr, true, "6"},
      {"26201*", nullptr, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.imsi ? c.imsi : "-") + " " + (c.msisdn ? c.msisdn : "-") + (c.errors ? " errors" : ""));
    capture::CaptureOptions options;
    if (c.imsi != nullptr) {
      ASSERT_TRUE(capture::ParseDigitsPattern(c.imsi, &options.selection.imsi));
    }
    if (c.msisdn != nullptr) {
      ASSERT_TRUE(capture::ParseDigitsPattern(c.msisdn, &options.selection.msisdn));
    }
    options.selection.errors = c.errors;
    const Decoded run = Decode(Messages(), options);
    EXPECT_EQ(FramesOf(run.out), c.frames);
    EXPECT_EQ(run.counters.unselected + (run.out.empty() ? 0 : std::count(run.out.begin(), run.out.end(), '\n')),
              run.counters.components);
  }
}

TEST(CaptureSelection, DialogueIds) {
  capture::DialogueIds ids;
  const Bytes hlr = GtAddress(kSsnHlr, kHlrGt), msc = GtAddress(kSsnMsc, kSmscGt);
  const Bytes otherMsc = GtAddress(kSsnMsc, "441234999");
  auto id = [&](const Bytes& called, const Bytes& calling, const Bytes& tcap) {
    capture::SccpMessage sccp;
    const Bytes udt = Udt(called, calling, tcap);
    EXPECT_EQ(capture::ParseSccp(capture::Span(udt.data(), static_cast<uint32_t>(udt.size())), &sccp),
              capture::Skip::None);
    capture::TcapMessage m;
    EXPECT_EQ(capture::ParseTcap(sccp.data, &m), capture::Skip::None);
    return ids.Of(&sccp, m, 1700000000);
  };
  const uint64_t a = id(hlr, msc, Begin(7, {}, {}));
  const uint64_t b = id(hlr, otherMsc, Begin(7, {}, {}));  // the same id from another address
  EXPECT_NE(a, b);
  EXPECT_EQ(id(msc, hlr, Continue(70, 7, {}, {})), a);
  EXPECT_EQ(id(otherMsc, hlr, Continue(71, 7, {}, {})), b);
  EXPECT_EQ(id(hlr, msc, Continue(7, 70, {}, {})), a);
  EXPECT_EQ(id(hlr, otherMsc, End(71, {}, {})), b);
  EXPECT_EQ(id(msc, hlr, End(7, {}, {})), a);
  // Ended: the ids name no dialogue any more.
  const uint64_t c = id(msc, hlr, End(7, {}, {}));
  EXPECT_NE(c, a);
  // Addresses that are not those of the other side: found by the id alone.
  const uint64_t d = id(hlr, msc, Begin(9, {}, {}));
  EXPECT_EQ(id(hlr, msc, End(9, {}, {})), d);
  EXPECT_NE(id(hlr, msc, Unidirectional({}, {Invoke(1, 45, kSriSmArg)})), d);
}

// The frames of every piece of a message kept: SCTP fragments and XUDT
// segments in frames of their own, out of order, among others.
TEST(CaptureSelection, FramesOfEveryPiece) {
  const Bytes hlr = GtAddress(kSsnHlr, kHlrGt), msc = GtAddress(kSsnMsc, kSmscGt);
  const Bytes tcap = Begin(0x0A0B0C0D, DialoguePortion(Dialogue::Request, kShortMsgGatewayContext, 3),
                           {Invoke(1, 45, kSriSmArg)});
  const std::vector<Bytes> segments = XudtSegments(hlr, msc, tcap, 30);
  ASSERT_GE(segments.size(), 3u);
  const Bytes m3ua = M3uaData(segments[0]);
  const std::vector<Bytes> fragments = SctpFragments(m3ua, (m3ua.size() + 1) / 2, 500);
  auto packet = [](const Bytes& chunk) { return Frame{capture::kLinkEthernet, Ethernet(0x0800, Ipv4(Sctp({chunk})))}; };
  std::vector<Frame> frames = {
      {capture::kLinkEthernet, EthernetSigtran(UdtToHlr(SriSmBegin(0x99)), 10)},  // 1: another message
      packet(SctpData(M3uaData(segments[2]), 3, 0x03, 20)),                       // 2: the last segment
      packet(fragments[1]),                                                        // 3: the first segment, 2nd half
      {capture::kLinkEthernet, Ethernet(0x0806, Bytes(28, 0))},                   // 4: ARP
      packet(fragments[0]),                                                        // 5: its first half
  };
  for (size_t i = 1; i + 1 < segments.size(); ++i) frames.push_back(packet(SctpData(M3uaData(segments[i]), 3, 0x03, 30 + static_cast<uint32_t>(i))));
  capture::CaptureOptions options;
  ASSERT_TRUE(capture::ParseDigitsPattern("1234567", &options.selection.msisdn));
  capture::Output out(nullptr);
  capture::Counters counters;
  auto decoder = std::make_unique<capture::CaptureDecoder>(options, &out, &counters);
  std::vector<uint64_t> kept;
  decoder->CollectFrames(&kept);
  uint64_t number = 0;
  for (const Frame& f : frames) {
    decoder->Frame(f.linkType, ++number, 1700000000, 0,
                   capture::Span(f.octets.data(), static_cast<uint32_t>(f.octets.size())));
  }
  decoder->Finish();
  std::sort(kept.begin(), kept.end());
  std::vector<uint64_t> want = {1, 2, 3, 5};
  for (uint64_t n = 6; n <= frames.size(); ++n) want.push_back(n);
  EXPECT_EQ(kept, want);
  EXPECT_EQ(counters.components, 2u);
}

// --write as the run does it: the frames written, in capture order, by their
// time stamps (the frame number in microseconds).
std::string Written(const std::vector<Frame>& frames, const char* msisdn) {
  capture::CaptureOptions options;
  if (msisdn != nullptr) {
    EXPECT_TRUE(capture::ParseDigitsPattern(msisdn, &options.selection.msisdn));
  }
  capture::Output out(nullptr);
  capture::Counters counters;
  auto decoder = std::make_unique<capture::CaptureDecoder>(options, &out, &counters);
  const std::string path = ::testing::TempDir() + "/kept_frames.pcapng";
  auto writer = std::make_unique<capture::PcapngWriter>();
  EXPECT_TRUE(writer->Open(path.c_str()));
  writer->Header(capture::kLinkEthernet, 65535);
  capture::KeptFrames kept(writer.get());
  std::vector<uint64_t> keptFrames;
  decoder->CollectFrames(&keptFrames);
  uint64_t number = 0;
  for (const Frame& f : frames) {
    ++number;
    pcap_pkthdr h{};
    h.ts.tv_sec = 1700000000;
    h.ts.tv_usec = static_cast<suseconds_t>(number);
    h.caplen = h.len = static_cast<uint32_t>(f.octets.size());
    decoder->Frame(f.linkType, number, h.ts.tv_sec, static_cast<uint32_t>(number),
                   capture::Span(f.octets.data(), h.caplen));
    kept.After(number, h, f.octets.data(), &keptFrames, decoder->Reader());
  }
  decoder->Finish();
  kept.Finish(decoder->Reader());
  EXPECT_TRUE(writer->Close());
  char error[PCAP_ERRBUF_SIZE];
  pcap_t* p = pcap_open_offline(path.c_str(), error);
  EXPECT_NE(p, nullptr) << error;
  if (p == nullptr) return "?";
  std::string order;
  pcap_pkthdr* h;
  const u_char* d;
  while (pcap_next_ex(p, &h, &d) == 1) order += (order.empty() ? "" : ",") + std::to_string(h->ts.tv_usec);
  pcap_close(p);
  std::remove(path.c_str());
  return order;
}

// A fragment held back keeps the frames kept behind it waiting: the file
// is in capture order whatever completes when.
TEST(CaptureSelection, WrittenInCaptureOrder) {
  const Bytes kept = M3uaData(UdtToHlr(SriSmBegin(1)));                  // holds msisdn 1234567
  const Bytes other = M3uaData(UdtFromHlr(End(1, {}, {ReturnResult(1, 45, kSriSmRes)})));  // holds none
  const std::vector<Bytes> k = SctpFragments(kept, (kept.size() + 1) / 2, 100);
  const std::vector<Bytes> o = SctpFragments(other, (other.size() + 1) / 2, 200);
  auto packet = [](const Bytes& chunk) { return Frame{capture::kLinkEthernet, Ethernet(0x0800, Ipv4(Sctp({chunk})))}; };
  const Frame whole = packet(SctpData(M3uaData(UdtToHlr(SriSmBegin(2))), 3, 0x03, 300));
  struct Case {
    const char* name;
    std::vector<Frame> frames;
    const char* written;
  } cases[] = {
      {"kept message in two frames around a whole one", {packet(k[0]), whole, packet(k[1])}, "1,2,3"},
      {"its last fragment first", {packet(k[1]), whole, packet(k[0]), whole}, "1,2,3"},
      {"a message not kept around a kept one", {packet(o[0]), whole, packet(o[1])}, "2"},
      {"a fragment that never completes", {packet(k[0]), whole, whole}, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Written(c.frames, "1234567"), c.written);
  }
}

}  // namespace
}  // namespace md::captest
