// The driver's records: the parameter to decode and the decode area, the
// union of every operation record.
#pragma once

#include <cstdint>

#include "ber/ber.h"
#include "map/sms.h"

namespace md::entry {

struct MapInput {
  ber::U16 length;
  uint8_t octets[ber::kMaxParameter];
};

// The interrogateSS result as far as the decode entry writes it: the version
// octet of its genericServiceInfo alternative, beside the choice octet.
struct InterrogateSSRes {
  uint8_t choice;
  struct {
    uint8_t version;
  } genericServiceInfo;
};

union MapParam {
  map::RoutingInfoForSMArg routingInfoForSMArg;
  map::RoutingInfoForSMRes routingInfoForSMRes;
  map::ForwardSMArg forwardSMArg;
  map::ForwardSMRes forwardSMRes;
  map::ReportSMDeliveryStatusArg reportSMDeliveryStatusArg;
  map::ReportSMDeliveryStatusRes reportSMDeliveryStatusRes;
  map::AlertServiceCentreArg alertServiceCentreArg;
  map::InformServiceCentreArg informServiceCentreArg;
  map::ReadyForSMArg readyForSMArg;
  map::ImsiOrImei imsiOrImei;
  InterrogateSSRes interrogateSSRes;
};

}  // namespace md::entry
