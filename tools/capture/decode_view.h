// The decoded record of a component in the JSON Lines output.
#pragma once

#include "capture/tcap.h"
#include "decoder.h"
#include "entry/driver.h"
#include "output.h"

namespace md::capture {

// AppendDecodeView appends `,"decode":{...}` to the component's JSON object:
// the library's decoded-record view (entry, slot, decoder, record, status,
// error and fields) of the driver call already made for the component, whose
// record is in areas and whose text is in text.
void AppendDecodeView(Output* out, const Component& component, const DecodeCall& call,
                      const entry::DriverAreas& areas, const char* text);

}  // namespace md::capture
