// Writes the fuzzer's seed corpus: one file per fixture (tests/fixtures.h),
// and for ForwardSM one per direction hint, each the five control octets
// (fuzz_input.h) followed by the parameter.
#include <cstdio>
#include <string>
#include <vector>

#include "fixtures.h"
#include "fuzz_input.h"

namespace {

bool WriteSeed(const std::string& path, const uint8_t control[md::fuzz::kControlSize],
               const std::vector<uint8_t>& parameter) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(control, 1, md::fuzz::kControlSize, f) == md::fuzz::kControlSize &&
                  std::fwrite(parameter.data(), 1, parameter.size(), f) == parameter.size();
  // fclose comes first so that the file is closed even after a short write, and its result counts
  // because buffered octets may fail to reach the disk only then.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  struct Hints {
    uint8_t componentDirection, appContextId;
    const char* suffix;
  };
  constexpr Hints kPlain[] = {{0, 0, ""}};
  // Five variants for opcodes 44 and 46: no hint, each direction alone, and each application
  // context alone. The suffix keeps their file names apart, since a repeated name would overwrite
  // the earlier seed.
  constexpr Hints kForwardSM[] = {{0, 0, ""}, {1, 0, "-dir1"}, {2, 0, "-dir2"}, {0, 21, "-mo"}, {1, 25, "-mt"}};
  int written = 0;
  for (const md::test::Fixture& f : md::test::kFixtures) {
    const std::vector<uint8_t> parameter = md::test::FromHex(f.hex);
    const uint8_t type = f.component == md::test::kArg ? md::entry::kInvoke : md::entry::kReturnResultLast;
    const bool forwardSM = f.opcode == 44 || f.opcode == 46;
    const Hints* begin = forwardSM ? kForwardSM : kPlain;
    const Hints* end = forwardSM ? std::end(kForwardSM) : std::end(kPlain);
    for (const Hints* h = begin; h != end; ++h) {
      uint8_t control[md::fuzz::kControlSize];
      // ControlFor sets the four raw bits, so ParseControl returns these values unchanged instead
      // of reducing them to a table entry: an Invoke gets 0x3C as its first octet, a
      // ReturnResultLast 0x3D.
      md::fuzz::ControlFor(type, f.opcode, f.version, h->componentDirection, h->appContextId, control);
      const std::string path = std::string(argv[1]) + "/" + f.name + h->suffix;
      if (!WriteSeed(path, control, parameter)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        // Seeds written before the failure stay in the directory.
        return 1;
      }
      ++written;
    }
  }
  std::printf("%d seeds in %s\n", written, argv[1]);
  return 0;
}
