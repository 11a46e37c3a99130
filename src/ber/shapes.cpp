#include "ber/shapes.h"

namespace md::ber {


// The schemas of the readers' records, which no table describes.
MD_SCHEMA(BasicServiceList, MD_SCHEMA_FIELD(BasicServiceList, hasBearerServices),
        MD_SCHEMA_FIELD(BasicServiceList, bearerServices), MD_SCHEMA_FIELD(BasicServiceList, hasTeleservices),
        MD_SCHEMA_FIELD(BasicServiceList, teleservices))
MD_SCHEMA(ODBGeneralData, MD_SCHEMA_FIELD(ODBGeneralData, form), MD_SCHEMA_FIELD(ODBGeneralData, shortBits),
        MD_SCHEMA_FIELD(ODBGeneralData, longBits))
MD_SCHEMA(ODBHPLMNData, MD_SCHEMA_FIELD(ODBHPLMNData, plmnSpecificBarring))
MD_SCHEMA(GSNAddress, MD_SCHEMA_FIELD(GSNAddress, addressTypeAndLength), MD_SCHEMA_FIELD(GSNAddress, address))
MD_SCHEMA(TraceReference, MD_SCHEMA_FIELD(TraceReference, count), MD_SCHEMA_FIELD(TraceReference, octets))
MD_SCHEMA(MWStatusPair, MD_SCHEMA_FIELD(MWStatusPair, version), MD_SCHEMA_FIELD(MWStatusPair, mwStatus))

}  // namespace md::ber
