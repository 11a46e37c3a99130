// Builders of capture files for the tests, the seeds of the frame fuzzer and
// the benchmark: TCAP messages and components, SCCP UDT/XUDT/LUDT (and their
// returned forms, and segments) with global-title addresses, M3UA DATA, M2PA
// User Data with MTP3, SCTP DATA and I-DATA chunks (and fragments), IPv4 and
// IPv6, Ethernet with VLAN tags, Linux cooked v1 and v2, MTP2, exported PDUs,
// and pcap and pcapng files.
// Every length is the shortest definite form unless a test asks otherwise.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "hex.h"

namespace md::captest {

using Bytes = std::vector<uint8_t>;
using hex::Cat;
using hex::Tlv;

inline Bytes H(std::string_view text) { return hex::Octets(text); }

inline void PutBe16(Bytes* b, uint32_t v) {
  b->push_back(static_cast<uint8_t>(v >> 8));
  b->push_back(static_cast<uint8_t>(v));
}
inline void PutBe32(Bytes* b, uint32_t v) {
  PutBe16(b, v >> 16);
  PutBe16(b, v & 0xFFFF);
}
inline void PutLe16(Bytes* b, uint32_t v) {
  b->push_back(static_cast<uint8_t>(v));
  b->push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutLe32(Bytes* b, uint32_t v) {
  PutLe16(b, v & 0xFFFF);
  PutLe16(b, v >> 16);
}

// ---- TCAP ---------------------------------------------------------------------------------

// The shortest two's-complement content of an INTEGER.
inline Bytes IntegerContent(int32_t v) {
  Bytes out;
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
  while (out.size() > 1 && ((out[0] == 0x00 && !(out[1] & 0x80)) || (out[0] == 0xFF && (out[1] & 0x80)))) {
    out.erase(out.begin());
  }
  return out;
}
inline Bytes Integer(int32_t v, uint8_t tag = 0x02) { return Tlv(tag, IntegerContent(v)); }

// The MAP application-context name 0.4.0.0.1.0.context.version.
inline Bytes MapContextName(uint8_t context, uint8_t version) {
  return Tlv(0x06, {0x04, 0x00, 0x00, 0x01, 0x00, context, version});
}

// A dialogue portion with a dialogue request (AARQ), response (AARE) or, for
// a Unidirectional, a unidialogue (AUDT).
enum class Dialogue { Request, Response, Unidirectional };
inline Bytes DialoguePortion(Dialogue kind, uint8_t context, uint8_t version) {
  const Bytes name = Tlv(0xA1, MapContextName(context, version));
  const Bytes protocolVersion = H("80 02 07 80");
  Bytes apdu;
  Bytes asId = H("06 07 00 11 86 05 01 01 01");  // dialogue-as-id
  switch (kind) {
    case Dialogue::Request:
      apdu = Tlv(0x60, Cat({protocolVersion, name}));
      break;
    case Dialogue::Response:  // accepted, no diagnostic
      apdu = Tlv(0x61, Cat({protocolVersion, name, H("A2 03 02 01 00 A3 05 A1 03 02 01 00")}));
      break;
    case Dialogue::Unidirectional:
      asId = H("06 07 00 11 86 05 01 02 01");  // uniDialogue-as-id
      apdu = Tlv(0x60, Cat({protocolVersion, name}));
      break;
  }
  return Tlv(0x6B, Tlv(0x28, Cat({asId, Tlv(0xA0, apdu)})));
}

inline Bytes Invoke(int32_t invokeId, int32_t opcode, const Bytes& parameter) {
  return Tlv(0xA1, Cat({Integer(invokeId), Integer(opcode), parameter}));
}
// A ReturnResultLast (0xA2) or ReturnResultNotLast (0xA7); an empty
// parameter leaves out the whole result sequence.
inline Bytes ReturnResult(int32_t invokeId, int32_t opcode, const Bytes& parameter, uint8_t tag = 0xA2) {
  if (parameter.empty()) return Tlv(tag, Integer(invokeId));
  return Tlv(tag, Cat({Integer(invokeId), Tlv(0x30, Cat({Integer(opcode), parameter}))}));
}
inline Bytes ReturnError(int32_t invokeId, int32_t errorCode) {
  return Tlv(0xA3, Cat({Integer(invokeId), Integer(errorCode)}));
}
inline Bytes Reject(int32_t invokeId) { return Tlv(0xA4, Cat({Integer(invokeId), H("80 01 00")})); }

inline Bytes TransactionId(uint8_t tag, uint64_t id, int octets = 4) {
  Bytes content;
  for (int i = octets - 1; i >= 0; --i) content.push_back(static_cast<uint8_t>(id >> (8 * i)));
  return Tlv(tag, content);
}

inline Bytes Components(const std::vector<Bytes>& components) {
  Bytes all;
  for (const Bytes& c : components) all.insert(all.end(), c.begin(), c.end());
  return Tlv(0x6C, all);
}

inline Bytes Begin(uint32_t otid, const Bytes& dialogue, const std::vector<Bytes>& components) {
  return Tlv(0x62, Cat({TransactionId(0x48, otid), dialogue, components.empty() ? Bytes{} : Components(components)}));
}
inline Bytes Continue(uint32_t otid, uint32_t dtid, const Bytes& dialogue, const std::vector<Bytes>& components) {
  return Tlv(0x65, Cat({TransactionId(0x48, otid), TransactionId(0x49, dtid), dialogue,
                        components.empty() ? Bytes{} : Components(components)}));
}
inline Bytes End(uint32_t dtid, const Bytes& dialogue, const std::vector<Bytes>& components) {
  return Tlv(0x64, Cat({TransactionId(0x49, dtid), dialogue, components.empty() ? Bytes{} : Components(components)}));
}
inline Bytes Abort(uint32_t dtid) { return Tlv(0x67, Cat({TransactionId(0x49, dtid), H("4A 01 01")})); }
inline Bytes Unidirectional(const Bytes& dialogue, const std::vector<Bytes>& components) {
  return Tlv(0x61, Cat({dialogue, Components(components)}));
}

// ---- SCCP ---------------------------------------------------------------------------------

// BCD digits, low nibble first, an odd count padded with F.
inline Bytes Bcd(std::string_view digits) {
  Bytes out;
  for (size_t i = 0; i < digits.size(); i += 2) {
    const uint8_t lo = static_cast<uint8_t>(digits[i] - '0');
    const uint8_t hi = i + 1 < digits.size() ? static_cast<uint8_t>(digits[i + 1] - '0') : 0x0F;
    out.push_back(static_cast<uint8_t>(hi << 4 | lo));
  }
  return out;
}

// An address routed on the global title: indicator 0x12 (SSN present, GT
// indicator 4), SSN, translation type 0, E.164 with the BCD encoding of the
// digits' parity, international number, digits.
inline Bytes GtAddress(uint8_t ssn, std::string_view digits) {
  const uint8_t scheme = digits.size() % 2 ? 0x01 : 0x02;
  return Cat({{0x12, ssn, 0x00, static_cast<uint8_t>(0x10 | scheme), 0x04}, Bcd(digits)});
}
// An address routed on point code and SSN: indicator 0x43.
inline Bytes PcSsnAddress(uint16_t pointCode, uint8_t ssn) {
  return {0x43, static_cast<uint8_t>(pointCode), static_cast<uint8_t>(pointCode >> 8), ssn};
}

inline Bytes Udt(const Bytes& called, const Bytes& calling, const Bytes& data) {
  // Type, class 0, pointers 3, then called, calling, data with length octets.
  Bytes out{0x09, 0x00};
  out.push_back(3);
  out.push_back(static_cast<uint8_t>(3 + called.size()));
  out.push_back(static_cast<uint8_t>(3 + called.size() + calling.size()));
  out.push_back(static_cast<uint8_t>(called.size()));
  out.insert(out.end(), called.begin(), called.end());
  out.push_back(static_cast<uint8_t>(calling.size()));
  out.insert(out.end(), calling.begin(), calling.end());
  out.push_back(static_cast<uint8_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// XUDT with an optional part (its parameters; the end octet is added).
inline Bytes Xudt(const Bytes& called, const Bytes& calling, const Bytes& data, const Bytes& optional = {}) {
  Bytes out{0x11, 0x00, 0x0F};
  const size_t calledAt = 7, callingAt = calledAt + 1 + called.size(), dataAt = callingAt + 1 + calling.size(),
               optionalAt = dataAt + 1 + data.size();
  out.push_back(static_cast<uint8_t>(calledAt - 3));
  out.push_back(static_cast<uint8_t>(callingAt - 4));
  out.push_back(static_cast<uint8_t>(dataAt - 5));
  out.push_back(optional.empty() ? 0 : static_cast<uint8_t>(optionalAt - 6));
  for (const Bytes* part : {&called, &calling, &data}) {
    out.push_back(static_cast<uint8_t>(part->size()));
    out.insert(out.end(), part->begin(), part->end());
  }
  if (!optional.empty()) {
    out.insert(out.end(), optional.begin(), optional.end());
    out.push_back(0x00);
  }
  return out;
}

// The segmentation parameter: first-segment bit, segments remaining, the
// local reference.
inline Bytes Segmentation(bool first, uint8_t remaining, uint32_t reference = 0x123456) {
  return {0x10, 0x04, static_cast<uint8_t>((first ? 0x80 : 0x00) | remaining), static_cast<uint8_t>(reference >> 16),
          static_cast<uint8_t>(reference >> 8), static_cast<uint8_t>(reference)};
}

// The service message that returns a UDT, XUDT or LUDT built above: its
// type, and the return cause in place of the protocol class.
inline Bytes Returned(Bytes message, uint8_t cause) {
  message[0] = static_cast<uint8_t>(message[0] + 1);
  message[1] = cause;
  return message;
}


// LUDT: two-octet pointers (counted from their second octet) and a
// two-octet data length, least significant octet first.
inline Bytes Ludt(const Bytes& called, const Bytes& calling, const Bytes& data, const Bytes& optional = {}) {
  Bytes out{0x13, 0x00, 0x0F};
  const size_t calledAt = 11, callingAt = calledAt + 1 + called.size(), dataAt = callingAt + 1 + calling.size(),
               optionalAt = dataAt + 2 + data.size();
  PutLe16(&out, static_cast<uint32_t>(calledAt - 4));
  PutLe16(&out, static_cast<uint32_t>(callingAt - 6));
  PutLe16(&out, static_cast<uint32_t>(dataAt - 8));
  PutLe16(&out, optional.empty() ? 0 : static_cast<uint32_t>(optionalAt - 10));
  out.push_back(static_cast<uint8_t>(called.size()));
  out.insert(out.end(), called.begin(), called.end());
  out.push_back(static_cast<uint8_t>(calling.size()));
  out.insert(out.end(), calling.begin(), calling.end());
  PutLe16(&out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  if (!optional.empty()) {
    out.insert(out.end(), optional.begin(), optional.end());
    out.push_back(0x00);
  }
  return out;
}

// The XUDT segments of data (pieces of at most `size` octets), from the
// first to the last.
inline std::vector<Bytes> XudtSegments(const Bytes& called, const Bytes& calling, const Bytes& data, size_t size,
                                       uint32_t reference = 0x123456) {
  std::vector<Bytes> out;
  const size_t count = (data.size() + size - 1) / size;
  for (size_t i = 0; i < count; ++i) {
    const Bytes piece(data.begin() + static_cast<long>(i * size),
                      data.begin() + static_cast<long>(std::min(data.size(), (i + 1) * size)));
    out.push_back(Xudt(called, calling, piece,
                       Segmentation(i == 0, static_cast<uint8_t>(count - 1 - i), reference)));
  }
  return out;
}

// ---- M3UA, M2PA, MTP3, SCTP -----------------------------------------------------------------

// M3UA DATA with one Protocol Data parameter (service indicator si).
inline Bytes M3uaData(const Bytes& user, uint32_t opc = 1, uint32_t dpc = 2, uint8_t si = 3) {
  Bytes parameter;
  PutBe16(&parameter, 0x0210);
  PutBe16(&parameter, static_cast<uint32_t>(16 + user.size()));
  PutBe32(&parameter, opc);
  PutBe32(&parameter, dpc);
  parameter.insert(parameter.end(), {si, 0x02, 0x00, 0x05});
  parameter.insert(parameter.end(), user.begin(), user.end());
  while (parameter.size() % 4) parameter.push_back(0);
  Bytes out{0x01, 0x00, 0x01, 0x01};
  PutBe32(&out, static_cast<uint32_t>(8 + parameter.size()));
  out.insert(out.end(), parameter.begin(), parameter.end());
  return out;
}

// MTP3 with the ITU routing label: service information octet (network
// indicator national, service indicator si), DPC, OPC and SLS.
inline Bytes Mtp3(const Bytes& user, uint16_t opc = 1234, uint16_t dpc = 4321, uint8_t si = 3, uint8_t sls = 5) {
  Bytes out{static_cast<uint8_t>(0x80 | si)};
  PutLe32(&out, static_cast<uint32_t>(dpc & 0x3FFF) | static_cast<uint32_t>(opc & 0x3FFF) << 14 |
                    static_cast<uint32_t>(sls) << 28);
  out.insert(out.end(), user.begin(), user.end());
  return out;
}

// M2PA User Data (SCTP payload protocol 5): the common header, the sequence
// numbers, the priority octet and the MTP3 message.
inline Bytes M2paUserData(const Bytes& mtp3, uint32_t fsn = 1) {
  Bytes out{0x01, 0x00, 0x0B, 0x01};
  PutBe32(&out, static_cast<uint32_t>(17 + mtp3.size()));
  PutBe32(&out, 0x00FFFFFF);  // BSN
  PutBe32(&out, fsn & 0x00FFFFFF);
  out.push_back(0x00);
  out.insert(out.end(), mtp3.begin(), mtp3.end());
  return out;
}

// M2UA MAUP Data (SCTP payload protocol 2): the common header, an integer
// interface identifier, then Protocol Data 1 with the MTP3 message, or
// Protocol Data 2 (the TTC form) with a length-indicator octet before it.
inline Bytes M2uaData(const Bytes& mtp3, bool protocolData2 = false) {
  Bytes body{0x00, 0x01, 0x00, 0x08, 0x00, 0x00, 0x00, 0x07};  // interface identifier 7
  PutBe16(&body, protocolData2 ? 0x0301 : 0x0300);
  PutBe16(&body, static_cast<uint32_t>(4 + (protocolData2 ? 1 : 0) + mtp3.size()));
  if (protocolData2) body.push_back(static_cast<uint8_t>(mtp3.size() < 63 ? mtp3.size() : 63));
  body.insert(body.end(), mtp3.begin(), mtp3.end());
  while (body.size() % 4) body.push_back(0);
  Bytes out{0x01, 0x00, 0x06, 0x01};
  PutBe32(&out, static_cast<uint32_t>(8 + body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// An MTP2 message signal unit: BSN, FSN, the length indicator (63 for a
// longer unit), the MTP3 message; with extended, the Annex A form.
inline Bytes Mtp2(const Bytes& mtp3, bool extended = false) {
  Bytes out;
  if (extended) {
    out = {0xFF, 0x0F, 0x01, 0x80};
    PutLe16(&out, static_cast<uint32_t>(mtp3.size() < 511 ? mtp3.size() : 511));
  } else {
    out = {0xFF, 0x81, static_cast<uint8_t>(mtp3.size() < 63 ? mtp3.size() : 63)};
  }
  out.insert(out.end(), mtp3.begin(), mtp3.end());
  return out;
}
// The same behind the pseudo-header of link type 139: sent, Annex A used,
// link number.
inline Bytes Mtp2WithHeader(const Bytes& mtp3, bool extended = false) {
  Bytes out{0x01, static_cast<uint8_t>(extended ? 1 : 0), 0x02, 0x00};
  const Bytes unit = Mtp2(mtp3, extended);
  out.insert(out.end(), unit.begin(), unit.end());
  return out;
}

// An exported PDU (link type 252): the protocol-name tag, padded to four
// octets, an end tag, the PDU.
inline Bytes ExportedPdu(std::string_view protocol, const Bytes& pdu, uint16_t tag = 12) {
  Bytes out;
  PutBe16(&out, tag);
  PutBe16(&out, static_cast<uint32_t>((protocol.size() + 3) & ~size_t{3}));
  out.insert(out.end(), protocol.begin(), protocol.end());
  while (out.size() % 4) out.push_back(0);
  PutBe16(&out, 0);
  PutBe16(&out, 0);
  out.insert(out.end(), pdu.begin(), pdu.end());
  return out;
}

// ---- SUA ----------------------------------------------------------------------------------

// One SUA parameter: tag, length, value, padding.
inline Bytes SuaParameter(uint16_t tag, const Bytes& value) {
  Bytes out;
  PutBe16(&out, tag);
  PutBe16(&out, static_cast<uint32_t>(4 + value.size()));
  out.insert(out.end(), value.begin(), value.end());
  while (out.size() % 4) out.push_back(0);
  return out;
}

// An SUA address routed on the global title: the routing indicator, the
// address indicator (GT and SSN), the global title (E.164, international)
// and the subsystem number.
inline Bytes SuaGtAddress(uint8_t ssn, std::string_view digits) {
  Bytes gt{0, 0, 0, 4, static_cast<uint8_t>(digits.size()), 0, 1, 4};
  const Bytes bcd = Bcd(digits);
  gt.insert(gt.end(), bcd.begin(), bcd.end());
  // An odd count's filler nibble is 0 in SUA.
  if (digits.size() % 2) gt.back() &= 0x0F;
  return Cat({H("00 01 00 03"), SuaParameter(0x8001, gt), SuaParameter(0x8003, {0, 0, 0, ssn})});
}

// A CLDT, or with a cause a CLDR: routing context, protocol class, source
// and destination address, the segmentation when given, the data.
inline Bytes Sua(const Bytes& called, const Bytes& calling, const Bytes& data, const Bytes& segmentation = {},
                 int cause = -1) {
  Bytes body = Cat({SuaParameter(0x0006, {0, 0, 0, 1}),
                    cause < 0 ? SuaParameter(0x0115, {0, 0, 0, 0})
                              : SuaParameter(0x0106, {0, 0, 3, static_cast<uint8_t>(cause)}),
                    SuaParameter(0x0102, calling), SuaParameter(0x0103, called)});
  if (!segmentation.empty()) body = Cat({body, SuaParameter(0x0117, segmentation)});
  body = Cat({body, SuaParameter(0x010B, data)});
  Bytes out{0x01, 0x00, 0x07, static_cast<uint8_t>(cause < 0 ? 1 : 2)};
  PutBe32(&out, static_cast<uint32_t>(8 + body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// One DATA chunk (flags: 0x03 a whole message, 0x02 the first fragment,
// 0x00 a middle one, 0x01 the last) with its padding.
inline Bytes SctpData(const Bytes& payload, uint32_t ppid = 3, uint8_t flags = 0x03, uint32_t tsn = 1,
                      uint16_t stream = 1) {
  Bytes out{0x00, flags};
  PutBe16(&out, static_cast<uint32_t>(16 + payload.size()));
  PutBe32(&out, tsn);
  PutBe16(&out, stream);
  PutBe16(&out, 0);  // stream sequence
  PutBe32(&out, ppid);
  out.insert(out.end(), payload.begin(), payload.end());
  while (out.size() % 4) out.push_back(0);
  return out;
}

// One I-DATA chunk: the first fragment carries the payload protocol, the
// others their fragment sequence number.
inline Bytes SctpIData(const Bytes& payload, uint32_t tsn, uint32_t messageId, uint32_t fragment, uint8_t flags,
                       uint32_t ppid = 3, uint16_t stream = 1) {
  Bytes out{0x40, flags};
  PutBe16(&out, static_cast<uint32_t>(20 + payload.size()));
  PutBe32(&out, tsn);
  PutBe16(&out, stream);
  PutBe16(&out, 0);
  PutBe32(&out, messageId);
  PutBe32(&out, (flags & 0x02) != 0 ? ppid : fragment);
  out.insert(out.end(), payload.begin(), payload.end());
  while (out.size() % 4) out.push_back(0);
  return out;
}

// The DATA chunks of one user message in pieces of at most `size` octets,
// with consecutive TSNs from `tsn`, in order.
inline std::vector<Bytes> SctpFragments(const Bytes& payload, size_t size, uint32_t tsn, uint32_t ppid = 3) {
  std::vector<Bytes> out;
  const size_t count = (payload.size() + size - 1) / size;
  for (size_t i = 0; i < count; ++i) {
    const Bytes piece(payload.begin() + static_cast<long>(i * size),
                      payload.begin() + static_cast<long>(std::min(payload.size(), (i + 1) * size)));
    const uint8_t flags = static_cast<uint8_t>((i == 0 ? 0x02 : 0) | (i + 1 == count ? 0x01 : 0));
    out.push_back(SctpData(piece, ppid, flags, tsn + static_cast<uint32_t>(i)));
  }
  return out;
}

// An SCTP packet: the common header (ports 2905, verification tag, checksum
// not computed) and its chunks.
inline Bytes Sctp(const std::vector<Bytes>& chunks, uint32_t tag = 1) {
  Bytes out = H("0B 59 0B 59");
  PutBe32(&out, tag);
  PutBe32(&out, 0);
  for (const Bytes& c : chunks) out.insert(out.end(), c.begin(), c.end());
  return out;
}

// ---- IP -----------------------------------------------------------------------------------

inline uint16_t Ipv4Checksum(const Bytes& header) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < header.size(); i += 2) sum += static_cast<uint32_t>(header[i] << 8 | header[i + 1]);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

inline Bytes Ipv4(const Bytes& payload, uint8_t protocol = 132, uint16_t fragment = 0x4000) {
  Bytes out{0x45, 0x00};
  PutBe16(&out, static_cast<uint32_t>(20 + payload.size()));
  PutBe16(&out, 0x1234);
  PutBe16(&out, fragment);
  out.insert(out.end(), {0x40, protocol, 0x00, 0x00, 10, 0, 0, 1, 10, 0, 0, 2});
  const uint16_t sum = Ipv4Checksum(out);
  out[10] = static_cast<uint8_t>(sum >> 8);
  out[11] = static_cast<uint8_t>(sum);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// IPv6 with optional extension headers before the payload (each already
// encoded with its own next-header octet; `next` names the first).
inline Bytes Ipv6(const Bytes& payload, uint8_t next = 132, const Bytes& extensions = {}) {
  Bytes out{0x60, 0x00, 0x00, 0x00};
  PutBe16(&out, static_cast<uint32_t>(extensions.size() + payload.size()));
  out.push_back(next);
  out.push_back(64);
  const Bytes source = H("20 01 0d b8 00 00 00 00 00 00 00 00 00 00 00 01");
  const Bytes destination = H("20 01 0d b8 00 00 00 00 00 00 00 00 00 00 00 02");
  out.insert(out.end(), source.begin(), source.end());
  out.insert(out.end(), destination.begin(), destination.end());
  out.insert(out.end(), extensions.begin(), extensions.end());
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// ---- link layers --------------------------------------------------------------------------

inline Bytes Ethernet(uint16_t type, const Bytes& payload, const std::vector<uint16_t>& vlanTypes = {}) {
  Bytes out = H("00 11 22 33 44 55 66 77 88 99 aa bb");
  for (uint16_t v : vlanTypes) {
    PutBe16(&out, v);
    PutBe16(&out, 0x0064);  // VLAN 100
  }
  PutBe16(&out, type);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

inline Bytes LinuxSll(uint16_t protocol, const Bytes& payload) {
  Bytes out = H("00 00 00 01 00 06 00 11 22 33 44 55 00 00");
  PutBe16(&out, protocol);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

inline Bytes LinuxSll2(uint16_t protocol, const Bytes& payload) {
  Bytes out;
  PutBe16(&out, protocol);
  const Bytes rest = H("00 00 00 00 00 02 00 01 00 06 00 11 22 33 44 55 00 00");
  out.insert(out.end(), rest.begin(), rest.end());
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// ---- files --------------------------------------------------------------------------------

inline constexpr uint32_t kLinktypeEthernet = 1;
inline constexpr uint32_t kLinktypeRaw = 101;
inline constexpr uint32_t kLinktypeLinuxSll = 113;
inline constexpr uint32_t kLinktypeMtp2WithHeader = 139;
inline constexpr uint32_t kLinktypeMtp2 = 140;
inline constexpr uint32_t kLinktypeMtp3 = 141;
inline constexpr uint32_t kLinktypeUser0 = 147;
inline constexpr uint32_t kLinktypeIpv4 = 228;
inline constexpr uint32_t kLinktypeIpv6 = 229;
inline constexpr uint32_t kLinktypeExportedPdu = 252;
inline constexpr uint32_t kLinktypeLinuxSll2 = 276;

// A classic pcap file (little-endian, microseconds).
class PcapWriter {
 public:
  explicit PcapWriter(uint32_t linktype, uint32_t snaplen = 262144) {
    PutLe32(&bytes_, 0xA1B2C3D4);
    PutLe16(&bytes_, 2);
    PutLe16(&bytes_, 4);
    PutLe32(&bytes_, 0);
    PutLe32(&bytes_, 0);
    PutLe32(&bytes_, snaplen);
    PutLe32(&bytes_, linktype);
  }
  void Add(const Bytes& frame, uint32_t seconds = 1700000000, uint32_t microseconds = 0) {
    PutLe32(&bytes_, seconds);
    PutLe32(&bytes_, microseconds);
    PutLe32(&bytes_, static_cast<uint32_t>(frame.size()));
    PutLe32(&bytes_, static_cast<uint32_t>(frame.size()));
    bytes_.insert(bytes_.end(), frame.begin(), frame.end());
  }
  [[nodiscard]] const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

// A pcapng file: one section, one interface, enhanced packet blocks
// (timestamps in microseconds).
class PcapngWriter {
 public:
  explicit PcapngWriter(uint32_t linktype) {
    Bytes shb;
    PutLe32(&shb, 0x1A2B3C4D);
    PutLe16(&shb, 1);
    PutLe16(&shb, 0);
    PutLe32(&shb, 0xFFFFFFFF);  // section length not given
    PutLe32(&shb, 0xFFFFFFFF);
    Block(0x0A0D0D0A, shb);
    Bytes idb;
    PutLe16(&idb, linktype);
    PutLe16(&idb, 0);
    PutLe32(&idb, 262144);
    Block(0x00000001, idb);
  }
  void Add(const Bytes& frame, uint32_t seconds = 1700000000, uint32_t microseconds = 0) {
    const uint64_t t = static_cast<uint64_t>(seconds) * 1000000u + microseconds;
    Bytes epb;
    PutLe32(&epb, 0);
    PutLe32(&epb, static_cast<uint32_t>(t >> 32));
    PutLe32(&epb, static_cast<uint32_t>(t));
    PutLe32(&epb, static_cast<uint32_t>(frame.size()));
    PutLe32(&epb, static_cast<uint32_t>(frame.size()));
    epb.insert(epb.end(), frame.begin(), frame.end());
    while (epb.size() % 4) epb.push_back(0);
    Block(0x00000006, epb);
  }
  [[nodiscard]] const Bytes& bytes() const { return bytes_; }

 private:
  void Block(uint32_t type, const Bytes& body) {
    const auto total = static_cast<uint32_t>(12 + body.size());
    PutLe32(&bytes_, type);
    PutLe32(&bytes_, total);
    bytes_.insert(bytes_.end(), body.begin(), body.end());
    PutLe32(&bytes_, total);
  }
  Bytes bytes_;
};

inline bool WriteFile(const std::string& path, const Bytes& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// ---- a frame from the lower layers up -----------------------------------------------------

// SIGTRAN over IPv4 in Ethernet: one SCTP DATA chunk, M3UA DATA, the SCCP
// message given.
inline Bytes EthernetSigtran(const Bytes& sccp, uint32_t tsn = 1) {
  return Ethernet(0x0800, Ipv4(Sctp({SctpData(M3uaData(sccp), 3, 0x03, tsn)})));
}

// An SS7 link over IPv4 in Ethernet: one SCTP DATA chunk, M2PA User Data,
// MTP3, the SCCP message given.
inline Bytes EthernetM2pa(const Bytes& sccp, uint32_t tsn = 1) {
  return Ethernet(0x0800, Ipv4(Sctp({SctpData(M2paUserData(Mtp3(sccp)), 5, 0x03, tsn)})));
}

}  // namespace md::captest
