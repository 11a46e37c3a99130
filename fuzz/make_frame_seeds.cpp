// Writes the seed corpora of the frame fuzzer and of the multi-frame one. The
// frame fuzzer's: the sample dialogues' messages over
// every link type and transport (M3UA, M2PA, SUA), one frame a seed; and sequences of frames
// that reach the state kept between frames: shuffled SCTP fragments (DATA
// and I-DATA), XUDT segments, a retransmission, a dialogue of another
// application context. Each seed is the control octet (frame_input.h) and
// its frames, each behind its two-octet length. The multi-frame target's:
// the dialogues whole over two associations, every TSN 0 with each chunk
// twice, M2PA, SUA and M2UA, shuffled DATA and I-DATA fragments, XUDT
// segments in fragments, a mix, some with a selection and --write
// (frame_input.h).
//   mapdecode_fuzz_frame_seeds FRAME_SEED_DIR FRAMES_SEED_DIR
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "frame_input.h"
#include "samples.h"

namespace {

using md::captest::Bytes;

// One chunk of a seed of the multi-frame target: its descriptor and user message.
struct Chunk {
  md::fuzz::FramesChunk c;
  Bytes user;
};

bool WriteFramesSeed(const std::string& path, uint8_t control, const std::vector<Chunk>& chunks) {
  Bytes seed{control, static_cast<uint8_t>(chunks.size())};
  for (const Chunk& k : chunks) {
    seed.insert(seed.end(), {md::fuzz::FramesDescriptor0(k.c), static_cast<uint8_t>(k.c.step), k.c.stream, k.c.sequence});
    md::captest::PutBe16(&seed, static_cast<uint32_t>(k.user.size()));
    seed.insert(seed.end(), k.user.begin(), k.user.end());
  }
  return md::captest::WriteFile(path, seed);
}

// The layout is the one NextFrame reads back. A frame has to stay below 65536 octets for its
// length to fit in two, and the frames with their lengths within kMaxFrame, or the fuzz target
// returns before it decodes anything.
bool WriteSeed(const std::string& path, uint8_t control, const std::vector<Bytes>& frames) {
  Bytes seed{control};
  for (const Bytes& f : frames) {
    md::captest::PutBe16(&seed, static_cast<uint32_t>(f.size()));
    seed.insert(seed.end(), f.begin(), f.end());
  }
  return md::captest::WriteFile(path, seed);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace md::captest;
  using md::fuzz::kControlAll;
  using md::fuzz::kControlJson;
  using md::fuzz::kControlRaw;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FRAME_SEED_DIR FRAMES_SEED_DIR\n", argv[0]);
    return 2;
  }
  const Bytes aare = DialoguePortion(Dialogue::Response, kShortMsgMtRelayContext, 3);
  const std::vector<Bytes> messages = {
      SriSmBegin(),
      End(0x0A0B0C0D, {}, {ReturnResult(1, 45, kSriSmRes), ReturnError(2, 27), Reject(3)}),
      Continue(2, 1, aare, {Invoke(1, 44, kMtForwardSmArg), ReturnResult(4, 44, kMtForwardSmArg, 0xA7)}),
      Unidirectional(DialoguePortion(Dialogue::Unidirectional, 20, 2), {Invoke(1, 46, kMoForwardSmArg)}),
      Begin(9, {}, {Invoke(1, 2, kUpdateLocationArg), Invoke(2, 7, kInsertSubscriberDataArg)}),
      Abort(5),
  };
  int written = 0;
  auto write = [&](const std::string& name, uint32_t linkType, const std::vector<Bytes>& frames, uint8_t extra = 0) {
    const std::string path = std::string(argv[1]) + "/" + name;
    if (!WriteSeed(path, static_cast<uint8_t>(md::fuzz::ControlFor(linkType) | extra), frames)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return false;
    }
    ++written;
    return true;
  };
  const Bytes hlr = GtAddress(kSsnHlr, kHlrGt), msc = GtAddress(kSsnMsc, kSmscGt);
  for (size_t i = 0; i < messages.size(); ++i) {
    const Bytes& tcap = messages[i];
    const Bytes udt = Sctp({SctpData(M3uaData(Udt(hlr, msc, tcap)))});
    const Bytes xudt = Sctp({SctpData(M3uaData(Xudt(hlr, msc, tcap, Segmentation(true, 0))))});
    const Bytes ludt = Sctp({SctpData(M3uaData(Ludt(hlr, msc, tcap)), 3, 0x03, 1),
                             SctpData(M3uaData(Udt(hlr, msc, tcap)), 3, 0x03, 2)});
    const Bytes mtp3 = Mtp3(Udt(hlr, msc, tcap));
    const std::string n = std::to_string(i);
    const bool ok =
        write("eth-udt-" + n, 1, {Ethernet(0x0800, Ipv4(udt), {0x8100})}) &&
        write("eth-xudt-json-" + n, 1, {Ethernet(0x86DD, Ipv6(xudt))}, kControlJson) &&
        write("sll-ludt-" + n, 113, {LinuxSll(0x0800, Ipv4(ludt))}) &&
        write("sll2-udt-raw-" + n, 276, {LinuxSll2(0x86DD, Ipv6(udt, 0, H("84 00 01 04 00 00 00 00")))}, kControlRaw) &&
        write("raw-" + n, 12, {Ipv4(xudt)}) && write("ipv4-" + n, 228, {Ipv4(udt)}) &&
        write("ipv6-" + n, 229, {Ipv6(ludt)}) && write("tcap-" + n, 147, {tcap}) &&
        write("m2pa-" + n, 1, {EthernetM2pa(Udt(hlr, msc, tcap))}) &&
        write("mtp2-header-" + n, 139, {Mtp2WithHeader(mtp3, i % 2 == 0)}) &&
        write("mtp2-" + n, 140, {Mtp2(Mtp3(Returned(Xudt(hlr, msc, tcap), 1)))}) &&
        write("mtp3-json-" + n, 141, {mtp3}, kControlJson) &&
        write("exported-" + n, 252, {ExportedPdu(i % 2 == 0 ? "sccp" : "m3ua", i % 2 == 0 ? Udt(hlr, msc, tcap) : M3uaData(Udt(hlr, msc, tcap)))}) &&
        write("exported-tcap-" + n, 252, {ExportedPdu("tcap", tcap)}) &&
        write("sua-" + n, 228,
              {Ipv4(Sctp({SctpData(Sua(SuaGtAddress(kSsnHlr, kHlrGt), SuaGtAddress(kSsnMsc, kSmscGt), tcap, {},
                                       i % 2 == 0 ? -1 : 1), 4)}))});
    if (!ok) return 1;
  }
  // Sequences of frames.
  const Bytes big = Tlv(0x30, Cat({H("80 08 62 02 11 32 54 76 98 F0"), Tlv(0x04, Bytes(400, 0x41))}));
  const Bytes longBegin = Begin(0x0A0B0C0D, DialoguePortion(Dialogue::Request, kShortMsgGatewayContext, 3),
                                {Invoke(1, 7, big), Invoke(2, 45, kSriSmArg)});
  const Bytes m3ua = M3uaData(Ludt(hlr, msc, longBegin));
  const std::vector<Bytes> f = SctpFragments(m3ua, (m3ua.size() + 2) / 3, 100);
  auto packet = [](const std::vector<Bytes>& chunks) { return Ethernet(0x0800, Ipv4(Sctp(chunks))); };
  std::vector<Bytes> idata;
  const size_t third = m3ua.size() / 3;
  for (uint32_t k = 0; k < 3; ++k) {
    const Bytes piece(m3ua.begin() + static_cast<long>(k * third),
                      k == 2 ? m3ua.end() : m3ua.begin() + static_cast<long>((k + 1) * third));
    idata.push_back(SctpIData(piece, 200 + k, 4, k, static_cast<uint8_t>((k == 0 ? 0x02 : 0) | (k == 2 ? 0x01 : 0))));
  }
  std::vector<Bytes> segments;
  uint32_t tsn = 300;
  for (const Bytes& s : XudtSegments(hlr, msc, longBegin, 150)) segments.push_back(EthernetSigtran(s, ++tsn));
  std::vector<Bytes> mtp3Segments;
  for (const Bytes& s : XudtSegments(hlr, msc, longBegin, 200, 7)) mtp3Segments.insert(mtp3Segments.begin(), Mtp3(s));
  const Bytes once = EthernetSigtran(Udt(hlr, msc, SriSmBegin()), 9);
  const Bytes privateContext = Tlv(0x6B, Tlv(0x28, Cat({H("06 07 00 11 86 05 01 01 01"),
      Tlv(0xA0, Tlv(0x60, Cat({H("80 02 07 80"), Tlv(0xA1, H("06 0C 2A 86 3A 00 89 61 33 01 01 01 00 01"))})))})));
  const bool ok =
      write("fragments-shuffled", 1, {packet({f[f.size() - 1], f[0]}), packet({f[1]})}) &&
      write("fragments-missing", 1, {packet({f[0]}), packet({f[f.size() - 1]})}) &&
      write("idata-fragments", 1, {packet({idata[2]}), packet({idata[0], idata[1]})}) &&
      write("xudt-segments", 1, std::vector<Bytes>(segments.rbegin(), segments.rend())) &&
      write("mtp3-segments-json", 141, mtp3Segments, kControlJson) &&
      write("retransmission", 1, {once, once, once}) &&
      write("not-map-all", 141,
            {Mtp3(Udt(hlr, msc, Begin(7, privateContext, {Invoke(1, 45, kSriSmArg)}))),
             Mtp3(Udt(msc, hlr, End(7, {}, {ReturnResult(1, 45, kSriSmRes)}))),
             Mtp3(Udt(GtAddress(146, kHlrGt), GtAddress(12, kSmscGt), Begin(8, {}, {Invoke(1, 45, kSriSmArg)})))},
            kControlAll);
  if (!ok) return 1;
  std::printf("%d seeds in %s\n", written, argv[1]);

  // The multi-frame target's seeds: the same messages over shared
  // associations, whole and in pieces.
  using md::fuzz::FramesChunk;
  int framesWritten = 0;
  auto writeFrames = [&](const std::string& name, const std::vector<Chunk>& chunks, uint8_t control = 0) {
    const std::string path = std::string(argv[2]) + "/" + name;
    if (!WriteFramesSeed(path, control, chunks)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return false;
    }
    ++framesWritten;
    return true;
  };
  auto whole = [](uint8_t association, uint8_t protocol, int8_t step, const Bytes& user) {
    FramesChunk c;
    c.association = association;
    c.protocol = protocol;
    c.step = step;
    return Chunk{c, user};
  };
  std::vector<Chunk> dialogue, twice, transports;
  for (size_t i = 0; i < messages.size(); ++i) {
    const Bytes udt = Udt(i % 2 == 0 ? hlr : msc, i % 2 == 0 ? msc : hlr, messages[i]);
    dialogue.push_back(whole(static_cast<uint8_t>(i % 2), 0, 1, M3uaData(udt)));
    twice.push_back(whole(3, 0, 0, M3uaData(udt)));
    twice.push_back(whole(3, 0, 0, M3uaData(udt)));
    transports.push_back(whole(0, 1, 1, M2paUserData(Mtp3(udt))));
    transports.push_back(whole(1, 2, 1, Sua(SuaGtAddress(kSsnHlr, kHlrGt), SuaGtAddress(kSsnMsc, kSmscGt), messages[i])));
    transports.push_back(whole(2, 3, 1, M2uaData(Mtp3(udt), i % 2 == 1)));
  }
  // Fragments of DATA out of order (TSNs 1001, 1002, 1003 sent 3, 1, 2),
  // of I-DATA, and XUDT segments each in two fragments.
  std::vector<Chunk> fragments;
  const size_t piece = (m3ua.size() + 2) / 3;
  const int8_t steps[3] = {3, -2, 1};
  const size_t order[3] = {2, 0, 1};
  for (int k = 0; k < 3; ++k) {
    const size_t p = order[k];
    Chunk c = whole(0, 0, steps[k], Bytes(m3ua.begin() + static_cast<long>(p * piece),
                                          m3ua.begin() + static_cast<long>(std::min(m3ua.size(), (p + 1) * piece))));
    c.c.flags = static_cast<uint8_t>((p == 0 ? 2 : 0) | (p == 2 ? 1 : 0));
    fragments.push_back(c);
  }
  std::vector<Chunk> idataFragments;
  for (uint8_t k = 0; k < 3; ++k) {
    Chunk c = whole(1, 0, 1, Bytes(m3ua.begin() + static_cast<long>(k * piece),
                                   m3ua.begin() + static_cast<long>(std::min(m3ua.size(), (k + 1u) * piece))));
    c.c.iData = true;
    c.c.flags = static_cast<uint8_t>((k == 0 ? 2 : 0) | (k == 2 ? 1 : 0));
    c.c.stream = 0x31;  // stream 1, message id 3
    c.c.sequence = k;
    idataFragments.push_back(c);
  }
  std::vector<Chunk> pieces;
  for (const Bytes& s : XudtSegments(hlr, msc, longBegin, 200, 9)) {
    const Bytes user = M3uaData(s);
    const size_t half = user.size() / 2;
    Chunk first = whole(2, 0, 1, Bytes(user.begin(), user.begin() + static_cast<long>(half)));
    first.c.flags = 2;
    Chunk last = whole(2, 0, 1, Bytes(user.begin() + static_cast<long>(half), user.end()));
    last.c.flags = 1;
    pieces.push_back(first);
    pieces.push_back(last);
  }
  std::vector<Chunk> mixed = fragments;
  mixed.insert(mixed.end(), dialogue.begin(), dialogue.begin() + 2);
  mixed.insert(mixed.end(), idataFragments.begin(), idataFragments.end());
  const bool framesOk = writeFrames("dialogue", dialogue) && writeFrames("dialogue-json", dialogue, kControlJson) &&
                        writeFrames("tsn-zero-twice", twice) && writeFrames("transports", transports) &&
                        writeFrames("fragments-shuffled", fragments) && writeFrames("idata-fragments", idataFragments) &&
                        writeFrames("segments-in-fragments", pieces, md::fuzz::kControlStats) &&
                        writeFrames("mixed", mixed, kControlAll) &&
                        writeFrames("dialogue-imsi-write", dialogue, 0x09) &&
                        writeFrames("segments-msisdn-errors-write", pieces, 0x0E) &&
                        writeFrames("fragments-write", fragments, 0x08);
  if (!framesOk) return 1;
  std::printf("%d seeds in %s\n", framesWritten, argv[2]);
  return 0;
}
