#include "ber/shapes.h"

namespace md::ber {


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
