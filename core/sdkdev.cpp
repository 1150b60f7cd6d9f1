#include "core/sdkdev.h"

#include <cstring>

#include "platform/qoxdefs.h"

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
