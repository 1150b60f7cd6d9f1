// Scan messages: what the scan thread, the filter threads and the fix-up stages hand to the host
// side through the queues. A message belongs to one owner at a time: its producer, then the queue
// it sits in, then the thread that took it; whoever owns it last deletes it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

enum SDKMsgTypeE : int {
  SDK_MSG_WINDOW_START = 0,
  SDK_MSG_WINDOW_DONE = 1,
  SDK_MSG_TAG_LONG = 2,
  SDK_MSG_DATA = 3,
  SDK_MSG_ERROR = 4,
  SDK_MSG_SCAN_DONE = 5,
  SDK_MSG_TAG_ASCII = 6,
  SDK_MSG_TAG_RAT = 7,
  SDK_MSG_BARDATAREADY = 8,
  SDK_MSG_NEXTPAGE = 9,
};

// The name of a type code as the queue readers log it ("SDK_MSG_DATA,         // 3").
const char* SDKMsgTypeName(int iType);

class SDKMsgC {
 public:
  SDKMsgC() = default;
  virtual ~SDKMsgC() = default;
  SDKMsgC(const SDKMsgC&) = delete;
  SDKMsgC& operator=(const SDKMsgC&) = delete;

  virtual int GetType() const = 0;

 private:
  friend class SDKQueueC;
  SDKMsgC* m_pNext = nullptr;  // queue link; owned by the queue the message sits in
};

// Logs, in the ZENA_MSG category, "<reader> got <type name>" for a message just taken from a
// queue, plus the tag and value of a long tag or the number of an error.
void SDKLogMsgGot(const char* lpszReader, const SDKMsgC& msg);

class SDKMsgWindowStartC : public SDKMsgC {
 public:
  explicit SDKMsgWindowStartC(int32_t lValue) : m_lValue(lValue) {}
  int GetType() const override { return SDK_MSG_WINDOW_START; }
  int32_t GetValue() const { return m_lValue; }

 private:
  int32_t m_lValue;
};

// The messages without fields: their type is all they say.
template <int Type>
class SDKMsgMarkC : public SDKMsgC {
 public:
  int GetType() const override { return Type; }
};
using SDKMsgWindowDoneC = SDKMsgMarkC<SDK_MSG_WINDOW_DONE>;
using SDKMsgScanDoneC = SDKMsgMarkC<SDK_MSG_SCAN_DONE>;
using SDKMsgBardataReadyC = SDKMsgMarkC<SDK_MSG_BARDATAREADY>;
using SDKMsgNextPageC = SDKMsgMarkC<SDK_MSG_NEXTPAGE>;

// The tag messages keep the 32-bit value they were given; the tag id is its low word, so a
// driver message's first parameter (tag id, element index) can be passed as it is.
class SDKMsgTagC : public SDKMsgC {
 public:
  explicit SDKMsgTagC(uint32_t dwTag) : m_wTag(dwTag) {}
  uint16_t GetTagID() const { return static_cast<uint16_t>(m_wTag & 0xFFFFu); }

 private:
  uint32_t m_wTag;
};

class SDKMsgTagLongC : public SDKMsgTagC {
 public:
  SDKMsgTagLongC(uint32_t dwTag, int32_t lValue) : SDKMsgTagC(dwTag), m_lValue(lValue) {}
  int GetType() const override { return SDK_MSG_TAG_LONG; }
  int32_t GetValue() const { return m_lValue; }

 private:
  int32_t m_lValue;
};

class SDKMsgTagRatC : public SDKMsgTagC {
 public:
  SDKMsgTagRatC(uint32_t dwTag, int32_t lNumerator, int32_t lDenominator)
      : SDKMsgTagC(dwTag), m_lNumerator(lNumerator), m_lDenominator(lDenominator) {}
  int GetType() const override { return SDK_MSG_TAG_RAT; }
  int32_t GetNumerator() const { return m_lNumerator; }
  int32_t GetDenominator() const { return m_lDenominator; }

 private:
  int32_t m_lNumerator;
  int32_t m_lDenominator;
};

class SDKMsgTagAsciiC : public SDKMsgTagC {
 public:
  // Keeps a copy of the text; a null text is kept as an empty one.
  SDKMsgTagAsciiC(uint32_t dwTag, const char* lpszValue);
  int GetType() const override { return SDK_MSG_TAG_ASCII; }
  const char* GetValue() const { return m_lpcValue.get(); }

 private:
  std::unique_ptr<char[]> m_lpcValue;
};

class SDKMsgErrorC : public SDKMsgC {
 public:
  // A no-page error (-4401) is stamped with the tick count of its construction.
  explicit SDKMsgErrorC(int32_t lError, int32_t bSimulateNopage = 0);
  int GetType() const override { return SDK_MSG_ERROR; }
  int32_t GetError() const { return m_lError; }
  // Tick count of construction; 0 for any error but no-page.
  uint32_t GetTimeStamp() const { return m_dwTimeStamp; }
  // Non-zero when the scan engine simulated the no-page report.
  int32_t GetSimulateNopage() const { return m_bSimulateNopage; }

 private:
  int32_t m_lError;
  uint32_t m_dwTimeStamp = 0;
  int32_t m_bSimulateNopage;
};

// A reference-counted data block that several data messages may share. It starts with one
// reference, its creator's; the last Release frees it.
class SDKMsgBufferC {
 public:
  // A buffer whose dwSize bytes lie in its own storage.
  static SDKMsgBufferC* Create(uint32_t dwSize);
  // A buffer over a heap block, which it frees with itself.
  static SDKMsgBufferC* Adopt(std::unique_ptr<uint8_t[]> pBlock, uint32_t dwSize);

  int32_t AddRef();
  // Drops one reference; frees the buffer when none is left. Returns the references left.
  int32_t Release();
  uint8_t* GetData();
  uint32_t GetSize() const { return m_dwSize; }

 private:
  SDKMsgBufferC(std::unique_ptr<uint8_t[]> pBlock, uint32_t dwSize) : m_pBlock(std::move(pBlock)), m_dwSize(dwSize) {}
  ~SDKMsgBufferC() = default;

  std::atomic<int32_t> m_lRefs{1};
  std::unique_ptr<uint8_t[]> m_pBlock;  // null: the data follows the object
  uint32_t m_dwSize;
};

// What every data message has, whatever its capacity. The size says how many bytes are valid;
// the data lies in the message itself or, when a shared buffer is set, in that buffer.
class SDKMsgDataBaseC : public SDKMsgC {
 public:
  ~SDKMsgDataBaseC() override;
  int GetType() const override { return SDK_MSG_DATA; }

  int32_t GetMsgSize() const { return m_lSize; }
  // Sets the count of valid bytes; a count outside 0..GetCapacity() raises -4433.
  void SetMsgSize(int32_t lSize);
  uint8_t* GetMsgData();
  // Bytes the message can carry: its inline capacity, or what its shared buffer holds past the offset.
  int32_t GetCapacity() const;

  // Colour plane for the line-order stage: 0 or 4 ordinary data, 1 to 3 one line of a plane.
  int32_t GetPlane() const { return m_lPlane; }
  void SetPlane(int32_t lPlane) { m_lPlane = lPlane; }

  // Points the message at lOffset in pBuffer, taking a reference of its own (the caller keeps
  // its own); the size is cut to what the buffer holds there. An offset outside the buffer
  // raises -4433.
  void SetSharedBuffer(SDKMsgBufferC* pBuffer, int32_t lOffset);
  SDKMsgBufferC* GetSharedBuffer() const { return m_pBuffer; }
  int32_t GetOffset() const { return m_lOffset; }

 protected:
  SDKMsgDataBaseC(int32_t lCapacity, int32_t lPlane) : m_lSize(lCapacity), m_lPlane(lPlane) {}
  virtual uint8_t* InlineData() = 0;
  virtual int32_t InlineCapacity() const = 0;

 private:
  int32_t m_lSize;
  int32_t m_lPlane;
  SDKMsgBufferC* m_pBuffer = nullptr;  // one reference held while set
  int32_t m_lOffset = 0;
};

// Storage of the data messages: blocks of one size that a message gave back are kept, a few of
// each size, and handed to the next message of that size, so a steady flow of blocks costs no
// heap call and no fresh pages per block.
void* SDKMsgBlockAlloc(std::size_t size);
void SDKMsgBlockFree(void* p, std::size_t size) noexcept;

// A data message that can carry N bytes in itself. In use: 65536 (pack and 8-to-4 stages),
// 65528 (the model's image reads), 8192 (thresholding and palette stages), 4096 (pipeline entry).
template <int32_t N>
class SDKMsgDataC : public SDKMsgDataBaseC {
  static_assert(N > 0);

 public:
  explicit SDKMsgDataC(int32_t lPlane = 0) : SDKMsgDataBaseC(N, lPlane) {}

  static void* operator new(std::size_t size) { return SDKMsgBlockAlloc(size); }
  static void operator delete(void* p, std::size_t size) noexcept { SDKMsgBlockFree(p, size); }

 protected:
  uint8_t* InlineData() override { return m_abData; }
  int32_t InlineCapacity() const override { return N; }

 private:
  uint8_t m_abData[N];  // left uninitialised: the producer fills it
};
