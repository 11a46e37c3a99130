// Writes the frame fuzzer's seed corpus: the sample dialogues' messages over
// every link type, each seed the control octet (frame_input.h) and the frame.
#include <cstdio>
#include <string>
#include <vector>

#include "frame_input.h"
#include "samples.h"

namespace {

using md::captest::Bytes;

bool WriteSeed(const std::string& path, uint8_t control, const Bytes& frame) {
  Bytes seed{control};
  seed.insert(seed.end(), frame.begin(), frame.end());
  return md::captest::WriteFile(path, seed);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace md::captest;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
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
  auto write = [&](const std::string& name, uint32_t linkType, const Bytes& frame, uint8_t extra = 0) {
    const std::string path = std::string(argv[1]) + "/" + name;
    if (!WriteSeed(path, static_cast<uint8_t>(md::fuzz::ControlFor(linkType) | extra), frame)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return false;
    }
    ++written;
    return true;
  };
  for (size_t i = 0; i < messages.size(); ++i) {
    const Bytes& tcap = messages[i];
    const Bytes hlr = GtAddress(kSsnHlr, kHlrGt), msc = GtAddress(kSsnMsc, kSmscGt);
    const Bytes udt = Sctp({SctpData(M3uaData(Udt(hlr, msc, tcap)))});
    const Bytes xudt = Sctp({SctpData(M3uaData(Xudt(hlr, msc, tcap, Segmentation(true, 0))))});
    const Bytes ludt = Sctp({SctpData(M3uaData(Ludt(hlr, msc, tcap))), SctpData(M3uaData(Udt(hlr, msc, tcap)))});
    const std::string n = std::to_string(i);
    const bool ok = write("eth-udt-" + n, 1, Ethernet(0x0800, Ipv4(udt), {0x8100})) &&
                    write("eth-xudt-json-" + n, 1, Ethernet(0x86DD, Ipv6(xudt)), 0x08) &&
                    write("sll-ludt-" + n, 113, LinuxSll(0x0800, Ipv4(ludt))) &&
                    write("sll2-udt-raw-" + n, 276, LinuxSll2(0x86DD, Ipv6(udt, 0, H("84 00 01 04 00 00 00 00"))), 0x10) &&
                    write("raw-" + n, 12, Ipv4(xudt)) && write("ipv4-" + n, 228, Ipv4(udt)) &&
                    write("ipv6-" + n, 229, Ipv6(ludt)) && write("tcap-" + n, 147, tcap) &&
                    write("tcap-stats-" + n, 147, tcap, 0x20) && write("tcap-stats-json-" + n, 147, tcap, 0x28);
    if (!ok) return 1;
  }
  std::printf("%d seeds in %s\n", written, argv[1]);
  return 0;
}
