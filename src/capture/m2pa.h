// M2PA (RFC 4165): the MTP3 message of a User Data message.
#pragma once

#include "capture/skips.h"
#include "capture/span.h"

namespace md::capture {

// ParseM2pa checks the common header (version 1, class 11, length within
// the chunk) and the sequence numbers, takes a User Data message (type 1)
// and gives its MTP3 message, behind the one-octet priority field. A User
// Data message without data (an acknowledgement) and the Link Status
// messages give Skip::M2paOther; M2paMalformed.
[[nodiscard]] Skip ParseM2pa(Span message, Span* mtp3);

}  // namespace md::capture
