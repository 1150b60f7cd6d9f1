#include "tests/e2e/tagcall.h"

#include <vector>

namespace e2e {

qoxhost::ModuleC& TagModule() {
  static qoxhost::ModuleC module(qoxhost::ModuleC::BuildPath("qoxtagdrv.kmn"));
  return module;
}

int32_t TagCallsC::Long(uint16_t wTagID, uint16_t wIndex) {
  int32_t v = 0;
  last = m_drv.Send(QOX_DRV_GET_LONG, TagParam(wTagID, wIndex), reinterpret_cast<QoxParam>(&v));
  return v;
}

std::pair<int32_t, int32_t> TagCallsC::Rational(uint16_t wTagID, uint16_t wIndex) {
  int32_t v[2] = {0, 0};
  last = m_drv.Send(QOX_DRV_GET_RATIONAL, TagParam(wTagID, wIndex), reinterpret_cast<QoxParam>(v));
  return {v[0], v[1]};
}

std::string TagCallsC::Ascii(uint16_t wTagID, uint16_t wLength) {
  std::vector<char> buffer(wLength + 1u, '\0');
  last = m_drv.Send(QOX_DRV_GET_ASCII, TagParam(wTagID, wLength), reinterpret_cast<QoxParam>(buffer.data()));
  return buffer.data();
}

std::string TagCallsC::ChoiceAscii(uint16_t wTagID, uint16_t wEntry) {
  std::vector<char> buffer(Word(QOX_DRV_CHOICE_ASCII_LEN, wTagID, wEntry) + 1u, '\0');
  last = m_drv.Send(QOX_DRV_CHOICE_ASCII, TagParam(wTagID, wEntry), reinterpret_cast<QoxParam>(buffer.data()));
  return buffer.data();
}

uint16_t TagCallsC::Word(uint16_t wMsg, uint16_t wTagID, uint16_t wHigh) {
  uint16_t w = 0;
  last = m_drv.Send(wMsg, TagParam(wTagID, wHigh), reinterpret_cast<QoxParam>(&w));
  return w;
}

std::vector<int32_t> TagCallsC::Choices(uint16_t wTagID) {
  uint16_t n = Word(QOX_DRV_CHOICE_COUNT, wTagID);
  if (last != 0) return {last};
  std::vector<int32_t> v;
  for (uint16_t i = 0; i < n; ++i) {
    int32_t x = 0;
    m_drv.Send(QOX_DRV_CHOICE_LONG, TagParam(wTagID, i), reinterpret_cast<QoxParam>(&x));
    v.push_back(x);
  }
  return v;
}

std::vector<int32_t> TagCallsC::Range(uint16_t wTagID) {
  std::vector<int32_t> v;
  for (uint16_t e : {0xFFFF, 0xFFFE, 0xFFFD}) {
    int32_t x = 0;
    last = m_drv.Send(QOX_DRV_CHOICE_LONG, TagParam(wTagID, e), reinterpret_cast<QoxParam>(&x));
    v.push_back(x);
  }
  return v;
}

std::vector<std::string> TagCallsC::ChoiceTexts(uint16_t wTagID) {
  std::vector<std::string> v;
  uint16_t n = Word(QOX_DRV_CHOICE_COUNT, wTagID);
  for (uint16_t i = 0; i < n; ++i) v.push_back(ChoiceAscii(wTagID, i));
  return v;
}

QoxResult TagCallsC::SetLong(uint16_t wTagID, int32_t lValue, uint16_t wIndex) {
  return m_drv.Send(QOX_DRV_SET_LONG, TagParam(wTagID, wIndex), lValue);
}

QoxResult TagCallsC::SetRational(uint16_t wTagID, int32_t lNum, int32_t lDen, uint16_t wIndex) {
  int32_t v[2] = {lNum, lDen};
  return m_drv.Send(QOX_DRV_SET_RATIONAL, TagParam(wTagID, wIndex), reinterpret_cast<QoxParam>(v));
}

QoxResult TagCallsC::SetAscii(uint16_t wTagID, const char* lpszValue) {
  return m_drv.Send(QOX_DRV_SET_ASCII, TagParam(wTagID), reinterpret_cast<QoxParam>(lpszValue));
}

std::vector<RatV> TagCallsC::RatChoices(uint16_t wTagID) {
  std::vector<RatV> v;
  uint16_t n = Word(QOX_DRV_CHOICE_COUNT, wTagID);
  for (uint16_t i = 0; i < n; ++i) {
    int32_t x[2] = {};
    m_drv.Send(QOX_DRV_CHOICE_RATIONAL, TagParam(wTagID, i), reinterpret_cast<QoxParam>(x));
    v.emplace_back(x[0], x[1]);
  }
  return v;
}

int32_t TagCallsC::DefaultLong(uint16_t wTagID) {
  int32_t v = 0;
  last = m_drv.Send(QOX_DRV_GET_LONG_DEFAULT, TagParam(wTagID), reinterpret_cast<QoxParam>(&v));
  return v;
}

std::string TagCallsC::DefaultAscii(uint16_t wTagID) {
  constexpr uint16_t kLength = 512;
  std::vector<char> buffer(kLength + 1u, '\0');
  last = m_drv.Send(QOX_DRV_GET_ASCII_DEFAULT, TagParam(wTagID, kLength), reinterpret_cast<QoxParam>(buffer.data()));
  return buffer.data();
}

uint32_t TagCallsC::Flags(uint16_t wTagID) {
  uint32_t f = 0;
  last = m_drv.Send(QOX_DRV_CHOICE_FLAGS, TagParam(wTagID), reinterpret_cast<QoxParam>(&f));
  return f;
}

int32_t TagTest::LongAt(uint16_t wTagID, int32_t lWindow) {
  int32_t window = Long(tagdrv::kTagWindow), sub = Long(tagdrv::kTagSubWindow);
  SetLong(tagdrv::kTagWindow, lWindow);
  int32_t v = Long(wTagID);
  SetLong(tagdrv::kTagWindow, window);
  SetLong(tagdrv::kTagSubWindow, sub);
  return v;
}

}  // namespace e2e
