#include "ber/shapes.h"

namespace md::ber {

namespace cells {
uint8_t Boolean(Cursor& c, uint8_t* f, uint8_t) { return BerGetBoolean(c, f); }
uint8_t Integer(Cursor& c, uint8_t* f, uint8_t) { return BerGetInteger(c, reinterpret_cast<U32*>(f)); }
uint8_t IntegerByte(Cursor& c, uint8_t* f, uint8_t) { return BerGetIntegerByte(c, f); }
uint8_t Integer16(Cursor& c, uint8_t* f, uint8_t) { return BerGetInteger16(c, reinterpret_cast<U16*>(f)); }
uint8_t Octet(Cursor& c, uint8_t* f, uint8_t) { return BerGetOctet(c, reinterpret_cast<U32*>(f)); }
uint8_t Null(Cursor& c, uint8_t*, uint8_t) { return BerGetNull(c); }
uint8_t FixedOctets(Cursor& c, uint8_t* f, uint8_t size) { return BerGetFixedOctets(c, f, size); }
uint8_t Octets(Cursor& c, uint8_t* f, uint8_t max) { return BerGetOctets(c, f + 1, f, max); }
uint8_t SkipConstructed(Cursor& c, uint8_t*, uint8_t) { return BerSkipConstructed(c); }
uint8_t BearerServiceList(Cursor& c, uint8_t* f, uint8_t) { return DecodeBearerServiceList(c, f); }
uint8_t SSListMask(Cursor& c, uint8_t* f, uint8_t) { return DecodeSSListMask(c, f); }
uint8_t PDPType(Cursor& c, uint8_t* f, uint8_t) { return DecodePDPType(c, f); }
}  // namespace cells

// The views of the readers' records, which no table describes.
MD_VIEW(BasicServiceList, MD_VIEW_FIELD(BasicServiceList, hasBearerServices),
        MD_VIEW_FIELD(BasicServiceList, bearerServices), MD_VIEW_FIELD(BasicServiceList, hasTeleservices),
        MD_VIEW_FIELD(BasicServiceList, teleservices))
MD_VIEW(ODBGeneralData, MD_VIEW_FIELD(ODBGeneralData, form), MD_VIEW_FIELD(ODBGeneralData, shortBits),
        MD_VIEW_FIELD(ODBGeneralData, longBits))
MD_VIEW(ODBHPLMNData, MD_VIEW_FIELD(ODBHPLMNData, plmnSpecificBarring))
MD_VIEW(GSNAddress, MD_VIEW_FIELD(GSNAddress, addressTypeAndLength), MD_VIEW_FIELD(GSNAddress, address))
MD_VIEW(TraceReference, MD_VIEW_FIELD(TraceReference, count), MD_VIEW_FIELD(TraceReference, octets))
MD_VIEW(MWStatusPair, MD_VIEW_FIELD(MWStatusPair, version), MD_VIEW_FIELD(MWStatusPair, mwStatus))

}  // namespace md::ber
