// Real codes drawn at 300 dpi, read back by the processors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "emulator/emufile.h"
#include "qoxip/ipbarcode.h"
#include "qoxip/ipcomp.h"
#include "qoxip/ipresults.h"
#include "tests/qoxip/pagetest.h"

using namespace qoxip;
using plat::ComPtr;

namespace {

struct FoundC {
  std::string name;
  std::string text;
  uint32_t type = 0;
  int32_t box[4] = {};
};

// Runs a processor of the text over the page and lists what it found.
std::vector<FoundC> Detect(uint32_t page, const std::string& processorText) {
  RegisterComponents();
  ComPtr<IIPProcessor> processor;
  EXPECT_EQ(plat::CoCreateInstance(CLSID_Processor, nullptr, plat::CLSCTX_ALL, IIPProcessor::IID, processor.OutVoid()),
            plat::S_OK);
  EXPECT_EQ(processor->SetParameters(processorText), plat::S_OK);
  ComPtr<IIPPage> pageObject;
  EXPECT_EQ(plat::CoCreateInstance(CLSID_Page, nullptr, plat::CLSCTX_ALL, IIPPage::IID, pageObject.OutVoid()),
            plat::S_OK);
  pageObject->SetPage(page);
  ComPtr<IIPPageResults> results;
  EXPECT_EQ(processor->Process(pageObject.Get(), results.Out()), plat::S_OK);
  std::vector<FoundC> found;
  if (!results) return found;
  ComPtr<IIPResultCollection> collection;
  results->Results(collection.Out());
  int32_t n = 0;
  collection->Count(&n);
  for (int32_t i = 1; i <= n; ++i) {
    ComPtr<IIPResultItem> item;
    collection->Item(i, item.Out());
    FoundC f;
    item->Name(&f.name);
    plat::Variant v;
    item->Value(&v);
    if (v.Type() == plat::VT_BSTR) f.text = v.Text();
    ComPtr<IIPBarcodeResult> code;
    if (v.Type() == plat::VT_UNKNOWN && plat::QueryAs(v.Object(), code.Out()) == plat::S_OK) {
      const char* text = nullptr;
      code->Text(&text);
      f.text = text;
      code->Type(&f.type);
      code->Left(&f.box[0]);
      code->Top(&f.box[1]);
      code->Width(&f.box[2]);
      code->Height(&f.box[3]);
    }
    found.push_back(f);
  }
  return found;
}

emu::EmuCode Code(const char* format, const char* text, int x, int y, int w, int h) {
  emu::EmuCode c;
  c.format = format;
  c.text = text;
  c.x = x;
  c.y = y;
  c.width = w;
  c.height = h;
  return c;
}

struct FormatCase {
  const char* format;
  const char* text;
  const char* read;
  uint32_t bit;
};
constexpr FormatCase kFormats[] = {
    {"Code128", "K773X-0042", "K773X-0042", kMaskCode128},
    {"Code39", "K773X 39", "K773X 39", kMaskCode39},
    {"Code93", "CODE93 K", "CODE93 K", kMaskCode93},
    {"Codabar", "A40156B", "40156", kMaskCodabar},
    {"ITF", "00123456", "00123456", kMaskITF},
    {"EAN8", "9638507", "96385074", kMaskEAN8},
    {"EAN13", "400638133393", "4006381333931", kMaskEAN13},
    {"UPCA", "03600029145", "036000291452", kMaskUPCA},
    {"UPCE", "0123456", "01234565", kMaskUPCE},
};

TEST(Codes, EveryWrittenFormatIsReadWithItsTypeAt1And8Bits) {
  for (int bits : {1, 8}) {
    for (const FormatCase& c : kFormats) {
      SCOPED_TRACE(std::string(c.format) + " at " + std::to_string(bits) + " bits");
      uint32_t page = MakeCodePage(1200, 600, bits, 300, {Code(c.format, c.text, 600, 400, 3000, 900)});
      auto found = Detect(page, "BinaryBarcodeDetection(TypeMask=0x1FF)");
      ASSERT_EQ(found.size(), 1u);
      EXPECT_EQ(found[0].name, "Barcode");
      EXPECT_EQ(found[0].text, c.read);
      EXPECT_EQ(found[0].type, c.bit);
      // The box lies in the drawn one (the writer centres the code in it): 1/1200 inch become
      // pixels at 300 dpi.
      EXPECT_GE(found[0].box[0], 146);
      EXPECT_LE(found[0].box[0] + found[0].box[2], 904);
      EXPECT_NEAR(found[0].box[1], 100, 8);
      EXPECT_NEAR(found[0].box[3], 225, 12);
      QoxmPageFree(page);
    }
  }
}

TEST(Codes, AReaderReadsOnlyTheTypesOfItsMask) {
  uint32_t page = MakeCodePage(1200, 600, 1, 300, {Code("Code39", "ONLY39", 600, 400, 3000, 900)});
  EXPECT_TRUE(Detect(page, "BinaryBarcodeDetection(TypeMask=0x4)").empty());
  EXPECT_EQ(Detect(page, "BinaryBarcodeDetectionV2(TypeMask=0x2)").size(), 1u);
  QoxmPageFree(page);
}

TEST(Codes, ATallCode128BesideASecondCodeGivesBoth) {
  uint32_t page = MakeCodePage(2400, 1500, 1, 300,
                               {Code("Code128", "TALL-128", 300, 300, 3600, 4800),
                                Code("Code39", "SECOND", 4800, 600, 4200, 1200)});
  auto found = Detect(page, "BinaryBarcodeDetection(TypeMask=0x6)");
  ASSERT_EQ(found.size(), 2u);
  std::vector<std::string> texts = {found[0].text, found[1].text};
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"SECOND", "TALL-128"}));
  for (const FoundC& f : found) {
    if (f.text == "TALL-128") {
      EXPECT_NEAR(f.box[3], 1200, 12);
    }
  }
  QoxmPageFree(page);
}

// A new page of 8-bit grey rows (0 black), padded as the page library pads them.
uint32_t GreyPage(const std::vector<uint8_t>& grey, int32_t w, int32_t h, int32_t dpi) {
  const uint32_t stride = QoxmStride(w, 8, 1);
  std::vector<uint8_t> data(size_t(stride) * size_t(h));
  for (int32_t y = 0; y < h; ++y) std::copy_n(grey.begin() + size_t(y) * size_t(w), w, data.begin() + size_t(y) * stride);
  return NewLibraryPage(w, h, 8, 1, 1, dpi, data);
}

// A page of tests/support/pages, at its size and resolution.
uint32_t LoadFilePage(const char* lpszName) {
  auto file = emu::LoadEmuImageFile(std::string(QOX_PAGES_DIR) + "/" + lpszName);
  EXPECT_TRUE(file) << lpszName;
  if (!file) return 0;
  std::vector<uint8_t> grey(file->ink.size());
  std::transform(file->ink.begin(), file->ink.end(), grey.begin(), [](uint8_t ink) { return uint8_t(255 - ink); });
  return GreyPage(grey, file->width, file->length, file->xres);
}

TEST(Codes, TwoCodesPrintedCloseOneAboveTheOtherAreBothRead) {
  // Nearly the same bars 4 pixels apart: the first symbol's box does not grow over the second.
  uint32_t page = LoadFilePage("code128-stacked.png");
  auto found = Detect(page, "BinaryBarcodeDetection(TypeMask=0x4)");
  ASSERT_EQ(found.size(), 2u);
  std::vector<std::string> texts = {found[0].text, found[1].text};
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"K773X-0041", "K773X-0042"}));
  for (const FoundC& f : found) EXPECT_NEAR(f.box[3], 150, 4) << f.text;
  QoxmPageFree(page);
}

// Four bars of the widths given (pixels), with the spaces given between them, on a white page
// of 2 by 3 inches.
uint32_t PatchPage(int32_t dpi, const std::vector<int>& bars, int space) {
  const int32_t w = 2 * dpi, h = 3 * dpi;
  std::vector<uint8_t> grey(size_t(w) * size_t(h), 0xFF);
  int x = dpi / 2;
  for (int bw : bars) {
    for (int y = dpi / 2; y < h - dpi / 2; ++y) std::fill_n(grey.begin() + size_t(y) * size_t(w) + size_t(x), bw, uint8_t{0});
    x += bw + space;
  }
  return GreyPage(grey, w, h, dpi);
}

TEST(Codes, PatchBarsAreReadWithinTheirPrintTolerancePlusAPixel) {
  // Patch 3 (wide, narrow, wide, narrow): wide 0.2 inch, narrow bars and spaces 0.08 inch, each
  // 0.01 inch and a pixel more or less; the bars grow as the spaces shrink (ink spread) or the
  // other way round.
  struct Case {
    int32_t dpi;
    int spread;  // -1 thin bars and wide spaces, +1 the reverse
  };
  for (Case c : {Case{200, -1}, Case{200, 1}, Case{300, -1}, Case{300, 1}}) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, spread " << c.spread);
    auto px = [&](int units) { return units * c.dpi / 1200 + c.spread * (c.dpi / 100 + 1); };
    const int wide = px(240), narrow = px(96);
    const int space = 96 * c.dpi / 1200 - c.spread * (c.dpi / 100 + 1);
    uint32_t page = PatchPage(c.dpi, {wide, narrow, wide, narrow}, space);
    auto found = Detect(page, "BinaryPatchcodeDetection(Codes=0x7)");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "3");
    QoxmPageFree(page);
  }
}

TEST(Codes, PatchSheetsGiveTheirCodesOnce) {
  for (const char* code : {"2", "3", "T"}) {
    SCOPED_TRACE(code);
    for (int bits : {1, 8}) {
      uint32_t page = MakeCodePage(1200, 1500, bits, 300, {Code("Patch", code, 1200, 600, 0, 3600)});
      auto found = Detect(page, "BinaryPatchcodeDetection(Codes=0x7)");
      ASSERT_EQ(found.size(), 1u);
      EXPECT_EQ(found[0].name, "Patchcode");
      EXPECT_EQ(found[0].text, code);
      QoxmPageFree(page);
    }
  }
  // A pattern outside the reader's codes, a short sheet and a code left out of the mask.
  uint32_t other = MakeCodePage(1200, 1500, 1, 300, {Code("Patch", "1", 1200, 600, 0, 3600)});
  EXPECT_TRUE(Detect(other, "BinaryPatchcodeDetection(Codes=0x7)").empty());
  uint32_t shortBars = MakeCodePage(1200, 1500, 1, 300, {Code("Patch", "2", 1200, 600, 0, 300)});
  EXPECT_TRUE(Detect(shortBars, "BinaryPatchcodeDetection(Codes=0x7)").empty());
  uint32_t masked = MakeCodePage(1200, 1500, 1, 300, {Code("Patch", "T", 1200, 600, 0, 3600)});
  EXPECT_TRUE(Detect(masked, "PatchcodeDetection(Codes=0x3)").empty());
  for (uint32_t p : {other, shortBars, masked}) QoxmPageFree(p);
}

TEST(Codes, GeometryStepsChangeThePageAndFiltersLeaveGreyPagesAlone) {
  // A page in a black frame loses the frame.
  uint32_t page = MakeCodePage(600, 600, 1, 300, {});
  QoxmRaster r;
  QoxmPageRaster(page, &r);
  std::vector<uint8_t> framed(r.pData, r.pData + r.dwSize);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; ++x)
      if (x < 40 || y < 40 || x >= 560 || y >= 560) framed[size_t(y) * r.dwStride + x / 8] |= uint8_t(0x80 >> (x & 7));
  r.pData = framed.data();
  ASSERT_EQ(QoxmPageReplace(page, &r), QOXM_OK);
  Detect(page, "BlackOverscanRemoval()");
  int32_t w = 0, h = 0;
  QoxmPageGet(page, QOXM_ITEM_WIDTH, &w);
  QoxmPageGet(page, QOXM_ITEM_LENGTH, &h);
  EXPECT_EQ(w, 520);
  EXPECT_EQ(h, 520);
  // Inverting a black and white page blackens it; a grey one stays.
  Detect(page, "InvertImage()");
  QoxmPageRaster(page, &r);
  EXPECT_EQ(r.pData[r.dwStride * 10 + 10], 0xFF);
  uint32_t grey = MakeCodePage(64, 64, 8, 300, {});
  Detect(grey, "InvertImage()|Dilation(Size=3)");
  QoxmPageRaster(grey, &r);
  EXPECT_EQ(r.pData[100], 0xFF);
  QoxmPageFree(page);
  QoxmPageFree(grey);
}

}  // namespace
