#include "entry/driver.h"

#include <cstring>

#include "entry/decode.h"
#include "render/render.h"

namespace md::entry {

using namespace md::render;

namespace {

// Renders a decoded Invoke argument; false when the opcode has no renderer.
bool RenderArgument(const MapParam* param, char* out, uint8_t opcode, uint8_t version, uint8_t componentDirection,
                    uint8_t appContextId) {
  switch (opcode) {
    case 44:
    case 46: RenderForwardSMReq(param, out, componentDirection, appContextId, version, opcode); return true;
    case 45: RenderSendRoutingInfoForSMReq(param, out); return true;
    case 47: RenderReportSMDeliveryStatusReq(param, out, version); return true;
    case 49:
    case 64: RenderAlertSCReq(param, out); return true;
    case 63: RenderInformSCReq(param, out); return true;
    default: return false;
  }
}

// Renders a decoded result; false when the opcode has no renderer.
bool RenderResult(const MapParam* param, char* out, uint8_t opcode, uint8_t version, uint8_t componentDirection,
                  uint8_t appContextId) {
  switch (opcode) {
    case 44:
    case 46: RenderForwardSMRsp(param, out, componentDirection, appContextId, version, opcode); return true;
    case 45: RenderSendRoutingInfoForSMRsp(param, out); return true;
    case 47: RenderReportSMDeliveryStatusRsp(param, out); return true;
    default: return false;
  }
}

}  // namespace

uint8_t MapDecodeAndRenderIn(DriverAreas* areas, uint8_t version, uint8_t componentType, uint8_t opcode,
                             uint8_t length, const uint8_t* octets, char* out, uint8_t componentDirection,
                             uint8_t appContextId, uint16_t* decodeStatus, int32_t* at) {
  *decodeStatus = 0;
  *at = 0;
  if (length == 0) return 0;
  MapParam* param = &areas->param;

  const bool invoke = componentType == kInvoke;
  if (!invoke && componentType != kReturnResultLast && componentType != kReturnResultNotLast) return 0;
  const Component component = invoke ? Component::Argument : Component::Result;
  std::memset(param, 0, DecodeRecordSize(component, opcode));
  // The parameter is decoded where the caller holds it: the cursor never
  // reads behind its `length` octets, so a copy into the input record would
  // change nothing but the time.
  const BerStatus status = MapDecodeParameter(component, opcode, version, octets, length, param, at);
  *decodeStatus = status;
  if (BerFailed(status)) {
    std::memcpy(out, kDecodeErrorText, sizeof kDecodeErrorText);
    return 0;
  }
  const bool rendered = invoke ? RenderArgument(param, out, opcode, version, componentDirection, appContextId)
                               : RenderResult(param, out, opcode, version, componentDirection, appContextId);
  return rendered ? 1 : 0;
}

uint8_t MapDecodeAndRenderIn(DriverAreas* areas, uint8_t version, uint8_t componentType, uint8_t opcode,
                             uint8_t length, const uint8_t* octets, char* out, uint8_t componentDirection,
                             uint8_t appContextId, uint16_t* status) {
  int32_t at;
  return MapDecodeAndRenderIn(areas, version, componentType, opcode, length, octets, out, componentDirection,
                              appContextId, status, &at);
}

uint8_t MapDecodeAndRenderIn(DriverAreas* areas, uint8_t version, uint8_t componentType, uint8_t opcode,
                             uint8_t length, const uint8_t* octets, char* out, uint8_t componentDirection,
                             uint8_t appContextId) {
  BerStatus status;
  int32_t at;
  return MapDecodeAndRenderIn(areas, version, componentType, opcode, length, octets, out, componentDirection,
                              appContextId, &status, &at);
}

uint8_t MapDecodeAndRender(uint8_t version, uint8_t componentType, uint8_t opcode, uint8_t length,
                           const uint8_t* octets, char* out, uint8_t componentDirection, uint8_t appContextId) {
  DriverAreas areas;
  return MapDecodeAndRenderIn(&areas, version, componentType, opcode, length, octets, out, componentDirection,
                              appContextId);
}

}  // namespace md::entry
