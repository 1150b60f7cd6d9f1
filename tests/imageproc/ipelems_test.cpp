// The pipeline elements over the image-processing objects: a chain run over a window's page with
// its findings reported after the page, and a window written into a page and read back.
#include <gtest/gtest.h>

#include <vector>

#include "imageproc/ipmgr.h"
#include "platform/pipeelem.h"
#include "tests/imageproc/ipfakes.h"
#include "tests/qoxip/pagetest.h"
#include "tests/support/piperec.h"

using plat::ComPtr;
using namespace qoxip;

namespace {

// The members are built in the order they stand, as mgr takes the addresses of driver and loader.
// They are destroyed in reverse, so rec goes first while mgr still has both of its objects.
struct ElementsTest : ::testing::Test {
  IPTestDriverC driver;
  FakeLoaderC loader;
  CIPManager mgr{&driver, &loader};  // registers the elements
  PipeRecorderC rec;

  // A window of the page's rows through a chain ending in the recorder.
  void Window(ModuleLink& head, const std::vector<std::pair<uint16_t, int32_t>>& tags, const QoxmRaster& r) {
    // Asks each element for its follower until one answers with an empty link. Because next is
    // zeroed on each turn, an element that writes nothing also ends the walk.
    ModuleLink last = head;
    for (;;) {
      ModuleLink next{};
      last.pfnEntry(last.hHandle, plat::kPipeGetNext, 0, reinterpret_cast<QoxParam>(&next));
      if (next.pfnEntry == nullptr) break;
      last = next;
    }
    last.pfnEntry(last.hHandle, plat::kPipeSetNext, reinterpret_cast<QoxParam>(&rec.Link()), 0);
    plat::PipePageH page = nullptr;
    ASSERT_EQ(PipePageOpen(&head, &page), 0);
    ModuleLink link = PipePageLink(page);
    // The tags go ahead of the first write, so the elements have the window's layout before its
    // bytes.
    for (auto [tag, value] : tags) link.pfnEntry(link.hHandle, plat::kPipeSetLong, tag, value);
    for (uint32_t at = 0; at < r.dwSize; at += plat::kPipeMaxWrite) {
      // A write's size is a uint16_t, so a raster goes in pieces of at most kPipeMaxWrite and the
      // last piece takes what is left.
      const uint32_t n = std::min<uint32_t>(plat::kPipeMaxWrite, r.dwSize - at);
      ASSERT_EQ(PipePageWrite(page, r.pData + at, uint16_t(n), 0), 0);
    }
    // The page is closed while the recorder is still linked, because the findings and the window's
    // end are sent only then. The link is taken off afterwards, as the elements outlive this use
    // of it.
    ASSERT_EQ(PipePageClose(page), 0);
    last.pfnEntry(last.hHandle, plat::kPipeSetNext, 0, 0);
  }
};

TEST_F(ElementsTest, TheChainRunsOverTheWindowAndItsFindingsFollowThePage) {
  emu::EmuCode code;
  code.format = "Code128";
  code.text = "PAGE-0001";
  code.x = 600;
  code.y = 600;
  code.width = 3000;
  code.height = 900;
  const uint32_t source = MakeCodePage(2550, 1500, 1, 300, {code});
  QoxmRaster r{};
  ASSERT_EQ(QoxmPageRaster(source, &r), 0);
  const std::vector<uint8_t> bytes(r.pData, r.pData + r.dwSize);

  // Mask 0x4 is bit 2, the third entry (15) of the manager's table 4, 3, 15, ...; that is the 15
  // expected in tag 1730.
  mgr.SetBarcodeParameters("TypeMask=0x4");
  ComPtr<IIPChain> chain = mgr.BuildChainObject(0);
  ASSERT_TRUE(chain);
  ModuleLink head{};
  ASSERT_EQ(PipeOpen(0, "QOXIP", &head, 0), 0);
  head.pfnEntry(head.hHandle, plat::kPipeSetLong, plat::kTagChainObject, reinterpret_cast<QoxParam>(chain.Get()));
  chain.Reset();  // the element holds its own reference
  // Tag 257 goes in as 1 while 1500 rows follow, so the 1500 checked below has to come from the
  // data.
  Window(head, {{256, 2550}, {257, 1}, {258, 1}, {277, 1}}, r);
  EXPECT_EQ(rec.Data(), bytes);
  EXPECT_EQ(rec.Long(257), 1500) << "the rows that came, not the scanner's guess";
  EXPECT_EQ(rec.Long(1730), 15);
  const std::vector<int> seq = rec.Sequence();
  ASSERT_GE(seq.size(), 3u);
  EXPECT_EQ(seq[seq.size() - 2], 1585) << "the finding comes before the window's end";
  EXPECT_EQ(seq.back(), plat::kPipeEndZone);
  EXPECT_EQ(PipeChainClose(&head), 0);
  QoxmPageFree(source);
}

TEST_F(ElementsTest, AWindowWrittenIntoAPageIsReadBackInBlocks) {
  std::vector<uint8_t> gray(size_t(301) * 17);
  // Each row starts 59 higher than the one before (301 * 7 = 2107, which is 59 modulo 256), so a
  // lost or swapped row shows in the comparison.
  for (size_t i = 0; i < gray.size(); ++i) gray[i] = uint8_t(i * 7);
  QoxmRaster r{gray.data(), uint32_t(gray.size()), 301, 301, 17, 8, 1, 0, 200, 200};
  uint32_t page = 0;
  ASSERT_EQ(QoxmPageNew(&page), 0);
  ModuleLink head{};
  ASSERT_EQ(PipeOpen(0, "QOXMZENA", &head, 0), 0);
  ASSERT_EQ(PipeElementSetParam(&head, 0, page), 0);
  // Tag 257 is not sent here; the 17 read back later follows from the bytes, 5117 / 301.
  Window(head, {{256, 301}, {258, 8}}, r);
  EXPECT_TRUE(rec.Data().empty()) << "the page keeps the window";
  EXPECT_EQ(PipeChainClose(&head), 0);

  PipeRecorderC back;
  ModuleLink src{};
  ASSERT_EQ(PipeElementOpen(0, "FROMQOXM", &src, 0), 0);
  ASSERT_EQ(PipeElementSetParam(&src, 0, page), 0);
  src.pfnEntry(src.hHandle, plat::kPipeSetNext, reinterpret_cast<QoxParam>(&back.Link()), 0);
  src.pfnEntry(src.hHandle, plat::kPipeSetBlock, 12816, 1000);
  std::vector<uint8_t> work(8192);
  ASSERT_EQ(PipeElementRun(&src, work.data(), uint32_t(work.size())), 0);
  src.pfnEntry(src.hHandle, plat::kPipeSetNext, 0, 0);
  EXPECT_EQ(PipeElementClose(&src), 0);
  EXPECT_EQ(back.Data(), gray);
  // The 5117 bytes are no multiple of 1000, so only the first block is held to the full size.
  EXPECT_EQ(back.Blocks().front(), 1000u);
  EXPECT_EQ(back.Long(256), 301);
  EXPECT_EQ(back.Long(257), 17);
  EXPECT_EQ(back.Long(258), 8);
  EXPECT_EQ(back.Long(259), 1);
  QoxmPageFree(page);
}

}  // namespace
