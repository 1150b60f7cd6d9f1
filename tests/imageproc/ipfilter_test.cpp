// The filter thread over the real manager: a Code 128 page through the pipeline variant ("QOXIP"
// with the chain object) and through the page-buffer variant ("QOXMZENA", the processors,
// "FROMQOXM"), run on the test's thread over queued input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/sdkmsg.h"
#include "imageproc/ipmgr.h"
#include "platform/com.h"
#include "platform/pipeline.h"
#include "tests/imageproc/ipfakes.h"
#include "tests/qoxip/pagetest.h"

namespace {

class FilterDriverC : public IPTestDriverC {
 public:
  SDKFilterIPC* FilterIP() override { return &mgr.FilterSteps(); }
  FakeLoaderC loader;
  CIPManager mgr{this, &loader};
};

struct IPFilterTest : ::testing::TestWithParam<bool> {
  FilterDriverC d;
  SDKQueueC in, out;

  void Put(std::unique_ptr<SDKMsgC> m) { in.PutBuffer(std::move(m)); }
  void Long(uint16_t tag, int32_t v) { Put(std::make_unique<SDKMsgTagLongC>(tag, v)); }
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
  for (size_t at = 0; at < page.size(); at += 65528) {
    auto m = std::make_unique<SDKMsgDataC<65528>>();
    const size_t n = std::min<size_t>(65528, page.size() - at);
    std::memcpy(m->GetMsgData(), page.data() + at, n);
    m->SetMsgSize(int32_t(n));
    Put(std::move(m));
  }
  Put(std::make_unique<SDKMsgWindowDoneC>());
  Put(std::make_unique<SDKMsgNextPageC>());
  Put(std::make_unique<SDKMsgScanDoneC>());
  d.m_bFilterRunning = true;
  d.FilterPages();

  std::vector<uint8_t> data;
  std::vector<std::string> seq;
  int32_t length = -1, barType = -1;
  std::string barText;
  while (!out.IsEmpty()) {
    std::unique_ptr<SDKMsgC> m = out.GetBuffer(0, {}, 0);
    switch (m->GetType()) {
      case SDK_MSG_DATA: {
        auto& dm = static_cast<SDKMsgDataBaseC&>(*m);
        data.insert(data.end(), dm.GetMsgData(), dm.GetMsgData() + dm.GetMsgSize());
        if (seq.empty() || seq.back() != "D") seq.push_back("D");
        break;
      }
      case SDK_MSG_TAG_LONG: {
        auto& t = static_cast<SDKMsgTagLongC&>(*m);
        if (t.GetTagID() == 257) length = t.GetValue();
        if (t.GetTagID() == 1730) barType = t.GetValue();
        if (t.GetTagID() == 300 || t.GetTagID() == 301) seq.push_back("T" + std::to_string(t.GetTagID()));
        break;
      }
      case SDK_MSG_TAG_ASCII: {
        auto& t = static_cast<SDKMsgTagAsciiC&>(*m);
        if (t.GetTagID() == 1735) barText = t.GetValue();
        break;
      }
      case SDK_MSG_WINDOW_START: seq.push_back("WS"); break;
      case SDK_MSG_WINDOW_DONE: seq.push_back("WD"); break;
      case SDK_MSG_BARDATAREADY: seq.push_back("B"); break;
      case SDK_MSG_NEXTPAGE: seq.push_back("NP"); break;
      case SDK_MSG_SCAN_DONE: seq.push_back("SD"); break;
      case SDK_MSG_ERROR: seq.push_back("E" + std::to_string(static_cast<SDKMsgErrorC&>(*m).GetError())); break;
      default: break;
    }
  }
  EXPECT_EQ(data, page);
  EXPECT_EQ(length, 1500);
  EXPECT_EQ(barType, 15);
  EXPECT_EQ(barText, "K773X-0042");
  if (com)
    EXPECT_EQ(seq, (std::vector<std::string>{"WS", "D", "B", "T300", "T301", "WD", "NP", "SD"}));
  else
    EXPECT_EQ(seq, (std::vector<std::string>{"T300", "WS", "T301", "D", "B", "WD", "NP", "SD"}));
  EXPECT_EQ(d.mgr.LoadCount(), 0) << "the manager is unloaded at the end";
  EXPECT_EQ(plat::CoInitializeCount(), 0);
  EXPECT_EQ(QoxmPageCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothVariants, IPFilterTest, ::testing::Bool());

}  // namespace
