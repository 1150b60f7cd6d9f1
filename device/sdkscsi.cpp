#include "device/sdkscsi.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "device/sdkcmds.h"
#include "platform/profile.h"
#include "platform/ui/window.h"

static_assert(SDKDevC::kMaxAdapters == kAspiMaxAdapters && SDKDevC::kMaxTargets == kAspiMaxTargets &&
              SDKDevC::kMaxLuns == kAspiMaxLuns);

namespace {

constexpr uint32_t kAspiBufferDefault = 0x80000;
constexpr uint32_t kAspiBufferStep = 8192;
constexpr uint32_t kMax24 = 0xFFFFFF;

// Adapters that move any length in one transfer.
constexpr const char* kUnlimitedAdapters[] = {"adpu160m", "kf650"};

// Clears a flag when the scope ends, however it ends.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
  ~FlagScope() { m_flag = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& m_flag;
};

}  // namespace

SDKScsiC::SDKScsiC() = default;

SDKScsiC::~SDKScsiC() { Term(); }

bool SDKScsiC::SimulatedConnectionOn() {
  return plat::ProfileGetInt("setscan.ini", "Scanner", "SimulatedConnection", 0) != 0;
}

uint8_t* SDKScsiC::Scratch() {
  auto base = reinterpret_cast<uintptr_t>(m_scratchSpace);
  uintptr_t align = m_wAlignment ? m_wAlignment : 1;
  return m_scratchSpace + (align - base % align) % align;
}

void SDKScsiC::ApplyAlignment(uint16_t wMask) {
  if (wMask != 0 && wMask <= 256 && wMask + 1 > m_wAlignment) m_wAlignment = static_cast<uint16_t>(wMask + 1);
}

bool SDKScsiC::InquireAdapter(uint8_t ucAdapter, AspiHaInquiry& inquiry) {
  inquiry.bAdapter = ucAdapter;
  inquiry.bFlags = ASPI_DIR_IN;
  inquiry.SetStatus(ASPI_ERROR);
  m_pAspi->SendASPI32Command(&inquiry);
  return inquiry.Status() == ASPI_COMPLETE;
}

void SDKScsiC::Term() {
  std::lock_guard g(m_csCommands);
  if (m_pAspi && m_aspiBuffer.dwLength != 0) {
    m_pAspi->FreeASPI32Buffer(&m_aspiBuffer);
    m_aspiBuffer = AspiBufferDesc();
  }
  // The transport goes before the event: it may still hold requests that name the event.
  m_pAspi.reset();
  m_pEvent.reset();
}

void SDKScsiC::Init(uint32_t dwOptions) {
  std::lock_guard g(m_csCommands);
  m_bDiscovery = false;
  Term();
  m_dwOptions = dwOptions;
  m_lAspiTimeout = 0;
  SetTimeout(kDefaultTimeout);
  m_lSenseLength = kSenseLength;
  m_wAlignment = 1;
  m_ucAdapterCount = 0;
  m_dwAspiVersion = 0;
  m_bNewAspi = false;
  std::fill(std::begin(m_bAdapterPresent), std::end(m_bAdapterPresent), false);

  m_pAspi = AspiLoadLibrary();
  if (m_pAspi && (!m_pAspi->Exports(AspiLibraryC::kSendCommand) || !m_pAspi->Exports(AspiLibraryC::kSupportInfo)))
    m_pAspi.reset();
  if (m_pAspi) {
    uint32_t info = m_pAspi->GetASPI32SupportInfo();
    if ((info >> 8 & 0xFF) == ASPI_COMPLETE)
      m_ucAdapterCount = static_cast<uint8_t>(std::min<uint32_t>(info & 0xFF, kAspiMaxAdapters));
    else if (!SimulatedConnectionOn())
      m_pAspi.reset();  // kept without adapters only while the simulated connection is offered
  }

  if (m_pAspi) {
    m_dwAspiVersion = m_pAspi->FileVersion();
    uint32_t major = m_dwAspiVersion >> 16, minor = m_dwAspiVersion & 0xFFFF;
    m_bNewAspi = major > 4 || (major == 4 && minor >= 5);
    for (uint8_t a = 0; a < m_ucAdapterCount; ++a) {
      AspiHaInquiry inquiry;
      if (!InquireAdapter(a, inquiry)) break;
      if (inquiry.bTargetId == 0xFF) continue;  // the adapter is not usable
      m_bAdapterPresent[a] = true;
      SDKDebugPrint(SDK_DBG_SCSI_CMD, "Alignment: HA_Unique[0] = 0x%x, HA_Unique[1] = 0x%x\n", inquiry.bUnique[0],
                    inquiry.bUnique[1]);
      ApplyAlignment(static_cast<uint16_t>(inquiry.bUnique[0] | inquiry.bUnique[1] << 8));
    }
  }
  if (m_wAlignment <= 1) m_wAlignment = 16;

  m_pEvent.reset(new (std::nothrow) plat::Event(true, false));
  if (!m_pEvent) SDKRaise(QOX_ERR_MEMORY);
}

void SDKScsiC::RescanBus() {
  std::lock_guard g(m_csCommands);
  if (!m_pAspi) return;
  // The wait cursor while the buses are searched; the previous one comes back on every path.
  struct WaitCursor {
    plat::CursorHandle previous = plat::SetCursor(plat::LoadCursor(nullptr, plat::IDC_WAIT));
    ~WaitCursor() { plat::SetCursor(previous); }
  } wait;
  for (uint8_t a = 0; a < m_ucAdapterCount; ++a) {
    if (!m_bAdapterPresent[a]) continue;
    AspiRescanRequest rescan;
    rescan.bAdapter = a;
    m_pAspi->SendASPI32Command(&rescan);
  }
}

void SDKScsiC::Open(const char* lpszDevice) {
  std::lock_guard g(m_csCommands);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: Open got [%s]", lpszDevice ? lpszDevice : "");
  if (lpszDevice == nullptr) SDKRaise(QOX_ERR_PARAM);
  if (strcasecmp(lpszDevice, "None") == 0) {
    m_bDevFlag = true;
    return;
  }
  m_bDevFlag = false;
  m_ucAdapter = m_ucTarget = m_ucLun = 0;
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: setting m_ucLun to zero");

  // "SCSI " then [adapter "-"] target [":" LUN].
  if (!ParseScsiName(lpszDevice, m_ucAdapter, m_ucTarget, m_ucLun)) {
    m_ucAdapter = m_ucTarget = m_ucLun = 0;
    SDKRaise(QOX_ERR_PARAM);
  }
  if (std::strchr(lpszDevice, ':')) SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: got m_ucLun of %d", static_cast<int>(m_ucLun));

  m_lValidInquiry = 0;
  if (!m_pAspi) return;
  m_dwMaxTransfer = kNoLimit;
  AspiHaInquiry inquiry;
  InquireAdapter(m_ucAdapter, inquiry);
  ApplyAlignment(static_cast<uint16_t>(inquiry.bUnique[0] | inquiry.bUnique[1] << 8));
  char id[sizeof inquiry.szAdapterId + 1] = {};
  std::memcpy(id, inquiry.szAdapterId, sizeof inquiry.szAdapterId);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "Host Adapter ID is '%s'", id);
  for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

  if (!m_bNewAspi) return;
  for (const char* name : kUnlimitedAdapters)
    if (std::strncmp(id, name, std::strlen(name)) == 0) return;
  uint32_t units;
  std::memcpy(&units, &inquiry.bUnique[8], sizeof units);
  // (u - 1) pages, in 64 bits: 0 and 1 say nothing, and the result stays within 32 bits.
  if (units > 1) {
    uint64_t bytes = (static_cast<uint64_t>(units) - 1) * 4096;
    m_dwMaxTransfer = static_cast<uint32_t>(std::min<uint64_t>(bytes, m_dwMaxTransfer));
  }
}

void SDKScsiC::Close() {}

int32_t SDKScsiC::SetTimeout(int32_t lMilliseconds) {
  std::lock_guard g(m_csCommands);
  int32_t previous = m_lTimeout;
  m_lTimeout = lMilliseconds;
  return previous;
}

void SDKScsiC::IterateBegin() {
  std::lock_guard g(m_csCommands);
  m_ucAdapter = m_ucTarget = m_ucLun = 0;
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: setting m_ucLun to zero in IterateBegin");
  // One step back: the first IterateNext steps forward onto address 0.
  if (m_dwOptions & 1)
    m_ucLun = 0xFF;
  else
    m_ucTarget = 0xFF;
  m_lValidInquiry = 0;
  m_bOfferSimulated = true;
  m_bDevFlag = true;
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: IterateBegin ends with %d-%d.%d", m_ucAdapter, m_ucTarget, m_ucLun);
}

bool SDKScsiC::StepAddress() {
  if (m_dwOptions & 1) {
    m_ucLun = static_cast<uint8_t>(m_ucLun + 1);
    if (m_ucLun < kAspiMaxLuns) return true;
    m_ucLun = 0;
  }
  m_ucTarget = static_cast<uint8_t>(m_ucTarget + 1);
  if (m_ucTarget < kAspiMaxTargets) return true;
  m_ucTarget = 0;
  do {
    ++m_ucAdapter;
  } while (m_ucAdapter < m_ucAdapterCount && !m_bAdapterPresent[m_ucAdapter]);
  return m_ucAdapter < m_ucAdapterCount;
}

std::string SDKScsiC::DeviceName() const {
  char name[32];
  bool luns = m_dwOptions & 1;
  if (m_ucAdapter != 0 && luns)
    std::snprintf(name, sizeof name, "SCSI %d-%d:%d", m_ucAdapter, m_ucTarget, m_ucLun);
  else if (m_ucAdapter != 0)
    std::snprintf(name, sizeof name, "SCSI %d-%d", m_ucAdapter, m_ucTarget);
  else if (luns)
    std::snprintf(name, sizeof name, "SCSI %d:%d", m_ucTarget, m_ucLun);
  else
    std::snprintf(name, sizeof name, "SCSI %d", m_ucTarget);
  return name;
}

bool SDKScsiC::IterateNext(std::string& name, std::string& description) {
  std::lock_guard g(m_csCommands);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: IterateNext starts with %d-%d.%d", m_ucAdapter, m_ucTarget, m_ucLun);
  if (m_bOfferSimulated) {
    m_bOfferSimulated = false;
    if (SimulatedConnectionOn()) {
      name = "None";
      description = "Simulated Connection";
      SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: IterateNext returns true here");
      return true;
    }
  }
  if (m_ucAdapterCount == 0 || !m_pAspi) return false;
  m_bDevFlag = false;
  std::string found;
  for (;;) {
    if (!StepAddress()) {
      SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: no more adapters.");
      return false;
    }
    found = DeviceName();
    SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: IterateNext trying %d-%d.%d", m_ucAdapter, m_ucTarget, m_ucLun);
    SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: calling it [%s]", found.c_str());
    try {
      FlagScope discovery(m_bDiscovery);
      Inquire(36);
      break;
    } catch (const SDKErrorC&) {
      SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: IterateNext inquiry failed");
      const uint8_t* s = Scratch();
      if (std::all_of(s, s + 36, [](uint8_t b) { return b == 0xFF; })) continue;
      SDKDebugPrint(SDK_DBG_SCSI_CMD,
                    "ZKA: we caught an error at inquiry (probably an overrun) but the data had been modified so "
                    "we'll go ahead and test against it");
      break;
    }
  }
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: IterateNext setting **lplpsz... to [%s]", found.c_str());
  name = found;
  // "%03d" of the first byte, then vendor, product and revision (28 bytes from offset 8).
  const uint8_t* s = Scratch();
  char text[3 + 28 + 1];
  std::snprintf(text, sizeof text, "%03d", s[0]);
  size_t n = 3;
  for (size_t i = 8; i < 36 && s[i] != 0; ++i) text[n++] = static_cast<char>(s[i]);
  text[n] = '\0';
  description = text;
  return true;
}

void SDKScsiC::Inquire(int32_t lLength) {
  std::lock_guard g(m_csCommands);
  if (lLength < 0 || lLength > kInquirySize) SDKRaise(QOX_ERR_PARAM);
  m_lValidInquiry = 0;
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "About to run Inquiry on %d-%d.%d", m_ucAdapter, m_ucTarget, m_ucLun);
  sdk::InquiryCDB cdb;
  sdk::InquiryData data;
  uint8_t* scratch = Scratch();
  std::memset(scratch, 0xFF, kInquirySize);
  cdb.ucAllocationLength().SetByte(static_cast<uint32_t>(lLength));
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: Inquire here [%d]", m_ucLun);
  ExecRead(cdb, scratch, static_cast<uint32_t>(lLength));
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: Inquire here2 [%d]", m_ucLun);
  m_lValidInquiry = lLength;
  std::memcpy(data.GetBuffer(), scratch, static_cast<size_t>(lLength));
  data.Dump(SDK_DBG_SCSI_DATA);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: Inquire here3 [%d]", m_ucLun);
}

bool SDKScsiC::Match(const char* lpszHex, const char* lpszMask, int32_t lCount) {
  std::lock_guard g(m_csCommands);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: Match called");
  if (m_bDevFlag) return true;
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: Match here 1");
  if (!m_pAspi) return false;
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: Match here 2");
  const char* hex = lpszHex ? lpszHex : "";
  const char* mask = lpszMask ? lpszMask : "";
  size_t hexLength = std::strlen(hex);
  // Compares the bytes held so far at the positions the mask marks with '1'.
  auto same = [&] {
    const uint8_t* s = Scratch();
    for (int32_t p = 0; p < m_lValidInquiry && p < lCount && mask[p] != '\0'; ++p) {
      if (mask[p] != '1') continue;
      char digits[3];
      std::snprintf(digits, sizeof digits, "%02X", s[p]);
      if (hexLength < 2 * static_cast<size_t>(p) + 2 || hex[2 * p] != digits[0] || hex[2 * p + 1] != digits[1])
        return false;
    }
    return true;
  };
  if (!same()) return false;
  if (m_lValidInquiry >= lCount) return true;
  try {
    FlagScope discovery(m_bDiscovery);
    Inquire(lCount);
  } catch (const SDKErrorC&) {
    return false;
  }
  return same();
}

int32_t SDKScsiC::Read(void* pBuffer, int32_t lSize) {
  std::lock_guard g(m_csCommands);
  if (lSize < 0) SDKRaise(QOX_ERR_PARAM);
  uint32_t n = std::min({static_cast<uint32_t>(lSize), m_dwMaxTransfer, kMax24});
  sdk::ReadCDB cdb;
  cdb.TransferLength().Set24(n);
  ExecRead(cdb, pBuffer, n);
  return static_cast<int32_t>(n);
}

void SDKScsiC::Write(const void* pData, int32_t lSize) {
  std::lock_guard g(m_csCommands);
  if (lSize < 0 || static_cast<uint32_t>(lSize) > kMax24) SDKRaise(QOX_ERR_PARAM);
  sdk::SendCDB cdb;
  cdb.TransferLength().Set24(static_cast<uint32_t>(lSize));
  ExecWriteBuf(cdb, pData, static_cast<uint32_t>(lSize));
}

bool SDKScsiC::AllocAspiBuffer(uint32_t dwSize) {
  std::lock_guard g(m_csCommands);
  if (dwSize == 0 || dwSize >= kAspiBufferDefault) dwSize = kAspiBufferDefault;
  dwSize = std::min(dwSize, m_dwMaxTransfer);
  if (!m_pAspi || !m_pAspi->Exports(AspiLibraryC::kGetBuffer) || !m_pAspi->Exports(AspiLibraryC::kFreeBuffer))
    return false;
  if (m_aspiBuffer.dwLength != 0) {
    m_pAspi->FreeASPI32Buffer(&m_aspiBuffer);  // a second buffer replaces the first
    m_aspiBuffer = AspiBufferDesc();
  }
  for (uint32_t size = dwSize; size > 0; size = size > kAspiBufferStep ? size - kAspiBufferStep : 0) {
    m_aspiBuffer.dwLength = size;
    m_aspiBuffer.dwZeroFill = 0;
    if (m_pAspi->GetASPI32Buffer(&m_aspiBuffer)) {
      return true;
    }
  }
  m_aspiBuffer.dwLength = 0;
  return false;
}
