// The scan engine's constants: the flags a scan hands to every device operation, the capability
// bits of the Feeder tag, and the tags the engine reads and writes.
#pragma once

#include <cstdint>
#include <utility>

// dwFlags of a scan.
constexpr uint32_t SDK_SCAN_BY_PAGELOADED = 0x1000;  // started to answer a page-loaded question
constexpr uint32_t SDK_SCAN_BY_STARTPAGE = 0x2000;   // started by the start page message

// Capability bits of the Feeder tag.
constexpr int32_t SDK_FEEDER_FEEDER = 0x1;
constexpr int32_t SDK_FEEDER_FLATBED = 0x2;
constexpr int32_t SDK_FEEDER_ASK_PAGE = 0x10000;       // page presence can be asked
constexpr int32_t SDK_FEEDER_TRY_FLATBED = 0x40000;    // try the feeder, fall back to the flatbed
constexpr int32_t SDK_FEEDER_STOP = 0x8000000;         // the device supports ScanStop

// ScanType values.
enum : int32_t {
  SDK_SCANTYPE_AUTOMATIC = 0,
  SDK_SCANTYPE_FLATBED = 2,
  SDK_SCANTYPE_FEEDER = 3,
  SDK_SCANTYPE_DUPLEX = 4,
  SDK_SCANTYPE_DUPLEX_BACK_FIRST = 5,
  SDK_SCANTYPE_BACK = 6,
};

// Job-separation modes (the DetectJobSep tag).
enum : int32_t {
  TAG_DETECTJOBSEP_OFF = 0,
  TAG_DETECTJOBSEP_NOSTOP_NOEJECT = 1,
  TAG_DETECTJOBSEP_NOSTOP_EJECT = 2,
  TAG_DETECTJOBSEP_STOP_NOEJECT = 3,
  TAG_DETECTJOBSEP_STOP_EJECT = 4,
  TAG_DETECTJOBSEP_NOSTOP_EJTSCAN = 5,
  TAG_DETECTJOBSEP_STOP_EJTSCAN = 6,
};

// Tags the scan engine uses.
constexpr uint16_t QOX_TAG_IMAGE_WIDTH = 256;
constexpr uint16_t QOX_TAG_IMAGE_LENGTH = 257;
constexpr uint16_t QOX_TAG_FEEDER = 1283;
constexpr uint16_t QOX_TAG_SCAN_AHEAD = 1293;
constexpr uint16_t QOX_TAG_YIELD_PROC = 1299;
constexpr uint16_t QOX_TAG_SCAN_TYPE = 1300;
constexpr uint16_t QOX_TAG_SCAN_AHEAD_MAX_PAGES = 1404;
constexpr uint16_t QOX_TAG_DETECT_JOBSEP = 1447;
constexpr uint16_t QOX_TAG_JOBSEP_DETECTED = 1448;
constexpr uint16_t QOX_TAG_WINDOW_COUNT_BACK = 1707;
constexpr uint16_t QOX_TAG_WINDOW_COUNT_FRONT = 1708;
constexpr uint16_t QOX_TAG_SEPARATOR_PAGE = 4192;  // no tag object: read with its defaults
constexpr uint16_t QOX_TAG_MANUAL_FEED = 4193;
constexpr uint16_t QOX_TAG_NOPAGE_TIMEOUT = 5361;

// The no-page limit when the model has no NopageTimeout tag.
constexpr int32_t SDK_DEFAULT_NOPAGE_LIMIT = 250;

// Runs a function when the scope ends, on every path (restores what an operation moved).
template <class Fn>
class SDKOnExitC {
 public:
  explicit SDKOnExitC(Fn fn) : m_fn(std::move(fn)) {}
  ~SDKOnExitC() { m_fn(); }
  SDKOnExitC(const SDKOnExitC&) = delete;
  SDKOnExitC& operator=(const SDKOnExitC&) = delete;

 private:
  Fn m_fn;
};
