/*
 * Packs an error number and a 16-bit context into one negative code, and turns such codes into
 * text and message boxes. A code is either bare, with its upper half all ones, or packed, with the
 * number in the upper half and the context in the lower. The box function formats through the text
 * function, which looks up the message and, for packed codes with a driver, the context text.
 */
#include "core/sdkerror.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "core/sdkdrvr.h"
#include "core/sdkloc.h"
#include "platform/dfltsvc.h"
#include "platform/locsvc.h"
#include "platform/prompt.h"

namespace {

// One flag for the whole module: the error texts are formatted one at a time.
std::atomic<bool> g_bFormatting{false};

constexpr uint32_t kUpperOnes = 0xFFFF0000u;
constexpr uint32_t kContextText = 0xFF800000u;
constexpr size_t kServiceText = 132;
constexpr size_t kContextTextSize = 256;
constexpr size_t kBoxText = 256;

bool IsBare(uint32_t code) { return (code & kUpperOnes) == kUpperOnes; }

}  // namespace

// Only -32768 to -1 is packed; any other value comes back unchanged and the context is dropped.
// For example, -5 with context 3 gives 0xFFFB0003.
QoxResult SDKErrorForm(int32_t lError, uint16_t wContext) {
  uint32_t e = static_cast<uint32_t>(lError);
  if ((e & 0xFFFF8000u) != 0xFFFF8000u) return lError;
  return static_cast<QoxResult>((e << 16) | wContext);
}

// Sign extension of the chosen half restores the number: 0xFFFB0003 and 0xFFFFFFFB both give -5.
int32_t SDKErrorNumber(int32_t lCode) {
  uint32_t code = static_cast<uint32_t>(lCode);
  return IsBare(code) ? static_cast<int16_t>(code & 0xFFFFu) : static_cast<int16_t>(code >> 16);
}

// A non-negative code returns 0 and leaves the buffer untouched.
int32_t SDKFormatError(SDKDriverBaseC* pDriver, int32_t lCode, char* lpszText, size_t size) {
  if (lCode >= 0) return 0;
  uint32_t code = static_cast<uint32_t>(lCode);
  if (IsBare(code)) {
    pDriver = nullptr;
  } else if (pDriver == nullptr) {
    // The arithmetic shift keeps the sign, so 0xFFFB0003 becomes 0xFFFFFFFB.
    code = static_cast<uint32_t>(static_cast<int32_t>(code) >> 16);  // its bare number
  }
  int32_t n = SDKErrorNumber(static_cast<int32_t>(code));
  if (lpszText != nullptr && size > 0) lpszText[0] = '\0';
  // A call arriving while another is formatting returns the number with an empty text. The guard
  // is declared after this test, so that early return cannot clear the other call's flag.
  if (g_bFormatting.exchange(true)) return n;
  struct Done {
    ~Done() { g_bFormatting.store(false); }
  } done;

  char text[kServiceText] = {};
  char context[kContextTextSize] = {};
  bool haveContext = false;
  if (pDriver != nullptr) {
    DfltGetErrorText(0, pDriver->m_pHandleRec, static_cast<int32_t>(code), text, sizeof text);
    // The context keeps its low 16 bits under a different upper half: 0xFFFB0003 is looked up as
    // 0xFF800003.
    uint32_t contextCode = kContextText | (code & 0xFFFFu);
    haveContext = DfltGetErrorText(0, pDriver->m_pHandleRec, static_cast<int32_t>(contextCode), context,
                                   sizeof context) >= 0;
  } else {
    DfltGetErrorText(0, nullptr, static_cast<int32_t>(code), text, sizeof text);
  }
  text[sizeof text - 1] = '\0';
  context[sizeof context - 1] = '\0';
  if (lpszText != nullptr && size > 0) {
    if (haveContext)
      std::snprintf(lpszText, size, "%s [%s] (%d)", text, context, static_cast<int>(n));
    else
      std::snprintf(lpszText, size, "%s (%d)", text, static_cast<int>(n));
  }
  return n;
}

int32_t SDKErrorBox(SDKDriverBaseC* pDriver, int32_t lCode) {
  if (lCode >= 0) return 0;
  SDKLocScopeC scope(pDriver);
  char text[kBoxText];
  int32_t n = SDKFormatError(pDriver, lCode, text, sizeof text);
  // Owned by the driver's kit dialog while one is open, so that the dialog waits for the box.
  plat::WindowHandle owner = pDriver != nullptr ? pDriver->BoxOwner() : nullptr;
  plat::MessageBox(owner, text, plat::LocText("NLVPR Error"), plat::PromptOk | plat::PromptIconInfo);
  return n;
}

int SDKOutOfMemory(size_t size) noexcept {
  // Runs inside the handlers of an allocation failure: a box that cannot be shown for want of
  // memory is left out rather than thrown past them.
  try {
    std::string text = SDKLocFormat("NLVPR: Out of Memory (allocation size %d)", {static_cast<int64_t>(size)});
    plat::MessageBox(nullptr, text, plat::LocText("NLVPR Error"), plat::PromptOk | plat::PromptIconInfo);
  } catch (...) {
  }
  return 0;
}

// A plain bad_alloc carries no size and yields 0.
size_t SDKAllocationSize(const std::bad_alloc& e) {
  const auto* sized = dynamic_cast<const SDKOutOfMemoryC*>(&e);
  return sized ? sized->Size() : 0;
}
