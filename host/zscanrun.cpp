#include "host/zscanrun.h"

#include <cstring>
#include <memory>

#include "core/qoxmsg.h"
#include "host/zscantags.h"

namespace zscan {

namespace {

constexpr uint16_t kBlock = 32768;

enum : uint16_t {
  kTagImageWidth = 256,
  kTagImageLength = 257,
  kTagBitsPerSample = 258,
  kTagCompression = 259,
  kTagPhotometric = 262,
  kTagFillOrder = 266,
  kTagSamplesPerPixel = 277,
  kTagXResolution = 282,
  kTagYResolution = 283,
  kTagGroup3Options = 292,
};

// The page's bytes: grows without clearing what it adds, and keeps its size from page to page.
class PageBufferC {
 public:
  uint8_t* Reserve(size_t nUsed, size_t nMore) {
    if (nUsed + nMore > m_nSize) {
      size_t size = std::max(nUsed + nMore, m_nSize * 2);
      std::unique_ptr<uint8_t[]> bigger(new uint8_t[size]);
      if (nUsed > 0) std::memcpy(bigger.get(), m_p.get(), nUsed);
      m_p = std::move(bigger);
      m_nSize = size;
    }
    return m_p.get() + nUsed;
  }
  uint8_t* Data() { return m_p.get(); }

 private:
  std::unique_ptr<uint8_t[]> m_p;
  size_t m_nSize = 0;
};

ImageC Describe(const PageModuleC& tags) {
  ImageC img;
  img.lWidth = tags.Long(kTagImageWidth, 0);
  img.lLength = tags.Long(kTagImageLength, 0);
  img.iBits = tags.Long(kTagBitsPerSample, 1);
  img.iSamples = tags.Long(kTagSamplesPerPixel, 1);
  img.iPhotometric = tags.Long(kTagPhotometric, 0);
  img.iCompression = tags.Long(kTagCompression, 1);
  img.iFillOrder = tags.Long(kTagFillOrder, 1);
  img.lGroup3Options = tags.Long(kTagGroup3Options, 0);
  img.dXRes = tags.Rational(kTagXResolution, 0);
  img.dYRes = tags.Rational(kTagYResolution, img.dXRes);
  return img;
}

std::string Summary(const ImageC& img) {
  std::string s = std::to_string(img.lWidth) + " x " + std::to_string(img.lLength) + ", ";
  s += img.iSamples == 3 ? "colour" : img.iBits == 1 ? "black and white" : std::to_string(img.iBits) + "-bit grey";
  s += ", " + FormatNumber(img.dXRes) + " dpi";
  return s;
}

}  // namespace

std::atomic<bool>& Interrupted() {
  static std::atomic<bool> flag{false};
  return flag;
}

int32_t QOXAPI YieldProc() { return Interrupted().load() ? QOX_ERR_CANCEL : 0; }

ScanEndC RunScan(ScannerC& scanner, const ScanPlanC& plan, ProgressC& progress, std::FILE* err) {
  qoxhost::DriverC& d = scanner.Driver();
  ScanEndC end;
  PageBufferC buffer;
  std::unique_ptr<MultiTiffC> multi;
  if (!plan.output.empty()) multi = std::make_unique<MultiTiffC>(plan.output);
  ModuleLink slot{};
  auto slotParam = reinterpret_cast<QoxParam>(&slot);

  // Closes the levels a page opened; the first failure of the ends is the answer.
  auto closeLevels = [&](int iLevels) {
    int32_t e = 0;
    constexpr uint16_t kEnds[] = {QOX_DRV_EZONE, QOX_DRV_EPAGE, QOX_DRV_ESTACK};
    for (int i = 3 - iLevels; i < 3; ++i) {
      int32_t r = qoxhost::ErrorOf(d.Send(kEnds[i]));
      if (e == 0) e = r;
    }
    return e;
  };

  for (int index = 0; plan.iCount < 0 || index < plan.iCount; ++index) {
    int number = plan.iFirst + index;
    const char* side = plan.bDuplex ? (index % 2 == 0 ? "front" : "back") : "";
    end.iPage = number;
    if (Interrupted().load()) {
      end.bInterrupted = true;
      break;
    }
    int32_t e = qoxhost::ErrorOf(d.Send(QOX_DRV_NSTACK, 0, slotParam));
    if (e != 0) {
      end.lError = e;
      break;
    }
    e = qoxhost::ErrorOf(d.Send(QOX_DRV_NPAGE, 0, slotParam));
    if (e != 0) {
      closeLevels(1);
      // The empty feeder after a page is the normal end.
      if (!(e == QOX_ERR_NOPAGE && index > 0)) end.lError = e;
      break;
    }
    e = qoxhost::ErrorOf(d.Send(QOX_DRV_NZONE, 0, slotParam));
    if (e == 0) e = qoxhost::ErrorOf(d.Send(QOX_DRV_FORWARD));
    ImageC img = Describe(scanner.Pages());
    size_t expected = img.Raw() ? img.RowBytes() * static_cast<size_t>(std::max<int32_t>(img.lLength, 0)) : 0;
    progress.Begin(number, side, expected);
    size_t used = 0;
    buffer.Reserve(0, std::max<size_t>(expected, kBlock));
    while (e == 0) {
      uint8_t* p = buffer.Reserve(used, kBlock);
      QoxResult r = d.Send(QOX_DRV_DATA, kBlock, reinterpret_cast<QoxParam>(p));
      if (r > 0) {
        used += static_cast<size_t>(r);
        progress.Bytes(used);
        if (plan.onData) plan.onData(number, used);
        if (Interrupted().load()) e = QOX_ERR_CANCEL;
        continue;
      }
      e = r == 0 ? QOX_ERR_SOFTWARE : qoxhost::ErrorOf(r);
      if (e == QOX_ERR_ENDZONE) break;
    }
    if (e == QOX_ERR_BATCHSEP) {
      // A separator sheet: no page of its own; the scan goes on.
      closeLevels(3);
      progress.Break();
      --index;
      continue;
    }
    if (e != QOX_ERR_ENDZONE) {
      // The page is dropped: the scan is cleared before the levels close.
      d.Send(QOX_DRV_SCAN_AHEAD_CLEAR);
      closeLevels(3);
      progress.Break();
      end.lError = e;
      end.bInterrupted = Interrupted().load();
      break;
    }
    int32_t endError = closeLevels(3);

    if (used == 0) {
      // The scanner ended the page before any of its data: a page of no rows makes no file. Its
      // number stays taken, so that the pages after it keep theirs.
      progress.Break();
      if (!plan.bQuiet)
        std::fprintf(err, "zena-scan: page %d: the scanner sent no image data; no file written\n", number);
    } else {
      // The rows written are those that arrived; a short last row is made whole with white.
      img = Describe(scanner.Pages());
      img.pData = buffer.Data();
      img.nBytes = used;
      if (img.Raw()) {
        size_t row = img.RowBytes();
        size_t rows = row > 0 ? (used + row - 1) / row : 0;
        if (row > 0 && used % row != 0) {
          uint8_t white = img.iPhotometric == 0 ? 0x00 : 0xFF;
          std::memset(buffer.Reserve(used, row - used % row), white, row - used % row);
          img.nBytes = rows * row;
          if (!plan.bQuiet) {
            progress.Break();
            std::fprintf(err, "zena-scan: page %d: the last row was short; padded with white\n", number);
          }
        }
        img.lLength = static_cast<int32_t>(rows);
      }
      std::string name;
      if (multi) {
        multi->Add(img);
        name = plan.output;
      } else {
        name = ExpandPattern(plan.pattern, number);
        WritePageFile(name, plan.format, img);
      }
      ++end.iPages;
      progress.Done(name, Summary(img));
    }
    if (endError != 0 && endError != QOX_ERR_BATCHSEP) {
      end.lError = endError;
      end.iPage = number + 1;
      break;
    }
  }
  // Whatever the scanner read ahead is let go, and its threads have ended, before the driver
  // closes.
  d.Send(QOX_DRV_SCAN_AHEAD_CLEAR);
  if (multi) multi->Finish();
  return end;
}

}  // namespace zscan
