// The SS7 transports (M2PA and MTP3, MTP2 links, exported PDUs), the
// returned SCCP messages, and the rule that only MAP is decoded as MAP.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "capture/link.h"
#include "decode_run.h"
#include "samples.h"

namespace md::captest {
namespace {

using capture::Skip;

const std::string kToHlr = "1 1700000000.000001 8:441234567 6:447785016005 ";
const std::string kSriBeginLine = kToHlr + "Begin 0a0b0c0d - Invoke 1 45 3 1 " + std::string(kSriSmArgText) + "\n";

// ---- transports -----------------------------------------------------------------------------

TEST(CaptureTransports, EveryTransportGivesTheSameComponent) {
  const Bytes tcap = SriSmBegin();
  const Bytes udt = UdtToHlr(tcap);
  const Bytes mtp3 = Mtp3(udt);
  const Bytes m2paPacket = Ipv4(Sctp({SctpData(M2paUserData(mtp3), 5)}));
  struct Case {
    const char* name;
    uint32_t linkType;
    Bytes frame;
    std::string line;
  } cases[] = {
      {"M2PA over SCTP", capture::kLinkEthernet, Ethernet(0x0800, m2paPacket), kSriBeginLine},
      {"M2PA over SCTP over IPv6", capture::kLinkIpv6, Ipv6(Sctp({SctpData(M2paUserData(mtp3), 5)})), kSriBeginLine},
      {"M2UA Protocol Data 1", capture::kLinkIpv4, Ipv4(Sctp({SctpData(M2uaData(mtp3), 2)})), kSriBeginLine},
      {"M2UA Protocol Data 2", capture::kLinkIpv4, Ipv4(Sctp({SctpData(M2uaData(mtp3, true), 2)})), kSriBeginLine},
      {"MTP3 (141)", capture::kLinkMtp3, mtp3, kSriBeginLine},
      {"MTP2 (140)", capture::kLinkMtp2, Mtp2(mtp3), kSriBeginLine},
      {"MTP2 (140) with its FCS", capture::kLinkMtp2, Cat({Mtp2(mtp3), H("12 34")}), kSriBeginLine},
      {"MTP2 with pseudo-header (139)", capture::kLinkMtp2WithHeader, Mtp2WithHeader(mtp3), kSriBeginLine},
      {"MTP2 with pseudo-header, Annex A", capture::kLinkMtp2WithHeader, Mtp2WithHeader(mtp3, true), kSriBeginLine},
      {"exported PDU, sccp", capture::kLinkExportedPdu, ExportedPdu("sccp", udt), kSriBeginLine},
      {"exported PDU, mtp3", capture::kLinkExportedPdu, ExportedPdu("mtp3", mtp3), kSriBeginLine},
      {"exported PDU, m3ua", capture::kLinkExportedPdu, ExportedPdu("m3ua", M3uaData(udt)), kSriBeginLine},
      {"exported PDU, heuristic sccp", capture::kLinkExportedPdu, ExportedPdu("sccp", udt, 13), kSriBeginLine},
      {"SUA CLDT", capture::kLinkIpv4,
       Ipv4(Sctp({SctpData(Sua(SuaGtAddress(kSsnHlr, kHlrGt), SuaGtAddress(kSsnMsc, kSmscGt), tcap), 4)})),
       kSriBeginLine},
      {"exported PDU, tcap", capture::kLinkExportedPdu, ExportedPdu("tcap", tcap),
       "1 1700000000.000001 -:- -:- Begin 0a0b0c0d - Invoke 1 45 3 1 " + std::string(kSriSmArgText) + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded run = Decode(c.linkType, c.frame);
    EXPECT_EQ(run.out, c.line);
    EXPECT_EQ(run.counters.rendered, 1u);
    EXPECT_EQ(SkipTotal(run.counters), 0u) << Skips(run.counters);
  }
}

TEST(CaptureTransports, JsonShowsTheMtp3PointCodes) {
  capture::CaptureOptions json;
  json.json = true;
  const Decoded m2pa = Decode({{capture::kLinkMtp3, Mtp3(UdtToHlr(SriSmBegin()), 0x3FFF, 0x0001)}}, json);
  EXPECT_NE(m2pa.out.find("\"called\":{\"ssn\":6,\"digits\":\"447785016005\"},\"opc\":16383,\"dpc\":1,\"tcap\""),
            std::string::npos)
      << m2pa.out;
  const Decoded m3ua = Decode({{capture::kLinkIpv4, Ipv4(Sctp({SctpData(M3uaData(UdtToHlr(SriSmBegin())))}))}}, json);
  EXPECT_EQ(m3ua.out.find("\"opc\""), std::string::npos) << m3ua.out;
}

TEST(CaptureTransports, SkipsAreCountedByKind) {
  const Bytes udt = UdtToHlr(SriSmBegin());
  const Bytes mtp3 = Mtp3(udt);
  auto overM2pa = [](const Bytes& m2pa) { return Ethernet(0x0800, Ipv4(Sctp({SctpData(m2pa, 5)}))); };
  auto overM2ua = [](const Bytes& m2ua) { return Ipv4(Sctp({SctpData(m2ua, 2)})); };
  struct Case {
    const char* name;
    uint32_t linkType;
    Bytes frame;
    Skip skip;
  } cases[] = {
      {"M2PA Link Status", capture::kLinkEthernet,
       overM2pa(H("01 00 0B 02 00 00 00 14 00 FF FF FF 00 FF FF FF 00 00 00 04")), Skip::M2paOther},
      {"M2PA User Data without data", capture::kLinkEthernet,
       overM2pa(H("01 00 0B 01 00 00 00 10 00 00 00 01 00 00 00 01")), Skip::M2paOther},
      {"M2PA version 2", capture::kLinkEthernet,
       overM2pa([&] { Bytes b = M2paUserData(mtp3); b[0] = 2; return b; }()), Skip::M2paMalformed},
      {"M2PA length past the chunk", capture::kLinkEthernet,
       overM2pa([&] { Bytes b = M2paUserData(mtp3); b[7] = 0xFF; return b; }()), Skip::M2paMalformed},
      {"M2UA ASP Up", capture::kLinkIpv4, overM2ua(H("01 00 03 01 00 00 00 08")), Skip::M2uaOther},
      {"M2UA Establish Request", capture::kLinkIpv4, overM2ua(H("01 00 06 02 00 00 00 10 00 01 00 08 00 00 00 07")),
       Skip::M2uaOther},
      {"M2UA version 2", capture::kLinkIpv4, overM2ua([&] { Bytes b = M2uaData(mtp3); b[0] = 2; return b; }()),
       Skip::M2uaMalformed},
      {"M2UA Data without Protocol Data", capture::kLinkIpv4,
       overM2ua(H("01 00 06 01 00 00 00 10 00 01 00 08 00 00 00 07")), Skip::M2uaMalformed},
      {"M2UA Protocol Data 2 without its length indicator", capture::kLinkIpv4,
       overM2ua(H("01 00 06 01 00 00 00 0C 03 01 00 04")), Skip::M2uaMalformed},
      {"M2UA Data for ISUP", capture::kLinkIpv4, overM2ua(M2uaData(Mtp3(udt, 1, 2, 5))), Skip::Mtp3NotSccp},
      {"SUA DUNA", capture::kLinkIpv4, Ipv4(Sctp({SctpData(H("01 00 02 01 00 00 00 08"), 4)})), Skip::SuaOther},
      {"SUA CLDT without data", capture::kLinkIpv4,
       Ipv4(Sctp({SctpData(Cat({H("01 00 07 01 00 00 00 10"), SuaParameter(0x0006, {0, 0, 0, 1})}), 4)})),
       Skip::SuaMalformed},
      {"SUA version 2", capture::kLinkIpv4, Ipv4(Sctp({SctpData(H("02 00 07 01 00 00 00 08"), 4)})), Skip::SuaMalformed},
      {"MTP3 for ISUP", capture::kLinkMtp3, Mtp3(udt, 1, 2, 5), Skip::Mtp3NotSccp},
      {"MTP3 label cut", capture::kLinkMtp3, H("83 01 02 03"), Skip::Mtp3Malformed},
      {"MTP2 fill-in signal unit", capture::kLinkMtp2, H("FF 81 00"), Skip::Mtp2NotMsu},
      {"MTP2 link status signal unit", capture::kLinkMtp2, H("FF 81 01 03"), Skip::Mtp2NotMsu},
      {"MTP2 header cut", capture::kLinkMtp2, H("FF 81"), Skip::LinkMalformed},
      {"MTP2 pseudo-header cut", capture::kLinkMtp2WithHeader, H("01 00 02"), Skip::LinkMalformed},
      {"exported PDU of udp", capture::kLinkExportedPdu, ExportedPdu("udp", udt), Skip::ExportedPduOther},
      {"exported PDU of sccpmg", capture::kLinkExportedPdu, ExportedPdu("sccpmg", udt), Skip::ExportedPduOther},
      {"exported PDU without a name", capture::kLinkExportedPdu, Cat({H("00 00 00 00"), udt}), Skip::ExportedPduOther},
      {"exported PDU without an end tag", capture::kLinkExportedPdu, H("00 0C 00 04 73 63 63 70"),
       Skip::ExportedPduMalformed},
      {"exported PDU tag past the frame", capture::kLinkExportedPdu, H("00 0C 00 08 73 63 63 70"),
       Skip::ExportedPduMalformed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded run = Decode(c.linkType, c.frame);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.counters.components, 0u);
    EXPECT_EQ(run.counters.Of(c.skip), 1u) << capture::SkipName(c.skip);
    EXPECT_EQ(SkipTotal(run.counters), 1u) << Skips(run.counters);
  }
}

// Each new layer cut at every length inside intact outer layers: one skip,
// no component (MTP3 and the link layers have no length of their own, so
// the cut shows in the layer behind them).
TEST(CaptureTransports, EveryLayerCutAtEveryLength) {
  const Bytes tcap = Begin(0x0A0B0C0D, DialoguePortion(Dialogue::Request, kShortMsgGatewayContext, 3),
                           {Invoke(1, 45, kSriSmArg), Invoke(2, 45, kSriSmArg)});
  const Bytes sccp = UdtToHlr(tcap);
  const Bytes mtp3 = Mtp3(sccp);
  const Layer layers[] = {
      {"M2PA message", M2paUserData(mtp3),
       [](const Bytes& b) { return Frame{capture::kLinkIpv4, Ipv4(Sctp({SctpData(b, 5)}))}; }, Skip::M2paMalformed},
      {"M2UA message", M2uaData(mtp3),
       [](const Bytes& b) { return Frame{capture::kLinkIpv4, Ipv4(Sctp({SctpData(b, 2)}))}; }, Skip::M2uaMalformed},
      {"M2UA message, Protocol Data 2", M2uaData(mtp3, true),
       [](const Bytes& b) { return Frame{capture::kLinkIpv4, Ipv4(Sctp({SctpData(b, 2)}))}; }, Skip::M2uaMalformed},
      {"MTP3 message in M2PA", mtp3,
       [](const Bytes& b) { return Frame{capture::kLinkIpv4, Ipv4(Sctp({SctpData(M2paUserData(b), 5)}))}; },
       Skip::None},
      {"MTP3 frame", mtp3, [](const Bytes& b) { return Frame{capture::kLinkMtp3, b}; }, Skip::None},
      {"MTP2 frame", Mtp2(mtp3), [](const Bytes& b) { return Frame{capture::kLinkMtp2, b}; }, Skip::None},
      {"MTP2 frame, pseudo-header, Annex A", Mtp2WithHeader(mtp3, true),
       [](const Bytes& b) { return Frame{capture::kLinkMtp2WithHeader, b}; }, Skip::None},
      {"exported PDU", ExportedPdu("sccp", sccp), [](const Bytes& b) { return Frame{capture::kLinkExportedPdu, b}; },
       Skip::None},
      {"SUA CLDT", Sua(SuaGtAddress(kSsnHlr, kHlrGt), SuaGtAddress(kSsnMsc, kSmscGt), tcap),
       [](const Bytes& b) { return Frame{capture::kLinkIpv4, Ipv4(Sctp({SctpData(b, 4)}))}; }, Skip::SuaMalformed},
      {"SCCP UDTS", Returned(sccp, 1),
       [](const Bytes& b) { return Frame{capture::kLinkMtp3, Mtp3(b)}; }, Skip::SccpMalformed},
      {"SCCP XUDTS", Returned(Xudt(GtAddress(6, kHlrGt), GtAddress(8, kSmscGt), tcap), 1),
       [](const Bytes& b) { return Frame{capture::kLinkMtp3, Mtp3(b)}; }, Skip::SccpMalformed},
      {"SCCP LUDTS", Returned(Ludt(GtAddress(6, kHlrGt), GtAddress(8, kSmscGt), tcap), 1),
       [](const Bytes& b) { return Frame{capture::kLinkMtp3, Mtp3(b)}; }, Skip::SccpMalformed},
  };
  ExpectEveryCutSkipped(layers);
}

// Every octet of a frame of each new transport overwritten with values that
// break lengths and types: every frame read, nothing outside it (the
// sanitizer build checks).
TEST(CaptureTransports, EveryOctetOverwritten) {
  const Bytes sccp = Xudt(GtAddress(6, kHlrGt), GtAddress(8, kSmscGt),
                          Begin(1, DialoguePortion(Dialogue::Request, 20, 3), {Invoke(1, 45, kSriSmArg)}),
                          Segmentation(true, 0));
  const Frame frames[] = {
      {capture::kLinkEthernet, EthernetM2pa(sccp)},
      {capture::kLinkMtp2WithHeader, Mtp2WithHeader(Mtp3(Returned(sccp, 3)), true)},
      {capture::kLinkMtp2, Mtp2(Mtp3(sccp))},
      {capture::kLinkIpv4, Ipv4(Sctp({SctpData(M2uaData(Mtp3(sccp), true), 2)}))},
      {capture::kLinkExportedPdu, ExportedPdu("mtp3", Mtp3(sccp))},
      {capture::kLinkIpv4,
       Ipv4(Sctp({SctpData(Sua(SuaGtAddress(kSsnHlr, kHlrGt), SuaGtAddress(kSsnMsc, kSmscGt),
                               Begin(1, DialoguePortion(Dialogue::Request, 20, 3), {Invoke(1, 45, kSriSmArg)}),
                               {0x80, 0x12, 0x34, 0x56}, 1),
                           4)}))},
  };
  for (const Frame& frame : frames) {
    for (size_t i = 0; i < frame.octets.size(); ++i) {
      for (uint8_t v : {0x00, 0x01, 0x3F, 0x7F, 0x80, 0xFF}) {
        Frame f = frame;
        f.octets[i] = v;
        const Decoded run = Decode({f});
        ASSERT_EQ(run.counters.frames, 1u);
        EXPECT_LE(run.counters.components, 1u);
      }
    }
  }
}

// ---- returned messages ------------------------------------------------------------------------

TEST(CaptureReturned, ServiceMessagesAreDecodedAndMarked) {
  const Bytes tcap = SriSmBegin();
  const Bytes hlr = GtAddress(kSsnHlr, kHlrGt), msc = GtAddress(kSsnMsc, kSmscGt);
  const std::string tail = " 0a0b0c0d - Invoke 1 45 3 1 " + std::string(kSriSmArgText) + "\n";
  struct Case {
    const char* name;
    Bytes sccp;
    std::string tcapColumn;
  } cases[] = {
      {"UDTS, subsystem failure", Returned(Udt(hlr, msc, tcap), 3), "Begin/returned:3"},
      {"XUDTS, no translation", Returned(Xudt(hlr, msc, tcap), 0), "Begin/returned:0"},
      {"LUDTS, hop counter violation", Returned(Ludt(hlr, msc, tcap), 12), "Begin/returned:12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded run = Decode(capture::kLinkMtp3, Mtp3(c.sccp));
    EXPECT_EQ(run.out, kToHlr + c.tcapColumn + tail);
    EXPECT_EQ(SkipTotal(run.counters), 0u) << Skips(run.counters);
  }
  const Decoded cldr = Decode(capture::kLinkIpv4,
                              Ipv4(Sctp({SctpData(Sua(SuaGtAddress(kSsnHlr, kHlrGt), SuaGtAddress(kSsnMsc, kSmscGt),
                                                      tcap, {}, 5), 4)})));
  EXPECT_EQ(cldr.out, kToHlr + "Begin/returned:5" + tail) << "an SUA CLDR";
  capture::CaptureOptions json;
  json.json = true;
  const Decoded run = Decode({{capture::kLinkMtp3, Mtp3(Returned(Udt(hlr, msc, tcap), 3))}}, json);
  EXPECT_NE(run.out.find("\"tcap\":\"Begin\",\"returned\":3,\"otid\":\"0a0b0c0d\""), std::string::npos) << run.out;
  const Decoded plain = Decode({{capture::kLinkMtp3, Mtp3(Udt(hlr, msc, tcap))}}, json);
  EXPECT_EQ(plain.out.find("\"returned\""), std::string::npos) << plain.out;
}

// ---- only MAP is decoded as MAP -----------------------------------------------------------------

// A dialogue portion naming the application context of the object
// identifier's content octets given.
Bytes DialogueNaming(const Bytes& oid) {
  const Bytes name = Tlv(0xA1, Tlv(0x06, oid));
  const Bytes apdu = Tlv(0x60, Cat({H("80 02 07 80"), name}));
  return Tlv(0x6B, Tlv(0x28, Cat({H("06 07 00 11 86 05 01 01 01"), Tlv(0xA0, apdu)})));
}

// 1.2.826.0.1249.51.1.1.1.0.1, the private context of a real capture.
const Bytes kPrivateContext = H("2A 86 3A 00 89 61 33 01 01 01 00 01");

TEST(CaptureNotMap, AnotherContextIsNotDecoded) {
  const Bytes begin = Begin(0xA0, DialogueNaming(kPrivateContext), {Invoke(1, 45, kSriSmArg), Invoke(2, 46, H("30 00"))});
  // The dialogue's later messages have no dialogue portion: its context holds.
  const Bytes cont = Continue(0xB0, 0xA0, {}, {Invoke(3, 45, kSriSmArg)});
  const Bytes end = End(0xB0, {}, {ReturnResult(3, 45, kSriSmRes)});
  const std::vector<Frame> frames = {{capture::kLinkMtp3, Mtp3(UdtToHlr(begin))},
                                     {capture::kLinkMtp3, Mtp3(UdtFromHlr(cont))},
                                     {capture::kLinkMtp3, Mtp3(UdtToHlr(end))}};
  const Decoded run = Decode(frames);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.counters.components, 4u);
  EXPECT_EQ(run.counters.decoded, 0u);
  EXPECT_EQ(run.counters.Of(Skip::NotMap), 4u);
  EXPECT_EQ(SkipTotal(run.counters), 4u) << Skips(run.counters);

  capture::CaptureOptions all;
  all.all = true;
  const std::string name = " - - not MAP 1.2.826.0.1249.51.1.1.1.0.1\n";
  EXPECT_EQ(Decode(frames, all).out,
            kToHlr + "Begin 000000a0 - Invoke 1 45" + name + kToHlr + "Begin 000000a0 - Invoke 2 46" + name +
                "2 1700000000.000002 6:447785016005 8:441234567 Continue 000000b0 000000a0 Invoke 3 45" + name +
                "3 1700000000.000003 8:441234567 6:447785016005 End - 000000b0 ReturnResultLast 3 45" + name);
  // --opcode applies to them too.
  capture::CaptureOptions only46 = all;
  only46.filter = true;
  only46.opcodes[46] = true;
  EXPECT_EQ(Decode(frames, only46).out, kToHlr + "Begin 000000a0 - Invoke 2 46" + name);
  all.json = true;
  const Decoded json = Decode({frames[0]}, all);
  EXPECT_NE(json.out.find("\"version\":null,\"versionKnown\":false,\"context\":null,"
                          "\"contextName\":\"1.2.826.0.1249.51.1.1.1.0.1\",\"result\":null,\"text\":null,"
                          "\"notDecoded\":\"not MAP\"}"),
            std::string::npos)
      << json.out;
}

TEST(CaptureNotMap, ContextNames) {
  capture::CaptureOptions all;
  all.all = true;
  struct Case {
    const char* name;
    Bytes oid;
    std::string shown;
  } cases[] = {
      {"CAP v2 (0.4.0.0.1.21.3.50)", H("04 00 00 01 15 03 32"), "0.4.0.0.1.21.3.50"},
      {"MAP-like, one arc short", H("04 00 00 01 00 14"), "0.4.0.0.1.0.20"},
      {"first arcs 2.100", H("81 34 05"), "2.100.5"},
      {"longer than the octets kept", Bytes(30, 0x01), "0.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded run = Decode({{capture::kLinkUser0, Begin(1, DialogueNaming(c.oid), {Invoke(1, 45, kSriSmArg)})}}, all);
    EXPECT_EQ(run.out, "1 1700000000.000001 -:- -:- Begin 00000001 - Invoke 1 45 - - not MAP " + c.shown + "\n");
  }
}

TEST(CaptureNotMap, WithoutContextTheSubsystemDecides) {
  // A version 1 dialogue: no dialogue portion.
  const Bytes tcap = Begin(1, {}, {Invoke(1, 45, kSriSmArg)});
  const std::string tail = "Begin 00000001 - Invoke 1 45 1? 1 " + std::string(kSriSmArgText) + "\n";
  struct Case {
    const char* name;
    uint32_t linkType;
    Bytes frame;
    bool decoded;
  } cases[] = {
      {"HLR and MSC", capture::kLinkMtp3, Mtp3(UdtToHlr(tcap)), true},
      {"called gsmSCF", capture::kLinkMtp3, Mtp3(Udt(GtAddress(147, kHlrGt), GtAddress(146, kSmscGt), tcap)), true},
      {"calling SGSN", capture::kLinkMtp3, Mtp3(Udt(GtAddress(146, kHlrGt), GtAddress(149, kSmscGt), tcap)), true},
      {"CAP and INAP", capture::kLinkMtp3, Mtp3(Udt(GtAddress(146, kHlrGt), GtAddress(12, kSmscGt), tcap)), false},
      {"no subsystems", capture::kLinkMtp3, Mtp3(Udt(H("04 84 21 43 05"), H("04 04 21 43"), tcap)), false},
      {"bare TCAP (147)", capture::kLinkUser0, tcap, true},
      {"exported tcap", capture::kLinkExportedPdu, ExportedPdu("tcap", tcap), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded run = Decode(c.linkType, c.frame);
    EXPECT_EQ(run.counters.decoded, c.decoded ? 1u : 0u);
    EXPECT_EQ(run.counters.Of(Skip::NotMap), c.decoded ? 0u : 1u);
    if (c.decoded) {
      EXPECT_NE(run.out.find(tail), std::string::npos) << run.out;
    } else {
      EXPECT_EQ(run.out, "");
    }
  }
  capture::CaptureOptions all;
  all.all = true;
  EXPECT_EQ(Decode({{capture::kLinkMtp3, Mtp3(Udt(GtAddress(146, kHlrGt), GtAddress(12, kSmscGt), tcap))}}, all).out,
            "1 1700000000.000001 12:441234567 146:447785016005 Begin 00000001 - Invoke 1 45 - - not MAP subsystem\n");
  // --map-ssn replaces the set.
  capture::CaptureOptions ssn;
  ssn.mapSubsystems = capture::SubsystemSet{};
  ssn.mapSubsystems.has[146] = true;
  EXPECT_EQ(Decode({{capture::kLinkMtp3, Mtp3(Udt(GtAddress(146, kHlrGt), GtAddress(12, kSmscGt), tcap))}}, ssn)
                .counters.decoded,
            1u);
  EXPECT_EQ(Decode({{capture::kLinkMtp3, Mtp3(UdtToHlr(tcap))}}, ssn).counters.decoded, 0u);
}

TEST(CaptureNotMap, MapContextDecodesOnAnySubsystem) {
  const Decoded run = Decode(capture::kLinkMtp3, Mtp3(Udt(GtAddress(146, kHlrGt), GtAddress(12, kSmscGt), SriSmBegin())));
  EXPECT_EQ(run.counters.rendered, 1u);
  EXPECT_EQ(SkipTotal(run.counters), 0u) << Skips(run.counters);
}

}  // namespace
}  // namespace md::captest
