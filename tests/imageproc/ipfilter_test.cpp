// The filter thread over the real manager: a Code 128 page through the pipeline variant ("QOXIP"
// with the chain object) and through the page-buffer variant ("QOXMZENA", the processors,
// "FROMQOXM"), and skewed pages through the page-buffer variant's geometry steps, run on the
// test's thread over queued input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/sdkmsg.h"
#include "imageproc/ipmgr.h"
#include "platform/com.h"
#include "platform/pipeline.h"
#include "tests/imageproc/ipfakes.h"
#include "qoxip/ipresults.h"
#include "tests/qoxip/pagetest.h"

namespace {

class FilterDriverC : public IPTestDriverC {
 public:
  SDKFilterIPC* FilterIP() override { return &mgr.FilterSteps(); }
  FakeLoaderC loader;
  CIPManager mgr{this, &loader};
};

void PutLong(SDKQueueC& in, uint16_t tag, int32_t v) { in.PutBuffer(std::make_unique<SDKMsgTagLongC>(tag, v)); }

// A window's bytes in data messages of the scan's size.
void PutData(SDKQueueC& in, const std::vector<uint8_t>& page) {
  for (size_t at = 0; at < page.size(); at += 65528) {
    auto m = std::make_unique<SDKMsgDataC<65528>>();
    const size_t n = std::min<size_t>(65528, page.size() - at);
    std::memcpy(m->GetMsgData(), page.data() + at, n);
    m->SetMsgSize(int32_t(n));
    in.PutBuffer(std::move(m));
  }
}

// What the filter thread put out: the data, the last value of each tag, and the order of the
// messages (data runs as one "D", the tags asked for as "T<id>").
struct DrainedC {
  std::vector<uint8_t> data;
  std::map<uint16_t, int32_t> longs;
  std::map<uint16_t, std::string> texts;
  std::vector<std::string> seq;
};

DrainedC Drain(SDKQueueC& out, const std::set<uint16_t>& inSequence = {}) {
  DrainedC d;
  while (!out.IsEmpty()) {
    std::unique_ptr<SDKMsgC> m = out.GetBuffer(0, {}, 0);
    switch (m->GetType()) {
      case SDK_MSG_DATA: {
        auto& dm = static_cast<SDKMsgDataBaseC&>(*m);
        d.data.insert(d.data.end(), dm.GetMsgData(), dm.GetMsgData() + dm.GetMsgSize());
        if (d.seq.empty() || d.seq.back() != "D") d.seq.push_back("D");
        break;
      }
      case SDK_MSG_TAG_LONG: {
        auto& t = static_cast<SDKMsgTagLongC&>(*m);
        d.longs[t.GetTagID()] = t.GetValue();
        if (inSequence.count(t.GetTagID())) d.seq.push_back("T" + std::to_string(t.GetTagID()));
        break;
      }
      case SDK_MSG_TAG_ASCII: {
        auto& t = static_cast<SDKMsgTagAsciiC&>(*m);
        d.texts[t.GetTagID()] = t.GetValue();
        break;
      }
      case SDK_MSG_WINDOW_START: d.seq.push_back("WS"); break;
      case SDK_MSG_WINDOW_DONE: d.seq.push_back("WD"); break;
      case SDK_MSG_BARDATAREADY: d.seq.push_back("B"); break;
      case SDK_MSG_NEXTPAGE: d.seq.push_back("NP"); break;
      case SDK_MSG_SCAN_DONE: d.seq.push_back("SD"); break;
      case SDK_MSG_ERROR: d.seq.push_back("E" + std::to_string(static_cast<SDKMsgErrorC&>(*m).GetError())); break;
      default: break;
    }
  }
  return d;
}

struct IPFilterTest : ::testing::TestWithParam<bool> {
  FilterDriverC d;
  SDKQueueC in, out;

  void Put(std::unique_ptr<SDKMsgC> m) { in.PutBuffer(std::move(m)); }
  void Long(uint16_t tag, int32_t v) { PutLong(in, tag, v); }
};

TEST_P(IPFilterTest, ACode128PageComesOutWholeWithItsFindingAfterTheData) {
  const bool com = GetParam();
  emu::EmuCode code;
  code.format = "Code128";
  code.text = "K773X-0042";
  code.x = 600;
  code.y = 600;
  code.width = 3000;
  code.height = 900;
  const uint32_t source = MakeCodePage(2550, 1500, 1, 300, {code});
  QoxmRaster r{};
  ASSERT_EQ(QoxmPageRaster(source, &r), 0);
  const std::vector<uint8_t> page(r.pData, r.pData + r.dwSize);
  QoxmPageFree(source);

  d.m_pFilterIn = &in;
  d.m_pFilterOut = &out;
  SDKFilterJobC& job = d.m_filterJob;
  job.pipe = "QOXIP";
  job.bControl = true;
  job.bComVariant = com;
  job.bBarcode = true;
  job.barcodeParameters = "TypeMask=0x4";
  job.barTypes = {15};

  Long(300, 7);  // before the window
  Put(std::make_unique<SDKMsgWindowStartC>(1));
  Long(256, 2550);
  Long(257, 9999);
  Long(258, 1);
  Long(277, 1);
  Long(301, 8);  // not the page's: follows the processed image
  PutData(in, page);
  Put(std::make_unique<SDKMsgWindowDoneC>());
  Put(std::make_unique<SDKMsgNextPageC>());
  Put(std::make_unique<SDKMsgScanDoneC>());
  d.m_bFilterRunning = true;
  d.FilterPages();

  const DrainedC got = Drain(out, {300, 301});
  EXPECT_EQ(got.data, page);
  EXPECT_EQ(got.longs.at(257), 1500);
  EXPECT_EQ(got.longs.at(1730), 15);
  EXPECT_EQ(got.texts.at(1735), "K773X-0042");
  if (com)
    EXPECT_EQ(got.seq, (std::vector<std::string>{"WS", "D", "B", "T300", "T301", "WD", "NP", "SD"}));
  else
    EXPECT_EQ(got.seq, (std::vector<std::string>{"T300", "WS", "T301", "D", "B", "WD", "NP", "SD"}));
  EXPECT_EQ(d.mgr.LoadCount(), 0) << "the manager is unloaded at the end";
  EXPECT_EQ(plat::CoInitializeCount(), 0);
  EXPECT_EQ(QoxmPageCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothVariants, IPFilterTest, ::testing::Bool());

// A sheet with three long bars, fed askew by an angle about the page's middle, on white or on the
// scanner's black backing (a margin of 50 pixels around it): 1-bit (1 is black), 8-bit grey or
// 24-bit colour (0 is black).
struct SkewedPageC {
  static constexpr int32_t kWidth = 1000, kLength = 800, kBarLength = 700, kBarHeight = 8, kBarGap = 150;
  int32_t lBits, lSamples;
  std::vector<uint8_t> bytes;

  SkewedPageC(int32_t bits, int32_t samples, double degrees, bool bOnBlack) : lBits(bits), lSamples(samples) {
    const uint32_t stride = QoxmStride(kWidth, bits, samples);
    bytes.assign(size_t(stride) * kLength, bits == 1 ? 0x00 : 0xFF);
    const double a = degrees * 3.14159265358979 / 180, c = std::cos(a), s = std::sin(a);
    for (int32_t y = 0; y < kLength; ++y)
      for (int32_t x = 0; x < kWidth; ++x) {
        // The point of the straight sheet that lands here.
        const double u = (x - kWidth / 2) * c + (y - kLength / 2) * s;
        const double v = -(x - kWidth / 2) * s + (y - kLength / 2) * c;
        bool black = bOnBlack && (std::fabs(u) >= kWidth / 2 - 50 || std::fabs(v) >= kLength / 2 - 50);
        for (int bar = -1; bar <= 1; ++bar)
          black |= std::fabs(u) < kBarLength / 2 && v >= bar * kBarGap && v < bar * kBarGap + kBarHeight;
        if (!black) continue;
        uint8_t* row = bytes.data() + size_t(y) * stride;
        if (bits == 1)
          row[x / 8] |= uint8_t(0x80 >> (x % 8));
        else
          std::memset(row + size_t(x) * samples, 0, size_t(samples));
      }
  }
  int32_t Photometric() const { return lBits == 1 ? 0 : lSamples == 3 ? 2 : 1; }
};

// A page's raster as the filter thread put it out.
struct PageOutC {
  int32_t lWidth = 0, lLength = 0, lBits = 0, lSamples = 0, lPhotometric = 0;
  std::vector<uint8_t> bytes;
  bool Black(int32_t x, int32_t y) const {
    const uint8_t* row = bytes.data() + size_t(y) * QoxmStride(lWidth, lBits, lSamples);
    if (lBits == 1) return ((row[x / 8] >> (7 - x % 8)) & 1) != (lPhotometric == 1 ? 1 : 0);
    for (int32_t i = 0; i < lSamples; ++i)
      if (row[size_t(x) * lSamples + i] >= 128) return false;
    return true;
  }
  // The top edge of the middle bar at a column, searched about the page's middle; -1 for none.
  int32_t TopAt(int32_t x) const {
    for (int32_t y = lLength / 2 - 60; y < lLength / 2 + 60; ++y)
      if (Black(x, y)) return y;
    return -1;
  }
  // The middle bar's turn in degrees, from its top edge at two columns 500 pixels apart.
  double Skew() const {
    const int32_t left = TopAt(lWidth / 2 - 250), right = TopAt(lWidth / 2 + 250);
    if (left < 0 || right < 0) return 99;
    return std::atan2(double(right - left), 500.0) * 180 / 3.14159265358979;
  }
};

// The page-buffer variant over one window of the page, with the job's geometry settings and filter
// text.
PageOutC RunThread(const SkewedPageC& page, const SDKFilterJobC& settings) {
  FilterDriverC d;
  SDKQueueC in, out;
  d.m_pFilterIn = &in;
  d.m_pFilterOut = &out;
  d.m_filterJob = settings;
  d.m_filterJob.pipe = "fake pipe";
  d.m_filterJob.bControl = true;
  d.m_filterJob.bComVariant = true;
  in.PutBuffer(std::make_unique<SDKMsgWindowStartC>(1));
  PutLong(in, 256, SkewedPageC::kWidth);
  PutLong(in, 257, SkewedPageC::kLength);
  PutLong(in, 258, page.lBits);
  PutLong(in, 277, page.lSamples);
  PutLong(in, 262, page.Photometric());
  PutData(in, page.bytes);
  in.PutBuffer(std::make_unique<SDKMsgWindowDoneC>());
  in.PutBuffer(std::make_unique<SDKMsgNextPageC>());
  in.PutBuffer(std::make_unique<SDKMsgScanDoneC>());
  d.m_bFilterRunning = true;
  d.FilterPages();
  DrainedC got = Drain(out);
  EXPECT_EQ(got.seq, (std::vector<std::string>{"WS", "D", "WD", "NP", "SD"}));
  PageOutC o{got.longs[256], got.longs[257], got.longs[258], got.longs[277], got.longs[262], std::move(got.data)};
  EXPECT_EQ(o.bytes.size(), size_t(QoxmStride(o.lWidth, o.lBits, o.lSamples)) * o.lLength);
  return o;
}

// One run of the manager's processor for the page's kind, with the same settings, straight over it.
PageOutC RunOnce(const SkewedPageC& page, const SDKFilterJobC& settings) {
  FilterDriverC d;
  d.mgr.SetDeskewSettings(settings.lDeskew, settings.lFillColor, settings.lDirection, settings.lBlackBorder);
  d.mgr.SetFilterParameters(settings.filterParameters.c_str());
  auto processor = d.mgr.BuildFilterProcessor(page.lBits != 1);
  const uint32_t h = NewLibraryPage(SkewedPageC::kWidth, SkewedPageC::kLength, page.lBits, page.lSamples, page.Photometric(),
                                    300, page.bytes);  // the library's own resolution
  {
    auto handle = plat::ComPtr<qoxip::IIPPage>::Attach(new qoxip::IPPageC);
    handle->SetPage(h);
    plat::ComPtr<qoxip::IIPPageResults> results;
    EXPECT_EQ(processor->Process(handle.Get(), results.Out()), plat::S_OK);
  }
  QoxmRaster r{};
  EXPECT_EQ(QoxmPageRaster(h, &r), QOXM_OK);
  PageOutC o{r.lWidth, r.lLength, r.lBits, r.lSamples, r.lPhotometric, std::vector<uint8_t>(r.pData, r.pData + r.dwSize)};
  QoxmPageFree(h);
  return o;
}

// Geometry settings as the tags give them, and a filter text (filters on when there is one).
SDKFilterJobC Settings(int32_t lDeskew, int32_t lFillColor, int32_t lBlackBorder, const std::string& filters = "") {
  SDKFilterJobC job;
  job.lDeskew = lDeskew;
  job.lFillColor = lFillColor;
  job.lBlackBorder = lBlackBorder;
  job.bFilter = !filters.empty();
  job.filterParameters = filters;
  return job;
}

// Each page runs one processor: black and white pages the filters followed by the geometry
// steps, grey and colour pages the geometry steps alone (those of the deskew settings, and the
// Deskew, Black Overscan Removal and Crop steps the editor offers them in the filter text). A
// sheet fed askew over the black backing is cut to the paper once and then straightened.
TEST(IPFilterGeometry, EachPageRunsTheProcessorOfItsKindOnce) {
  const std::string kDeskew = "Deskew(Enabled=1;FillColor=0xFFFFFF;Direction=2)";
  struct {
    const char* name;
    int32_t bits, samples;
    bool onBlack;
    SDKFilterJobC settings;
    bool straight, cut;  // the page comes out straight; smaller than it came in
  } cases[] = {
      {"1-bit on black, overscan and black corners", 1, 1, true, Settings(1, 1, 1), true, true},
      {"1-bit, a filter, white corners", 1, 1, false, Settings(1, 0, 0, "NoiseRemoval(MaxSize=2)"), true, false},
      {"grey", 8, 1, false, Settings(1, 0, 0), true, false},
      {"grey on black, overscan and black corners", 8, 1, true, Settings(1, 1, 1), true, true},
      {"colour", 8, 3, false, Settings(1, 0, 0), true, false},
      {"grey, the editor's Deskew after a filter", 8, 1, false, Settings(0, 0, 0, "NoiseRemoval(MaxSize=2)|" + kDeskew),
       true, false},
      {"grey, the editor's Crop", 8, 1, false, Settings(0, 0, 0, "Crop(Margin=5)"), false, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SkewedPageC page(c.bits, c.samples, 3, c.onBlack);
    const PageOutC before{SkewedPageC::kWidth, SkewedPageC::kLength, c.bits, c.samples, page.Photometric(), page.bytes};
    ASSERT_NEAR(before.Skew(), 3, 0.3);
    const PageOutC got = RunThread(page, c.settings);
    const PageOutC once = RunOnce(page, c.settings);
    EXPECT_EQ(got.lBits, c.bits);
    EXPECT_EQ(got.lSamples, c.samples);
    EXPECT_EQ(got.lWidth, once.lWidth);
    EXPECT_EQ(got.lLength, once.lLength);
    EXPECT_TRUE(got.bytes == once.bytes) << "one run of the page's processor";
    if (c.straight) {
      EXPECT_LT(std::fabs(got.Skew()), 0.3) << got.Skew();
    }
    EXPECT_EQ(got.lWidth < SkewedPageC::kWidth && got.lLength < SkewedPageC::kLength, c.cut);
  }
  EXPECT_EQ(QoxmPageCount(), 0);
  EXPECT_EQ(plat::ComLiveObjects(), 0u);
}

}  // namespace
