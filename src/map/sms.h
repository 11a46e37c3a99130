// Short-message operation records and decoders: SendRoutingInfoForSM,
// ForwardSM (MO and MT), ReportSM-DeliveryStatus, AlertServiceCentre,
// InformServiceCentre, ReadyForSM and the bare IMSI or IMEI.
#pragma once

#include <cstdint>

#include "ber/readers.h"
#include "ber/schema.h"
#include "map/codes.h"
#include "map/common.h"
#include "map/operation.h"

namespace md::map {

union MapParam;

// LocationInfo and Additional-Number: 0x80 -> choice 0, 0x81 -> choice 1.
struct LocationInfo {
  uint8_t choice;
  ISDNAddressString number;
};

struct RoutingInfoForSMArg {
  ISDNAddressString msisdn;
  uint8_t smRpPri;
  AddressString serviceCentreAddress;
  uint8_t hasCugInterlock;
  uint8_t cugInterlock[4];
  uint8_t hasTeleservice;
  uint8_t teleservice;
  uint8_t gprsSupportIndicator;
  uint8_t hasSmRpMti;
  uint8_t smRpMti;
  uint8_t hasSmRpSmea;
  uint8_t smRpSmea[12];
};

struct LocationInfoWithLMSI {
  LocationInfo locationInfo;
  uint8_t hasLmsi;
  uint8_t lmsi[4];
  uint8_t gprsNodeIndicator;
  uint8_t hasAdditionalNumber;
  LocationInfo additionalNumber;
};

struct SmRoutingInfo {
  uint8_t routingChoice;  // 0 locationInfoWithLMSI, 1 forwardingData
  union {
    LocationInfoWithLMSI locationInfoWithLMSI;
    ForwardingData forwardingData;
  };
};

struct RoutingInfoForSMRes {
  uint8_t imsi[8];
  SmRoutingInfo routing;
  uint8_t hasMwdSet;
  uint8_t mwdSet;
};

struct SmRpDa {
  uint8_t choice;  // 0 imsi, 1 lmsi, 2 roamingNumber, 3 serviceCentreAddressDA, 4 noSM-RP-DA
  union {
    uint8_t imsi[8];
    uint8_t lmsi[4];
    ISDNAddressString roamingNumber;
    AddressString serviceCentreAddressDA;
  };
};

struct SmRpOa {
  uint8_t choice;  // 0 msisdn, 1 serviceCentreAddressOA, 2 noSM-RP-OA
  union {
    ISDNAddressString msisdn;
    AddressString serviceCentreAddressOA;
  };
};

struct ForwardSMArg {
  SmRpDa smRpDa;
  SmRpOa smRpOa;
  uint8_t moreMessagesToSend;
  uint8_t smRpUiLength;
  uint8_t smRpUi[200];
};

struct ForwardSMRes {
  uint8_t hasSmRpUi;
  uint8_t smRpUiLength;
  uint8_t smRpUi[200];
};

struct ReportSMDeliveryStatusArg {
  ISDNAddressString msisdn;
  AddressString serviceCentreAddress;
  uint8_t hasSmDeliveryOutcome;
  U32 smDeliveryOutcome;
  uint8_t hasAbsentSubscriberDiagnosticSM;
  uint8_t absentSubscriberDiagnosticSM;
  uint8_t gprsSupportIndicator;
  uint8_t deliveryOutcomeIndicator;
  uint8_t hasAdditionalSmDeliveryOutcome;
  U32 additionalSmDeliveryOutcome;
  uint8_t hasAdditionalAbsentSubscriberDiagnosticSM;
  uint8_t additionalAbsentSubscriberDiagnosticSM;
};

struct ReportSMDeliveryStatusRes {
  uint8_t hasStoredMsisdn;
  ISDNAddressString storedMsisdn;
};

struct AlertServiceCentreArg {
  ISDNAddressString msisdn;
  AddressString serviceCentreAddress;
};

struct InformServiceCentreArg {
  uint8_t hasStoredMsisdn;
  ISDNAddressString storedMsisdn;
  uint8_t hasMwStatus;
  MWStatusPair status;  // version (stored by the decode entry), mwStatus
};

struct ReadyForSMArg {
  uint8_t imsi[8];
  U32 alertReason;
  uint8_t alertReasonIndicator;
};

struct ImsiOrImei {
  uint8_t imsi[8];
};

MD_SCHEMA_DECL(LocationInfo);
MD_SCHEMA_DECL(RoutingInfoForSMArg);
MD_SCHEMA_DECL(LocationInfoWithLMSI);
MD_SCHEMA_DECL(SmRoutingInfo);
MD_SCHEMA_DECL(RoutingInfoForSMRes);
MD_SCHEMA_DECL(SmRpDa);
MD_SCHEMA_DECL(SmRpOa);
MD_SCHEMA_DECL(ForwardSMArg);
MD_SCHEMA_DECL(ForwardSMRes);
MD_SCHEMA_DECL(ReportSMDeliveryStatusArg);
MD_SCHEMA_DECL(ReportSMDeliveryStatusRes);
MD_SCHEMA_DECL(AlertServiceCentreArg);
MD_SCHEMA_DECL(InformServiceCentreArg);
MD_SCHEMA_DECL(ReadyForSMArg);
MD_SCHEMA_DECL(ImsiOrImei);

// Sub-type decoders.
[[nodiscard]] uint8_t DecodeLocationInfo(Cursor& c, LocationInfo* out);
[[nodiscard]] uint8_t DecodeAdditionalNumber(Cursor& c, LocationInfo* out);
[[nodiscard]] uint8_t DecodeLocationInfoWithLMSI(Cursor& c, LocationInfoWithLMSI* out);
[[nodiscard]] uint8_t DecodeSmRoutingInfo(Cursor& c, SmRoutingInfo* out);
[[nodiscard]] uint8_t DecodeSmRpDa(Cursor& c, SmRpDa* out);
[[nodiscard]] uint8_t DecodeSmRpOa(Cursor& c, SmRpOa* out);
[[nodiscard]] uint8_t DecodeForwardSMResSequence(Cursor& c, ForwardSMRes* out);
[[nodiscard]] uint8_t DecodeReportSMDeliveryStatusResSequence(Cursor& c, ReportSMDeliveryStatusRes* out);

// The operations of the family, one row each (map/operation.h): entry,
// opcode, MAP name, decoder, the MapParam member it fills, and the walk
// that is the whole decoder over its table (Written: sms.cpp
// writes the decoder out, or an earlier row names it).
#define MD_SMS_OPERATIONS(OP) \
  OP(Argument, 43, "checkIMEI", DecodeImsiOrImei, imsiOrImei, Written, ) \
  OP(Argument, 44, "mt-ForwardSM", DecodeForwardSMArg, forwardSMArg, SequenceWalk, kForwardSMArg) \
  OP(Argument, 45, "sendRoutingInfoForSM", DecodeRoutingInfoForSMArg, routingInfoForSMArg, SequenceWalk, kRoutingInfoForSMArg) \
  OP(Argument, 46, "mo-ForwardSM", DecodeForwardSMArg, forwardSMArg, Written, ) \
  OP(Argument, 47, "reportSM-DeliveryStatus", DecodeReportSMDeliveryStatusArg, reportSMDeliveryStatusArg, SequenceWalk, kReportSMDeliveryStatusArg) \
  OP(Argument, 48, "noteSubscriberPresent", DecodeImsiOrImei, imsiOrImei, Written, ) \
  OP(Argument, 49, "alertServiceCentreWithoutResult", DecodeAlertServiceCentreArg, alertServiceCentreArg, SequenceWalk, kAlertServiceCentreArg) \
  OP(Argument, 56, "sendAuthenticationInfo", DecodeImsiOrImei, imsiOrImei, Written, ) \
  OP(Argument, 63, "informServiceCentre", DecodeInformServiceCentreArg, informServiceCentreArg, Written, ) \
  OP(Argument, 64, "alertServiceCentre", DecodeAlertServiceCentreArg, alertServiceCentreArg, Written, ) \
  OP(Argument, 66, "readyForSM", DecodeReadyForSMArg, readyForSMArg, SequenceWalk, kReadyForSMArg) \
  OP(Result, 44, "mt-ForwardSM", DecodeForwardSMRes, forwardSMRes, Written, ) \
  OP(Result, 45, "sendRoutingInfoForSM", DecodeRoutingInfoForSMRes, routingInfoForSMRes, SequenceWalk, kRoutingInfoForSMRes) \
  OP(Result, 46, "mo-ForwardSM", DecodeForwardSMRes, forwardSMRes, Written, ) \
  OP(Result, 47, "reportSM-DeliveryStatus", DecodeReportSMDeliveryStatusRes, reportSMDeliveryStatusRes, Written, ) \
  OP(Result, 58, "sendIMSI", DecodeImsiOrImei, imsiOrImei, Written, )
MD_SMS_OPERATIONS(MD_OPERATION_DECLARATION)

}  // namespace md::map
