#include "map/ussd.h"

#include <cstddef>

#include "ber/shapes.h"
#include "map/param.h"

namespace md::map {

using namespace md::ber;

namespace {

// The three universal OCTET STRINGs are told apart by their place only. An
// empty ussd-String is accepted.
constexpr auto kUSSDArg = MD_SEQUENCE(USSDArg,
    Mandatory(0x04, FixedOctets(1), MD_OF(ussdDataCodingScheme)),
    Mandatory(0x04, Octets(160), MD_OCTETS_OF(ussdStringLength, ussdString)),
    Optional(0x04, FixedOctets(1), MD_OF(hasAlertingPattern), MD_OF(alertingPattern)),
    Optional(0x80, Decoder<DecodeISDNAddressString>(), MD_OF(hasMsisdn), MD_OF(msisdn)));

constexpr auto kProcessUSSRequestRes = MD_SEQUENCE(ProcessUSSRequestRes,
    Mandatory(0x04, FixedOctets(1), MD_OF(ussdDataCodingScheme)),
    Mandatory(0x04, Octets(160), MD_OCTETS_OF(ussdStringLength, ussdString)));

// Both elements optional: the first 0x04 is always the coding scheme.
constexpr auto kUSSRequestRes = MD_SEQUENCE(USSRequestRes,
    Optional(0x04, FixedOctets(1), MD_OF(hasUssdDataCodingScheme),
             MD_OF(ussdDataCodingScheme)),
    Optional(0x04, Octets(160), MD_OF(hasUssdString),
             MD_OCTETS_OF(ussdStringLength, ussdString)));

}  // namespace

// The view shows the string as text beside the raw octets where the coding
// scheme is the GSM 7-bit default alphabet.
#define MD_USSD_COMPANION(Record)                                              \
  SchemaCompanion {                                                              \
    Companion::UssdText, {                                                     \
      static_cast<uint16_t>(offsetof(Record, ussdDataCodingScheme)),           \
          static_cast<uint16_t>(offsetof(Record, ussdStringLength)),           \
          static_cast<uint16_t>(offsetof(Record, ussdString))                  \
    }                                                                          \
  }
MD_SCHEMA(USSDArg, kUSSDArg, MD_USSD_COMPANION(USSDArg))
MD_SCHEMA(ProcessUSSRequestRes, kProcessUSSRequestRes, MD_USSD_COMPANION(ProcessUSSRequestRes))
MD_SCHEMA(USSRequestRes, kUSSRequestRes, MD_USSD_COMPANION(USSRequestRes))
#undef MD_USSD_COMPANION

// The decoders of the rows whose walk is the whole decoder.
MD_USSD_OPERATIONS(MD_OPERATION_WALK)

}  // namespace md::map
