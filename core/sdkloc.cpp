#include "core/sdkloc.h"

#include <cstdio>
#include <mutex>

#include "core/sdkdrvr.h"
#include "platform/locsvc.h"

namespace {
// Scopes open on the scan and filter threads as well as on the host's: the count and the
// localisation context it selects change together.
std::mutex g_scopeLock;
}  // namespace

SDKLocScopeC::SDKLocScopeC(SDKDriverBaseC* pDriver) : m_pDriver(pDriver) {
  if (m_pDriver == nullptr) return;
  std::lock_guard g(g_scopeLock);
  if (m_pDriver->m_iLocNesting++ == 0) LocSetContext(m_pDriver->m_szDriverName);
}

SDKLocScopeC::~SDKLocScopeC() {
  if (m_pDriver == nullptr) return;
  std::lock_guard g(g_scopeLock);
  if (--m_pDriver->m_iLocNesting == 0) LocSetContext(nullptr);
}

namespace {

// The length of a number place at p ("d", "ld", "i", "u", "x"), 0 when there is none.
size_t NumberPlace(std::string_view p, bool& bHex) {
  bHex = false;
  if (p.empty()) return 0;
  if (p[0] == 'd' || p[0] == 'i' || p[0] == 'u') return 1;
  if (p[0] == 'x') {
    bHex = true;
    return 1;
  }
  if (p.size() >= 2 && p[0] == 'l' && (p[1] == 'd' || p[1] == 'i' || p[1] == 'u')) return 2;
  return 0;
}

}  // namespace

std::string SDKFormatText(std::string_view pattern, std::initializer_list<SDKTextArgC> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  const SDKTextArgC* next = args.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c != '%' || i + 1 >= pattern.size()) {
      out += c;
      continue;
    }
    std::string_view rest = pattern.substr(i + 1);
    if (rest[0] == '%') {
      out += '%';
      ++i;
      continue;
    }
    bool hex = false;
    size_t n = NumberPlace(rest, hex);
    if (n > 0 && next != args.end() && next->IsNumber()) {
      if (hex) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(static_cast<uint32_t>(next->Number())));
        out += buf;
      } else {
        out += std::to_string(next->Number());
      }
      ++next;
      i += n;
      continue;
    }
    if (rest[0] == 's' && next != args.end() && !next->IsNumber()) {
      out += next->Text();
      ++next;
      ++i;
      continue;
    }
    out += c;
  }
  return out;
}

std::string SDKLocFormat(const char* lpszEnglish, std::initializer_list<SDKTextArgC> args) {
  return SDKFormatText(plat::LocText(lpszEnglish), args);
}
