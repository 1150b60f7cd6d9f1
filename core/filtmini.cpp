/*
 * Receives pipeline messages for an element and, for the tag, zone, page, data and bardata cases,
 * builds a matching SDKMsgC object and puts it in the queue registered for that element's handle.
 * The start message must come first, since it registers the queue that later messages look up; the
 * end message removes it. The handle map is shared by all elements and guarded by one mutex.
 * Messages of the second switch, known or not, go on to DfltDefaultProc unless an exception turns
 * into an error code.
 */
#include "core/filtmini.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "core/sdkmsg.h"
#include "core/sdkprint.h"
#include "core/sdkqueue.h"
#include "platform/dfltsvc.h"

namespace {

enum : uint16_t {
  kSetAscii = 800,
  kSetLong = 801,
  kSetRational = 802,
  kNewZone = 1299,
  kStartDriver = 1312,
  kEndDriver = 1328,
  kEndPage = 1330,
  kNextPage = 1332,
  kData = 1538,
  kBardataReady = 1585,
  kInstance = 545,
};

constexpr uint32_t kBlock = 4096;

// The open elements' contexts, by the handle the pipeline gives each element.
std::mutex g_lock;
// Hands out the map unguarded, so callers hold g_lock for as long as they use the reference.
std::map<void*, SDKQueueC*>& Contexts() {
  static std::map<void*, SDKQueueC*> m;
  return m;
}

// Uses find, not operator[], so asking for an unknown handle adds no entry and gives null.
SDKQueueC* QueueOf(void* hRec) {
  std::lock_guard g(g_lock);
  auto it = Contexts().find(hRec);
  return it != Contexts().end() ? it->second : nullptr;
}

void* ModuleInstance() {
  Dl_info info{};
  // dladdr finds the loaded module that contains FiltMini's own address; 0 means failure, and the
  // caller then stores null.
  if (dladdr(reinterpret_cast<void*>(&FiltMini), &info) == 0) return nullptr;
  return info.dli_fbase;
}

void Put(SDKQueueC* q, std::unique_ptr<SDKMsgC> msg) {
  if (q != nullptr) q->PutBuffer(std::move(msg));
}

}  // namespace

QoxResult QOXAPI FiltMini(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  switch (wMsg) {
    case 1177:
    case 1280:
    case 1281:
    case 1282:
      return 0;
    case kInstance:
      if (lParam2 != 0) *reinterpret_cast<void**>(lParam2) = ModuleInstance();
      return 0;
    default:
      break;
  }
  try {
    // Null before the start message has registered the handle; Put then drops the message.
    SDKQueueC* q = QueueOf(hRec);
    const auto tag = static_cast<uint32_t>(lParam1);
    switch (wMsg) {
      case kSetAscii:
        SDKDebugPrint(SDK_DBG_FILT_THRD, "FiltMini::QOX_DRV_SET_ASCII\n");
        if (q != nullptr && lParam2 != 0)
          Put(q, std::make_unique<SDKMsgTagAsciiC>(tag, reinterpret_cast<const char*>(lParam2)));
        break;
      case kSetLong:
        SDKDebugPrint(SDK_DBG_FILT_THRD, "FiltMini::QOX_DRV_SET_LONG\n");
        Put(q, std::make_unique<SDKMsgTagLongC>(tag, static_cast<int32_t>(lParam2)));
        break;
      case kSetRational:
        SDKDebugPrint(SDK_DBG_FILT_THRD, "FiltMini::QOX_DRV_SET_RATIONAL\n");
        if (q != nullptr && lParam2 != 0) {
          // lParam2 points at two consecutive 32-bit values, read during this call.
          const auto* v = reinterpret_cast<const int32_t*>(lParam2);
          Put(q, std::make_unique<SDKMsgTagRatC>(tag, v[0], v[1]));
        }
        break;
      case kNewZone:
        SDKDebugPrint(SDK_DBG_FILT_THRD, "FiltMini::QOX_DRV_NZONE\n");
        Put(q, std::make_unique<SDKMsgWindowStartC>(1));
        break;
      case kStartDriver: {
        SDKDebugPrint(SDK_DBG_FILT_THRD, "FiltMini::QOX_DRV_SDRIVER\n");
        const auto* ctx = reinterpret_cast<const SDKFiltMiniContextC*>(lParam2);
        // QueueOf has already released g_lock, which matters because std::mutex cannot be locked
        // twice by one thread.
        std::lock_guard g(g_lock);
        if (ctx != nullptr)
          Contexts()[hRec] = ctx->pQueue;
        else
          Contexts().erase(hRec);
        break;
      }
      case kEndDriver: {
        SDKDebugPrint(SDK_DBG_FILT_THRD, "FiltMini::QOX_DRV_EDRIVER\n");
        std::lock_guard g(g_lock);
        Contexts().erase(hRec);  // the element is closed: its handle may be given out again
        break;
      }
      case kEndPage:
        SDKDebugPrint(SDK_DBG_FILT_THRD, "FiltMini::QOX_DRV_EPAGE\n");
        break;
      case kNextPage:
        SDKDebugPrint(SDK_DBG_FILT_THRD, "FiltMini::QOX_DRV_NEXTPAGE\n");
        Put(q, std::make_unique<SDKMsgNextPageC>());
        break;
      case kData: {
        SDKDebugPrint(SDK_DBG_FILT_THRD, "FiltMini::QOX_DRV_DATA\n");
        const auto* p = reinterpret_cast<const uint8_t*>(lParam2);
        // Only the low 16 bits carry the length, so one message brings at most 65535 bytes; a null
        // pointer counts as empty.
        uint32_t n = p != nullptr ? static_cast<uint32_t>(lParam1 & 0xFFFF) : 0;
        // Splits the data into blocks: 10000 bytes become messages of 4096, 4096 and 1808.
        while (q != nullptr && n > 0) {
          const uint32_t k = std::min(n, kBlock);
          auto msg = std::make_unique<SDKMsgDataC<kBlock>>();
          std::memcpy(msg->GetMsgData(), p, k);
          msg->SetMsgSize(static_cast<int32_t>(k));
          Put(q, std::move(msg));
          p += k;
          n -= k;
        }
        break;
      }
      case kBardataReady:
        SDKDebugPrint(SDK_DBG_FILT_THRD, "FiltMini::QOX_DRV_BARDATAREADY\n");
        Put(q, std::make_unique<SDKMsgBardataReadyC>());
        break;
      default:
        break;
    }
  } catch (const std::bad_alloc&) {
    return QOX_ERR_MEMORY;
  } catch (...) {
    return QOX_ERR_SOFTWARE;
  }
  return DfltDefaultProc(hRec, wMsg, lParam1, lParam2);
}
