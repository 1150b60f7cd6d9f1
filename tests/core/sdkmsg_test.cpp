/*
 * Checks the messages passed between the application and scan queues: their types and names, the
 * values they carry, the storage behind data messages and the log lines written when one is read.
 * A data message uses its own inline bytes until a shared buffer is attached, and then points into
 * that buffer and holds a reference to it. Size and offset errors arrive as a thrown SDKErrorC and
 * leave the message as it was. The error timestamps are exact because a virtual clock stands in
 * for the real one.
 */
#include "core/sdkmsg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "platform/clock.h"
#include "platform/qoxdefs.h"
#include "tests/core/logcapture.h"

namespace {

TEST(ScanMessages, EveryClassReportsItsTypeAndName) {
  struct Case {
    std::function<std::unique_ptr<SDKMsgC>()> make;
    int type;
    const char* name;
  } cases[] = {
      {[] { return std::make_unique<SDKMsgWindowStartC>(1); }, 0, "SDK_MSG_WINDOW_START, // 0"},
      {[] { return std::make_unique<SDKMsgWindowDoneC>(); }, 1, "SDK_MSG_WINDOW_DONE,  // 1"},
      {[] { return std::make_unique<SDKMsgTagLongC>(256, 7); }, 2, "SDK_MSG_TAG_LONG,     // 2"},
      {[] { return std::make_unique<SDKMsgDataC<8192>>(); }, 3, "SDK_MSG_DATA,         // 3"},
      {[] { return std::make_unique<SDKMsgErrorC>(QOX_ERR_CANCEL); }, 4, "SDK_MSG_ERROR,        // 4"},
      {[] { return std::make_unique<SDKMsgScanDoneC>(); }, 5, "SDK_MSG_SCAN_DONE,    // 5"},
      {[] { return std::make_unique<SDKMsgTagAsciiC>(270, "x"); }, 6, "SDK_MSG_TAG_ASCII,    // 6"},
      {[] { return std::make_unique<SDKMsgTagRatC>(282, 300, 1); }, 7, "SDK_MSG_TAG_RAT,      // 7"},
      {[] { return std::make_unique<SDKMsgBardataReadyC>(); }, 8, "SDK_MSG_BARDATAREADY, // 8"},
      {[] { return std::make_unique<SDKMsgNextPageC>(); }, 9, "SDK_MSG_NEXTPAGE,     // 9"},
  };
  // Types run from 0 to 9 without a gap, and the name text must match down to its padding and
  // trailing number. The two calls after the loop try the values just outside that range.
  for (const Case& c : cases) {
    std::unique_ptr<SDKMsgC> msg = c.make();
    EXPECT_EQ(msg->GetType(), c.type);
    EXPECT_STREQ(SDKMsgTypeName(c.type), c.name);
  }
  EXPECT_STREQ(SDKMsgTypeName(10), "unknown message type");
  EXPECT_STREQ(SDKMsgTypeName(-1), "unknown message type");
}

TEST(ScanMessages, TagMessagesTakeTheTagIdFromTheLowWord) {
  // The element index 3 sits in the high word and the tag id 257 in the low word, together 196865.
  // GetTagID() must drop the high part.
  const uint32_t tagAndElement = (3u << 16) | 257u;
  SDKMsgTagLongC tagLong(tagAndElement, -12);
  SDKMsgTagRatC tagRat(tagAndElement, 600, 2);
  SDKMsgTagAsciiC tagAscii(tagAndElement, "front");
  EXPECT_EQ(tagLong.GetTagID(), 257);
  EXPECT_EQ(tagLong.GetValue(), -12);
  EXPECT_EQ(tagRat.GetTagID(), 257);
  EXPECT_EQ(tagRat.GetNumerator(), 600);
  EXPECT_EQ(tagRat.GetDenominator(), 2);
  EXPECT_EQ(tagAscii.GetTagID(), 257);
  EXPECT_STREQ(tagAscii.GetValue(), "front");
}

TEST(ScanMessages, AsciiTagKeepsItsOwnCopyOfTheText) {
  char text[] = "barcode";
  SDKMsgTagAsciiC msg(0x1200, text);
  // Changing the caller's array after construction shows whether the message kept a pointer or a
  // copy.
  text[0] = 'X';
  EXPECT_STREQ(msg.GetValue(), "barcode");
  EXPECT_NE(msg.GetValue(), text);

  SDKMsgTagAsciiC empty(0x1200, "");
  ASSERT_NE(empty.GetValue(), nullptr);
  EXPECT_EQ(empty.GetValue()[0], '\0');
  // A null text reads back as an empty string, so readers need no null check.
  SDKMsgTagAsciiC none(0x1200, nullptr);
  EXPECT_STREQ(none.GetValue(), "");
}

TEST(ScanMessages, OnlyANoPageErrorCarriesItsConstructionTime) {
  plat::VirtualClock clock(123456);
  SDKMsgErrorC nopage(QOX_ERR_NOPAGE);
  // Moving the clock between the two messages shows that the time is taken at construction: 123456
  // for the first and 123506 for the second.
  clock.Advance(50);
  SDKMsgErrorC simulated(QOX_ERR_NOPAGE, 1);
  SDKMsgErrorC software(QOX_ERR_SOFTWARE);
  EXPECT_EQ(nopage.GetError(), QOX_ERR_NOPAGE);
  EXPECT_EQ(nopage.GetTimeStamp(), 123456u);
  EXPECT_EQ(nopage.GetSimulateNopage(), 0);
  EXPECT_EQ(simulated.GetTimeStamp(), 123506u);
  EXPECT_EQ(simulated.GetSimulateNopage(), 1);
  EXPECT_EQ(software.GetError(), QOX_ERR_SOFTWARE);
  EXPECT_EQ(software.GetTimeStamp(), 0u);
}

TEST(ScanMessages, DataMessageHoldsItsBytesInline) {
  auto msg = std::make_unique<SDKMsgDataC<4096>>();
  EXPECT_EQ(msg->GetMsgSize(), 4096) << "a new message is full";
  EXPECT_EQ(msg->GetCapacity(), 4096);
  EXPECT_EQ(msg->GetPlane(), 0);
  msg->SetMsgSize(100);
  EXPECT_EQ(msg->GetMsgSize(), 100);
  const auto* begin = reinterpret_cast<const uint8_t*>(msg.get());
  uint8_t* data = msg->GetMsgData();
  EXPECT_GE(data, begin);
  // The last of the 4096 bytes must still lie within the object, which rules out a separate heap
  // block.
  EXPECT_LE(data + 4096, begin + sizeof(SDKMsgDataC<4096>)) << "the storage lies in the message";
  EXPECT_EQ(msg->GetMsgData(), data);
  std::memset(data, 0xAB, 4096);  // the whole capacity is writable
}

TEST(ScanMessages, DataMessageRefusesASizeBeyondItsCapacity) {
  SDKMsgDataC<4096> msg(2);
  EXPECT_EQ(msg.GetPlane(), 2);
  // 4097 is one past the capacity, and -1 must not pass as a small number.
  for (int32_t size : {4097, -1}) {
    try {
      msg.SetMsgSize(size);
      // Reached only when SetMsgSize() did not throw; without it a missing exception would go
      // unnoticed.
      ADD_FAILURE() << "size " << size << " accepted";
    } catch (const SDKErrorC& e) {
      EXPECT_EQ(e.Error(), QOX_ERR_SOFTWARE);
    }
  }
  // A refused size leaves the previous one in place.
  EXPECT_EQ(msg.GetMsgSize(), 4096);
  msg.SetMsgSize(0);
  EXPECT_EQ(msg.GetMsgSize(), 0);
}

TEST(ScanMessages, DataMessagesShareAReferenceCountedBuffer) {
  // The creator starts with one reference and each SetSharedBuffer() adds one, so the count is 3
  // before the Release() below and 2 after it.
  SDKMsgBufferC* buffer = SDKMsgBufferC::Create(10000);
  // Byte i holds i modulo 256, so the byte at offset 9000 is 40.
  for (uint32_t i = 0; i < buffer->GetSize(); ++i) buffer->GetData()[i] = static_cast<uint8_t>(i);
  auto first = std::make_unique<SDKMsgDataC<4096>>();
  auto second = std::make_unique<SDKMsgDataC<4096>>();
  first->SetSharedBuffer(buffer, 0);
  second->SetSharedBuffer(buffer, 9000);
  EXPECT_EQ(buffer->Release(), 2) << "the creator's reference is gone, the messages keep theirs";

  EXPECT_EQ(first->GetMsgData(), buffer->GetData());
  EXPECT_EQ(second->GetMsgData(), buffer->GetData() + 9000);
  EXPECT_EQ(second->GetMsgData()[0], static_cast<uint8_t>(9000));
  // 10000 - 9000 leaves 1000 bytes, less than the inline 4096.
  EXPECT_EQ(second->GetMsgSize(), 1000) << "the size is cut to what the buffer holds past the offset";
  EXPECT_EQ(second->GetCapacity(), 1000);
  first->SetMsgSize(8000);  // a shared buffer may hold more than the inline capacity
  EXPECT_EQ(first->GetMsgSize(), 8000);

  first.reset();
  // With the first message gone only the second's reference is left, so adding one gives 2 and
  // releasing it gives 1.
  EXPECT_EQ(second->GetSharedBuffer()->AddRef(), 2);
  EXPECT_EQ(second->GetSharedBuffer()->Release(), 1);
  second.reset();  // the last reference: the buffer goes (the leak checker would see it otherwise)
}

TEST(ScanMessages, SharedBufferOverAHeapBlockAndBadOffsets) {
  auto block = std::make_unique<uint8_t[]>(64);
  uint8_t* raw = block.get();
  // The buffer takes over the block without copying it, so raw stays valid for as long as the
  // buffer lives.
  SDKMsgBufferC* buffer = SDKMsgBufferC::Adopt(std::move(block), 64);
  EXPECT_EQ(buffer->GetData(), raw);
  EXPECT_EQ(buffer->GetSize(), 64u);

  SDKMsgDataC<4096> msg;
  // The buffer has 64 bytes, so these offsets lie before its start and beyond its end.
  for (int32_t offset : {-1, 65}) {
    try {
      msg.SetSharedBuffer(buffer, offset);
      ADD_FAILURE() << "offset " << offset << " accepted";
    } catch (const SDKErrorC& e) {
      EXPECT_EQ(e.Error(), QOX_ERR_SOFTWARE);
    }
  }
  EXPECT_EQ(msg.GetSharedBuffer(), nullptr);
  msg.SetSharedBuffer(buffer, 16);
  EXPECT_EQ(msg.GetMsgData(), raw + 16);
  // 64 - 16 leaves 48 bytes.
  EXPECT_EQ(msg.GetMsgSize(), 48);
  // Detaching gives up the message's reference, which is why the creator's Release() below reaches
  // 0.
  msg.SetSharedBuffer(nullptr, 0);  // back to its own storage
  EXPECT_EQ(msg.GetOffset(), 0);
  EXPECT_NE(msg.GetMsgData(), raw + 16);
  EXPECT_EQ(buffer->Release(), 0);
}

TEST(ScanMessages, ReadersLogWhatTheyGot) {
  size_t mark = LogCapture::Mark();
  // The element index 5 in the high word must not show in the log, which names tag 1690 alone.
  SDKLogMsgGot("AppQueue", SDKMsgTagLongC((5u << 16) | 1690u, -1));
  SDKLogMsgGot("ScanQueue", SDKMsgErrorC(QOX_ERR_BATCHSEP));
  SDKLogMsgGot("AppQueue", SDKMsgNextPageC());
  std::string log = LogCapture::Since(mark);
  EXPECT_NE(log.find("ZENA_MSG  AppQueue got SDK_MSG_TAG_LONG,     // 2\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("AppQueue set tag 1690 to -1\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("ScanQueue got SDK_MSG_ERROR,        // 4\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("ScanQueue got error -4464\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("AppQueue got SDK_MSG_NEXTPAGE,     // 9\r\n"), std::string::npos) << log;
  // The tag and error messages write two records each, the next-page message one.
  EXPECT_EQ(LogCapture::Count(log, "ZENA_MSG  "), 5);
}

}  // namespace
