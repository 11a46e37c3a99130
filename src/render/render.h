// The short-message renderers: each writes one "$"-separated, NUL-terminated
// text from the first octet of the 2048-octet output buffer.
#pragma once

#include <cstdint>

#include "map/param.h"
#include "text/text.h"

namespace md::render {

using text::Text;

// WriteAddressDigits writes the digit characters of `digitCount` TBCD digits
// (low nibble first) at p and returns the end: two per octet up to a filler
// octet (high nibble 0xF), whose low nibble is the last digit unless it is
// 0xF too; an odd count ends with the low nibble of the octet where the
// pairs stopped ("?" after a 0xFF filler). At most digitCount characters;
// it reads no more than `octets` octets of tbcd, which must be at least
// (digitCount + 1) / 2.
char* WriteAddressDigits(char* p, const uint8_t* tbcd, uint8_t octets, uint8_t digitCount);

// RenderAddressDigits writes the same characters from dest[0] on, reading
// (digitCount + 1) / 2 octets; no terminator (dest is zero-filled).
inline void RenderAddressDigits(char* dest, const uint8_t* tbcd, uint8_t digitCount) {
  static_cast<void>(WriteAddressDigits(dest, tbcd, static_cast<uint8_t>((digitCount + 1) / 2), digitCount));
}

void RenderSendRoutingInfoForSMReq(const map::MapParam* param, char* out);
void RenderSendRoutingInfoForSMRsp(const map::MapParam* param, char* out);
void RenderReportSMDeliveryStatusReq(const map::MapParam* param, char* out, uint8_t version);
void RenderReportSMDeliveryStatusRsp(const map::MapParam* param, char* out);
void RenderAlertSCReq(const map::MapParam* param, char* out);
void RenderInformSCReq(const map::MapParam* param, char* out);
void RenderForwardSMReq(const map::MapParam* param, char* out, uint8_t componentDirection, uint8_t appContextId,
                        uint8_t version, uint8_t opcode);
void RenderForwardSMRsp(const map::MapParam* param, char* out, uint8_t componentDirection, uint8_t appContextId,
                        uint8_t version, uint8_t opcode);

}  // namespace md::render
