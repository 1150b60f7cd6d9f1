// The ASPI-shaped SCSI transport: the request blocks the driver fills, their codes and statuses,
// and the transport library the driver loads. Two libraries exist: Linux SCSI generic ("sg") and
// the in-process emulated scanner ("emulator").
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace plat {
class Event;
}

// Request codes.
enum : uint8_t {
  ASPI_CMD_HA_INQUIRY = 0,
  ASPI_CMD_EXEC_SCSI = 2,
  ASPI_CMD_ABORT = 3,
  ASPI_CMD_RESCAN_BUS = 7,
  ASPI_CMD_TIMEOUTS = 8,
};

// Request statuses, and the status byte of the support information.
enum : uint8_t {
  ASPI_PENDING = 0x00,
  ASPI_COMPLETE = 0x01,
  ASPI_ABORTED = 0x02,
  ASPI_ERROR = 0x04,
  ASPI_INVALID_CMD = 0x80,
  ASPI_INVALID_HA = 0x81,
  ASPI_NO_DEVICE = 0x82,
  ASPI_NO_ADAPTERS = 0xE8,
};

// Flags of a request.
enum : uint8_t {
  ASPI_DIR_NONE = 0x00,
  ASPI_DIR_IN = 0x08,
  ASPI_DIR_OUT = 0x10,
  ASPI_POST_EVENT = 0x40,
  ASPI_TIMEOUT_SET = 0x10,  // of a time-out request: set (else get)
};

// Host-adapter status of a finished execute request.
enum : uint8_t {
  ASPI_HA_OK = 0x00,
  ASPI_HA_SELECTION_TIMEOUT = 0x01,
  ASPI_HA_COMMAND_TIMEOUT = 0x02,
  ASPI_HA_DATA_OVERRUN = 0x03,
  ASPI_HA_BUS_RESET = 0x04,
  ASPI_HA_PARITY = 0x05,
  ASPI_HA_ERROR = 0x06,
};

// SCSI status bytes a target answers.
enum : uint8_t {
  SCSI_STATUS_GOOD = 0x00,
  SCSI_STATUS_CHECK_CONDITION = 0x02,
  SCSI_STATUS_BUSY = 0x08,
  SCSI_STATUS_RESERVATION_CONFLICT = 0x18,
};

constexpr int kAspiMaxAdapters = 8;
constexpr int kAspiMaxTargets = 16;
constexpr int kAspiMaxLuns = 8;
constexpr size_t kAspiCdbSize = 16;
constexpr size_t kAspiSenseArea = 32;

// The part every request shares. The status is written by whichever thread finishes the request
// and read by the one that waits for it.
struct AspiRequest {
  explicit AspiRequest(uint8_t command) : bCommand(command) {}
  AspiRequest(const AspiRequest&) = delete;
  AspiRequest& operator=(const AspiRequest&) = delete;

  uint8_t Status() const { return bStatus.load(std::memory_order_acquire); }
  void SetStatus(uint8_t s) { bStatus.store(s, std::memory_order_release); }

  uint8_t bCommand;
  std::atomic<uint8_t> bStatus{ASPI_PENDING};
  uint8_t bAdapter = 0;
  uint8_t bFlags = 0;
};

struct AspiHaInquiry : AspiRequest {
  AspiHaInquiry() : AspiRequest(ASPI_CMD_HA_INQUIRY) {}
  uint8_t bAdapterCount = 0;
  uint8_t bTargetId = 0;  // the adapter's own id; 0xFF: the adapter is not usable
  char szManagerId[16] = {};
  char szAdapterId[16] = {};
  // Bytes 0-1: buffer alignment mask (little-endian); bytes 8-11: u, the maximum transfer being
  // (u - 1) * 4096 bytes, 0 when the adapter sets no limit.
  uint8_t bUnique[16] = {};
};

struct AspiExecRequest : AspiRequest {
  AspiExecRequest() : AspiRequest(ASPI_CMD_EXEC_SCSI) {}
  // Back to an empty execute request.
  void Clear();
  // Hands the request its final status and signals its event when it asked for one; answers
  // the status.
  uint8_t Finish(uint8_t status);

  uint8_t bTarget = 0;
  uint8_t bLun = 0;
  uint32_t dwDataLength = 0;
  void* pBuffer = nullptr;
  uint8_t bSenseLength = 0;  // sense bytes asked for
  uint8_t bCdbLength = 0;
  uint8_t bHostStatus = 0;
  uint8_t bTargetStatus = 0;
  uint8_t bSenseReturned = 0;  // sense bytes the transport wrote
  uint32_t dwResidue = 0;      // bytes a transfer in left unfilled (0 also when the transport cannot tell)
  plat::Event* pEvent = nullptr;  // set when the request finishes (with ASPI_POST_EVENT)
  uint8_t cdb[kAspiCdbSize] = {};
  uint8_t sense[kAspiSenseArea] = {};
};

struct AspiAbortRequest : AspiRequest {
  AspiAbortRequest() : AspiRequest(ASPI_CMD_ABORT) {}
  AspiExecRequest* pRequest = nullptr;
};

struct AspiRescanRequest : AspiRequest {
  AspiRescanRequest() : AspiRequest(ASPI_CMD_RESCAN_BUS) {}
};

struct AspiTimeoutRequest : AspiRequest {
  AspiTimeoutRequest() : AspiRequest(ASPI_CMD_TIMEOUTS) {}
  uint8_t bTarget = 0;
  uint8_t bLun = 0;
  uint32_t dwSeconds = 0;
};

// A transfer buffer handed out by the library.
struct AspiBufferDesc {
  uint8_t* pBuffer = nullptr;
  uint32_t dwLength = 0;
  uint32_t dwZeroFill = 0;
  uint32_t dwReserved = 0;
};

// Copies a text into a 16-byte identifier field, cut and zero-terminated.
void AspiCopyId(char (&field)[16], std::string_view text);

// The version this layer reports: 4.60 (major in the high 16 bits).
constexpr uint32_t kAspiLayerVersion = (4u << 16) | 60u;

// A loaded transport library.
class AspiLibraryC {
 public:
  enum Entry { kSendCommand, kSupportInfo, kGetBuffer, kFreeBuffer };

  virtual ~AspiLibraryC() = default;
  // Whether the library offers an entry point.
  virtual bool Exports(Entry) const { return true; }
  // Status in bits 15..8 (ASPI_COMPLETE when adapters exist), adapter count in bits 7..0.
  virtual uint32_t GetASPI32SupportInfo() = 0;
  // Carries out a request; answers its status (ASPI_PENDING while an execute request runs on).
  virtual uint8_t SendASPI32Command(AspiRequest* pRequest) = 0;
  // Allocates the descriptor's length (zeroed when asked); false when it cannot.
  virtual bool GetASPI32Buffer(AspiBufferDesc* pDesc);
  virtual bool FreeASPI32Buffer(AspiBufferDesc* pDesc);
  // The library's file version, major in the high 16 bits; 0 when it has none.
  virtual uint32_t FileVersion() const { return kAspiLayerVersion; }
};

// The transport the settings choose: $QOX_TRANSPORT, else key "Transport" of section "Scanner"
// in "setscan.ini", else "sg".
std::string AspiTransportName();

// Loads the chosen transport; null when it is unknown or cannot start.
std::unique_ptr<AspiLibraryC> AspiLoadLibrary();

// While one lives, AspiLoadLibrary answers what its factory makes (a test's own library, or null
// for "no transport present").
class AspiLoaderOverride {
 public:
  using Factory = std::function<std::unique_ptr<AspiLibraryC>()>;
  explicit AspiLoaderOverride(Factory factory);
  ~AspiLoaderOverride();
  AspiLoaderOverride(const AspiLoaderOverride&) = delete;
  AspiLoaderOverride& operator=(const AspiLoaderOverride&) = delete;

 private:
  friend std::unique_ptr<AspiLibraryC> AspiLoadLibrary();
  Factory m_factory;
  AspiLoaderOverride* m_pPrevious;
};
