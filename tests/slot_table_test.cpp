// Every slot of the operation decoder table against the operation table:
// the entry's decoder and the record it fills, so that a slot wired to the
// wrong entry (or to the default entry) fails here.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "entry/decode.h"
#include "test_support.h"

using md::entry::Component;
using md::entry::DescribeSlot;
using md::entry::mapOperationDecoders;

namespace {

// One expected slot. Slots without a row are expected to hold the default entry, so a new decoder
// needs a row here as well.
struct Row {
  // Index into the decoder table: the operation code for an argument, the code plus 100 for a
  // result.
  int slot;
  const char* decoder;
  const char* record;  // null: the entry fills no record
};

// The operation table: Invoke arguments in slots 0..99, results in 100..199.
const Row kTable[] = {
    {2, "DecodeUpdateLocationArg", "UpdateLocationArg"},
    {3, "DecodeCancelLocationArg", "CancelLocationArg"},
    {4, "DecodeProvideRoamingNumberArg", "ProvideRoamingNumberArg"},
    {6, "DecodeResumeCallHandlingArg", "ResumeCallHandlingArg"},
    {7, "DecodeInsertSubscriberDataArg", "InsertSubscriberDataArg"},
    {8, "DecodeDeleteSubscriberDataArg", "DeleteSubscriberDataArg"},
    {9, "DecodeSendParametersArg", "SendParametersArg"},
    {10, "DecodeRegisterSSArg", "RegisterSSArg"},
    {11, "DecodeSSForBSCode", "SSForBSCode"},
    {12, "DecodeSSForBSCode", "SSForBSCode"},
    {13, "DecodeSSForBSCode", "SSForBSCode"},
    {14, "DecodeSSForBSCode", "SSForBSCode"},
    {17, "DecodeRegisterPasswordArg", "RegisterPasswordArg"},
    {18, "DecodeGetPasswordArg", "GetPasswordArg"},
    {22, "DecodeSendRoutingInfoArg", "SendRoutingInfoArg"},
    {23, "DecodeUpdateGprsLocationArg", "UpdateGprsLocationArg"},
    {24, "DecodeSendRoutingInfoForGprsArg", "SendRoutingInfoForGprsArg"},
    {25, "DecodeFailureReportArg", "FailureReportArg"},
    {26, "DecodeNoteMsPresentForGprsArg", "NoteMsPresentForGprsArg"},
    {28, "DecodePerformHOArg", "PerformHOArg"},
    {29, "DecodeSendEndSignalArg", "SendEndSignalArg"},
    {30, "DecodePerformSubsequentHOArg", "PerformSubsequentHOArg"},
    {33, "DecodeBssApdu", "ExternalSignalInfo"},
    {34, "DecodeBssApdu", "ExternalSignalInfo"},
    {35, "DecodeNoteInternalHOArg", "NoteInternalHOArg"},
    {37, "DecodeResetArg", "ResetArg"},
    {43, "DecodeImsiOrImei", "ImsiOrImei"},
    {44, "DecodeForwardSMArg", "ForwardSMArg"},
    {45, "DecodeRoutingInfoForSMArg", "RoutingInfoForSMArg"},
    {46, "DecodeForwardSMArg", "ForwardSMArg"},
    {47, "DecodeReportSMDeliveryStatusArg", "ReportSMDeliveryStatusArg"},
    {48, "DecodeImsiOrImei", "ImsiOrImei"},
    {49, "DecodeAlertServiceCentreArg", "AlertServiceCentreArg"},
    {50, "DecodeActivateTraceModeArg", "ActivateTraceModeArg"},
    {51, "DecodeDeactivateTraceModeArg", "DeactivateTraceModeArg"},
    {54, "DecodeBeginSubscriberActivityArg", "BeginSubscriberActivityArg"},
    {55, "DecodePassword", "Password"},
    {56, "DecodeImsiOrImei", "ImsiOrImei"},
    {57, "DecodeRestoreDataArg", "RestoreDataArg"},
    {58, "DecodeSendIMSIArg", "SendIMSIArg"},
    {59, "DecodeUSSDArg", "USSDArg"},
    {60, "DecodeUSSDArg", "USSDArg"},
    {61, "DecodeUSSDArg", "USSDArg"},
    {63, "DecodeInformServiceCentreArg", "InformServiceCentreArg"},
    {64, "DecodeAlertServiceCentreArg", "AlertServiceCentreArg"},
    {66, "DecodeReadyForSMArg", "ReadyForSMArg"},
    {67, "DecodePurgeMSArg", "PurgeMSArg"},
    {68, "DecodePrepareHOArg", "PrepareHOArg"},
    {69, "DecodePrepareSubsequentHOArg", "PrepareSubsequentHOArg"},
    {70, "DecodeProvideSubscriberInfoArg", "ProvideSubscriberInfoArg"},
    {71, "DecodeAnyTimeInterrogationArg", "AnyTimeInterrogationArg"},
    {72, "DecodeSSInvocationNotificationArg", "SSInvocationNotificationArg"},
    {73, "DecodeSetReportingStateArg", "SetReportingStateArg"},
    {74, "DecodeStatusReportArg", "StatusReportArg"},
    {75, "DecodeRemoteUserFreeArg", "RemoteUserFreeArg"},
    {102, "DecodeUpdateLocationRes", "UpdateLocationRes"},
    {104, "DecodeProvideRoamingNumberRes", "ProvideRoamingNumberRes"},
    {106, "DecodeExtensionOnlyRes", nullptr},
    {107, "DecodeInsertSubscriberDataRes", "InsertSubscriberDataRes"},
    {108, "DecodeDeleteSubscriberDataRes", "DeleteSubscriberDataRes"},
    {109, "DecodeSendParametersRes", "SentParameterList"},
    {110, "DecodeSSInfoResult", "SSInfo"},
    {111, "DecodeSSInfoResult", "SSInfo"},
    {112, "DecodeSSInfoResult", "SSInfo"},
    {113, "DecodeSSInfoResult", "SSInfo"},
    {114, "DecodeInterrogateSSRes", "InterrogateSSRes"},
    {117, "DecodePassword", "Password"},
    {118, "DecodePassword", "Password"},
    {122, "DecodeSendRoutingInfoRes", "SendRoutingInfoRes"},
    {123, "DecodeUpdateGprsLocationRes", "UpdateGprsLocationRes"},
    {124, "DecodeSendRoutingInfoForGprsRes", "SendRoutingInfoForGprsRes"},
    {125, "DecodeNoteMsPresentForGprsRes", nullptr},
    {126, "DecodeNoteMsPresentForGprsRes", nullptr},
    {128, "DecodePerformHORes", "PerformHORes"},
    {130, "DecodeBssApdu", "ExternalSignalInfo"},
    {143, "DecodeCheckIMEIRes", "CheckIMEIRes"},
    {144, "DecodeForwardSMRes", "ForwardSMRes"},
    {145, "DecodeRoutingInfoForSMRes", "RoutingInfoForSMRes"},
    {146, "DecodeForwardSMRes", "ForwardSMRes"},
    {147, "DecodeReportSMDeliveryStatusRes", "ReportSMDeliveryStatusRes"},
    {150, "DecodeTraceModeRes", nullptr},
    {151, "DecodeTraceModeRes", nullptr},
    {155, "DecodeSendIdentificationRes", "SendIdentificationRes"},
    {156, "DecodeSendAuthenticationInfoRes", "AuthenticationSetList"},
    {157, "DecodeRestoreDataRes", "RestoreDataRes"},
    {158, "DecodeImsiOrImei", "ImsiOrImei"},
    {159, "DecodeProcessUSSRequestRes", "ProcessUSSRequestRes"},
    {160, "DecodeUSSRequestRes", "USSRequestRes"},
    {166, "DecodeExtensionOnlyRes", nullptr},
    {167, "DecodePurgeMSRes", "PurgeMSRes"},
    {168, "DecodePrepareHORes", "PrepareHORes"},
    {169, "DecodeBssApdu", "ExternalSignalInfo"},
    {170, "DecodeSubscriberInfoRes", "SubscriberInfoRes"},
    {171, "DecodeSubscriberInfoRes", "SubscriberInfoRes"},
    {172, "DecodeExtensionOnlyRes", nullptr},
    {173, "DecodeSetReportingStateRes", "SetReportingStateRes"},
    {174, "DecodeNoteMsPresentForGprsRes", nullptr},
    {175, "DecodeRemoteUserFreeRes", "RemoteUserFreeRes"},
};

// A slot without a record has a null schema function, which must not be called. The text "(none)"
// stands for it on both sides of the comparison.
std::string RecordName(md::ber::SchemaFn schema) { return schema ? schema()->name : "(none)"; }

// The loop goes over all 200 slots and not over the rows above, so a decoder in a slot that should
// be empty is found as well as a wrong or absent one.
TEST(SlotTable, EverySlotHoldsItsDecoderAndRecord) {
  std::map<int, Row> expected;
  // A second row for the same slot would replace the first without notice, so each slot is listed
  // once.
  for (const Row& r : kTable) expected[r.slot] = r;
  for (int slot = 0; slot < 200; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const Component component = slot < 100 ? Component::Argument : Component::Result;
    // DescribeSlot takes the operation code, not the slot. Slot 146, for example, is asked for as
    // the result of operation 46.
    const auto info = DescribeSlot(component, static_cast<uint8_t>(slot % 100));
    // This one ends the test at once, because the names compared below would otherwise belong to
    // some other slot.
    ASSERT_EQ(info.slot, slot);
    const auto it = expected.find(slot);
    if (it == expected.end()) {
      EXPECT_STREQ(info.decoder, "DecodeNotSupported");
      // The table entry itself is compared as well, since the name alone does not prove which
      // function a call through the table reaches.
      EXPECT_TRUE(mapOperationDecoders[static_cast<size_t>(slot)] == md::entry::DecodeNotSupported);
      EXPECT_EQ(info.schema, nullptr);
      // A record size of 0 goes with the absent schema: there is nothing for a caller to provide
      // room for.
      EXPECT_EQ(md::entry::DecodeRecordSize(component, static_cast<uint8_t>(slot % 100)), 0u);
      // The iterator is at the end of the map here and must not reach the comparisons below.
      continue;
    }
    EXPECT_STREQ(info.decoder, it->second.decoder);
    EXPECT_EQ(RecordName(info.schema), it->second.record ? it->second.record : "(none)");
  }
}

// The default entry reads nothing and writes nothing.
TEST(SlotTable, DefaultEntryDecodesNothing) {
  auto param = mdtest::ClearedParam();
  // The cursor has no octets behind it at all, so the entry can only succeed by leaving it alone.
  md::ber::Cursor none = md::ber::MakeCursor(nullptr, 0, 3);
  // An operation without a decoder is not an error. A caller that has to tell it from a decoded
  // one cannot use the result code and needs the slot's description.
  EXPECT_EQ(md::entry::DecodeNotSupported(none, param.get()), md::ber::BER_OK);
  EXPECT_EQ(none.pos, 0);
  // The whole parameter union or struct is checked, not one record in it, so a write at any place
  // in it is seen.
  EXPECT_TRUE(mdtest::IsZero(param.get(), sizeof(md::entry::MapParam)));
}

// Operation names come from the slot rows: the argument's, or the result's
// where only the result is decoded.
TEST(SlotTable, OperationNames) {
  // Operation 2 has both an argument and a result row, and its one name covers the two.
  EXPECT_STREQ(md::entry::OperationName(2), "updateLocation");
  EXPECT_STREQ(md::entry::OperationName(46), "mo-ForwardSM");
  EXPECT_STREQ(md::entry::OperationName(25), "failureReport");  // a result row only
  // Operation 1 has no row in slot 1 or 101 and therefore no name. Callers have to expect a null
  // pointer.
  EXPECT_EQ(md::entry::OperationName(1), nullptr);
  EXPECT_EQ(md::entry::OperationName(99), nullptr);
  // Operation 255 has decoders of its own, as the last test shows, but no name is given for it.
  EXPECT_EQ(md::entry::OperationName(255), nullptr);
}

// One decoder in several slots is one function.
TEST(SlotTable, SharedDecodersAreOneEntry) {
  std::map<std::string, int> first;
  for (const Row& r : kTable) {
    // An existing key is left as it is by emplace, so the map keeps the first slot of each decoder
    // and later slots are all compared with that one. DecodeImsiOrImei is entered with slot 43,
    // and slots 48, 56 and 158 are then checked against it.
    const auto [it, inserted] = first.emplace(r.decoder, r.slot);
    if (inserted) continue;
    SCOPED_TRACE(std::string(r.decoder) + " in slots " + std::to_string(it->second) + " and " +
                 std::to_string(r.slot));
    // Equal names could still belong to two functions, so the table entries are compared here and
    // not their descriptions.
    EXPECT_TRUE(mapOperationDecoders[static_cast<size_t>(r.slot)] ==
                mapOperationDecoders[static_cast<size_t>(it->second)]);
  }
}

// Operation 255 lies outside the 0 to 99 that the other slots allow, and the component alone
// selects between its two decoders. Both must have a schema, which sets them apart from the
// default entry.
TEST(SlotTable, PrivateOpcodeHasItsDecoders) {
  const auto arg = DescribeSlot(Component::Argument, 255);
  const auto res = DescribeSlot(Component::Result, 255);
  EXPECT_EQ(arg.slot, 255);
  EXPECT_STREQ(arg.decoder, "DecodePrivateSendRoutingInfoArg");
  EXPECT_STREQ(res.decoder, "DecodePrivateSendRoutingInfoRes");
  EXPECT_NE(arg.schema, nullptr);
  EXPECT_NE(res.schema, nullptr);
  // Code 100 must not be taken as an index, because slot 100 is already in the range of the
  // results. A code outside the table gives slot -1 and a null decoder name, so the description
  // has to be checked before the name is used.
  EXPECT_EQ(DescribeSlot(Component::Argument, 100).slot, -1);
  EXPECT_EQ(DescribeSlot(Component::Result, 254).decoder, nullptr);
}

}  // namespace
