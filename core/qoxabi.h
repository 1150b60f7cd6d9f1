// Records that cross the module boundary: the link between modules of the chain and the driver
// handle record that QoxMain hands out per open driver.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/qoxdefs.h"
#include "platform/ui/uitypes.h"

// ModuleLink, the link between modules, is the platform's (platform/qoxdefs.h): the pipeline
// of the default services links its elements with it too.

// The host's paint callback: (code, parameter, user value) -> signed result.
using SDKPaintProc = int32_t(QOXAPI*)(int32_t lCode, QoxParam lParam, QoxParam lUser);
// The host's yield callback, run inside every wait of the host's thread; negative ends the wait.
using SDKYieldProc = int32_t(QOXAPI*)();

class SDKDriverBaseC;

// The driver handle record: one movable, zero-filled block per open driver. Its address is the
// first argument of every later message. The host owns the reserved areas and the access mode.
struct DriverHandleRec {
  ModuleLink link;            // the opener's entry and reserved words; handle = the record itself
  uint16_t wSize;             // the record's size
  uint8_t reserved1[94];
  int32_t lAccessMode;        // 2 restricts the accepted messages
  uint8_t reserved2[416];
  SDKDriverBaseC* pDriver;
  void* hMem;                 // the record's own memory block
};

// Access modes the driver tests.
constexpr int32_t QOX_ACCESS_DEFAULT = 0;
constexpr int32_t QOX_ACCESS_RESTRICTED = 2;

// The record's layout, published for both builds: byte-exact on 32-bit x86, the same fields in
// the same order with pointer-sized addresses on x86-64.
namespace qoxrec {
#if defined(__i386__)
constexpr size_t kSize = 540;
constexpr size_t kSizeWord = 16;
constexpr size_t kAccessMode = 112;
constexpr size_t kDriver = 532;
constexpr size_t kMemHandle = 536;
#else
constexpr size_t kSize = 568;
constexpr size_t kSizeWord = 32;
constexpr size_t kAccessMode = 128;
constexpr size_t kDriver = 552;
constexpr size_t kMemHandle = 560;
#endif
constexpr size_t kLink = 0;
}  // namespace qoxrec

static_assert(offsetof(DriverHandleRec, link) == qoxrec::kLink);
static_assert(offsetof(DriverHandleRec, wSize) == qoxrec::kSizeWord);
static_assert(offsetof(DriverHandleRec, lAccessMode) == qoxrec::kAccessMode);
static_assert(offsetof(DriverHandleRec, pDriver) == qoxrec::kDriver);
static_assert(offsetof(DriverHandleRec, hMem) == qoxrec::kMemHandle);
static_assert(sizeof(DriverHandleRec) == qoxrec::kSize);

// The host's record of a modeless dialog (messages 293 and 297): the driver writes the dialog's
// window into it (null when there is none), takes the dialog flags from it and calls its OK and
// Cancel callbacks with the record's address.
struct SDKModelessDlgRecord;
using SDKModelessDlgProc = int32_t(QOXAPI*)(SDKModelessDlgRecord* pRecord);
struct SDKModelessDlgRecord {
  plat::WindowHandle hWnd;
  uint32_t dwUnused;
  uint32_t dwFlags;
  SDKModelessDlgProc pfnOk;
  SDKModelessDlgProc pfnCancel;
};

#if defined(__i386__)
static_assert(offsetof(SDKModelessDlgRecord, dwUnused) == 4);
static_assert(offsetof(SDKModelessDlgRecord, dwFlags) == 8);
static_assert(offsetof(SDKModelessDlgRecord, pfnOk) == 12);
static_assert(offsetof(SDKModelessDlgRecord, pfnCancel) == 16);
static_assert(sizeof(SDKModelessDlgRecord) == 20);
#else
static_assert(offsetof(SDKModelessDlgRecord, dwUnused) == 8);
static_assert(offsetof(SDKModelessDlgRecord, dwFlags) == 12);
static_assert(offsetof(SDKModelessDlgRecord, pfnOk) == 16);
static_assert(offsetof(SDKModelessDlgRecord, pfnCancel) == 24);
static_assert(sizeof(SDKModelessDlgRecord) == 32);
#endif
static_assert(offsetof(SDKModelessDlgRecord, hWnd) == 0);
