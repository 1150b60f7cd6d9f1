// A localisation scope (while one is open the driver's localisation context is selected), and
// the texts shown to the user with values in them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class SDKDriverBaseC;

class SDKLocScopeC {
 public:
  explicit SDKLocScopeC(SDKDriverBaseC* pDriver);
  ~SDKLocScopeC();
  SDKLocScopeC(const SDKLocScopeC&) = delete;
  SDKLocScopeC& operator=(const SDKLocScopeC&) = delete;

 private:
  SDKDriverBaseC* m_pDriver;
};

// One value put into a text: a number or a text.
class SDKTextArgC {
 public:
  SDKTextArgC(int32_t lValue) : m_bNumber(true), m_lValue(lValue) {}
  SDKTextArgC(int64_t lValue) : m_bNumber(true), m_lValue(lValue) {}
  SDKTextArgC(const char* lpszText) : m_text(lpszText ? lpszText : "") {}
  SDKTextArgC(const std::string& text) : m_text(text) {}
  bool IsNumber() const { return m_bNumber; }
  int64_t Number() const { return m_lValue; }
  std::string_view Text() const { return m_text; }

 private:
  bool m_bNumber = false;
  int64_t m_lValue = 0;
  std::string_view m_text;
};

// A pattern with its places filled in order: "%d", "%ld", "%i" and "%u" take the next number,
// "%x" the next number in hexadecimal, "%s" the next text; "%%" is one '%'. A place whose kind
// does not match the next value, or that has none left, stays as written: a pattern (a
// translation above all) is data, never a printf format.
std::string SDKFormatText(std::string_view pattern, std::initializer_list<SDKTextArgC> args);
// The same with the localised form of an English pattern.
std::string SDKLocFormat(const char* lpszEnglish, std::initializer_list<SDKTextArgC> args);
