#include "decode_view.h"

namespace md::capture {

bool AppendDecodeView(Output* /*out*/, const entry::DriverAreas& /*areas*/, const DecodeCall& /*call*/) {
  // TODO(record view): write the record as JSON into a bounded buffer with
  // the library's view and append `,"decode":` and that object here.
  return false;
}

}  // namespace md::capture
