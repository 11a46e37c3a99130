// mapdecode --capture FILE|- [--json] [--raw] [--opcode LIST] [--all]
// [--map-ssn LIST] [--imsi DIGITS] [--msisdn DIGITS] [--errors] [--dialogue]
// [--write OUT.pcapng] [--stats [--components]]: reads a pcap or pcapng file,
// gzip-compressed or not, through libpcap and decodes every MAP component in
// it, or those selected.
#include <pcap/pcap.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "capture.h"
#include "capture/link.h"
#include "capture/skips.h"
#include "cli_text.h"
#include "decoder.h"
#include "gzip_input.h"
#include "kept_frames.h"
#include "output.h"
#include "pcapng_writer.h"
#include "progress.h"
#include "selection.h"
#include "stats.h"

namespace md::capture {

namespace {

using cli::kExitUsage;

constexpr char kUsage[] =
    "usage: mapdecode --capture FILE|- [--json] [--raw] [--opcode LIST] [--all] [--map-ssn LIST]\n"
    "                          [--imsi DIGITS] [--msisdn DIGITS] [--errors] [--dialogue]\n"
    "                          [--write OUT.pcapng] [--stats [--components]]\n"
    "\n"
    "Reads a pcap or pcapng capture ('-' for stdin; gzip-compressed or not) and\n"
    "decodes every MAP component in it: Ethernet (VLAN tags), Linux cooked v1/v2\n"
    "and raw IPv4/IPv6 frames with SCTP (retransmissions dropped, fragments\n"
    "reassembled), M3UA, SUA, or M2PA or M2UA and MTP3; MTP2 (link types 139, 140)\n"
    "and MTP3 (141) frames; exported PDUs (252) of sccp, tcap, m3ua or mtp3; SCCP\n"
    "(UDT, XUDT, LUDT, segments reassembled, and\n"
    "the returned UDTS, XUDTS, LUDTS) and TCAP; and link type 147 frames of bare\n"
    "TCAP. One line per component:\n"
    "  FRAME TIME CALLING CALLED TCAP OTID DTID COMPONENT INVOKE OPCODE VERSION RESULT [TEXT]\n"
    "(CALLING and CALLED as SSN:DIGITS, '-' for what is absent; VERSION '1?' when\n"
    "the dialogue's version is unknown; TCAP 'Begin/returned:CAUSE' in a returned\n"
    "message). Only MAP is decoded: components of another application context,\n"
    "or without a context between subsystems that do not carry MAP, are counted\n"
    "as 'not MAP' and left out. Counts go to stderr at the end.\n"
    "\n"
    "  --json           one JSON object per component (JSON Lines)\n"
    "  --raw            print the text octets as they are\n"
    "  --opcode LIST    only these operations (numbers 0 to 255, comma-separated)\n"
    "  --all            show the components that are not MAP too (not decoded)\n"
    "  --map-ssn LIST   the subsystems that carry MAP (numbers 0 to 255,\n"
    "                   comma-separated; default 5,6,7,8,9,10,145,147,149,150)\n"
    "  --stats          only a summary at the end: per operation, invokes, results,\n"
    "                   errors by code, rejects, decode failures, response times;\n"
    "                   with --json as one JSON object\n"
    "  --components     with --stats: the component output before the summary\n"
    "  --imsi DIGITS    only components whose decoded record holds this IMSI\n"
    "                   (a last '*': any IMSI that starts with the digits)\n"
    "  --msisdn DIGITS  only components with this number in an address field\n"
    "                   (MSISDN, any ISDN or address string; a last '*' as above)\n"
    "  --errors         only components whose decode failed\n"
    "  --dialogue       with a selection: every component of each selected\n"
    "                   component's dialogue (needs a file, not '-')\n"
    "  --write OUT      write the frames that carry the components kept (every\n"
    "                   fragment and segment of their messages) to OUT, pcapng,\n"
    "                   in capture order\n";

int UsageError(const char* what, const char* detail = nullptr) {
  return md::cli::UsageError("mapdecode --capture --help", what, detail);
}

// A comma-separated list of numbers 0..255 into set (which it adds to).
bool ParseOctetList(const char* s, bool set[256]) {
  for (;;) {
    const char* comma = std::strchr(s, ',');
    const char* end = comma != nullptr ? comma : s + std::strlen(s);
    uint8_t v;
    if (!cli::ParseOctet(s, end, &v)) return false;
    set[v] = true;
    if (comma == nullptr) return true;
    s = comma + 1;
  }
}

void PrintSummary(const Counters& c) {
  std::fprintf(stderr, "mapdecode: %llu frames read, %llu components found, %llu decoded (%llu rendered, %llu MAP Decode Error)",
               static_cast<unsigned long long>(c.frames), static_cast<unsigned long long>(c.components),
               static_cast<unsigned long long>(c.decoded), static_cast<unsigned long long>(c.rendered),
               static_cast<unsigned long long>(c.decodeErrors));
  if (c.filtered != 0) std::fprintf(stderr, ", %llu left out by --opcode", static_cast<unsigned long long>(c.filtered));
  if (c.unselected != 0) {
    std::fprintf(stderr, ", %llu left out by the selection", static_cast<unsigned long long>(c.unselected));
  }
  std::fputc('\n', stderr);
  for (int i = 1; i < kSkipCount; ++i) {
    if (c.skips[i] != 0) {
      std::fprintf(stderr, "mapdecode: %s: %llu\n", SkipName(static_cast<Skip>(i)),
                   static_cast<unsigned long long>(c.skips[i]));
    }
  }
}

// ReadCapture reads the capture at path once ('-': standard input; gzip or
// not) and hands each frame to frame(linkType, number, header, octets),
// which returns false to stop. The progress line is drawn when `progress`
// (counting components in *counters). Returns 0 at the end of the file (or
// a stop), 1 after a read error (reported), kExitUsage when the file cannot
// be opened or is no capture (reported). With a writer, its header is
// written from the capture's link type and snapshot length first.
template <class OnFrame>
int ReadCapture(const char* path, bool progressLine, const OnFrame& frame, const Counters* counters,
                PcapngWriter* writer = nullptr) {
  std::FILE* in = cli::OpenInput(path);
  if (in == nullptr) return kExitUsage;
  static char inBuffer[1 << 20];
  std::setvbuf(in, inBuffer, _IOFBF, sizeof inBuffer);
  // A gzip capture is read through a stream that inflates it; the progress
  // line still follows the compressed file.
  std::FILE* const file = in;
  const auto gzip = GzipInput::IsGzip(in) ? std::make_unique<GzipInput>() : nullptr;
  if (gzip != nullptr) {
    in = gzip->Open(file);
    if (in == nullptr) {
      std::fprintf(stderr, "mapdecode: '%s': cannot start inflating it\n", path);
      std::fclose(file);
      return 1;
    }
    static char inflated[1 << 18];
    std::setvbuf(in, inflated, _IOFBF, sizeof inflated);
  }
  char error[PCAP_ERRBUF_SIZE] = {};
  pcap_t* pcap = pcap_fopen_offline_with_tstamp_precision(in, PCAP_TSTAMP_PRECISION_MICRO, error);
  if (pcap == nullptr) {
    const bool broken = gzip != nullptr && gzip->Error() != nullptr;
    if (broken) {
      std::fprintf(stderr, "mapdecode: reading '%s': %s\n", path, gzip->Error());
    } else {
      std::fprintf(stderr, "mapdecode: '%s' is not a pcap or pcapng capture (%s)\n", path, error);
    }
    if (in != stdin) std::fclose(in);
    return broken ? 1 : kExitUsage;
  }
  const auto linkType = static_cast<uint32_t>(pcap_datalink(pcap));
  if (writer != nullptr) (void)writer->Header(linkType, static_cast<uint32_t>(pcap_snapshot(pcap)));
  if (counters != nullptr && !IsLinkTypeRead(linkType)) {
    std::fprintf(stderr, "mapdecode: '%s': link type %u is not read; every frame is skipped\n", path, linkType);
  }
  Progress progress;
  if (progressLine || counters != nullptr) progress.Start(file, path, progressLine);
  pcap_pkthdr* header;
  const u_char* data;
  int rc;
  uint64_t number = 0;
  while ((rc = pcap_next_ex(pcap, &header, &data)) == 1) {
    if (!frame(linkType, ++number, *header, data)) break;
    if (counters != nullptr) progress.Frame(number, counters->components);
  }
  progress.End();
  int status = 0;
  if (rc == PCAP_ERROR) {
    std::fprintf(stderr, "mapdecode: reading '%s' after frame %llu: %s\n", path,
                 static_cast<unsigned long long>(number),
                 gzip != nullptr && gzip->Error() != nullptr ? gzip->Error() : pcap_geterr(pcap));
    status = 1;
  }
  pcap_close(pcap);  // closes `in` as well
  return status;
}

}  // namespace

bool IsCaptureCommand(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) return false;
    if (std::strcmp(argv[i], "--capture") == 0 || std::strncmp(argv[i], "--capture=", 10) == 0) return true;
  }
  return false;
}

int CaptureMain(int argc, char** argv) {
  static CaptureOptions options;
  const char* path = nullptr;
  bool stats = false;
  bool components = false;
  bool mapSsnGiven = false;
  const char* writePath = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* value = nullptr;
    bool missing = false;
    if (std::strcmp(a, "--json") == 0) {
      options.json = true;
    } else if (std::strcmp(a, "--raw") == 0) {
      options.raw = true;
    } else if (std::strcmp(a, "--stats") == 0) {
      stats = true;
    } else if (std::strcmp(a, "--components") == 0) {
      components = true;
    } else if (md::cli::OptionValue(argc, argv, &i, "--capture", &value, &missing)) {
      if (missing) return UsageError("--capture needs a file name or '-'");
      if (path != nullptr) return UsageError("give --capture once");
      path = value;
    } else if (md::cli::OptionValue(argc, argv, &i, "--opcode", &value, &missing)) {
      if (missing) return UsageError("--opcode needs a list");
      options.filter = true;
      if (!ParseOctetList(value, options.opcodes)) {
        return UsageError("bad --opcode (numbers 0 to 255, comma-separated)", value);
      }
    } else if (std::strcmp(a, "--all") == 0) {
      options.all = true;
    } else if (md::cli::OptionValue(argc, argv, &i, "--imsi", &value, &missing)) {
      if (missing) return UsageError("--imsi needs digits");
      if (!ParseDigitsPattern(value, &options.selection.imsi)) {
        return UsageError("bad --imsi (digits 0 to 9, at most 40, a last '*' for a prefix)", value);
      }
    } else if (md::cli::OptionValue(argc, argv, &i, "--msisdn", &value, &missing)) {
      if (missing) return UsageError("--msisdn needs digits");
      if (!ParseDigitsPattern(value, &options.selection.msisdn)) {
        return UsageError("bad --msisdn (digits 0 to 9, at most 40, a last '*' for a prefix)", value);
      }
    } else if (std::strcmp(a, "--errors") == 0) {
      options.selection.errors = true;
    } else if (std::strcmp(a, "--dialogue") == 0) {
      options.selection.dialogue = true;
    } else if (md::cli::OptionValue(argc, argv, &i, "--write", &value, &missing)) {
      if (missing || value[0] == 0 || std::strcmp(value, "-") == 0) return UsageError("--write needs a file name");
      if (writePath != nullptr) return UsageError("give --write once");
      writePath = value;
    } else if (md::cli::OptionValue(argc, argv, &i, "--map-ssn", &value, &missing)) {
      if (missing) return UsageError("--map-ssn needs a list");
      if (!mapSsnGiven) options.mapSubsystems = SubsystemSet{};
      mapSsnGiven = true;
      if (!ParseOctetList(value, options.mapSubsystems.has)) {
        return UsageError("bad --map-ssn (numbers 0 to 255, comma-separated)", value);
      }
    } else if (a[0] == '-' && a[1] == '-') {
      return UsageError(
          "--capture takes only --json, --raw, --opcode, --all, --map-ssn, --imsi, --msisdn, --errors, --dialogue, "
          "--write, --stats and --components; unknown or misplaced option",
                        a);
    } else {
      return UsageError("--capture takes no HEX argument", a);
    }
  }
  if (path == nullptr) return UsageError("give --capture FILE or --capture -");
  if (options.json && options.raw) return UsageError("--raw does not go with --json");
  if (components && !stats) return UsageError("--components goes with --stats");
  if (options.selection.dialogue && !options.selection.Any()) {
    return UsageError("--dialogue goes with --imsi, --msisdn or --errors");
  }
  if (options.selection.dialogue && std::strcmp(path, "-") == 0) {
    return UsageError("--dialogue reads the capture twice: give a file, not '-'");
  }
  options.lines = !stats || components;

  // The file written is opened before anything is read.
  PcapngWriter writer;
  if (writePath != nullptr && !writer.Open(writePath)) {
    std::fprintf(stderr, "mapdecode: cannot write '%s': %s\n", writePath, std::strerror(errno));
    return kExitUsage;
  }

  static Counters counters;
  int status = 0;
  std::vector<uint64_t> frames;  // --write: the frames of what a frame kept
  {
    Output out(stdout);
    // --dialogue: a first run finds the dialogues the selection picks.
    SelectedDialogues picked;
    if (options.selection.dialogue) {
      CaptureOptions first = options;
      first.lines = false;
      Counters firstCounters;
      const auto decoder = std::make_unique<CaptureDecoder>(first, &out, &firstCounters);
      decoder->PickDialogues(&picked);
      status = ReadCapture(path, false, [&](uint32_t linkType, uint64_t number, const pcap_pkthdr& h, const u_char* d) {
        decoder->Frame(linkType, number, h.ts.tv_sec, static_cast<uint32_t>(h.ts.tv_usec), Span(d, h.caplen));
        return true;
      }, nullptr);
      decoder->Finish();
    }
    const auto decoder = std::make_unique<CaptureDecoder>(options, &out, &counters);
    if (options.selection.dialogue) decoder->KeepDialogues(&picked);
    if (writePath != nullptr) decoder->CollectFrames(&frames);
    std::unique_ptr<Stats> summary;
    if (stats) {
      summary = std::make_unique<Stats>();
      decoder->SetStats(summary.get());
    }
    KeptFrames kept(&writer);
    if (status == 0) {
      status = ReadCapture(path, options.lines, [&](uint32_t linkType, uint64_t number, const pcap_pkthdr& h,
                                                     const u_char* d) {
        decoder->Frame(linkType, number, h.ts.tv_sec, static_cast<uint32_t>(h.ts.tv_usec), Span(d, h.caplen));
        if (writePath != nullptr) kept.After(number, h, d, &frames, decoder->Reader());
        return !out.Failed();
      }, &counters, writePath != nullptr ? &writer : nullptr);
      decoder->Finish();
      if (writePath != nullptr) kept.Finish(decoder->Reader());
      if (status == 1) (void)out.Flush();
    }
    if (status != kExitUsage && summary != nullptr && !out.Failed()) {
      summary->Finish();
      if (options.json) {
        summary->WriteJson(&out, options);
      } else {
        summary->WriteTable(&out, options);
      }
    }
    if (!out.Flush()) {
      std::fprintf(stderr, "mapdecode: write error: %s\n", std::strerror(errno));
      status = 1;
    }
  }
  if (status == kExitUsage) return status;
  PrintSummary(counters);
  if (writePath != nullptr && !writer.Close()) {
    std::fprintf(stderr, "mapdecode: writing '%s': %s\n", writePath, std::strerror(errno));
    status = 1;
  }
  return status;
}

}  // namespace md::capture
