// Sample MAP parameters and dialogues for the capture tests, the frame
// fuzzer's seeds and the capture benchmark, with the texts the driver renders.
#pragma once

#include <string>
#include <vector>

#include "capture_builder.h"

namespace md::captest {

// sendRoutingInfoForSM argument and result, mo-ForwardSM and mt-ForwardSM
// arguments (the short-message fixtures of the CLI tests and the demo).
inline const Bytes kSriSmArg = H("30 16 80 05 91 21 43 65 F7 81 01 00 82 05 91 78 56 34 12 85 01 21 87 00");
inline const char kSriSmArgText[] =
    "SendRoutingInfoForSMReq$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$msISDN:1234567$sm-rp-pri:0$"
    "Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Service Center Address:87654321$TeleService:33$"
    "GPRS Supported";
inline const Bytes kSriSmRes =
    H("30 20 04 08 62 02 11 32 54 76 98 F0 A0 14 81 05 91 78 56 34 12 04 04 00 00 00 07 A6 05 81 03 91 78 56");
inline const char kSriSmResText[] =
    "SendRoutingInfoForSMRsp$IMSI:b\\x02\\x112Tv\\x98\\xF0$Numbering Plan Indicator:1$Nature of Address:1$"
    "Extension:1$Net Node Num:87654321$LMSI:$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$"
    "sgsn-Number:8765";
inline const Bytes kMoForwardSmArg =
    H("30 1C 84 05 91 78 56 34 12 82 05 91 21 43 65 F7 04 0C 11 05 04 91 21 43 00 00 A7 02 C8 34");
inline const Bytes kMtForwardSmArg = H(
    "30 29 80 08 62 02 11 32 54 76 98 F0 84 05 91 78 56 34 12 04 16 04 07 91 21 43 65 F7 00 00 52 60 10 21 03 54 00 "
    "05 C8 32 9B FD 06");
inline const char kMtForwardSmArgText[] =
    "ForwardSMReq$Dest Address is IMSI:b\\x02\\x112Tv\\x98\\xF0$Numbering Plan Indicator:1$Nature of Address:1$"
    "Extension:1$Original Address is SC address:87654321$More Message To Send(Only Meaningful in MT):0$TP-MTI:0$"
    "TP-MMS:1$TP-RP:0$TP-UDHI:0$TP-SRI:0$TP-OA-npi:1$TP-OA-ton:1$TP-OA-ext:1$TP-OA-num:7$TP-OA-ISDN:1234567$"
    "TP-PID:0$TP-DCS:0$TP-SCTS-YEAR:25$TP-SCTS-MONTH:6$TP-SCTS-DAY:1$TP-SCTS-HOUR:12$TP-SCTS-MINUTE:30$"
    "TP-SCTS-SECOND:45$TP-SCTS-LZ:0$TP-UDL:5$TP-UD:Hello";
// updateLocation (2) and insertSubscriberData (7) arguments: well-formed
// BER of the operations' outer shapes (IMSI, MSC and VLR numbers; IMSI,
// MSISDN, category).
inline const Bytes kUpdateLocationArg =
    H("30 18 04 08 62 02 11 32 54 76 98 F0 81 05 91 44 77 58 10 04 05 91 44 77 58 20");
inline const Bytes kInsertSubscriberDataArg =
    H("30 14 80 08 62 02 11 32 54 76 98 F0 81 05 91 21 43 65 F7 82 01 0A");

// Application contexts (0.4.0.0.1.0.X.V).
inline constexpr uint8_t kNetworkLocUpContext = 1;
inline constexpr uint8_t kShortMsgGatewayContext = 20;
inline constexpr uint8_t kShortMsgMoRelayContext = 21;
inline constexpr uint8_t kShortMsgMtRelayContext = 25;

inline const char kHlrGt[] = "447785016005";
inline const char kSmscGt[] = "441234567";
inline constexpr uint8_t kSsnHlr = 6;
inline constexpr uint8_t kSsnMsc = 8;

// An SCCP UDT from the MSC/SMSC side (calling SSN 8) to the HLR (called SSN
// 6), or back.
inline Bytes UdtToHlr(const Bytes& tcap) { return Udt(GtAddress(kSsnHlr, kHlrGt), GtAddress(kSsnMsc, kSmscGt), tcap); }
inline Bytes UdtFromHlr(const Bytes& tcap) {
  return Udt(GtAddress(kSsnMsc, kSmscGt), GtAddress(kSsnHlr, kHlrGt), tcap);
}

// The standard sample: a version 3 SRI-for-SM Begin with its invoke.
inline Bytes SriSmBegin(uint32_t otid = 0x0A0B0C0D, int32_t invokeId = 1) {
  return Begin(otid, DialoguePortion(Dialogue::Request, kShortMsgGatewayContext, 3),
               {Invoke(invokeId, 45, kSriSmArg)});
}

}  // namespace md::captest
