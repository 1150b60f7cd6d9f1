/*
 * Turns tag messages into typed calls on one open driver. A read passes the address of a local
 * through Check, which throws on a failure answer, and then returns what the driver wrote there.
 * The locals start at 0, or 0/1 for a rational, which is what comes back if the driver accepts but
 * writes nothing. The sets skip Check and return the raw answer, so their caller must test it, for
 * example with ErrorOf.
 */
#include "host/hosttags.h"

#include <algorithm>
#include <vector>

#include "core/qoxmsg.h"

namespace qoxhost {

int32_t ErrorOf(QoxResult lResult) {
  if (lResult >= 0) return 0;
  uint32_t word = static_cast<uint32_t>(lResult);
  // The cast to int16_t restores the sign: 0xFFFE0000 gives -2. An answer of -5 is 0xFFFFFFFB,
  // whose low word is not 0, so it is returned as it is.
  if ((word & 0xFFFFu) == 0) return static_cast<int32_t>(static_cast<int16_t>(word >> 16));
  return lResult;
}

// wTagID serves only the exception's text; the driver learns the tag from lParam1.
QoxResult TagClientC::Check(uint16_t wMsg, uint16_t wTagID, QoxParam lParam1, QoxParam lParam2) {
  QoxResult r = m_drv.Send(wMsg, lParam1, lParam2);
  if (int32_t e = ErrorOf(r); e != 0)
    throw DriverErrorC(e, "message " + std::to_string(wMsg) + " on tag " + std::to_string(wTagID) + " answered " +
                              std::to_string(e));
  return r;
}

int32_t TagClientC::IdCount() {
  int32_t n = 0;
  // Tag id 0 addresses the list of ids itself: its length is the count, and IdAt reads its
  // elements.
  Check(QOX_DRV_GET_LENGTH, 0, TagParam(0), reinterpret_cast<QoxParam>(&n));
  return n;
}

uint16_t TagClientC::IdAt(uint16_t wIndex) {
  int32_t id = 0;
  Check(QOX_DRV_GET_LONG, 0, TagParam(0, wIndex), reinterpret_cast<QoxParam>(&id));
  return static_cast<uint16_t>(id);
}

uint16_t TagClientC::Type(uint16_t wTagID) {
  uint16_t w = 0;
  Check(QOX_DRV_GET_TYPE, wTagID, TagParam(wTagID), reinterpret_cast<QoxParam>(&w));
  return w;
}

int32_t TagClientC::Long(uint16_t wTagID, uint16_t wIndex) {
  int32_t v = 0;
  Check(QOX_DRV_GET_LONG, wTagID, TagParam(wTagID, wIndex), reinterpret_cast<QoxParam>(&v));
  return v;
}

RationalC TagClientC::Rational(uint16_t wTagID, uint16_t wIndex) {
  int32_t v[2] = {0, 1};
  Check(QOX_DRV_GET_RATIONAL, wTagID, TagParam(wTagID, wIndex), reinterpret_cast<QoxParam>(v));
  return {v[0], v[1]};
}

std::string TagClientC::Text(uint16_t wTagID) {
  // The length first, so that a long text comes whole.
  int32_t len = 0;
  Check(QOX_DRV_GET_LENGTH, wTagID, TagParam(wTagID), reinterpret_cast<QoxParam>(&len));
  // The size travels in the high word of lParam1, hence the cap at 0xFFFF. A length of 10 gives
  // 256 bytes, 300 gives 301, and 70000 gives 65535, which cuts the text to 65534 characters.
  uint16_t size = static_cast<uint16_t>(std::min<int32_t>(std::max<int32_t>(len + 1, 256), 0xFFFF));
  std::vector<char> buf(size, '\0');
  Check(QOX_DRV_GET_ASCII, wTagID, TagParam(wTagID, size), reinterpret_cast<QoxParam>(buf.data()));
  buf.back() = '\0';
  return buf.data();
}

uint32_t TagClientC::ChoiceFlags(uint16_t wTagID) {
  int32_t f = 0;
  Check(QOX_DRV_CHOICE_FLAGS, wTagID, TagParam(wTagID), reinterpret_cast<QoxParam>(&f));
  return static_cast<uint32_t>(f);
}

uint16_t TagClientC::ChoiceCount(uint16_t wTagID) {
  uint16_t w = 0;
  Check(QOX_DRV_CHOICE_COUNT, wTagID, TagParam(wTagID), reinterpret_cast<QoxParam>(&w));
  return w;
}

int32_t TagClientC::ChoiceLong(uint16_t wTagID, uint16_t wEntry) {
  int32_t v = 0;
  Check(QOX_DRV_CHOICE_LONG, wTagID, TagParam(wTagID, wEntry), reinterpret_cast<QoxParam>(&v));
  return v;
}

RationalC TagClientC::ChoiceRational(uint16_t wTagID, uint16_t wEntry) {
  int32_t v[2] = {0, 1};
  Check(QOX_DRV_CHOICE_RATIONAL, wTagID, TagParam(wTagID, wEntry), reinterpret_cast<QoxParam>(v));
  return {v[0], v[1]};
}

std::string TagClientC::ChoiceText(uint16_t wTagID, uint16_t wEntry) {
  // Message 1043 has no buffer size: 1044 gives it.
  uint16_t len = 0;
  Check(QOX_DRV_CHOICE_ASCII_LEN, wTagID, TagParam(wTagID, wEntry), reinterpret_cast<QoxParam>(&len));
  // One byte more than the reported length, for the closing zero: 5 gives 6 bytes, and 0 still
  // gives a buffer that back() may write to.
  std::vector<char> buf(static_cast<size_t>(len) + 1, '\0');
  Check(QOX_DRV_CHOICE_ASCII, wTagID, TagParam(wTagID, wEntry), reinterpret_cast<QoxParam>(buf.data()));
  buf.back() = '\0';
  return buf.data();
}

QoxResult TagClientC::SetText(uint16_t wTagID, const std::string& value) {
  return m_drv.Send(QOX_DRV_SET_ASCII, TagParam(wTagID), reinterpret_cast<QoxParam>(value.c_str()));
}

QoxResult TagClientC::SetLong(uint16_t wTagID, QoxParam lValue, uint16_t wIndex) {
  // Unlike the reads, lParam2 carries the value itself, not an address.
  return m_drv.Send(QOX_DRV_SET_LONG, TagParam(wTagID, wIndex), lValue);
}

}  // namespace qoxhost
