// The K773x image reading: one READ(10) of image data per call into the data message that goes
// to the scan engine, the end of a side with its detected size, the drain of a separator sheet,
// the pixel-size reads and the JPEG diagnostics.
#include <cstring>
#include <utility>

#include "core/sdkmsg.h"
#include "core/sdkprint.h"
#include "core/sdkscan.h"
#include "device/k773xread.h"
#include "model/k773xdrv.h"

namespace {

// Arrives as an error from the READ, but it is the normal end of a side, so both read loops catch
// it.
constexpr int32_t kEndOfData = -4700;
constexpr int32_t kDuplexReadError = -4906;
// Raised both for a side that exceeds the image memory and for one that keeps returning nothing.
constexpr int32_t kTransferLengthError = -4726;
constexpr int32_t kCompressionJpeg = 6;
// Image READs move whole steps of this size (a block is 65528, 0xFFF8).
constexpr uint32_t kImageStep = 8;
constexpr uint32_t kReadErrorWait = 100;
constexpr uint32_t kDrainWait = 100;
// Consecutive -4906 at one place before it ends the side.
constexpr int kReadErrorLimit = 10;
// Consecutive READs that moved nothing before they end the side.
constexpr int kEmptyReadLimit = 10;

// A pixel count the 32-bit tags cannot hold as a positive number is not reported.
uint32_t ReportablePixels(uint32_t v) { return v > 0x7FFFFFFFu ? 0 : v; }

// The same modes as LoopHandlesSeparator in the page start, which leaves these to this code and
// calls HandleBatchSep itself for the others. The two lists must change together.
bool DrainsAtSideEnd(int32_t mode) { return mode == 2 || mode == 4 || mode == 5 || mode == 6; }
bool DrainsAtStart(int32_t mode) { return mode == 5 || mode == 6; }

}  // namespace

void K773xDriverC::QueueLong(uint16_t wTag, int32_t lValue) {
  PutScanMessage(std::make_unique<SDKMsgTagLongC>(wTag, lValue));
}

// True only while m_lOrientationMode is 0; the measured length and width are then exchanged at the
// end of the side.
bool K773xDriverC::ScannerTurnsFeed() { return m_lOrientationMode == 0 && FeedOrientation.GetLong(0) != 0; }

// The count goes up before the test, so errors 1 to 10 return for another try and the 11th in a
// row raises -4906.
void K773xDriverC::CountReadError() {
  if (++m_iReadErrors > kReadErrorLimit) SDKRaise(kDuplexReadError);
  SDKDebugPrintGeneral("tlw::Read error %d; reading again", m_iReadErrors);
}

// An image memory of 0 means no limit is known. A side that fills the memory exactly still passes;
// one byte more raises.
void K773xDriverC::CountSideBytes(uint32_t dwBytes) {
  m_qwSideBytes += dwBytes;
  if (m_dwImageMemory != 0 && m_qwSideBytes > m_dwImageMemory) SDKRaise(kTransferLengthError);
}

// Any READ that ends without an error breaks the run of read errors, even an empty one. Read
// errors do not reset the empty count, so a mix of the two still comes to an end.
void K773xDriverC::CountRead(uint32_t dwMoved) {
  m_iReadErrors = 0;
  if (dwMoved == 0) {
    // The scanner is asked again; one that never moves data nor ends the side fails it.
    if (++m_iEmptyReads > kEmptyReadLimit) SDKRaise(kTransferLengthError);
    SDKDebugPrintGeneral("tlw::Read moved no data; reading again");
    return;
  }
  m_iEmptyReads = 0;
  CountSideBytes(dwMoved);
}

uint32_t K773xDriverC::ImageReadLength() const { return TransferLength(kImageBlock, kImageStep); }

// The message is sized for the full request first and cut to what came afterwards. If the READ
// raises, the cut is skipped and the size stays at dwLength, so the caller has to correct it.
uint32_t K773xDriverC::ReadImageBlock(k773x::ReadCDB& read, SDKMsgDataBaseC& block, uint32_t dwLength) {
  read.TransferLength().Set24(dwLength);
  block.SetMsgSize(static_cast<int32_t>(dwLength));
  // A READ that ends without an error may still have moved less (a check condition without a
  // sense key, a short transfer): the block carries only what came.
  const uint32_t moved = ExecReadMsg(read, block, dwLength);
  block.SetMsgSize(static_cast<int32_t>(moved));
  return moved;
}

// Reads the sheet's data into a scratch block and drops it, front first and then, in duplex, back.
// It returns only at the last end of data; the counters start afresh so that the preceding page
// does not count against this sheet.
void K773xDriverC::DrainSheet() {
  auto scratch = std::make_unique<SDKMsgDataC<kImageBlock>>(0);
  const uint32_t length = ImageReadLength();
  int ends = 0;
  m_iReadErrors = m_iEmptyReads = 0;
  m_qwSideBytes = 0;
  WholeWaitsC whole(*this);
  for (;;) {
    k773x::ReadCDB read("ReadDataCDB");
    read.DataTypeQualifier().Set(ends == 0 ? k773x::ReadCDB::kFront : k773x::ReadCDB::kBack);
    try {
      CountRead(ReadImageBlock(read, *scratch, length));
      DeviceWait(kDrainWait);
    } catch (const SDKErrorC& e) {
      if (e.Error() == kDuplexReadError) {
        CountReadError();
        DeviceWait(kDrainWait);
        continue;
      }
      if (e.Error() != kEndOfData) throw;
      // The back side gets its own byte total against the image memory.
      m_qwSideBytes = 0;
      if (++ends >= (bDuplex ? 2 : 1)) return;
    }
  }
}

// A matched segment is skipped whole, 9 bytes for FF C0 and 18 for FF E0; otherwise the search
// moves on by one byte.
void K773xDriverC::LogJpegHeaders(const uint8_t* p, int32_t n) {
  // Only segments that lie wholly in the block are shown.
  for (int32_t i = 0; i + 1 < n;) {
    if (p[i] == 0xFF && p[i + 1] == 0xC0 && i + 9 <= n) {
      k773x::FrameHeaderData frame;
      std::memcpy(frame.GetBuffer(), p + i, frame.GetSize());
      frame.Dump(SDK_DBG_SCSI_DATA);
      i += 9;
    } else if (p[i] == 0xFF && p[i + 1] == 0xE0 && i + 18 <= n) {
      k773x::APP0Marker app0;
      std::memcpy(app0.GetBuffer(), p + i, app0.GetSize());
      app0.Dump(SDK_DBG_SCSI_DATA);
      i += 18;
    } else {
      ++i;
    }
  }
}

// Logs the first frame header with the measured size filled in. Only the copy is changed, not the
// block that goes to the scan engine; a width or length of 0 leaves the header's own value.
void K773xDriverC::LogFrameHeader(const uint8_t* p, int32_t n, uint32_t dwWidth, uint32_t dwLength) {
  for (int32_t i = 0; i + 9 <= n; ++i) {
    if (p[i] != 0xFF || p[i + 1] != 0xC0) continue;
    k773x::FrameHeaderData frame;
    std::memcpy(frame.GetBuffer(), p + i, frame.GetSize());
    if (dwWidth != 0) frame.X().Set(dwWidth);
    if (dwLength != 0) frame.Y().Set(dwLength);
    frame.Dump(SDK_DBG_SCSI_DATA);
    return;
  }
}

// Takes ownership of the block. Back-side blocks that arrive during an interleaved front pass are
// queued, and pOut is left as it was, so a successful call may deliver nothing.
void K773xDriverC::HandOver(std::unique_ptr<SDKMsgC>& pOut, std::unique_ptr<SDKMsgDataC<kImageBlock>> pBlock) {
  if (m_bInterleaved && !m_bReadFront)
    m_PageQueue.PutBuffer(std::move(pBlock));
  else
    pOut = std::move(pBlock);
}

// Issues at most one image READ per call outside a drain. A call may return without a block after
// an empty READ, a retried error or a queued back block; the end of the side is told by raising
// QOX_ERR_ENDZONE.
void K773xDriverC::ScanReadData(std::unique_ptr<SDKMsgC>& pOut, uint32_t) {
  if (GetDevFlag()) SDKRaise(-4405);
  const int32_t jobSep = DetectJobSep.GetLong(0);
  if (m_bJobSepPage && DrainsAtStart(jobSep)) {
    pOut.reset();
    DrainSheet();
    HandleBatchSep();
  }

  // The back's data was already read during the front pass, so this pass sends no READ: it hands
  // out one queued block per call, then the sizes kept from the last side end, then the end of the
  // side.
  if (m_bInterleaved && !bFront) {
    if (!m_PageQueue.IsEmpty()) {
      pOut = m_PageQueue.GetBuffer(0, nullptr, 0);
      return;
    }
    SDKDebugPrintGeneral("tlw::DetectedPageLength = %d", m_iDetectedLength);
    if (m_iDetectedLength != 0) QueueLong(QOX_TAG_IMAGE_LENGTH, m_iDetectedLength);
    SDKDebugPrintGeneral("tlw::DetectedPageWidth = %d", m_iDetectedWidth);
    if (m_iDetectedWidth != 0) QueueLong(QOX_TAG_IMAGE_WIDTH, m_iDetectedWidth);
    SDKRaise(QOX_ERR_ENDZONE);
  }

  // Sides alternate per call. The page start sets m_bReadFront to false, so the first READ is for
  // the front; once one side is done, only the other is asked for.
  if (m_bInterleaved && bDuplex) {
    if (m_bFrontDone)
      m_bReadFront = false;
    else if (m_bBackDone)
      m_bReadFront = true;
    else
      m_bReadFront = !m_bReadFront;
  } else {
    m_bReadFront = bFront;
  }

  const int32_t compression = Compression.GetLong(0);
  auto block = std::make_unique<SDKMsgDataC<kImageBlock>>(0);
  // An adapter that moves less per command gets more, smaller READs.
  const uint32_t length = ImageReadLength();
  try {
    SDKDebugPrintGeneral("KARVEL: Read Started");
    k773x::ReadCDB read;
    read.DataTypeQualifier().Set(m_bReadFront ? k773x::ReadCDB::kFront : k773x::ReadCDB::kBack);
    const uint32_t moved = ReadImageBlock(read, *block, length);
    SDKDebugPrintGeneral("KARVEL: Read Finished");
    CountRead(moved);
    if (moved == 0) return;  // no block this time

    // Done once per page, after the first READ that moved data. Setting m_bSizeRead also
    // suppresses the size read at the end of the side.
    if (!m_bSizeRead && (Cropping.GetLong(0) != 0 ||
                         (m_iModelCode == -1 && compression == kCompressionJpeg && DetectPageLength.GetLong(0) != 0))) {
      k773x::PixelSizeReadCDB sizeRead;
      k773x::CroppingData size;
      ExecReadCmd(sizeRead, size);
      const uint32_t length = ReportablePixels(size.Length().Get()), width = ReportablePixels(size.Width().Get());
      if (length != 0) QueueLong(QOX_TAG_IMAGE_LENGTH, static_cast<int32_t>(length));
      if (width != 0) QueueLong(QOX_TAG_IMAGE_WIDTH, static_cast<int32_t>(width));
      m_bSizeRead = true;
      if (compression == kCompressionJpeg) LogFrameHeader(block->GetMsgData(), block->GetMsgSize(), width, length);
    }
    if (compression == kCompressionJpeg && m_bJpegRaw) {
      if (m_bFirstBlock) LogJpegHeaders(block->GetMsgData(), block->GetMsgSize());
      DumpRawJpeg(block->GetMsgData(), block->GetMsgSize(), false);
    }
    HandOver(pOut, std::move(block));
    return;
  } catch (const SDKErrorC& e) {
    SDKDebugPrintGeneral("KARVEL: Read Finished (failed)");
    if (e.Error() == kDuplexReadError) {
      CountReadError();
      WholeWaitsC whole(*this);
      DeviceWait(kReadErrorWait);
      return;
    }
    // The block is null if HandOver had already taken it, and the code below needs it, so such an
    // error goes on to the caller.
    if (e.Error() != kEndOfData || !block) throw;
  }

  // The end of the side's data.
  if (m_bFirstBlock) {
    // Cleared at the first side end, so a page whose two sides end in the same pass is counted
    // once.
    m_bFirstBlock = false;
    if (bFront) ++m_iPagesRead;
  }
  (m_bReadFront ? m_bFrontDone : m_bBackDone) = true;
  m_qwSideBytes = 0;
  // The final READ ended with an error, so its size was not cut. With 65528 bytes requested and a
  // residue of 65000, 528 bytes remain.
  block->SetMsgSize(static_cast<int32_t>(length) - m_iReadResidue);
  if (compression == kCompressionJpeg && m_bJpegRaw) DumpRawJpeg(block->GetMsgData(), block->GetMsgSize(), true);
  HandOver(pOut, std::move(block));

  m_iDetectedLength = m_iDetectedWidth = 0;
  const bool turns = ScannerTurnsFeed();
  const int32_t deskew = Deskew.GetLong(0), cropping = Cropping.GetLong(0), pageLength = DetectPageLength.GetLong(0);
  if (!m_bSizeRead && ScanType.GetLong(0) != SDK_SCANTYPE_FLATBED && (pageLength != 0 || deskew != 0 || turns)) {
    k773x::PixelSizeReadCDB sizeRead;
    k773x::PageLengthData size;
    ExecReadCmd(sizeRead, size);
    if (pageLength != 0 || deskew != 0 || cropping != 0 || turns)
      m_iDetectedLength = static_cast<int32_t>(ReportablePixels(size.PageLength().Get()));
    if ((m_iModelCode == -1 && (DetectPageSize.GetLong(0) != 0 || deskew != 0 || cropping != 0)) || turns)
      m_iDetectedWidth = static_cast<int32_t>(ReportablePixels(size.PageWidth().Get()));
  }
  // For a turned feed, a measured length of 1700 and width of 2200 become 2200 and 1700. This must
  // precede the queueing below, and the back pass reuses the swapped values.
  if (m_iDetectedLength != 0 && m_iDetectedWidth != 0 && turns) std::swap(m_iDetectedLength, m_iDetectedWidth);
  if (m_iDetectedLength != 0) QueueLong(QOX_TAG_IMAGE_LENGTH, m_iDetectedLength);
  if (m_iDetectedWidth != 0) QueueLong(QOX_TAG_IMAGE_WIDTH, m_iDetectedWidth);
  SDKDebugPrintGeneral("tlw::DetectedPageLength = %d", m_iDetectedLength);
  SDKDebugPrintGeneral("tlw::DetectedPageWidth = %d", m_iDetectedWidth);

  if (m_bJobSepPage && DrainsAtSideEnd(jobSep)) {
    DrainSheet();
    HandleBatchSep();
    return;
  }
  // In an interleaved duplex pass the first side to end returns normally, so that the next calls
  // can finish the other. pOut is already set when this raises.
  if (m_iModelCode == 150 || m_iModelCode == -1 || !bDuplex || (m_bFrontDone && m_bBackDone))
    SDKRaise(QOX_ERR_ENDZONE);
}
