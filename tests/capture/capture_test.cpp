// The capture reader over frames built here: every link type and layer with
// the components' output lines, the dialogue's version, and malformed layers
// at every position, each counted and never fatal. Frames are exactly sized
// heap copies, so the sanitizers see any read outside a frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capture_command/decoder.h"
#include "capture/dialogues.h"
#include "capture/link.h"
#include "capture_command/output.h"
#include "capture/skips.h"
#include "decode_run.h"
#include "json_check.h"
#include "samples.h"

namespace md::captest {
namespace {

using capture::Counters;
using capture::Skip;

// The line prefix of frame 1 from the MSC (SSN 8) to the HLR (SSN 6).
const std::string kToHlr = "1 1700000000.000001 8:441234567 6:447785016005 ";
// Fields run in a fixed order: frame number, time, calling and called address, message type,
// originating and destination transaction id, component, invoke id, opcode, version, result, text.
// A dash stands for a field that is absent; a Begin has no destination id, hence the dash after
// 0a0b0c0d. Here opcode 45 is read as version 3 with result 1. The string is built from kToHlr, so
// it must stay below it: objects of one source file are initialised in the order they are written.
const std::string kSriBeginLine =
    kToHlr + "Begin 0a0b0c0d - Invoke 1 45 3 1 " + std::string(kSriSmArgText) + "\n";

// ---- link types and network layers --------------------------------------------------------

TEST(CaptureLinks, EveryLinkTypeGivesTheSameComponent) {
  // Packets are built from the inside out: TCAP in UDT, in M3UA, in an SCTP DATA chunk. The IPv4
  // and IPv6 packets share this one SCTP packet, so a differing output line can come only from the
  // layers beneath it.
  const Bytes sctp = Sctp({SctpData(M3uaData(UdtToHlr(SriSmBegin())))});
  const Bytes v4 = Ipv4(sctp);
  // Octet by octet: 84 is next header 132, SCTP; 00 is the length in 8-octet units beyond the
  // first, so 8 octets in all; 01 04 is a PadN option with four octets of data. The reader has to
  // step over these 8 octets before it finds SCTP.
  const Bytes hopByHop = H("84 00 01 04 00 00 00 00");  // next header SCTP, padding option
  const Bytes v6 = Ipv6(sctp, 0, hopByHop);
  struct Case {
    const char* name;
    uint32_t linkType;
    Bytes frame;
  } cases[] = {
      {"Ethernet IPv4", capture::kLinkEthernet, Ethernet(0x0800, v4)},
      {"Ethernet 802.1Q IPv4", capture::kLinkEthernet, Ethernet(0x0800, v4, {0x8100})},
      {"Ethernet 802.1ad+802.1Q IPv6", capture::kLinkEthernet, Ethernet(0x86DD, v6, {0x88A8, 0x8100})},
      {"Ethernet IPv4 with padding", capture::kLinkEthernet, Cat({Ethernet(0x0800, v4), Bytes(6, 0)})},
      {"Linux cooked v1 IPv4", capture::kLinkLinuxSll, LinuxSll(0x0800, v4)},
      {"Linux cooked v1 IPv6", capture::kLinkLinuxSll, LinuxSll(0x86DD, v6)},
      {"Linux cooked v2 IPv4", capture::kLinkLinuxSll2, LinuxSll2(0x0800, v4)},
      {"Linux cooked v2 IPv6", capture::kLinkLinuxSll2, LinuxSll2(0x86DD, v6)},
      {"raw IPv4 (DLT 12)", capture::kLinkRaw, v4},
      {"raw IPv6 (file value 101)", capture::kLinkRawFile, v6},
      {"IPv4", capture::kLinkIpv4, v4},
      {"IPv6", capture::kLinkIpv6, v6},
  };
  // Zero skips matters as much as the equal line. In the padded Ethernet case six zero octets
  // follow the IP packet, and the reader must take the end of the packet from the IPv4 total
  // length; counting the padding as a malformed layer would fail here even though the component
  // was printed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded run = Decode(c.linkType, c.frame);
    EXPECT_EQ(run.out, kSriBeginLine);
    EXPECT_EQ(run.counters.components, 1u);
    EXPECT_EQ(run.counters.rendered, 1u);
    EXPECT_EQ(SkipTotal(run.counters), 0u) << Skips(run.counters);
  }
}

TEST(CaptureLinks, BareTcapHasNoAddresses) {
  // Link type User0 hands the frame to the TCAP layer with no SCCP beneath it, so both addresses
  // print as -:-. The version is still 3 without a question mark, because it comes from the
  // dialogue and not from the lower layers.
  const Decoded run = Decode(capture::kLinkUser0, SriSmBegin());
  EXPECT_EQ(run.out, "1 1700000000.000001 -:- -:- Begin 0a0b0c0d - Invoke 1 45 3 1 " + std::string(kSriSmArgText) + "\n");
}

TEST(CaptureLinks, SkipsAreCountedByKind) {
  const Bytes tcap = SriSmBegin();
  const Bytes udt = UdtToHlr(tcap);
  const Bytes m3ua = M3uaData(udt);
  const Bytes sctp = Sctp({SctpData(m3ua)});
  struct Case {
    const char* name;
    uint32_t linkType;
    Bytes frame;
    Skip skip;
  } cases[] = {
      {"link type 105", 105, Ethernet(0x0800, Ipv4(sctp)), Skip::LinkType},
      {"Ethernet header cut", capture::kLinkEthernet, H("00 11 22 33 44 55 66 77 88 99 aa bb 08"), Skip::LinkMalformed},
      {"VLAN tag cut", capture::kLinkEthernet, H("00 11 22 33 44 55 66 77 88 99 aa bb 81 00 00 64"),
       Skip::LinkMalformed},
      {"Linux cooked header cut", capture::kLinkLinuxSll, H("00 00 00 01 00 06 00 11 22 33 44 55 00 00 08"),
       Skip::LinkMalformed},
      {"ARP", capture::kLinkEthernet, Ethernet(0x0806, Bytes(28, 0)), Skip::NotIp},
      {"raw IP version 5", capture::kLinkRaw, H("50 00 00 14"), Skip::NotIp},
      {"UDP", capture::kLinkIpv4, Ipv4(Bytes(8, 0), 17), Skip::NotSctp},
      {"IPv4 more fragments", capture::kLinkIpv4, Ipv4(sctp, 132, 0x2000), Skip::Ipv4Fragment},
      {"IPv4 fragment offset", capture::kLinkIpv4, Ipv4(sctp, 132, 0x0010), Skip::Ipv4Fragment},
      {"IPv4 header length 4", capture::kLinkIpv4, [&] { Bytes b = Ipv4(sctp); b[0] = 0x44; return b; }(),
       Skip::Ipv4Malformed},
      {"IPv4 total length past the frame", capture::kLinkIpv4,
       [&] { Bytes b = Ipv4(sctp); b[2] = 0x7F; return b; }(), Skip::Ipv4Malformed},
      {"IPv6 fragment", capture::kLinkIpv6, Ipv6(sctp, 44, H("84 00 00 01 00 00 00 07")), Skip::Ipv6Fragment},
      {"IPv6 extension past the packet", capture::kLinkIpv6, Ipv6(H("84 20 00 00 00 00 00 00"), 60),
       Skip::Ipv6Malformed},
      {"IPv6 no next header", capture::kLinkIpv6, Ipv6(Bytes(8, 0), 59), Skip::NotSctp},
      {"SCTP first fragment", capture::kLinkIpv4, Ipv4(Sctp({SctpData(m3ua, 3, 0x02)})), Skip::SctpIncomplete},
      {"SCTP middle fragment", capture::kLinkIpv4, Ipv4(Sctp({SctpData(m3ua, 3, 0x00)})), Skip::SctpIncomplete},
      {"SCTP last fragment", capture::kLinkIpv4, Ipv4(Sctp({SctpData(m3ua, 3, 0x01)})), Skip::SctpIncomplete},
      {"SCTP payload protocol 46", capture::kLinkIpv4, Ipv4(Sctp({SctpData(m3ua, 46)})), Skip::SctpPayloadOther},
      {"SCTP chunk length 2", capture::kLinkIpv4, Ipv4(Sctp({H("00 03 00 02")})), Skip::SctpMalformed},
      {"SCTP DATA chunk shorter than its header", capture::kLinkIpv4, Ipv4(Sctp({H("00 03 00 08 00 00 00 01")})),
       Skip::SctpMalformed},
      {"M3UA ASPUP", capture::kLinkIpv4, Ipv4(Sctp({SctpData(H("01 00 03 01 00 00 00 08"))})), Skip::M3uaOther},
      {"M3UA version 2", capture::kLinkIpv4,
       Ipv4(Sctp({SctpData([&] { Bytes b = m3ua; b[0] = 2; return b; }())})), Skip::M3uaMalformed},
      {"M3UA DATA without Protocol Data", capture::kLinkIpv4,
       Ipv4(Sctp({SctpData(H("01 00 01 01 00 00 00 10 02 00 00 08 00 00 00 01"))})), Skip::M3uaMalformed},
      {"M3UA DATA for ISUP", capture::kLinkIpv4, Ipv4(Sctp({SctpData(M3uaData(udt, 1, 2, 5))})), Skip::M3uaNotSccp},
      {"SCCP CR", capture::kLinkIpv4, Ipv4(Sctp({SctpData(M3uaData(H("01 00 00 01 02 02 06 00")))})),
       Skip::SccpOther},
      {"SCCP DT1", capture::kLinkIpv4,
       Ipv4(Sctp({SctpData(M3uaData([&] { Bytes b = udt; b[0] = 0x06; return b; }()))})), Skip::SccpOther},
      {"SCCP management, subsystem allowed", capture::kLinkIpv4,
       Ipv4(Sctp({SctpData(M3uaData(Udt(PcSsnAddress(200, 1), PcSsnAddress(100, 1), H("01 06 C8 00 00"))))})),
       Skip::SccpManagement},
      {"SCCP management from subsystem 1", capture::kLinkIpv4,
       Ipv4(Sctp({SctpData(M3uaData(Udt(GtAddress(6, kHlrGt), PcSsnAddress(100, 1), H("03 06 C8 00 00"))))})),
       Skip::SccpManagement},
      {"SCCP pointer 0", capture::kLinkIpv4,
       Ipv4(Sctp({SctpData(M3uaData([&] { Bytes b = udt; b[3] = 0; return b; }()))})), Skip::SccpMalformed},
      {"XUDT first of two segments", capture::kLinkIpv4,
       Ipv4(Sctp({SctpData(M3uaData(Xudt(GtAddress(6, kHlrGt), GtAddress(8, kSmscGt), tcap, Segmentation(true, 1))))})),
       Skip::SccpIncomplete},
      {"XUDT second segment", capture::kLinkIpv4,
       Ipv4(Sctp({SctpData(M3uaData(Xudt(GtAddress(6, kHlrGt), GtAddress(8, kSmscGt), tcap, Segmentation(false, 0))))})),
       Skip::SccpIncomplete},
      {"LUDT segment", capture::kLinkIpv4,
       Ipv4(Sctp({SctpData(M3uaData(Ludt(GtAddress(6, kHlrGt), GtAddress(8, kSmscGt), tcap, Segmentation(true, 3))))})),
       Skip::SccpIncomplete},
      {"ANSI TCAP query", capture::kLinkUser0, H("E2 06 C7 04 00 00 00 01"), Skip::TcapUnknown},
      {"TCAP Begin without otid", capture::kLinkUser0, Tlv(0x62, Components({Invoke(1, 45, kSriSmArg)})),
       Skip::TcapMalformed},
      {"TCAP Continue without dtid", capture::kLinkUser0,
       Tlv(0x65, Cat({TransactionId(0x48, 1), Components({Invoke(1, 45, kSriSmArg)})})), Skip::TcapMalformed},
      {"TCAP transaction id of 5 octets", capture::kLinkUser0,
       Tlv(0x62, Cat({TransactionId(0x48, 1, 5), Components({Invoke(1, 45, kSriSmArg)})})), Skip::TcapMalformed},
      {"TCAP two component portions", capture::kLinkUser0,
       Tlv(0x62, Cat({TransactionId(0x48, 1), Components({}), Components({})})), Skip::TcapMalformed},
      {"component type 0xA5", capture::kLinkUser0, Begin(1, {}, {Tlv(0xA5, Integer(1))}), Skip::ComponentUnknown},
      {"invoke without opcode", capture::kLinkUser0, Begin(1, {}, {Tlv(0xA1, Integer(1))}), Skip::ComponentMalformed},
      {"invoke id of 5 octets", capture::kLinkUser0,
       Begin(1, {}, {Tlv(0xA1, Cat({H("02 05 00 00 00 00 01"), Integer(45), kSriSmArg}))}), Skip::ComponentMalformed},
      {"result whose sequence is no sequence", capture::kLinkUser0,
       End(1, {}, {Tlv(0xA2, Cat({Integer(1), Tlv(0x31, Cat({Integer(45), kSriSmRes}))}))}),
       Skip::ComponentMalformed},
      {"component longer than its portion", capture::kLinkUser0, H("62 0B 48 01 01 6C 06 A1 07 02 01 01 02 01 2D"),
       Skip::ComponentMalformed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded run = Decode(c.linkType, c.frame);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.counters.frames, 1u);
    EXPECT_EQ(run.counters.components, 0u);
    EXPECT_EQ(run.counters.Of(c.skip), 1u) << capture::SkipName(c.skip);
    EXPECT_EQ(SkipTotal(run.counters), 1u) << Skips(run.counters);
  }
}

// ---- SCCP ---------------------------------------------------------------------------------

TEST(CaptureSccp, MessageTypesAndAddresses) {
  // A single TCAP message goes into each case, so the part of the line after the addresses is
  // constant and the cases differ only in how SCCP writes its addresses.
  const Bytes tcap = SriSmBegin();
  const std::string tail = "Begin 0a0b0c0d - Invoke 1 45 3 1 " + std::string(kSriSmArgText) + "\n";
  // SCCP puts the called address first, as the builders do, while the output prints the calling
  // one first: Udt with SSN 6 and then 8 gives "8:- 6:- ". Digits are stored with swapped nibbles:
  // 21 43 05 with the odd flag of 0x84 reads 1 2 3 4 5, the last high nibble being filler. Address
  // indicator 0x0A holds SSN present and title indicator 2. Segmentation(true, 0) is a first
  // segment with none remaining, hence a whole message.
  struct Case {
    const char* name;
    Bytes sccp;
    std::string addresses;
  } cases[] = {
      {"UDT, odd and even digits", UdtToHlr(tcap), "8:441234567 6:447785016005 "},
      {"XUDT", Xudt(GtAddress(6, kHlrGt), GtAddress(8, kSmscGt), tcap), "8:441234567 6:447785016005 "},
      {"XUDT, one segment of one", Xudt(GtAddress(6, kHlrGt), GtAddress(8, kSmscGt), tcap, Segmentation(true, 0)),
       "8:441234567 6:447785016005 "},
      {"LUDT", Ludt(GtAddress(6, kHlrGt), GtAddress(8, kSmscGt), tcap), "8:441234567 6:447785016005 "},
      {"point code and SSN", Udt(PcSsnAddress(1234, 6), PcSsnAddress(4321, 8), tcap), "8:- 6:- "},
      {"SSN absent, GT indicator 1 (odd)", Udt(H("04 84 21 43 05"), H("04 04 21 43"), tcap), "-:1234 -:12345 "},
      {"GT indicator 2", Udt(H("0A 06 00 21 43"), H("0A 08 00 65 87"), tcap), "8:5678 6:1234 "},
      {"GT indicator 3, national encoding", Udt(H("0E 06 00 13 21 43"), H("0E 08 00 13 21 43"), tcap), "8:- 6:- "},
      {"GT indicator 5", Udt(H("16 06 00"), H("16 08 00"), tcap), "8:- 6:- "},
      {"GT with no digits", Udt(H("12 06 00 12 04"), H("12 08 00 12 04"), tcap), "8:- 6:- "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded run = Decode(capture::kLinkIpv4, Ipv4(Sctp({SctpData(M3uaData(c.sccp))})));
    // Titles that can't be read as digits leave a dash and raise no skip, so an unusual address
    // never costs the component.
    EXPECT_EQ(run.out, "1 1700000000.000001 " + c.addresses + tail);
    EXPECT_EQ(SkipTotal(run.counters), 0u) << Skips(run.counters);
  }
}

TEST(CaptureSccp, LudtCarriesTcapOver255Octets) {
  // A 300-octet parameter: found, not decoded, counted.
  Bytes big = Tlv(0x30, Cat({H("04 08 62 02 11 32 54 76 98 F0"), Tlv(0x04, Bytes(286, 0x41))}));
  // LUDT is needed here because its data length has two octets; the one-octet length of UDT ends
  // at 255. The sequence holds 10 octets for the first element and 4 + 286 for the second, 300
  // together, so the inner lengths need BER's long form as well.
  const Bytes tcap = Begin(7, DialoguePortion(Dialogue::Request, kShortMsgGatewayContext, 3), {Invoke(1, 45, big)});
  const Decoded run = Decode(capture::kLinkIpv4, Ipv4(Sctp({SctpData(M3uaData(
                                                  Ludt(GtAddress(6, kHlrGt), GtAddress(8, kSmscGt), tcap)))})));
  // The result column shows a dash and not 0, which tells "never given to the decoder" from
  // "decoded without a text". Version 3 is still printed, as it comes from the dialogue portion.
  // The component is counted as found, while decoded stays at 0.
  EXPECT_EQ(run.out, kToHlr + "Begin 00000007 - Invoke 1 45 3 - parameter over 255 octets\n");
  EXPECT_EQ(run.counters.components, 1u);
  EXPECT_EQ(run.counters.decoded, 0u);
  EXPECT_EQ(run.counters.Of(Skip::ParameterTooLong), 1u);
}

// ---- SCTP: several chunks -----------------------------------------------------------------

TEST(CaptureSctp, EveryDataChunkOfAPacket) {
  // Different transaction and invoke ids make the two lines distinguishable, so the expected text
  // also fixes their order and would show a chunk read twice.
  const Bytes first = M3uaData(UdtToHlr(SriSmBegin(1, 1)));
  const Bytes second = M3uaData(UdtToHlr(SriSmBegin(2, 2)));
  const Bytes sack = H("03 00 00 10 00 00 00 05 00 00 10 00 00 00 00 00");
  // Five chunks lie in one packet: a SACK, a whole message, a first fragment, an M3UA message that
  // isn't DATA, and another whole message. The last one is there to prove that the skipped chunks
  // before it do not end the walk. Both lines carry frame number 1.
  const Decoded run = Decode(capture::kLinkIpv4, Ipv4(Sctp({sack, SctpData(first, 3, 0x03, 1), SctpData(first, 3, 0x02, 2),
                                                        SctpData(H("01 00 03 01 00 00 00 08"), 3, 0x03, 3),
                                                        SctpData(second, 3, 0x03, 4)})));
  EXPECT_EQ(run.out, kToHlr + "Begin 00000001 - Invoke 1 45 3 1 " + kSriSmArgText + "\n" + kToHlr +
                         "Begin 00000002 - Invoke 2 45 3 1 " + kSriSmArgText + "\n");
  EXPECT_EQ(run.counters.Of(Skip::SctpIncomplete), 1u);
  EXPECT_EQ(run.counters.Of(Skip::M3uaOther), 1u);
  // Two skips from five chunks: the fragment and the ASPUP. The SACK adds none, since a control
  // chunk is a normal part of a packet and carries no user data that could be lost.
  EXPECT_EQ(SkipTotal(run.counters), 2u) << Skips(run.counters);
}

// I-DATA, chunk type 0x40, has a 20-octet header where DATA has 16.
TEST(CaptureSctp, IDataChunk) {
  const Bytes m3ua = M3uaData(UdtToHlr(SriSmBegin()));
  Bytes chunk{0x40, 0x03};
  PutBe16(&chunk, static_cast<uint32_t>(20 + m3ua.size()));
  // After type, flags and length come the TSN (4 octets), stream (2), reserved (2), message id (4)
  // and payload protocol (4). Read with the DATA layout, the protocol would be taken from the
  // message id, which is 0 here, instead of the 3 for M3UA in the last four octets, and the chunk
  // would be skipped.
  chunk.insert(chunk.end(), {0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3});
  chunk.insert(chunk.end(), m3ua.begin(), m3ua.end());
  EXPECT_EQ(Decode(capture::kLinkIpv4, Ipv4(Sctp({chunk}))).out, kSriBeginLine);
}

// ---- TCAP: dialogues, components, versions ------------------------------------------------

TEST(CaptureTcap, DialogueContextByTransactionId) {
  // The request portion proposes the context and the response portion confirms it. Both name the
  // same context and version, so the frames below test how it is found again, not how two
  // differing versions are settled.
  const Bytes aarq = DialoguePortion(Dialogue::Request, kShortMsgMtRelayContext, 3);
  const Bytes aare = DialoguePortion(Dialogue::Response, kShortMsgMtRelayContext, 3);
  // The order of frames is part of the test, since the reader keeps its dialogue table from one
  // frame to the next. Frame 2 has destination 0xA0 and brings in 0xB0; frame 3 is addressed to
  // 0xB0 and frame 4 to 0xA0, so version 3 is found from either side. Moving the second Begin for
  // 0xA0 ahead of frame 4 would turn that line into "1?".
  const std::vector<Frame> frames = {
      // A Begin with its context; the first Continue names the responder's id.
      {capture::kLinkUser0, Begin(0xA0, aarq, {Invoke(1, 44, kMtForwardSmArg)})},
      {capture::kLinkUser0, Continue(0xB0, 0xA0, aare, {})},
      // Later messages have no dialogue portion: both directions find it.
      {capture::kLinkUser0, Continue(0xA0, 0xB0, {}, {Invoke(2, 44, kMtForwardSmArg)})},
      {capture::kLinkUser0, End(0xA0, {}, {ReturnResult(2, 44, {})})},
      // A dialogue whose Begin has no dialogue portion: version unknown.
      {capture::kLinkUser0, Begin(0xC0, {}, {Invoke(5, 45, kSriSmArg)})},
      {capture::kLinkUser0, End(0xC0, {}, {ReturnResult(5, 45, kSriSmRes)})},
      // An End for a dialogue never seen.
      {capture::kLinkUser0, End(0xD0, {}, {ReturnResult(6, 45, kSriSmRes)})},
      // A reused id without a context forgets the earlier dialogue's.
      {capture::kLinkUser0, Begin(0xA0, {}, {Invoke(7, 45, kSriSmArg)})},
      {capture::kLinkUser0, End(0xA0, {}, {ReturnResult(7, 45, kSriSmRes)})},
      {capture::kLinkUser0,
       Unidirectional(DialoguePortion(Dialogue::Unidirectional, kShortMsgGatewayContext, 2), {Invoke(8, 45, kSriSmArg)})},
  };
  // Version 1 decodes these two parameters to the same texts as version 3.
  const std::string mt = kMtForwardSmArgText, sri = kSriSmArgText, res = kSriSmResText;
  // Frame 2 has no component and therefore gives no line: the output goes from 1 to 3, with 10
  // frames and 9 components counted and nothing skipped. "1?" means that the version is unknown
  // and that 1 was used for decoding. The digits after the decimal point of the time follow the
  // frame number.
  const Decoded run = Decode(frames);
  EXPECT_EQ(run.out,
            "1 1700000000.000001 -:- -:- Begin 000000a0 - Invoke 1 44 3 1 " + mt + "\n"
            "3 1700000000.000003 -:- -:- Continue 000000a0 000000b0 Invoke 2 44 3 1 " + mt + "\n"
            "4 1700000000.000004 -:- -:- End - 000000a0 ReturnResultLast 2 - 3 0\n"
            "5 1700000000.000005 -:- -:- Begin 000000c0 - Invoke 5 45 1? 1 " + sri + "\n"
            "6 1700000000.000006 -:- -:- End - 000000c0 ReturnResultLast 5 45 1? 1 " + res + "\n"
            "7 1700000000.000007 -:- -:- End - 000000d0 ReturnResultLast 6 45 1? 1 " + res + "\n"
            "8 1700000000.000008 -:- -:- Begin 000000a0 - Invoke 7 45 1? 1 " + sri + "\n"
            "9 1700000000.000009 -:- -:- End - 000000a0 ReturnResultLast 7 45 1? 1 " + res + "\n"
            "10 1700000000.000010 -:- -:- Unidirectional - - Invoke 8 45 2 1 " + sri + "\n");
  EXPECT_EQ(run.counters.frames, 10u);
  EXPECT_EQ(run.counters.components, 9u);
  EXPECT_EQ(SkipTotal(run.counters), 0u) << Skips(run.counters);
}

TEST(CaptureTcap, EveryComponentTypeOfOneMessage) {
  const Bytes aare = DialoguePortion(Dialogue::Response, kShortMsgGatewayContext, 3);
  // Tag 0xA7 makes the first result a ReturnResultNotLast. The raw 0xA4 component is a Reject
  // whose invoke id is a NULL (05 00), printed as a dash. In the last invoke, 80 01 01 is the
  // linked id, which stands between invoke id and opcode; the reader must pass it without taking
  // it for the opcode.
  const Bytes tcap = Continue(0x01020304, 0x0A0B0C0D, aare,
                              {ReturnResult(1, 45, kSriSmRes, 0xA7), ReturnResult(1, 45, kSriSmRes), ReturnError(2, 27),
                               Reject(3), Tlv(0xA4, H("05 00 81 01 02")),
                               // a linked invoke with a two-octet invoke id and negative id
                               Tlv(0xA1, Cat({Integer(-5), H("80 01 01"), Integer(45), kSriSmArg}))});
  const Decoded run = Decode(capture::kLinkUser0, tcap);
  const std::string p = "1 1700000000.000001 -:- -:- Continue 01020304 0a0b0c0d ";
  EXPECT_EQ(run.out, p + "ReturnResultNotLast 1 45 3 1 " + kSriSmResText + "\n" +
                         p + "ReturnResultLast 1 45 3 1 " + kSriSmResText + "\n" +
                         p + "ReturnError 2 - 3 0\n" +
                         p + "Reject 3 - 3 0\n" +
                         p + "Reject - - 3 0\n" +
                         p + "Invoke -5 45 3 1 " + kSriSmArgText + "\n");
  EXPECT_EQ(run.counters.components, 6u);
  EXPECT_EQ(run.counters.decoded, 6u);
  // Six components are decoded but three rendered: the two results and the invoke give a text,
  // while the ReturnError and both Rejects end in result 0.
  EXPECT_EQ(run.counters.rendered, 3u);
  EXPECT_EQ(SkipTotal(run.counters), 0u) << Skips(run.counters);
}

TEST(CaptureTcap, OpcodesThatAreNotDecoded) {
  // The first invoke carries its operation code as an object identifier (tag 06), so there is no
  // number to print. 300 and -1 are local codes outside 0..255, and 150 lies inside the range but
  // ends in a decode error. One bad opcode doesn't stop the components after it.
  const Bytes tcap = Begin(1, {}, {Tlv(0xA1, Cat({Integer(1), H("06 03 2A 03 04"), kSriSmArg})),
                                   Invoke(2, 300, kSriSmArg), Invoke(3, -1, kSriSmArg), Invoke(4, 150, H("30 00"))});
  const Decoded run = Decode(capture::kLinkUser0, tcap);
  const std::string p = "1 1700000000.000001 -:- -:- Begin 00000001 - ";
  EXPECT_EQ(run.out, p + "Invoke 1 - 1? - global opcode\n" + p + "Invoke 2 300 1? - opcode out of range 0..255\n" + p +
                         "Invoke 3 -1 1? - opcode out of range 0..255\n" + p + "Invoke 4 150 1? 0 MAP Decode Error\n");
  // OpcodeNotLocal also counts local codes that are out of range, hence 3. Opcode 150 did reach
  // the decoder, so it counts as decoded and as a decode error, and its line shows result 0
  // instead of a dash.
  EXPECT_EQ(run.counters.Of(Skip::OpcodeNotLocal), 3u);
  EXPECT_EQ(run.counters.decoded, 1u);
  EXPECT_EQ(run.counters.decodeErrors, 1u);
}

TEST(CaptureTcap, IndefiniteLengthsAndLongForms) {
  // The message, the dialogue portion and the component portion in the
  // indefinite form, the invoke with a long-form length, the parameter
  // itself indefinite.
  const Bytes sriIndefinite = H("30 80 80 05 91 21 43 65 F7 81 01 00 82 05 91 78 56 34 12 85 01 21 87 00 00 00");
  // Its first two octets, tag and length, are replaced below. That works only while the portion is
  // shorter than 128 octets; a longer one would have a long-form length, part of which would stay
  // in front of the content.
  const Bytes dialogue = DialoguePortion(Dialogue::Request, kShortMsgGatewayContext, 3);
  Bytes dialogueIndefinite = {0x6B, 0x80};
  dialogueIndefinite.insert(dialogueIndefinite.end(), dialogue.begin() + 2, dialogue.end());
  dialogueIndefinite.insert(dialogueIndefinite.end(), {0, 0});
  // The length is 3 octets for each of the two integers plus 26 for the parameter, 32 in all. That
  // would fit the short form, but BER allows A1 81 20 too. The parameter ends in 87 00 00 00: an
  // empty element 87 00, then the closing 00 00. Searching for the first pair of zeros would end
  // it one octet too soon.
  const Bytes invoke = Cat({H("A1 81"), {static_cast<uint8_t>(6 + sriIndefinite.size())}, Integer(1), Integer(45),
                            sriIndefinite});
  // Of the four closing zeros the first pair ends the component portion and the second the
  // message. The transaction id is one octet long and is printed at that length, as 05, not padded
  // to eight digits.
  const Bytes tcap = Cat({H("62 80 48 01 05"), dialogueIndefinite, H("6C 80"), invoke, H("00 00 00 00")});
  const Decoded run = Decode(capture::kLinkUser0, tcap);
  EXPECT_EQ(run.out, "1 1700000000.000001 -:- -:- Begin 05 - Invoke 1 45 3 1 " + std::string(kSriSmArgText) + "\n");
  EXPECT_EQ(SkipTotal(run.counters), 0u) << Skips(run.counters);
  // Without its closing octets the message does not delimit.
  const Decoded cut = Decode(capture::kLinkUser0, Bytes(tcap.begin(), tcap.end() - 2));
  // The invoke is still complete in the cut copy, yet it gives no line: a message without a proven
  // end is rejected as a whole before its components are read.
  EXPECT_EQ(cut.out, "");
  EXPECT_EQ(cut.counters.Of(Skip::TcapMalformed), 1u);
}

TEST(CaptureTcap, OpcodeFilter) {
  capture::CaptureOptions options;
  options.filter = true;
  // Opcodes 44 and 2 pass. Of the four components below, the invoke of 45 is filtered, and so is
  // the ReturnError, which has no opcode that could match; that leaves two decoded.
  options.opcodes[44] = options.opcodes[2] = true;
  const std::vector<Frame> frames = {
      {capture::kLinkUser0, Begin(1, {}, {Invoke(1, 45, kSriSmArg), Invoke(2, 44, kMtForwardSmArg), ReturnError(3, 1)})},
      {capture::kLinkUser0, Begin(2, {}, {Invoke(1, 2, kUpdateLocationArg)})},
  };
  const Decoded run = Decode(frames, options);
  // Without a dialogue portion the version falls back to 1, whose text lacks the "More Message To
  // Send" item, so that item is cut from the version 3 sample. Should the sample no longer contain
  // it, find returns npos and replace throws std::out_of_range, failing the test. UpdateLocation
  // is decoded too, but ends in result 0 and has no text.
  EXPECT_EQ(run.out, "1 1700000000.000001 -:- -:- Begin 00000001 - Invoke 2 44 1? 1 " +
                         std::string(kMtForwardSmArgText).replace(std::string(kMtForwardSmArgText).find("$More Message"),
                                                                  std::string("$More Message To Send(Only Meaningful in MT):0").size(), "") +
                         "\n2 1700000000.000002 -:- -:- Begin 00000002 - Invoke 1 2 1? 0\n");
  EXPECT_EQ(run.counters.components, 4u);
  EXPECT_EQ(run.counters.filtered, 2u);
  EXPECT_EQ(run.counters.decoded, 2u);
}

TEST(CaptureOutput, JsonLines) {
  capture::CaptureOptions options;
  options.json = true;
  // A text with a quote, a backslash, a control octet and an octet above 0x7F:
  // the SRI-for-SM result's IMSI octets, escaped as the decoded-record view
  // escapes them (controls and DEL as \u00XX, 0xA0 and above as UTF-8).
  const Bytes imsi = H("22 5C 0A 7F E9 43 44 45");
  // Lengths must follow any change to the octets: 0x13 is 19, made of 2 + 8 for the IMSI element
  // and 2 + 7 for the address element.
  const Bytes result = Cat({H("30 13 04 08"), imsi, H("A0 07 81 05 91 78 56 34 12")});
  // Frame 2 is bare TCAP and frame 1 came over IPv4, yet frame 2 still gets version 3 and context
  // 20: the dialogue is found by its transaction id alone, without regard to addresses or link
  // type.
  const std::vector<Frame> frames = {
      {capture::kLinkIpv4, Ipv4(Sctp({SctpData(M3uaData(UdtToHlr(SriSmBegin())))}))},
      {capture::kLinkUser0, End(0x0A0B0C0D, {}, {ReturnResult(1, 45, result), ReturnError(2, 34), Invoke(3, 150, H("30 00"))})},
  };
  const Decoded run = Decode(frames, options);
  // Each line is one JSON object whose last member is the record view of
  // the component, "decode"; without it the line holds the capture fields.
  std::string withoutViews;
  std::vector<std::string> views;
  // Splitting at newlines is valid because JSON writes a newline inside a text as an escape, so a
  // real one can only end a line. The ASSERT stops the loop when the final newline is missing;
  // otherwise npos would be used as a position.
  for (size_t start = 0; start < run.out.size();) {
    const size_t end = run.out.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    const std::string line = run.out.substr(start, end - start);
    EXPECT_EQ(mdtest::json::Check(line), "") << line;
    const size_t at = line.find(",\"decode\":");
    ASSERT_NE(at, std::string::npos) << line;
    // The marker is 10 characters long, so the view starts at + 10. Taking 11 off the remaining
    // length also drops the closing brace of the outer object, which the next statement puts back
    // on the shortened line.
    views.push_back(line.substr(at + 10, line.size() - at - 11));
    withoutViews += line.substr(0, at) + "}\n";
    start = end + 1;
  }
  ASSERT_EQ(views.size(), 4u);
  EXPECT_NE(views[0].find("\"decoder\":\"DecodeRoutingInfoForSMArg\",\"record\":\"RoutingInfoForSMArg\",\"status\":0,"
                          "\"error\":null,\"at\":null,\"fields\":{\"msisdn\":{\"indicator\":145,\"digitCount\":7"),
            std::string::npos)
      << views[0];
  EXPECT_NE(views[1].find("\"imsi\":\"225c0a7fe9434445\""), std::string::npos) << views[1];
  EXPECT_NE(views[2].find("\"entry\":null"), std::string::npos) << views[2];
  EXPECT_NE(views[3].find("\"status\":244,\"error\":\"BER_ERR_OPCODE\""), std::string::npos) << views[3];
  // The literal is split between \xA9 and "CDE" on purpose: a hex escape takes as many hex digits
  // as follow, and C, D and E are hex digits. Octet E9 becomes the UTF-8 pair C3 A9. The errorCode
  // member appears in the ReturnError line and in no other here.
  EXPECT_EQ(withoutViews,
            "{\"frame\":1,\"time\":1700000000.000001,\"calling\":{\"ssn\":8,\"digits\":\"441234567\"},"
            "\"called\":{\"ssn\":6,\"digits\":\"447785016005\"},\"tcap\":\"Begin\",\"otid\":\"0a0b0c0d\",\"dtid\":null,"
            "\"component\":\"Invoke\",\"invokeId\":1,\"opcode\":45,\"version\":3,\"versionKnown\":true,\"context\":20,"
            "\"result\":1,\"text\":\"" + std::string(kSriSmArgText) + "\"}\n"
            "{\"frame\":2,\"time\":1700000000.000002,\"calling\":null,\"called\":null,\"tcap\":\"End\",\"otid\":null,"
            "\"dtid\":\"0a0b0c0d\",\"component\":\"ReturnResultLast\",\"invokeId\":1,\"opcode\":45,\"version\":3,"
            "\"versionKnown\":true,\"context\":20,\"result\":1,\"text\":\"SendRoutingInfoForSMRsp$IMSI:\\\"\\\\\\u000a\\u007f\xC3\xA9"
            "CDE$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Net Node Num:87654321\"}\n"
            "{\"frame\":2,\"time\":1700000000.000002,\"calling\":null,\"called\":null,\"tcap\":\"End\",\"otid\":null,"
            "\"dtid\":\"0a0b0c0d\",\"component\":\"ReturnError\",\"invokeId\":2,\"opcode\":null,\"errorCode\":34,"
            "\"version\":3,\"versionKnown\":true,\"context\":20,\"result\":0,\"text\":null}\n"
            "{\"frame\":2,\"time\":1700000000.000002,\"calling\":null,\"called\":null,\"tcap\":\"End\",\"otid\":null,"
            "\"dtid\":\"0a0b0c0d\",\"component\":\"Invoke\",\"invokeId\":3,\"opcode\":150,\"version\":3,"
            "\"versionKnown\":true,\"context\":20,\"result\":0,\"text\":\"MAP Decode Error\"}\n");
}

TEST(CaptureOutput, LineEscapesTheTextOrNot) {
  const Bytes result = Cat({H("30 13 04 08 22 5C 0A 7F E9 43 44 45 A0 07 81 05 91 78 56 34 12")});
  const Bytes tcap = End(1, {}, {ReturnResult(1, 45, result)});
  // Kept apart from the strings in front of it because it begins with "CDE": written directly
  // after \xE9 in the raw case, those letters would be read as part of the hex escape.
  const std::string tail = "CDE$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Net Node Num:87654321\n";
  EXPECT_EQ(Decode(capture::kLinkUser0, tcap).out,
            "1 1700000000.000001 -:- -:- End - 00000001 ReturnResultLast 1 45 1? 1 SendRoutingInfoForSMRsp$IMSI:\"\\\\\\x0A\\x7F\\xE9" + tail);
  // By default a backslash is doubled and control or high octets become \xNN, while a quote stays
  // as it is. With raw set the octets go out unchanged, so the 0x0A in the IMSI breaks the record
  // over two lines, and a reader can't rely on one line per component.
  capture::CaptureOptions raw;
  raw.raw = true;
  EXPECT_EQ(Decode({{capture::kLinkUser0, tcap}}, raw).out,
            "1 1700000000.000001 -:- -:- End - 00000001 ReturnResultLast 1 45 1? 1 SendRoutingInfoForSMRsp$IMSI:\"\\\n\x7F\xE9" + tail);
}

// ---- malformed layers at every position ---------------------------------------------------

// Each frame cut at every length, and each layer cut at every length inside
// intact outer layers: every cut is counted once, as a malformed layer of the
// expected kind, and gives no component.
TEST(CaptureMalformed, EveryLayerCutAtEveryLength) {
  const Bytes tcap = Begin(0x0A0B0C0D, DialoguePortion(Dialogue::Request, kShortMsgGatewayContext, 3),
                           {Invoke(1, 45, kSriSmArg), Invoke(2, 45, kSriSmArg)});
  const Bytes sccp = UdtToHlr(tcap);
  const Bytes m3ua = M3uaData(sccp);
  const Bytes chunk = SctpData(m3ua);
  const Bytes sctp = Sctp({chunk});
  // Each entry gives a name, the octets to cut, a function that wraps the cut copy, and the
  // expected kind. Wrapping after the cut recomputes the outer lengths, so the fault shows up in
  // the layer under test and not further out. The Ethernet entry has Skip::None because no single
  // kind fits: a cut in the first 14 octets is a link fault, a later one an IPv4 fault.
  const Layer layers[] = {
      {"Ethernet frame", Ethernet(0x0800, Ipv4(sctp)), [](const Bytes& b) { return Frame{capture::kLinkEthernet, b}; },
       Skip::None},
      {"IPv4 packet", Ipv4(sctp), [](const Bytes& b) { return Frame{capture::kLinkIpv4, b}; }, Skip::Ipv4Malformed},
      {"IPv6 packet", Ipv6(sctp), [](const Bytes& b) { return Frame{capture::kLinkIpv6, b}; }, Skip::Ipv6Malformed},
      {"SCTP packet", sctp, [](const Bytes& b) { return Frame{capture::kLinkIpv4, Ipv4(b)}; }, Skip::SctpMalformed},
      {"M3UA message", m3ua, [](const Bytes& b) { return Frame{capture::kLinkIpv4, Ipv4(Sctp({SctpData(b)}))}; },
       Skip::M3uaMalformed},
      {"SCCP UDT", sccp, [](const Bytes& b) { return Frame{capture::kLinkIpv4, Ipv4(Sctp({SctpData(M3uaData(b))}))}; },
       Skip::SccpMalformed},
      {"TCAP message", tcap, [](const Bytes& b) { return Frame{capture::kLinkUser0, b}; }, Skip::TcapMalformed},
  };
  ExpectEveryCutSkipped(layers);
}

// A component portion cut at every length inside an intact message: the
// components before the cut are found, the cut one is counted.
TEST(CaptureMalformed, ComponentPortionCutAtEveryLength) {
  const Bytes first = Invoke(1, 45, kSriSmArg);
  const Bytes portion = Cat({first, Invoke(2, 45, kSriSmArg)});
  for (size_t n = 0; n < portion.size(); ++n) {
    SCOPED_TRACE(n);
    // The portion and the message are wrapped around the shortened octets, so their lengths are
    // right and just the last component can run past its end.
    const Bytes tcap = Tlv(0x62, Cat({TransactionId(0x48, 1), Tlv(0x6C, Bytes(portion.begin(), portion.begin() + static_cast<long>(n)))}));
    const Decoded run = Decode(capture::kLinkUser0, tcap);
    const uint64_t whole = n >= first.size() ? 1 : 0;
    EXPECT_EQ(run.counters.components, whole);
    // Two lengths leave nothing cut: 0, an empty portion, and exactly the first component. If the
    // first component had 30 octets, n = 30 would give one component and no skip, n = 31 one
    // component and one skip, and n = 29 no component and one skip.
    EXPECT_EQ(run.counters.Of(Skip::ComponentMalformed), n == 0 || n == first.size() ? 0u : 1u) << Skips(run.counters);
  }
}

// Every octet of a frame replaced by each of a few values that break lengths
// and types: nothing reads outside the frame (the sanitizer build checks),
// and every frame is counted. Each frame is read on its own, so that none is
// taken for a retransmission of another.
TEST(CaptureMalformed, EveryOctetOverwritten) {
  const Bytes frame = EthernetSigtran(Xudt(GtAddress(6, kHlrGt), GtAddress(8, kSmscGt),
                                           Begin(1, DialoguePortion(Dialogue::Request, 20, 3), {Invoke(1, 45, kSriSmArg)}),
                                           Segmentation(true, 0)));
  // Some overwrites are harmless, such as a changed MAC address or a value the octet already had,
  // so neither a skip nor an empty output can be demanded. What must hold for any value is one
  // counted frame and no more than the single component that was put in.
  for (size_t i = 0; i < frame.size(); ++i) {
    for (uint8_t v : {0x00, 0x01, 0x7F, 0x80, 0x81, 0xFF}) {
      Bytes b = frame;
      b[i] = v;
      const Decoded run = Decode(capture::kLinkEthernet, b);
      ASSERT_EQ(run.counters.frames, 1u);
      EXPECT_LE(run.counters.components, 1u);
    }
  }
}

// ---- the dialogue table --------------------------------------------------------------------

capture::TransactionId Tid(uint32_t v) { return {4, {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}}; }

TEST(CaptureDialogues, BothSidesFoundUntilLongAfterTheEnd) {
  capture::Dialogues d;
  capture::DialogueContext c;
  // The initiator's id is entered first; Respond then ties the responder's id to it. Either id
  // must lead to the same context from then on.
  d.Open(Tid(1), {25, 3});
  d.Respond(Tid(2), Tid(1), {25, 3});
  ASSERT_TRUE(d.Find(Tid(2), &c));
  EXPECT_EQ(c.context, 25);
  EXPECT_EQ(c.version, 3);
  d.Close(Tid(2));  // an End from the initiator names the responder's id
  EXPECT_TRUE(d.Find(Tid(1), &c)) << "a repeated End still finds it";
  EXPECT_TRUE(d.Find(Tid(2), &c));
  // Many later dialogues, each opened and ended: the table stays small, and
  // the long-ended ids are gone.
  for (uint32_t i = 0; i < 200000; ++i) {
    d.Open(Tid(0x10000000 + i), {20, 2});
    d.Respond(Tid(0x20000000 + i), Tid(0x10000000 + i), {20, 2});
    d.Close(Tid(0x10000000 + i));
  }
  EXPECT_FALSE(d.Find(Tid(1), &c));
  EXPECT_FALSE(d.Find(Tid(2), &c));
  EXPECT_TRUE(d.Find(Tid(0x20000000 + 199999), &c));
  // The limit depends on the number of ended dialogues kept and not on the 200000 opened, so it
  // fails if closed entries pile up. The newest dialogue is still found although it is closed as
  // well.
  EXPECT_LE(d.Slots(), 8 * capture::Dialogues::kEndedKept);
}

TEST(CaptureDialogues, IdleDialoguesAreDropped) {
  capture::Dialogues d;
  capture::DialogueContext c;
  d.SetTime(1000);
  d.Open(Tid(1), {25, 3});
  d.SetTime(1000 + capture::Dialogues::kIdleSeconds - 1);
  // Opening many dialogues gives the table occasion to drop old entries; the expectations don't
  // rely on SetTime doing so by itself. Dialogue 1 has been idle one second less than the limit
  // here and must survive.
  for (uint32_t i = 0; i < 5000; ++i) d.Open(Tid(0x10000000 + i), {20, 2});
  EXPECT_TRUE(d.Find(Tid(1), &c)) << "not idle long enough";
  d.SetTime(1000 + capture::Dialogues::kIdleSeconds + 1);
  for (uint32_t i = 0; i < 5000; ++i) d.Open(Tid(0x30000000 + i), {20, 2});
  // The successful Find two seconds earlier did not renew the entry: idle time still counts from
  // the Open at 1000. The ids opened just before the limit are two seconds old and stay.
  EXPECT_FALSE(d.Find(Tid(1), &c));
  EXPECT_TRUE(d.Find(Tid(0x10000000), &c)) << "a later one is kept";
}

TEST(CaptureTcap, RepeatedEndKeepsTheVersion) {
  const Bytes end = End(0xA0, {}, {ReturnResult(1, 45, kSriSmRes)});
  // The same End is read twice. Both copies must print version 3 without a question mark, so the
  // first End may not erase the context; the second is also not suppressed as a duplicate.
  const Decoded run = Decode({{capture::kLinkUser0, SriSmBegin(0xA0)}, {capture::kLinkUser0, end},
                              {capture::kLinkUser0, end}});
  EXPECT_EQ(run.out, "1 1700000000.000001 -:- -:- Begin 000000a0 - Invoke 1 45 3 1 " + std::string(kSriSmArgText) +
                         "\n2 1700000000.000002 -:- -:- End - 000000a0 ReturnResultLast 1 45 3 1 " + kSriSmResText +
                         "\n3 1700000000.000003 -:- -:- End - 000000a0 ReturnResultLast 1 45 3 1 " + kSriSmResText + "\n");
}

}  // namespace
}  // namespace md::captest
