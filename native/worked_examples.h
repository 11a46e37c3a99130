// The worked examples that the native-library checks call both JNI entries
// with, as the JVM would pass them: the parameter octets and the texts the
// library must give, for the DLL test and native_check alike.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace md::examples {

// SendRoutingInfoForSM request and result, and a version-3 mo-ForwardSM
// invoke carrying an SMS-SUBMIT with the 7-bit text "Hi".
inline constexpr std::initializer_list<uint8_t> kSriReq = {0x30, 0x16, 0x80, 0x05, 0x91, 0x21, 0x43, 0x65,
                                                           0xF7, 0x81, 0x01, 0x00, 0x82, 0x05, 0x91, 0x78,
                                                           0x56, 0x34, 0x12, 0x85, 0x01, 0x21, 0x87, 0x00};
inline constexpr char kSriReqText[] =
    "SendRoutingInfoForSMReq$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$msISDN:1234567$"
    "sm-rp-pri:0$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Service Center Address:87654321$"
    "TeleService:33$GPRS Supported";
inline constexpr std::initializer_list<uint8_t> kSriRes = {
    0x30, 0x20, 0x04, 0x08, 0x62, 0x02, 0x11, 0x32, 0x54, 0x76, 0x98, 0xF0, 0xA0, 0x14, 0x81, 0x05, 0x91,
    0x78, 0x56, 0x34, 0x12, 0x04, 0x04, 0x00, 0x00, 0x00, 0x07, 0xA6, 0x05, 0x81, 0x03, 0x91, 0x78, 0x56};
inline constexpr char kSriResText[] =
    "SendRoutingInfoForSMRsp$IMSI:\x62\x02\x11\x32\x54\x76\x98\xF0"
    "$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Net Node Num:87654321$LMSI:"
    "$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$sgsn-Number:8765";
inline constexpr std::initializer_list<uint8_t> kMoForwardSm = {
    0x30, 0x1C, 0x84, 0x05, 0x91, 0x78, 0x56, 0x34, 0x12, 0x82, 0x05, 0x91, 0x21, 0x43, 0x65,
    0xF7, 0x04, 0x0C, 0x11, 0x05, 0x04, 0x91, 0x21, 0x43, 0x00, 0x00, 0xA7, 0x02, 0xC8, 0x34};
inline constexpr char kForwardSmAddresses[] =
    "ForwardSMReq$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Dest Address is SC address:87654321$"
    "Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Original Address is msISDN:1234567$";
inline constexpr char kMoreMessages[] = "More Message To Send(Only Meaningful in MT):0$";
inline constexpr char kSubmitText[] =
    "TP-MTI:1$TP-RP:0$TP-UDHI:0$TP-SRR:0$TP-RD:0$TP-VPF:2$TP-MR:5$TP-DA-npi:1$TP-DA-ton:1$TP-DA-ext:1$"
    "TP-DA-num:4$TP-DA-ISDN:1234$TP-PID:0$TP-DCS:0$TP-VP:167$TP-UDL:2$TP-UD:Hi";

// An updateLocation invoke and its decoded-record view.
inline constexpr std::initializer_list<uint8_t> kUpdateLocation = {
    0x30, 0x19, 0x04, 0x05, 0x11, 0x11, 0x21, 0x22, 0x22, 0x81, 0x04, 0x91, 0x22, 0x22,
    0xF8, 0x04, 0x04, 0x91, 0x22, 0x22, 0xF9, 0xA6, 0x04, 0x85, 0x02, 0x03, 0x80};
inline constexpr char kUpdateLocationView[] =
    R"({"result":0,"text":null,"entry":"argument","slot":2,"decoder":"DecodeUpdateLocationArg",)"
    R"("record":"UpdateLocationArg","status":0,"error":null,"at":null,"fields":{"imsi":"1111212222ffffff",)"
    R"("imsiDigits":"1111122222","locationInfo":{"choice":1,"number":{"indicator":145,"digitCount":5,)"
    R"("digits":"2222f8ffffffffff","number":"22228"}},"vlrNumber":{"indicator":145,"digitCount":5,)"
    R"("digits":"2222f9ffffffffff","number":"22229"},"hasLmsi":0,"lmsi":"00000000","hasVlrCapability":1,)"
    R"("vlrCapability":{"hasSupportedCamelPhases":0,"supportedCamelPhases":0},"hasPrivateElement5":0}})";

}  // namespace md::examples
