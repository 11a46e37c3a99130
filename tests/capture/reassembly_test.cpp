// Messages in pieces: SCTP retransmissions, SCTP fragments (DATA and
// I-DATA) and SCCP segments, in order, out of order, with pieces missing,
// and the bounds of what is kept from frame to frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "capture/associations.h"
#include "capture/link.h"
#include "capture/reassembly.h"
#include "decode_run.h"
#include "samples.h"

namespace md::captest {
namespace {

using capture::Skip;

// A long dialogue message: an insertSubscriberData Begin whose TCAP is about
// 700 octets (a parameter over 255 octets, found and not decoded) and an
// SRI-for-SM invoke behind it that is decoded.
Bytes LongBegin() {
  // The 600-octet string alone takes this parameter past 255 octets, so every complete LongBegin()
  // yields one skipped parameter and one rendered invoke. It also makes the message long enough to
  // be cut into several pieces.
  const Bytes big = Tlv(0x30, Cat({H("80 08 62 02 11 32 54 76 98 F0"), Tlv(0x04, Bytes(600, 0x41))}));
  return Begin(0x0A0B0C0D, DialoguePortion(Dialogue::Request, kShortMsgGatewayContext, 3),
               {Invoke(1, 7, big), Invoke(2, 45, kSriSmArg)});
}

// The frame number appears twice because Decode stamps frame n with 1700000000 seconds and n as
// the fraction: frame 4 gives "4 1700000000.000004". The zero padding needs a number of at most
// six digits.
std::string LongBeginLines(uint64_t frame) {
  const std::string p = std::to_string(frame) + " 1700000000." + std::string(6 - std::to_string(frame).size(), '0') +
                        std::to_string(frame) + " 8:441234567 6:447785016005 Begin 0a0b0c0d - ";
  // Both components come out of one TCAP message, so both lines share the prefix, and with it the
  // number of the frame that completed the message.
  return p + "Invoke 1 7 3 - parameter over 255 octets\n" + p + "Invoke 2 45 3 1 " + kSriSmArgText + "\n";
}

// Packets with the same tag belong to one association, so within a test their TSNs must differ
// unless a retransmission is meant.
Frame Packet(const std::vector<Bytes>& chunks, uint32_t tag = 1) {
  return {capture::kLinkEthernet, Ethernet(0x0800, Ipv4(Sctp(chunks, tag)))};
}

// ---- SCTP retransmissions -----------------------------------------------------------------

TEST(CaptureRetransmission, ARepeatedTsnGivesOneLine) {
  // Flags 0x03 set both the beginning and the ending bit: the chunk is a whole message, and only
  // the TSN check is at work here.
  const Bytes chunk = SctpData(M3uaData(UdtToHlr(SriSmBegin())), 3, 0x03, 77);
  const std::vector<Frame> frames = {Packet({chunk}), Packet({chunk}),
                                     // bundled with a new chunk: only the new one is read
                                     Packet({chunk, SctpData(M3uaData(UdtToHlr(SriSmBegin(5))), 3, 0x03, 78)})};
  const Decoded run = Decode(frames);
  // TSN 77 is read in frame 1 and TSN 78 in frame 3, one component each; the copies of 77 in
  // frames 2 and 3 are the two skips.
  EXPECT_EQ(run.counters.components, 2u);
  EXPECT_EQ(run.counters.Of(Skip::SctpRetransmission), 2u);
  EXPECT_EQ(SkipTotal(run.counters), 2u) << Skips(run.counters);
}

// A TSN repeated with other content is a new message: any change to the
// chunk but its TSN makes it one.
TEST(CaptureRetransmission, ATsnReusedWithOtherContentIsNew) {
  const Bytes m3ua = M3uaData(UdtToHlr(SriSmBegin()));
  const Bytes chunk = SctpData(m3ua, 3, 0x03, 77);
  struct Case {
    const char* name;
    Bytes other;
  } cases[] = {
      {"another payload", SctpData(M3uaData(UdtToHlr(SriSmBegin(0x0A0B0C0E))), 3, 0x03, 77)},
      {"another stream", SctpData(m3ua, 3, 0x03, 77, 2)},
      {"another stream sequence number", [&] { Bytes b = chunk; b[11] = 1; return b; }()},
      {"another payload protocol", [&] { Bytes b = chunk; b[15] = 0; return b; }()},
      {"another length (padding kept in the chunk)", [&] { Bytes b = chunk; b[3] = static_cast<uint8_t>(b[3] - 1); return b; }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded run = Decode({Packet({chunk}), Packet({c.other}), Packet({chunk}), Packet({c.other})});
    EXPECT_EQ(run.counters.Of(Skip::SctpTsnReused), 1u) << Skips(run.counters);
    EXPECT_EQ(run.counters.Of(Skip::SctpRetransmission), 2u) << Skips(run.counters);
  }
  const Decoded run = Decode({Packet({chunk}), Packet({cases[0].other})});
  EXPECT_EQ(run.counters.components, 2u);
  EXPECT_EQ(run.counters.rendered, 2u);
}

// Captures written by hand give every chunk TSN 0 and verification tag 0:
// each message is read once however its copies are interleaved.
TEST(CaptureRetransmission, EveryChunkTsnZeroAndTagZero) {
  std::vector<Bytes> chunks;
  for (uint32_t i = 0; i < 5; ++i) chunks.push_back(SctpData(M3uaData(UdtToHlr(SriSmBegin(0x100 + i))), 3, 0x03, 0));
  std::vector<Frame> frames;
  for (const Bytes& c : chunks) frames.push_back(Packet({c}, 0));
  for (size_t i : {3, 0, 4, 1, 2, 0}) frames.push_back(Packet({chunks[i]}, 0));
  frames.push_back(Packet({chunks[1], chunks[2]}, 0));  // repeats bundled
  const Decoded run = Decode(frames);
  EXPECT_EQ(run.counters.components, 5u);
  EXPECT_EQ(run.counters.Of(Skip::SctpRetransmission), 8u);
  EXPECT_EQ(run.counters.Of(Skip::SctpTsnReused), 4u);
  EXPECT_EQ(SkipTotal(run.counters), 12u) << Skips(run.counters);
}

TEST(CaptureRetransmission, ChunkCopiesAreBoundedAndReset) {
  const auto copies = std::make_unique<capture::ChunkCopies>();
  const uint64_t association = 0x123456789ABCDEF0u;
  for (uint32_t tsn = 0; tsn < 1000; ++tsn) ASSERT_FALSE(copies->Carried(association, tsn, tsn * 8 + 1)) << tsn;
  for (uint32_t tsn = 0; tsn < 1000; ++tsn) ASSERT_TRUE(copies->Carried(association, tsn, tsn * 8 + 1)) << tsn;
  EXPECT_FALSE(copies->Carried(association, 5, 5 * 8 + 3)) << "other content";
  copies->Reset();
  EXPECT_FALSE(copies->Carried(association, 5, 5 * 8 + 1));
  // One TSN: its latest kWays contents are told apart, an older one forgotten.
  constexpr uint64_t kWays = capture::ChunkCopies::kWays;
  for (uint64_t f = 0; f < kWays + 1; ++f) ASSERT_FALSE(copies->Carried(association, 0, 2 * f + 1));
  for (uint64_t f = 1; f < kWays + 1; ++f) EXPECT_TRUE(copies->Carried(association, 0, 2 * f + 1)) << f;
  EXPECT_FALSE(copies->Carried(association, 0, 1));
}

TEST(CaptureRetransmission, TheSameTsnOnAnotherAssociationIsNew) {
  const Bytes m3ua = M3uaData(UdtToHlr(SriSmBegin()));
  const Bytes chunk = SctpData(m3ua, 3, 0x03, 77);
  Bytes otherAddress = Ethernet(0x0800, Ipv4(Sctp({chunk})));
  // 14 octets of Ethernet header, then octet 15 of the IPv4 header, the last one of the source
  // address. Checksums stay as built, so the test relies on the decoder not refusing a frame over
  // them.
  otherAddress[14 + 15] ^= 1;  // the source address
  Bytes otherPort = Ethernet(0x0800, Ipv4(Sctp({chunk})));
  // The low octet of the source port, which is the first field of the SCTP header; the offset
  // holds only for an IPv4 header of 20 octets, without options.
  otherPort[14 + 20 + 1] ^= 1;  // the source port
  const std::vector<Frame> frames = {Packet({chunk}),
                                     Packet({chunk}, 2),  // another verification tag
                                     {capture::kLinkEthernet, otherAddress},
                                     {capture::kLinkEthernet, otherPort},
                                     {capture::kLinkIpv6, Ipv6(Sctp({chunk}))}};
  const Decoded run = Decode(frames);
  EXPECT_EQ(run.counters.components, 5u);
  EXPECT_EQ(SkipTotal(run.counters), 0u) << Skips(run.counters);
}

TEST(CaptureRetransmission, TheWindow) {
  capture::Associations a;
  constexpr uint32_t kWindow = capture::Associations::kWindow;
  // TSNs wrap around through zero.
  const uint32_t start = 0xFFFFFF00u;
  // The wrap comes at i = 256, where start + i is 0, and the run ends at TSN 743. The second loop
  // expects all 1000 to be remembered, so the window must span at least that many.
  for (uint32_t i = 0; i < 1000; ++i) ASSERT_FALSE(a.Seen(1, start + i)) << i;
  for (uint32_t i = 0; i < 1000; ++i) ASSERT_TRUE(a.Seen(1, start + i)) << i;
  EXPECT_FALSE(a.Seen(2, start)) << "another association";
  // Behind a jump ahead, the TSNs skipped are new, the old ones within the
  // window repeated; older ones are taken as new.
  const uint32_t high = start + 999 + 100;
  // high is 843, so 744 to 842 were jumped over. 793 lies in that gap: new the first time,
  // repeated the second. 743 was really seen and is only 100 behind, so it is still known.
  EXPECT_FALSE(a.Seen(1, high));
  EXPECT_FALSE(a.Seen(1, high - 50));
  EXPECT_TRUE(a.Seen(1, high - 50));
  EXPECT_TRUE(a.Seen(1, start + 999));
  EXPECT_FALSE(a.Seen(1, high - kWindow - 1));
  // A jump past the whole window forgets it.
  EXPECT_FALSE(a.Seen(1, high + 3 * kWindow));
  // This TSN is kWindow - 1 behind the new highest one, just inside the window, and was never
  // seen. high is now 3 * kWindow behind, and so counts as new although it was seen above.
  EXPECT_FALSE(a.Seen(1, high + 3 * kWindow - kWindow + 1));
  EXPECT_FALSE(a.Seen(1, high));
}

TEST(CaptureRetransmission, AssociationsAreBounded) {
  capture::Associations a;
  const uint64_t many = 4 * capture::Associations::kAssociations;
  // Every key uses the same TSN, so an entry taken over from an older association must not bring
  // that association's TSNs with it, or a first sight would be reported as repeated.
  for (uint64_t k = 1; k <= many; ++k) ASSERT_FALSE(a.Seen(k * 0x1234567, 5));
  // The most recent ones are still known; the first ones gave way.
  EXPECT_TRUE(a.Seen(many * 0x1234567, 5));
  // Seen also records what it is asked about, so the newest key is checked first, before this call
  // makes the first key known again.
  EXPECT_FALSE(a.Seen(1 * 0x1234567, 5));
}

// ---- SCTP fragments -----------------------------------------------------------------------

// The long message in one LUDT from the MSC to the HLR.
Bytes LongLudt() { return Ludt(GtAddress(kSsnHlr, kHlrGt), GtAddress(kSsnMsc, kSmscGt), LongBegin()); }

TEST(CaptureSctpFragments, InOrderOutOfOrderAndMissing) {
  const Bytes m3ua = M3uaData(LongLudt());
  // Pieces of at most 200 octets with TSNs 1000 to 1003. The cases below index f[0] to f[3], hence
  // the assertion on the size.
  const std::vector<Bytes> f = SctpFragments(m3ua, 200, 1000);
  ASSERT_EQ(f.size(), 4u);
  struct Case {
    const char* name;
    std::vector<Frame> frames;
    // The lines carry the number of the frame whose piece closes the last gap, whichever piece
    // that is: "last first" completes with f[1] in frame 4, "a fragment twice" with f[2] and f[3]
    // in frame 2.
    std::string out;
    // Counts messages, not pieces: three held fragments without their first one still make 1,
    // counted once Decode finishes the run.
    uint64_t incomplete;
  } cases[] = {
      {"one packet a fragment", {Packet({f[0]}), Packet({f[1]}), Packet({f[2]}), Packet({f[3]})}, LongBeginLines(4), 0},
      {"all in one packet", {Packet({f[0], f[1], f[2], f[3]})}, LongBeginLines(1), 0},
      {"last first", {Packet({f[3]}), Packet({f[0]}), Packet({f[2]}), Packet({f[1]})}, LongBeginLines(4), 0},
      {"shuffled in one packet", {Packet({f[2], f[0], f[3], f[1]})}, LongBeginLines(1), 0},
      {"a fragment twice", {Packet({f[0], f[1]}), Packet({f[1], f[2], f[3]})}, LongBeginLines(2), 0},
      {"middle missing", {Packet({f[0]}), Packet({f[1]}), Packet({f[3]})}, "", 1},
      {"first missing", {Packet({f[1], f[2], f[3]})}, "", 1},
      {"last missing", {Packet({f[0], f[1], f[2]})}, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded run = Decode(c.frames);
    EXPECT_EQ(run.out, c.out);
    // The total of skips is not compared, because a completed message also skips its long
    // parameter and the repeated fragment is a retransmission.
    EXPECT_EQ(run.counters.Of(Skip::SctpIncomplete), c.incomplete);
  }
}

TEST(CaptureSctpFragments, TwoMessagesInterleavedOnTwoStreams) {
  const Bytes first = M3uaData(LongLudt());
  const Bytes second = M3uaData(UdtToHlr(SriSmBegin(0x0E, 9)));
  // Three fragments with TSNs 10 to 12, each message having its own run of consecutive TSNs.
  std::vector<Bytes> a = SctpFragments(first, 300, 10);
  std::vector<Bytes> b;
  // The second message on stream 2, in two pieces, TSNs 20 and 21.
  b.push_back(SctpData(Bytes(second.begin(), second.begin() + 30), 3, 0x02, 20, 2));
  b.push_back(SctpData(Bytes(second.begin() + 30, second.end()), 3, 0x01, 21, 2));
  // The short message completes in frame 2 when b[0] joins b[1], the long one in frame 3 with
  // a[1]. That makes 1 + 2 components, of which the two SRI-for-SM invokes are rendered.
  const Decoded run = Decode({Packet({a[0], b[1]}), Packet({b[0], a[2]}), Packet({a[1]})});
  EXPECT_EQ(run.counters.components, 3u);
  EXPECT_EQ(run.counters.rendered, 2u);
  EXPECT_EQ(SkipTotal(run.counters), 1u) << Skips(run.counters);  // the long parameter
}

TEST(CaptureSctpFragments, IData) {
  const Bytes m3ua = M3uaData(LongLudt());
  // Rounded down, so the last piece takes the remaining octets.
  const size_t third = m3ua.size() / 3;
  const Bytes p0(m3ua.begin(), m3ua.begin() + static_cast<long>(third));
  const Bytes p1(m3ua.begin() + static_cast<long>(third), m3ua.begin() + static_cast<long>(2 * third));
  const Bytes p2(m3ua.begin() + static_cast<long>(2 * third), m3ua.end());
  // I-DATA pieces are joined by message id, here 7, and ordered by fragment number 0, 1, 2; the
  // flags mark the beginning (0x02) and the end (0x01).
  const Bytes c0 = SctpIData(p0, 50, 7, 0, 0x02), c1 = SctpIData(p1, 51, 7, 1, 0x00), c2 = SctpIData(p2, 52, 7, 2, 0x01);
  EXPECT_EQ(Decode({Packet({c2}), Packet({c0, c1})}).out, LongBeginLines(2));
  // Another message id does not complete it.
  const Bytes other = SctpIData(p2, 53, 8, 2, 0x01);
  const Decoded run = Decode({Packet({c0, c1, other})});
  EXPECT_EQ(run.out, "");
  // Two messages stay open: 7 without its end, and 8 with nothing but its end.
  EXPECT_EQ(run.counters.Of(Skip::SctpIncomplete), 2u);
}

TEST(CaptureSctpFragments, M2pa) {
  const Bytes m2pa = M2paUserData(Mtp3(LongLudt()));
  const std::vector<Bytes> f = SctpFragments(m2pa, 300, 1, 5);
  ASSERT_EQ(f.size(), 3u);
  // The first fragment comes last, so the message is complete, and its lines are dated, in frame
  // 2.
  const Decoded run = Decode({Packet({f[2], f[1]}), Packet({f[0]})});
  EXPECT_EQ(run.out, LongBeginLines(2)) << Skips(run.counters);
}

// ---- SCCP segments ------------------------------------------------------------------------

TEST(CaptureSccpSegments, InOrderOutOfOrderAndMissing) {
  const Bytes hlr = GtAddress(kSsnHlr, kHlrGt), msc = GtAddress(kSsnMsc, kSmscGt);
  const std::vector<Bytes> s = XudtSegments(hlr, msc, LongBegin(), 200);
  ASSERT_EQ(s.size(), 4u);
  // Each segment gets a TSN of its own, even a repeated one. Otherwise the second s[1] would be
  // dropped as an SCTP retransmission and never reach the SCCP reassembly.
  auto frames = [](const std::vector<Bytes>& sccp) {
    std::vector<Frame> out;
    uint32_t tsn = 0;
    for (const Bytes& m : sccp) out.push_back({capture::kLinkEthernet, EthernetSigtran(m, ++tsn)});
    return out;
  };
  struct Case {
    const char* name;
    std::vector<Bytes> sccp;
    std::string out;
    uint64_t incomplete;
  } cases[] = {
      {"in order", {s[0], s[1], s[2], s[3]}, LongBeginLines(4), 0},
      {"out of order", {s[2], s[0], s[3], s[1]}, LongBeginLines(4), 0},
      {"a segment twice", {s[0], s[1], s[1], s[2], s[3]}, LongBeginLines(5), 0},
      {"one missing", {s[0], s[1], s[3]}, "", 1},
      {"the first missing", {s[1], s[2], s[3]}, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded run = Decode(frames(c.sccp));
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.counters.Of(Skip::SccpIncomplete), c.incomplete);
  }
}

TEST(CaptureSccpSegments, KeyedByCallingAddressAndReference) {
  const Bytes hlr = GtAddress(kSsnHlr, kHlrGt), msc = GtAddress(kSsnMsc, kSmscGt);
  const Bytes other = GtAddress(kSsnMsc, "441234568");
  // a and b differ only in the calling address, a and c only in the reference, so leaving either
  // out of the key would let pieces of two messages join.
  const std::vector<Bytes> a = XudtSegments(hlr, msc, LongBegin(), 200, 1);
  const std::vector<Bytes> b = XudtSegments(hlr, other, LongBegin(), 200, 1);
  const std::vector<Bytes> c = XudtSegments(hlr, msc, LongBegin(), 200, 2);
  ASSERT_EQ(a.size(), 4u);
  auto frames = [](const std::vector<Bytes>& sccp) {
    std::vector<Frame> out;
    // Plain MTP3 frames carry no SCTP, so nothing but the SCCP reassembly decides the result.
    for (const Bytes& m : sccp) out.push_back({capture::kLinkMtp3, Mtp3(m)});
    return out;
  };
  // First segments with the other segments of other messages: none completes.
  const Decoded mixed = Decode(frames({a[0], b[1], b[2], b[3], c[0], a[2], a[3], c[1], c[2]}));
  EXPECT_EQ(mixed.out, "");
  // a lacks segment 1, b its first and c its last, one incomplete message each. With the address
  // ignored, a[0] would complete b; with the reference ignored, c[1] would fill the gap in a.
  EXPECT_EQ(mixed.counters.Of(Skip::SccpIncomplete), 3u);
  const Decoded whole = Decode(frames({a[0], b[0], b[1], a[1], b[2], a[2], b[3], a[3]}));
  EXPECT_EQ(whole.counters.components, 4u);
  EXPECT_EQ(SkipTotal(whole.counters), 2u) << Skips(whole.counters);  // the long parameters
}

TEST(CaptureSccpSegments, LudtAndXudts) {
  const Bytes hlr = GtAddress(kSsnHlr, kHlrGt), msc = GtAddress(kSsnMsc, kSmscGt);
  const Bytes tcap = LongBegin();
  const size_t half = tcap.size() / 2;
  const Bytes first(tcap.begin(), tcap.begin() + static_cast<long>(half)), second(tcap.begin() + static_cast<long>(half), tcap.end());
  // The second half comes first, marked as not the first segment with none remaining; the first
  // half then announces one more to follow. Both carry reference 9, and frame 2 completes the
  // message.
  EXPECT_EQ(Decode({{capture::kLinkMtp3, Mtp3(Ludt(hlr, msc, second, Segmentation(false, 0, 9)))},
                    {capture::kLinkMtp3, Mtp3(Ludt(hlr, msc, first, Segmentation(true, 1, 9)))}})
                .out,
            LongBeginLines(2));
  const std::vector<Bytes> s = XudtSegments(hlr, msc, tcap, 200);
  std::vector<Frame> returned;
  for (const Bytes& m : s) returned.push_back({capture::kLinkMtp3, Mtp3(Returned(m, 1))});
  std::string lines = LongBeginLines(s.size());
  // Only the word is replaced and its space kept. The new text has "Begin/" instead of "Begin ",
  // so the search cannot match it again and moves on to the second line.
  for (size_t at = 0; (at = lines.find("Begin ", at)) != std::string::npos; at += 6) lines.replace(at, 5, "Begin/returned:1");
  EXPECT_EQ(Decode(returned).out, lines);
}

TEST(CaptureSccpSegments, Sua) {
  const Bytes hlr = SuaGtAddress(kSsnHlr, kHlrGt), msc = SuaGtAddress(kSsnMsc, kSmscGt);
  const Bytes tcap = LongBegin();
  std::vector<Frame> frames;
  const size_t n = 3, size = (tcap.size() + n - 1) / n;
  // The test and decrement in one step let the unsigned index run 2, 1, 0 and stop without
  // wrapping below zero.
  for (size_t i = n; i-- > 0;) {  // the last segment first
    const Bytes piece(tcap.begin() + static_cast<long>(i * size),
                      tcap.begin() + static_cast<long>(std::min(tcap.size(), (i + 1) * size)));
    // The top bit marks the first segment and the low bits count those still to follow: 0x82,
    // 0x01, 0x00 for i = 0, 1, 2. The other three octets are the reference, equal in all pieces.
    const Bytes segmentation{static_cast<uint8_t>((i == 0 ? 0x80 : 0) | (n - 1 - i)), 0, 0, 9};
    frames.push_back(Packet({SctpData(Sua(hlr, msc, piece, segmentation), 4, 0x03, static_cast<uint32_t>(10 + i))}));
  }
  EXPECT_EQ(Decode(frames).out, LongBeginLines(3));
}

// Both reassemblies at once: an XUDT segment that itself travels in SCTP
// fragments.
TEST(CaptureSccpSegments, SegmentsInSctpFragments) {
  const Bytes hlr = GtAddress(kSsnHlr, kHlrGt), msc = GtAddress(kSsnMsc, kSmscGt);
  const std::vector<Bytes> s = XudtSegments(hlr, msc, LongBegin(), 200);
  ASSERT_EQ(s.size(), 4u);
  const std::vector<Bytes> f = SctpFragments(M3uaData(s[1]), 100, 100);
  // s[1] is whole only when f[1] arrives in frame 4, and that in turn completes the SCCP message.
  // TSNs 2 and 3 come after 100 and 102 and must pass as late, not as repeated.
  const Decoded run = Decode({Packet({SctpData(M3uaData(s[0]), 3, 0x03, 1)}), Packet({f[2], f[0]}),
                              Packet({SctpData(M3uaData(s[2]), 3, 0x03, 2), SctpData(M3uaData(s[3]), 3, 0x03, 3)}),
                              Packet({f[1]})});
  EXPECT_EQ(run.out, LongBeginLines(4));
}

// ---- the bounds -----------------------------------------------------------------------------

TEST(CaptureReassembly, Bounds) {
  uint64_t incomplete = 0;
  auto pool = std::make_unique<capture::Reassembly>(&incomplete);
  capture::Span whole;
  uint32_t tag = 0;
  capture::FrameList frames;
  const uint8_t octets[4] = {1, 2, 3, 4};
  const capture::Span piece(octets, 4);
  using Result = capture::Reassembly::Result;
  // More messages open than the table holds: the oldest give way.
  const uint32_t open = capture::Reassembly::kOpen;
  for (uint32_t m = 0; m < open + 3; ++m) {
    ASSERT_EQ(pool->Add({m, 0}, 0, true, false, 0, piece, capture::FrameList{}, &whole, &tag, &frames), Result::Held);
  }
  EXPECT_EQ(incomplete, 3u);
  EXPECT_EQ(pool->Add({0, 0}, 1, false, true, 0, piece, capture::FrameList{}, &whole, &tag, &frames), Result::Held) << "evicted";
  EXPECT_EQ(pool->Add({open + 2, 0}, 1, false, true, 0, piece, capture::FrameList{}, &whole, &tag, &frames), Result::Complete);
  pool->Finish();
  EXPECT_EQ(incomplete, 3u + open);
  // A message of more pieces than kept, or more octets, never completes.
  incomplete = 0;
  const uint32_t pieces = capture::Reassembly::kMaxPieces + 10;
  for (uint32_t i = 0; i < pieces; ++i) {
    ASSERT_NE(pool->Add({1, 1}, i, i == 0, i + 1 == pieces, 5, piece, capture::FrameList{}, &whole, &tag, &frames), Result::Complete) << i;
  }
  pool->Finish();
  EXPECT_GE(incomplete, 1u);
  incomplete = 0;
  std::vector<uint8_t> big(capture::Reassembly::kCapacity / 2 + 1, 7);
  const capture::Span half(big.data(), static_cast<uint32_t>(big.size()));
  EXPECT_EQ(pool->Add({2, 2}, 0, true, false, 0, half, capture::FrameList{}, &whole, &tag, &frames), Result::Held);
  EXPECT_EQ(pool->Add({2, 2}, 1, false, true, 0, half, capture::FrameList{}, &whole, &tag, &frames), Result::Dropped);
  EXPECT_EQ(incomplete, 1u);
  // The tag of the first piece comes back with the whole message.
  EXPECT_EQ(pool->Add({3, 3}, 9, false, true, 0, piece, capture::FrameList{}, &whole, &tag, &frames), Result::Held);
  EXPECT_EQ(pool->Add({3, 3}, 8, true, false, 42, capture::Span(octets, 2), capture::FrameList{}, &whole, &tag, &frames), Result::Complete);
  EXPECT_EQ(tag, 42u);
  ASSERT_EQ(whole.size, 6u);
  EXPECT_EQ(std::vector<uint8_t>(whole.base, whole.base + 6), (std::vector<uint8_t>{1, 2, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace md::captest
