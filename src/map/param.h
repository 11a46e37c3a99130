// The decode area: the union of every operation record. The driver clears
// only the record that the slot's decoder fills, so the union's size costs
// nothing per call.
#pragma once

#include <cstdint>

// The families' records and operation rows, one header each.
#include "map/sms.h"
#include "map/call_routing.h"
#include "map/roaming.h"
#include "map/location.h"
#include "map/subscriber_info.h"
#include "map/subscriber_profile.h"
#include "map/authentication.h"
#include "map/handover.h"
#include "map/private.h"
#include "map/subscriber_data.h"
#include "map/ss.h"
#include "map/ussd.h"
#include "map/provisioned_ss.h"

namespace md::map {

// One member per operation record, grouped by family.
union MapParam {
  // short messages
  RoutingInfoForSMArg routingInfoForSMArg;
  RoutingInfoForSMRes routingInfoForSMRes;
  ForwardSMArg forwardSMArg;
  ForwardSMRes forwardSMRes;
  ReportSMDeliveryStatusArg reportSMDeliveryStatusArg;
  ReportSMDeliveryStatusRes reportSMDeliveryStatusRes;
  AlertServiceCentreArg alertServiceCentreArg;
  InformServiceCentreArg informServiceCentreArg;
  ReadyForSMArg readyForSMArg;
  ImsiOrImei imsiOrImei;

  // location management
  UpdateLocationArg updateLocationArg;
  UpdateLocationRes updateLocationRes;
  CancelLocationArg cancelLocationArg;
  PurgeMSArg purgeMSArg;
  PurgeMSRes purgeMSRes;
  UpdateGprsLocationArg updateGprsLocationArg;
  UpdateGprsLocationRes updateGprsLocationRes;
  NoteMsPresentForGprsArg noteMsPresentForGprsArg;
  ResetArg resetArg;
  RestoreDataArg restoreDataArg;
  RestoreDataRes restoreDataRes;
  BeginSubscriberActivityArg beginSubscriberActivityArg;
  SendIdentificationRes sendIdentificationRes;

  // subscriber profile and its acknowledgement
  InsertSubscriberDataArg insertSubscriberDataArg;

  // insertSubscriberData result, deleteSubscriberData
  InsertSubscriberDataRes insertSubscriberDataRes;
  DeleteSubscriberDataArg deleteSubscriberDataArg;
  DeleteSubscriberDataRes deleteSubscriberDataRes;

  // subscriber information, tracing
  ProvideSubscriberInfoArg provideSubscriberInfoArg;
  AnyTimeInterrogationArg anyTimeInterrogationArg;
  SubscriberInfoRes subscriberInfoRes;
  ActivateTraceModeArg activateTraceModeArg;
  DeactivateTraceModeArg deactivateTraceModeArg;

  // authentication, sendParameters, IMSI
  SendParametersArg sendParametersArg;
  SentParameterList sentParameterList;
  AuthenticationSetList sendAuthenticationInfoRes;
  CheckIMEIRes checkIMEIRes;
  SendIMSIArg sendIMSIArg;

  // supplementary services
  RegisterSSArg registerSSArg;
  SSForBSCode ssForBSCode;
  SSInfo ssInfo;
  InterrogateSSRes interrogateSSRes;
  RegisterPasswordArg registerPasswordArg;
  GetPasswordArg getPasswordArg;
  Password password;
  SSInvocationNotificationArg ssInvocationNotificationArg;

  // unstructured supplementary services
  USSDArg ussdArg;
  ProcessUSSRequestRes processUSSRequestRes;
  USSRequestRes ussRequestRes;

  // call routing
  SendRoutingInfoArg sendRoutingInfoArg;
  SendRoutingInfoRes sendRoutingInfoRes;

  // roaming numbers, call resumption, call reporting
  ProvideRoamingNumberArg provideRoamingNumberArg;
  ProvideRoamingNumberRes provideRoamingNumberRes;
  ResumeCallHandlingArg resumeCallHandlingArg;
  SetReportingStateArg setReportingStateArg;
  SetReportingStateRes setReportingStateRes;
  StatusReportArg statusReportArg;
  RemoteUserFreeArg remoteUserFreeArg;
  RemoteUserFreeRes remoteUserFreeRes;
  SendRoutingInfoForGprsArg sendRoutingInfoForGprsArg;
  SendRoutingInfoForGprsRes sendRoutingInfoForGprsRes;
  FailureReportArg failureReportArg;

  // handover and access signalling
  PerformHOArg performHOArg;
  PerformHORes performHORes;
  PerformSubsequentHOArg performSubsequentHOArg;
  NoteInternalHOArg noteInternalHOArg;
  SendEndSignalArg sendEndSignalArg;
  ExternalSignalInfo bssApdu;  // processAccessSignalling, forwardAccessSignalling, subsequent-handover results
  PrepareHOArg prepareHOArg;
  PrepareHORes prepareHORes;
  PrepareSubsequentHOArg prepareSubsequentHOArg;

  // private routing interrogation (opcode 255)
  PrivateSendRoutingInfoArg privateSendRoutingInfoArg;
  PrivateSendRoutingInfoRes privateSendRoutingInfoRes;

  NoRecord noRecord;  // the rows whose decoder fills no record
};

MD_LAYOUT(MapParam);

// Every family's operation rows (map/operation.h), which the decode entry
// joins into its tables.
#define MD_MAP_OPERATIONS(OP)            \
  MD_SMS_OPERATIONS(OP)                  \
  MD_LOCATION_OPERATIONS(OP)             \
  MD_SUBSCRIBER_PROFILE_OPERATIONS(OP)   \
  MD_SUBSCRIBER_DATA_OPERATIONS(OP)      \
  MD_SUBSCRIBER_INFO_OPERATIONS(OP)      \
  MD_AUTHENTICATION_OPERATIONS(OP)       \
  MD_SS_OPERATIONS(OP)                   \
  MD_USSD_OPERATIONS(OP)                 \
  MD_CALL_ROUTING_OPERATIONS(OP)         \
  MD_ROAMING_OPERATIONS(OP)              \
  MD_HANDOVER_OPERATIONS(OP)             \
  MD_PRIVATE_OPERATIONS(OP)

}  // namespace md::map
