/*
 * Chooses and creates the transport library a caller talks to, and supplies the helpers its
 * implementations share. AspiLoadLibrary asks the innermost live AspiLoaderOverride first and
 * otherwise goes by the configured name. Overrides form a chain through m_pPrevious whose head is
 * g_pOverride, guarded by g_overrideLock.
 */
#include "aspi/aspi.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "aspi/aspiemu.h"
#include "aspi/aspisg.h"
#include "emulator/emubus.h"
#include "platform/profile.h"
#include "platform/sync.h"

namespace {

std::mutex g_overrideLock;
AspiLoaderOverride* g_pOverride = nullptr;

// Transfer buffers are page-aligned and at most 16 MiB.
constexpr size_t kBufferAlignment = 4096;
constexpr uint32_t kBufferLimit = 16u << 20;

}  // namespace

void AspiExecRequest::Clear() {
  SetStatus(ASPI_PENDING);
  bAdapter = bFlags = 0;
  bTarget = bLun = 0;
  dwDataLength = dwResidue = 0;
  pBuffer = nullptr;
  bSenseLength = bCdbLength = bHostStatus = bTargetStatus = bSenseReturned = 0;
  pEvent = nullptr;
  std::memset(cdb, 0, sizeof cdb);
  std::memset(sense, 0, sizeof sense);
}

uint8_t AspiExecRequest::Finish(uint8_t status) {
  // The status is stored before the event is set, so a waiter that wakes up already reads the
  // final status.
  SetStatus(status);
  if ((bFlags & ASPI_POST_EVENT) && pEvent) pEvent->Set();
  return status;
}

void AspiCopyId(char (&field)[16], std::string_view text) {
  std::memset(field, 0, sizeof field);
  // At most 15 bytes are copied, which leaves the last zero of the memset as terminator; a
  // 20-character text keeps its first 15.
  std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
}

bool AspiLibraryC::GetASPI32Buffer(AspiBufferDesc* pDesc) {
  if (pDesc == nullptr || pDesc->dwLength == 0 || pDesc->dwLength > kBufferLimit) return false;
  void* p = ::operator new(pDesc->dwLength, std::align_val_t(kBufferAlignment), std::nothrow);
  if (p == nullptr) return false;
  if (pDesc->dwZeroFill) std::memset(p, 0, pDesc->dwLength);
  pDesc->pBuffer = static_cast<uint8_t*>(p);
  return true;
}

bool AspiLibraryC::FreeASPI32Buffer(AspiBufferDesc* pDesc) {
  if (pDesc == nullptr || pDesc->pBuffer == nullptr) return false;
  ::operator delete(pDesc->pBuffer, std::align_val_t(kBufferAlignment));
  // Clearing the pointer makes a second call with the same descriptor answer false instead of
  // freeing twice.
  pDesc->pBuffer = nullptr;
  return true;
}

std::string AspiTransportName() {
  if (const char* env = std::getenv("QOX_TRANSPORT"); env != nullptr && *env != '\0') return env;
  return plat::ProfileGetString("setscan.ini", "Scanner", "Transport", "sg");
}

std::unique_ptr<AspiLibraryC> AspiLoadLibrary() {
  AspiLoaderOverride::Factory factory;
  bool overridden = false;
  {
    std::lock_guard g(g_overrideLock);
    if (g_pOverride) {
      overridden = true;
      // The factory is copied here but called after the lock is released, since one that creates
      // an override itself would otherwise lock the mutex twice.
      factory = g_pOverride->m_factory;
    }
  }
  if (overridden) return factory ? factory() : nullptr;
  std::string name = AspiTransportName();
  if (strcasecmp(name.c_str(), "sg") == 0) return std::make_unique<AspiSgLibraryC>();
  if (strcasecmp(name.c_str(), "emulator") == 0) return std::make_unique<AspiEmuLibraryC>(emu::SharedBus());
  return nullptr;
}

AspiLoaderOverride::AspiLoaderOverride(Factory factory) : m_factory(std::move(factory)) {
  std::lock_guard g(g_overrideLock);
  m_pPrevious = g_pOverride;
  g_pOverride = this;
}

// Overrides must end in the reverse order of their creation, because each puts back the head it
// found.
AspiLoaderOverride::~AspiLoaderOverride() {
  std::lock_guard g(g_overrideLock);
  g_pOverride = m_pPrevious;
}
