/*
 * Gives the queued scan messages their log names, their text and error construction, and the
 * storage behind their data. The data message template gets its memory from a mutex-guarded pool
 * and returns it there when deleted. Its bytes lie inline until SetSharedBuffer points it into a
 * counted buffer; from then on capacity and data address follow from that buffer and an offset.
 * The message holds one reference for as long as it points there, and its destructor drops it.
 */
#include "core/sdkmsg.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <new>

#include "core/sdkprint.h"
#include "platform/clock.h"
#include "platform/qoxdefs.h"

#if defined(__i386__)
// The messages keep the kit's object sizes on the 32-bit build.
static_assert(sizeof(SDKMsgWindowStartC) == 12);
static_assert(sizeof(SDKMsgWindowDoneC) == 8);
static_assert(sizeof(SDKMsgTagLongC) == 16);
// The 24 bytes are the virtual table pointer, queue link, size, plane, buffer pointer and offset
// at 4 bytes each; the inline bytes follow directly.
static_assert(sizeof(SDKMsgDataC<4096>) == 24 + 4096);
static_assert(sizeof(SDKMsgErrorC) == 20);
static_assert(sizeof(SDKMsgTagAsciiC) == 16);
static_assert(sizeof(SDKMsgTagRatC) == 20);
#endif

namespace {

// Padded so that the comments line up, as the readers' logs have always shown them.
constexpr const char* kTypeNames[] = {
    "SDK_MSG_WINDOW_START, // 0", "SDK_MSG_WINDOW_DONE,  // 1", "SDK_MSG_TAG_LONG,     // 2",
    "SDK_MSG_DATA,         // 3", "SDK_MSG_ERROR,        // 4", "SDK_MSG_SCAN_DONE,    // 5",
    "SDK_MSG_TAG_ASCII,    // 6", "SDK_MSG_TAG_RAT,      // 7", "SDK_MSG_BARDATAREADY, // 8",
    "SDK_MSG_NEXTPAGE,     // 9",
};

#if defined(__SANITIZE_ADDRESS__)
#define QOX_ADDRESS_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOX_ADDRESS_CHECKS 1
#endif
#endif
#if defined(QOX_ADDRESS_CHECKS)
constexpr bool kKeepBlocks = false;  // every block goes back to the heap, where its misuse is caught
#else
constexpr bool kKeepBlocks = true;
#endif

// The blocks kept for reuse, per size: enough for the blocks in flight between a producer and
// its taker to come round again.
class BlockPoolC {
 public:
  // Takes the most recently returned block of exactly this size, with its old bytes still in it.
  // Without one it asks the heap, after the lock is released.
  void* Take(std::size_t size) {
    if (kKeepBlocks) {
      std::lock_guard g(m_lock);
      for (Shelf& shelf : m_shelves)
        if (shelf.size == size && shelf.count > 0) return shelf.blocks[--shelf.count];
    }
    return ::operator new(size);
  }
  // Keeps up to 16 blocks for each of the first 6 sizes returned, 96 in all, and sends the rest to
  // the heap. The size must be the one passed to Take, because a block shelved under a larger size
  // would later be handed out too short.
  void Give(void* p, std::size_t size) noexcept {
    if (kKeepBlocks) {
      std::lock_guard g(m_lock);
      Shelf* free = nullptr;
      for (Shelf& shelf : m_shelves) {
        if (shelf.size == size) {
          if (shelf.count == kPerSize) break;
          shelf.blocks[shelf.count++] = p;
          return;
        }
        // Size 0 marks an unclaimed shelf. A claimed shelf keeps its size for good, even when its
        // count falls back to 0.
        if (shelf.size == 0 && free == nullptr) free = &shelf;
      }
      // Has stops a full size from claiming a second shelf: the 17th block of a size leaves the
      // loop at the break and goes to the heap.
      if (free != nullptr && !Has(size)) {
        free->size = size;
        free->blocks[free->count++] = p;
        return;
      }
    }
    ::operator delete(p);
  }

 private:
  static constexpr int kPerSize = 16;
  static constexpr int kSizes = 6;
  struct Shelf {
    std::size_t size = 0;
    int count = 0;
    void* blocks[kPerSize];
  };
  bool Has(std::size_t size) const {
    return std::any_of(std::begin(m_shelves), std::end(m_shelves), [size](const Shelf& s) { return s.size == size; });
  }

  std::mutex m_lock;
  Shelf m_shelves[kSizes];
};

// Never destroyed: a message may be freed by another static's destructor at exit.
BlockPoolC& BlockPool() {
  static BlockPoolC* pool = new BlockPoolC;
  return *pool;
}

}  // namespace

void* SDKMsgBlockAlloc(std::size_t size) { return BlockPool().Take(size); }
void SDKMsgBlockFree(void* p, std::size_t size) noexcept { BlockPool().Give(p, size); }

const char* SDKMsgTypeName(int iType) {
  // The code indexes the table directly, so the table must stay in the order of SDKMsgTypeE.
  if (iType < 0 || iType >= static_cast<int>(std::size(kTypeNames))) return "unknown message type";
  return kTypeNames[iType];
}

void SDKLogMsgGot(const char* lpszReader, const SDKMsgC& msg) {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "%s got %s", lpszReader, SDKMsgTypeName(msg.GetType()));
  if (msg.GetType() == SDK_MSG_TAG_LONG) {
    // The downcast relies on the type code alone, so a class may return SDK_MSG_TAG_LONG only if
    // it is an SDKMsgTagLongC.
    const auto& tag = static_cast<const SDKMsgTagLongC&>(msg);
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "%s set tag %d to %d", lpszReader, tag.GetTagID(), tag.GetValue());
  } else if (msg.GetType() == SDK_MSG_ERROR) {
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "%s got error %d", lpszReader, static_cast<const SDKMsgErrorC&>(msg).GetError());
  }
}

SDKMsgTagAsciiC::SDKMsgTagAsciiC(uint32_t dwTag, const char* lpszValue) : SDKMsgTagC(dwTag) {
  if (lpszValue == nullptr) lpszValue = "";
  // Counts the terminator too: "ab" takes 3 bytes, and a null text takes 1.
  size_t n = std::strlen(lpszValue) + 1;
  m_lpcValue = std::make_unique<char[]>(n);
  std::memcpy(m_lpcValue.get(), lpszValue, n);
}

SDKMsgErrorC::SDKMsgErrorC(int32_t lError, int32_t bSimulateNopage)
    : m_lError(lError), m_bSimulateNopage(bSimulateNopage) {
  if (lError == QOX_ERR_NOPAGE) m_dwTimeStamp = plat::TickCount();
}

namespace {

// Both kinds of buffer are one allocation: the object, then its inline bytes (none for a
// buffer over a heap block).
SDKMsgBufferC* Allocate(uint32_t dwInline) { return static_cast<SDKMsgBufferC*>(::operator new(sizeof(SDKMsgBufferC) + dwInline)); }

}  // namespace

SDKMsgBufferC* SDKMsgBufferC::Create(uint32_t dwSize) {
  return new (Allocate(dwSize)) SDKMsgBufferC(nullptr, dwSize);
}

SDKMsgBufferC* SDKMsgBufferC::Adopt(std::unique_ptr<uint8_t[]> pBlock, uint32_t dwSize) {
  // Without a block GetData points just past an object that has no inline bytes, so the size has
  // to be 0.
  if (!pBlock) dwSize = 0;
  void* p = Allocate(0);
  return new (p) SDKMsgBufferC(std::move(pBlock), dwSize);
}

int32_t SDKMsgBufferC::AddRef() { return m_lRefs.fetch_add(1) + 1; }

int32_t SDKMsgBufferC::Release() {
  int32_t left = m_lRefs.fetch_sub(1) - 1;
  // Just one caller takes the count from 1 to 0, and that one frees. The destructor runs by hand
  // and releases an adopted block; the storage came from the plain operator new, so it goes back
  // the same way.
  if (left == 0) {
    this->~SDKMsgBufferC();
    ::operator delete(static_cast<void*>(this));
  }
  return left;
}

uint8_t* SDKMsgBufferC::GetData() {
  if (m_pBlock) return m_pBlock.get();
  return reinterpret_cast<uint8_t*>(this + 1);
}

SDKMsgDataBaseC::~SDKMsgDataBaseC() {
  if (m_pBuffer) m_pBuffer->Release();
}

int32_t SDKMsgDataBaseC::GetCapacity() const {
  if (!m_pBuffer) return InlineCapacity();
  // Cannot wrap, since SetSharedBuffer admits no offset beyond the buffer: 1000 bytes at offset
  // 200 leave 800.
  uint32_t room = m_pBuffer->GetSize() - static_cast<uint32_t>(m_lOffset);
  return static_cast<int32_t>(std::min<uint32_t>(room, INT32_MAX));
}

void SDKMsgDataBaseC::SetMsgSize(int32_t lSize) {
  if (lSize < 0 || lSize > GetCapacity()) SDKRaise(QOX_ERR_SOFTWARE);
  m_lSize = lSize;
}

uint8_t* SDKMsgDataBaseC::GetMsgData() {
  if (m_pBuffer) return m_pBuffer->GetData() + m_lOffset;
  return InlineData();
}

void SDKMsgDataBaseC::SetSharedBuffer(SDKMsgBufferC* pBuffer, int32_t lOffset) {
  if (pBuffer && (lOffset < 0 || static_cast<uint32_t>(lOffset) > pBuffer->GetSize())) SDKRaise(QOX_ERR_SOFTWARE);
  // The new reference is taken before the old one is dropped, so setting the buffer already held
  // cannot free it in between. A null pBuffer returns the message to its inline bytes.
  if (pBuffer) pBuffer->AddRef();
  if (m_pBuffer) m_pBuffer->Release();
  m_pBuffer = pBuffer;
  m_lOffset = pBuffer ? lOffset : 0;
  // Lowers the size but never raises it: with 800 bytes of room, a size of 4096 becomes 800 and a
  // size of 100 stays.
  m_lSize = std::min(m_lSize, GetCapacity());
}
