// The capture mode of the command line: `mapdecode --capture FILE|-`.
#pragma once

namespace md::capture {

// IsCaptureCommand tells whether the command line asks for the capture mode
// (an argument --capture or --capture=FILE before any "--").
[[nodiscard]] bool IsCaptureCommand(int argc, char** argv);

// CaptureMain runs the capture mode over the whole command line and returns
// the exit status: 0 when the file was read to its end, 1 for a read or
// write error, 2 for a bad command line or a file that is not a capture.
[[nodiscard]] int CaptureMain(int argc, char** argv);

}  // namespace md::capture
