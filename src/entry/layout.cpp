// Compile-time layout checks of the decode records: every record is
// byte-packed (alignment 1, so no padding anywhere) and has the size written
// here. The same file compiles in the 64-bit Linux build and the 32-bit
// Windows build, so both agree on every layout. A record that changes must
// change its line here too.
#include "ber/readers.h"
#include "entry/param.h"
#include "map/common.h"
#include "map/sms.h"

namespace md::entry {

// ber/ber.h: the value fields the records are built from.
MD_LAYOUT(ber::U16, 2);
MD_LAYOUT(ber::U32, 4);

// ber/readers.h
MD_LAYOUT(ber::BasicServiceList, 13);
MD_LAYOUT(ber::ODBGeneralData, 4);
MD_LAYOUT(ber::ODBHPLMNData, 1);
MD_LAYOUT(ber::GSNAddress, 17);
MD_LAYOUT(ber::TraceReference, 3);
MD_LAYOUT(ber::MWStatusPair, 2);

// map/common.h
MD_LAYOUT(map::ISDNAddressString, 10);
MD_LAYOUT(map::AddressString, 21);
MD_LAYOUT(map::ISDNSubaddressString, 22);
MD_LAYOUT(map::ExternalSignalInfo, 205);
MD_LAYOUT(map::ExtBasicServiceCode, 7);
MD_LAYOUT(map::CUGCheckInfo, 5);
MD_LAYOUT(map::ForwardingData, 37);
MD_LAYOUT(map::RoutingInfo, 38);

// map/sms.h
MD_LAYOUT(map::LocationInfo, 11);
MD_LAYOUT(map::RoutingInfoForSMArg, 55);
MD_LAYOUT(map::LocationInfoWithLMSI, 29);
MD_LAYOUT(map::SmRoutingInfo, 38);
MD_LAYOUT(map::RoutingInfoForSMRes, 48);
MD_LAYOUT(map::SmRpDa, 22);
MD_LAYOUT(map::SmRpOa, 22);
MD_LAYOUT(map::ForwardSMArg, 246);
MD_LAYOUT(map::ForwardSMRes, 202);
MD_LAYOUT(map::ReportSMDeliveryStatusArg, 47);
MD_LAYOUT(map::ReportSMDeliveryStatusRes, 11);
MD_LAYOUT(map::AlertServiceCentreArg, 31);
MD_LAYOUT(map::InformServiceCentreArg, 14);
MD_LAYOUT(map::ReadyForSMArg, 13);
MD_LAYOUT(map::ImsiOrImei, 8);

// entry/param.h: the input record and the decode area (as large as its
// largest member).
MD_LAYOUT(MapInput, 257);
MD_LAYOUT(MapParam, 15398);

}  // namespace md::entry
