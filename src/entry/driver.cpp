#include "entry/driver.h"
#include "entry/testing.h"

#include <array>
#include <cstring>

#include "render/render.h"

namespace md::entry {

using namespace md::render;

namespace {

void ForwardSMReq(const MapParam* p, char* out, const Call& c) {
  RenderForwardSMReq(p, out, c.componentDirection, c.appContextId, c.version, c.opcode);
}
void ForwardSMRsp(const MapParam* p, char* out, const Call& c) {
  RenderForwardSMRsp(p, out, c.componentDirection, c.appContextId, c.version, c.opcode);
}
void SendRoutingInfoForSMReq(const MapParam* p, char* out, const Call&) { RenderSendRoutingInfoForSMReq(p, out); }
void SendRoutingInfoForSMRsp(const MapParam* p, char* out, const Call&) { RenderSendRoutingInfoForSMRsp(p, out); }
void ReportSMDeliveryStatusReq(const MapParam* p, char* out, const Call& c) {
  RenderReportSMDeliveryStatusReq(p, out, c.version);
}
void ReportSMDeliveryStatusRsp(const MapParam* p, char* out, const Call&) { RenderReportSMDeliveryStatusRsp(p, out); }
void AlertSCReq(const MapParam* p, char* out, const Call&) { RenderAlertSCReq(p, out); }
void InformSCReq(const MapParam* p, char* out, const Call&) { RenderInformSCReq(p, out); }

// The rendered operations: the renderer of each Invoke argument and result.
struct RendererRow {
  DecodeEntry component;
  uint8_t opcode;
  Renderer render;
};
constexpr RendererRow kRenderers[] = {
    {DecodeEntry::Argument, 44, ForwardSMReq},               // mt-ForwardSM
    {DecodeEntry::Argument, 45, SendRoutingInfoForSMReq},    // sendRoutingInfoForSM
    {DecodeEntry::Argument, 46, ForwardSMReq},               // mo-ForwardSM / forwardSM
    {DecodeEntry::Argument, 47, ReportSMDeliveryStatusReq},  // reportSM-DeliveryStatus
    {DecodeEntry::Argument, 49, AlertSCReq},                 // alertServiceCentreWithoutResult
    {DecodeEntry::Argument, 63, InformSCReq},                // informServiceCentre
    {DecodeEntry::Argument, 64, AlertSCReq},                 // alertServiceCentre
    {DecodeEntry::Result, 44, ForwardSMRsp},
    {DecodeEntry::Result, 45, SendRoutingInfoForSMRsp},
    {DecodeEntry::Result, 46, ForwardSMRsp},
    {DecodeEntry::Result, 47, ReportSMDeliveryStatusRsp},
};

// The rows by slot (SlotOf).
constexpr std::array<Renderer, 256> kRendererSlots = [] {
  std::array<Renderer, 256> slots{};
  for (const RendererRow& r : kRenderers) slots[static_cast<size_t>(SlotOf(r.component, r.opcode))] = r.render;
  return slots;
}();

Renderer RendererFor(DecodeEntry component, uint8_t opcode) {
  const int16_t slot = SlotOf(component, opcode);
  return slot >= 0 ? kRendererSlots[static_cast<size_t>(slot)] : nullptr;
}

}  // namespace

Renderer RendererOf(uint8_t componentType, uint8_t opcode) {
  DecodeEntry component;
  return EntryOf(componentType, &component) ? RendererFor(component, opcode) : nullptr;
}

uint8_t MapDecodeAndRenderIn(DriverAreas* areas, const Call& call, char* out, uint16_t* status, int32_t* at) {
  if (status) *status = 0;
  if (at) *at = 0;
  if (call.length == 0) return 0;
  MapParam* param = &areas->param;

  DecodeEntry component;
  if (!EntryOf(call.componentType, &component)) return 0;
  // The parameter is decoded where the caller holds it: the cursor never
  // reads behind its `length` octets.
  const BerStatus decoded =
      MapClearAndDecodeParameter(component, call.opcode, call.version, call.octets, call.length, param, at);
  if (status) *status = decoded;
  if (BerFailed(decoded)) {
    std::memcpy(out, kDecodeErrorText, sizeof kDecodeErrorText);
    return 0;
  }
  const Renderer render = RendererFor(component, call.opcode);
  if (render == nullptr) return 0;
  render(param, out, call);
  return 1;
}

uint8_t MapDecodeAndRender(const Call& call, char* out) {
  // A call without a parameter renders nothing: answered before the work
  // area's frame is made.
  if (call.length == 0) return 0;
  DriverAreas areas;
  return MapDecodeAndRenderIn(&areas, call, out);
}

uint8_t MapDecodeAndRender(uint8_t version, uint8_t componentType, uint8_t opcode, uint8_t length,
                           const uint8_t* octets, char* out, uint8_t componentDirection, uint8_t appContextId) {
  return MapDecodeAndRender(Call{octets, componentType, opcode, version, length, componentDirection, appContextId},
                            out);
}

}  // namespace md::entry
