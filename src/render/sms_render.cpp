#include "render/render.h"

namespace md::render {

void RenderAddressDigits(char*, const uint8_t*, uint8_t) {}
void RenderSendRoutingInfoForSMReq(const entry::MapParam*, char*) {}
void RenderSendRoutingInfoForSMRsp(const entry::MapParam*, char*) {}
void RenderReportSMDeliveryStatusReq(const entry::MapParam*, char*, uint8_t) {}
void RenderReportSMDeliveryStatusRsp(const entry::MapParam*, char*) {}
void RenderAlertSCReq(const entry::MapParam*, char*) {}
void RenderInformSCReq(const entry::MapParam*, char*) {}
void RenderForwardSMReq(const entry::MapParam*, char*, uint8_t, uint8_t, uint8_t, uint8_t) {}
void RenderForwardSMRsp(const entry::MapParam*, char*, uint8_t, uint8_t, uint8_t, uint8_t) {}

}  // namespace md::render
