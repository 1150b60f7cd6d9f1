// The report of a page's findings through a recording link.
#include <gtest/gtest.h>

#include "imageproc/ipmgr.h"
#include "qoxip/ipresults.h"
#include "tests/imageproc/ipfakes.h"
#include "tests/qoxip/pagetest.h"

using plat::ComPtr;
using namespace qoxip;
using Messages = std::vector<std::string>;

namespace {

// Results as an outside component might give them.
class FakeBarcodeC : public plat::ComObjectC<IIPBarcodeResult> {
 public:
  FakeBarcodeC(std::string t, uint32_t type) : text(std::move(t)), dwType(type) {}
  // The pointer leads into this object's own string, so it is good only while the barcode lives.
  HResult Text(const char** p) override {
    *p = text.c_str();
    return 0;
  }
  HResult Type(uint32_t* p) override {
    *p = dwType;
    return 0;
  }
  // The box is fixed, which is why each barcode in the tests below reports 10, 20 and 30.
  HResult Left(int32_t* p) override { return (*p = 10, 0); }
  HResult Top(int32_t* p) override { return (*p = 20, 0); }
  HResult Width(int32_t* p) override { return (*p = 30, 0); }
  HResult Height(int32_t*) override { return plat::E_FAIL; }  // fails: sent as 0
  std::string text;
  uint32_t dwType;
};

class FakeItemC : public plat::ComObjectC<IIPResultItem> {
 public:
  FakeItemC(std::string n, Variant v) : name(std::move(n)), value(std::move(v)) {}
  HResult Name(std::string* p) override { return (*p = name, 0); }
  HResult Value(Variant* p) override { return (*p = value, 0); }
  std::string name;
  Variant value;
};

// One object plays both the page's results and their collection, so a test fills a single list.
class FakeResultsC : public plat::ComObjectC<IIPPageResults, IIPResultCollection> {
 public:
  std::vector<ComPtr<IIPResultItem>> items;
  HResult OutputPage(uint32_t* p) override { return (*p = 0, 0); }
  HResult Results(IIPResultCollection** pp) override {
    // The caller gets a reference of its own to release, even though the collection is this same
    // object.
    AddRef();
    *pp = this;
    return 0;
  }
  HResult Count(int32_t* p) override { return (*p = int32_t(items.size()), 0); }
  HResult Item(int32_t i, IIPResultItem** pp) override {
    // Items count from 1. Index 0 needs the first check, since as a size_t it would pass the
    // second and then read before the first item.
    if (i < 1 || size_t(i) > items.size()) return plat::DISP_E_BADINDEX;
    *pp = items[size_t(i) - 1].Get();
    (*pp)->AddRef();
    return 0;
  }
  void Patch(const char* name, const char* value) {
    items.push_back(ComPtr<IIPResultItem>::Attach(new FakeItemC(name, Variant(std::string(value)))));
  }
  void Code(const char* name, const char* text, uint32_t type) {
    auto* code = new FakeBarcodeC(text, type);
    items.push_back(ComPtr<IIPResultItem>::Attach(new FakeItemC(name, Variant(static_cast<IUnknownC*>(code)))));
    // Drops the creator's reference; from here the barcode lives through the Variant in its item.
    code->Release();
  }
};

struct ReportTest : ::testing::Test {
  IPTestDriverC driver;
  FakeLoaderC loader;
  // Declared after the driver and the loader, whose addresses it takes, so it is also destroyed
  // before them.
  CIPManager mgr{&driver, &loader};
  RecordingLinkC rec;
  ComPtr<FakeResultsC> results = ComPtr<FakeResultsC>::Attach(new FakeResultsC);
  Messages Report() {
    mgr.ReportPatchcodes(results.Get(), rec.link);
    // Leaves the recorder empty, so a later report starts from nothing.
    return std::exchange(rec.messages, {});
  }
};

// What precedes each patch code. 1734 comes before 1733 here, while a barcode's box sends them in
// rising order.
const Messages kZeros = {"801 1731=0", "801 1732=0", "801 1734=0", "801 1733=0"};

Messages Join(Messages a, const Messages& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(ReportTest, APageWithoutResultsSendsNothing) { EXPECT_TRUE(Report().empty()); }

TEST_F(ReportTest, PatchCodesSendTheirGroupsInOrder) {
  results->Patch("Patchcode", "3");
  results->Patch("PATCHCODE", "T");
  EXPECT_EQ(Report(), Join(Join(kZeros, {"801 1730=10", "800 1735=PATCH3", "1585"}),
                           Join(kZeros, {"801 1730=11", "800 1735=PATCHT", "1585"})));
}

// Of the three items only the first leaves a trace: "t" gets its zeros but no code, the lower-case
// name sends nothing, and an empty value does not even send the zeros.
TEST_F(ReportTest, OnlyExactNamesAndKnownPatchCodesAreReported) {
  results->Patch("Patchcode", "t");  // the four zeros, then the barcode side ignores it
  results->Code("barcode", "LOWER", 0x4);
  results->Patch("Patchcode", "");
  EXPECT_EQ(Report(), kZeros);
}

// Type 0x5 has two bits set but sends a single 1730. Type 0x1000 sends no 1730 at all, yet its
// text, box and closing 1585 still go out.
TEST_F(ReportTest, ABarcodeSendsItsTypeTextAndBox) {
  results->Code("Barcode", "BOTH", 0x5);
  results->Code("Barcode", "NOTYPE", 0x1000);
  EXPECT_EQ(Report(), (Messages{"801 1730=4", "800 1735=BOTH", "801 1731=10", "801 1732=20", "801 1733=30",
                                "801 1734=0", "1585", "800 1735=NOTYPE", "801 1731=10", "801 1732=20",
                                "801 1733=30", "801 1734=0", "1585"}));
}

// A page with a real Code 128 beside a patch sheet, through the detection processor.
TEST_F(ReportTest, DetectedCodesReachTheLinkInOrder) {
  for (int bits : {1, 8}) {
    SCOPED_TRACE(bits);
    emu::EmuCode code;
    code.format = "Code128";
    code.text = "PAGE-0001";
    code.x = 600;
    code.y = 600;
    code.width = 3000;
    code.height = 900;
    emu::EmuCode patch;
    patch.format = "Patch";
    patch.text = "2";
    patch.x = 6000;
    patch.y = 600;
    patch.width = 1;
    patch.height = 3600;
    // The codes are placed in a finer unit than the page's pixels: an x of 6000 would lie outside
    // a width of 2550.
    uint32_t page = MakeCodePage(2550, 1500, bits, 300, {code, patch});
    mgr.SetBarcodeParameters("TypeMask=0x4");
    mgr.SetPatchcodeParameters(true, nullptr);
    auto processor = mgr.BuildDetectionProcessor();
    ComPtr<IIPPage> pageObject = ComPtr<IIPPage>::Attach(new IPPageC);
    pageObject->SetPage(page);
    ComPtr<IIPPageResults> found;
    ASSERT_EQ(processor->Process(pageObject.Get(), found.Out()), 0);
    mgr.ReportPatchcodes(found.Get(), rec.link);
    Messages m = std::exchange(rec.messages, {});
    // Seven messages for the barcode and seven for the patch; the indexing below relies on this
    // count, so the test stops here if it differs.
    ASSERT_EQ(m.size(), 14u);
    EXPECT_EQ(m[0], "801 1730=15");
    EXPECT_EQ(m[1], "800 1735=PAGE-0001");
    // Only the tag is compared, as the values depend on where the code was found: i = 2 expects
    // 1731 and i = 5 expects 1734.
    for (int i = 2; i < 6; ++i) EXPECT_EQ(m[size_t(i)].substr(0, 8), "801 173" + std::to_string(i - 1));
    EXPECT_EQ(m[6], "1585");
    EXPECT_EQ(Messages(m.begin() + 7, m.end()), Join(kZeros, {"801 1730=9", "800 1735=PATCH2", "1585"}));
    QoxmPageFree(page);
  }
}

}  // namespace
