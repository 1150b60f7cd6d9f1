#include "core/sdkdev.h"

#include <cctype>
#include <cstring>

#include "platform/qoxdefs.h"

namespace {

// Decimal digits at p (at least one); false when there are none or the number is too large for
// any address.
bool Number(const char*& p, unsigned& value) {
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  value = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    value = value * 10 + static_cast<unsigned>(*p++ - '0');
    if (value > 255) return false;
  }
  return true;
}

}  // namespace

bool SDKDevC::ParseScsiName(const char* lpszName, uint8_t& ucAdapter, uint8_t& ucTarget, uint8_t& ucLun) {
  if (lpszName == nullptr || std::strncmp(lpszName, "SCSI ", 5) != 0) return false;
  const char* p = lpszName + 5;
  unsigned adapter = 0, target = 0, lun = 0;
  if (!Number(p, target)) return false;
  if (*p == '-') {
    adapter = target;
    ++p;
    if (!Number(p, target)) return false;
  }
  if (*p == ':') {
    ++p;
    if (!Number(p, lun)) return false;
  }
  if (*p != '\0' || adapter >= kMaxAdapters || target >= kMaxTargets || lun >= kMaxLuns) return false;
  ucAdapter = static_cast<uint8_t>(adapter);
  ucTarget = static_cast<uint8_t>(target);
  ucLun = static_cast<uint8_t>(lun);
  return true;
}

void SDKDevC::Init(uint32_t) {}
void SDKDevC::Uninit() {}
void SDKDevC::RescanBus() {}
void SDKDevC::Open(const char*) {}
void SDKDevC::Close() {}
int32_t SDKDevC::SetTimeout(int32_t lMilliseconds) { return lMilliseconds; }
void SDKDevC::IterateBegin() { m_bIterated = false; }

bool SDKDevC::IterateNext(std::string& name, std::string& description) {
  if (m_bIterated) return false;
  m_bIterated = true;
  name = "None";
  description = "n/a";
  return true;
}

bool SDKDevC::Match(const char*, const char*, int32_t) { return true; }
bool SDKDevC::DeviceQuery() { return false; }

int32_t SDKDevC::Read(void* pBuffer, int32_t lSize) {
  if (pBuffer && lSize > 0) std::memset(pBuffer, 0, static_cast<size_t>(lSize));
  return 0;
}

void SDKDevC::Write(const void*, int32_t) {}

void SDKDevC::CheckStatus(int32_t lCode, const AspiExecRequest*) {
  if (lCode < 0) SDKRaise(lCode);
}

void SDKDevC::SetDriver(SDKDriverBaseC* pDriver) { m_pDevDriver = pDriver; }
int32_t SDKDevC::GetVersion() { return 0; }
