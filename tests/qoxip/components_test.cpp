/*
 * Checks the component layer from the outside: object creation and reference counts, variants, the
 * text form of processing steps, and the page library. Most step tests create a processor, chain
 * or reader by class id, give it a text of steps joined by '|' and compare the text it gives back,
 * so the text is both the input and the measure of what is stored. Refused input is checked twice,
 * by its error code and by the old state still being there. The page test works on plain handles
 * and needs no component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoxip/ipclasses.h"
#include "qoxip/ipcomp.h"
#include "qoxip/ipresults.h"
#include "qoxip/iptext.h"

using namespace qoxip;
using plat::ComPtr;

namespace {

// Registers on every call, so a test can start with any class and registration has to bear
// repetition. A failed creation is recorded but does not stop the test; the pointer is returned
// either way.
template <class I>
ComPtr<I> Create(const plat::Guid& clsid) {
  RegisterComponents();
  ComPtr<I> p;
  EXPECT_EQ(plat::CoCreateInstance(clsid, nullptr, plat::CLSCTX_ALL, I::IID, p.OutVoid()), plat::S_OK);
  return p;
}

std::string ParametersOf(IIPProcessor* p) {
  std::string s;
  EXPECT_EQ(p->Parameters(&s), plat::S_OK);
  return s;
}

TEST(Com, ClassesAreCreatedFromTheTableAndCountedReferencesFreeThem) {
  RegisterComponents();
  // Only the difference from this count matters, so objects left alive elsewhere do not disturb
  // the test. The inner scope makes the smart pointers release before the last comparison.
  size_t before = plat::ComLiveObjects();
  {
    ComPtr<IUnknownC> p;
    EXPECT_EQ(plat::CoCreateInstance(plat::MakeGuid("{00000000-1111-2222-3333-444444444444}"), nullptr,
                                     plat::CLSCTX_ALL, plat::IID_IUnknown, p.OutVoid()),
              plat::REGDB_E_CLASSNOTREG);
    EXPECT_STREQ(plat::HResultText(plat::REGDB_E_CLASSNOTREG), "class not registered");
    auto processor = Create<IIPProcessor>(CLSID_Processor);
    ASSERT_TRUE(processor);
    // One more object, not two: the failed request for the unknown class left nothing behind.
    EXPECT_EQ(plat::ComLiveObjects(), before + 1);
    // Asked for by id: the processor is no chain, and its basic interface is one object.
    ComPtr<IIPChain> chain;
    EXPECT_EQ(plat::QueryAs(processor.Get(), chain.Out()), plat::E_NOINTERFACE);
    ComPtr<IUnknownC> a, b;
    EXPECT_EQ(processor->QueryInterface(plat::IID_IUnknown, a.OutVoid()), plat::S_OK);
    EXPECT_EQ(processor->QueryInterface(plat::IID_IUnknown, b.OutVoid()), plat::S_OK);
    // COM identity rule: asking one object for IUnknown gives the same pointer every time, which
    // is how callers tell whether two interfaces belong to one object.
    EXPECT_EQ(a.Get(), b.Get());
  }
  EXPECT_EQ(plat::ComLiveObjects(), before);
}

TEST(Com, InitialisationIsCountedPerThread) {
  EXPECT_EQ(plat::CoInitialize(nullptr), plat::S_OK);
  // S_FALSE still counts as a successful call and needs its own CoUninitialize; hence the count of
  // 2 below.
  EXPECT_EQ(plat::CoInitialize(nullptr), plat::S_FALSE);
  EXPECT_EQ(plat::CoInitializeCount(), 2);
  plat::CoUninitialize();
  plat::CoUninitialize();
  plat::CoUninitialize();  // one too many changes nothing
  EXPECT_EQ(plat::CoInitializeCount(), 0);
}

TEST(Com, VariantsConvertNumbersAndTextsButNotObjects) {
  plat::Variant v(int32_t{42});
  // The conversion works in place: the number 42 becomes the text "42" and then a number again.
  EXPECT_EQ(v.ChangeType(plat::VT_BSTR), plat::S_OK);
  EXPECT_EQ(v.Text(), "42");
  EXPECT_EQ(v.ChangeType(plat::VT_I4), plat::S_OK);
  EXPECT_EQ(v.Long(), 42);
  plat::Variant t(std::string("x1"));
  EXPECT_EQ(t.ChangeType(plat::VT_I4), plat::DISP_E_TYPEMISMATCH);
  EXPECT_EQ(t.ChangeType(plat::VT_UNKNOWN), plat::DISP_E_TYPEMISMATCH);
}

// Each step's settings survive the trip through its text into a fresh object of its class.
TEST(Steps, EveryStepsSettingsRoundTripThroughItsText) {
  struct Case {
    const char* name;
    const char* settings;
  };
  // The comparison is by exact text, so the settings stand here in the form the steps write
  // themselves: masks in hexadecimal, sizes in decimal, keys in the step's own order.
  const Case cases[] = {
      {"BinaryBarcodeDetectionV2", "TypeMask=0x104"},
      {"BinaryBarcodeDetection", "TypeMask=0x20000001"},
      {"BinaryPatchcodeDetection", "Codes=0x5"},
      {"Deskew", "Enabled=1;FillColor=0x0;Direction=3"},
      {"BlackOverscanRemoval", ""},
      {"BarcodeDetection", "TypeMask=0x7FF"},
      {"PatchcodeDetection", "Codes=0x2"},
      {"BorderRemoval", ""},
      {"Dilation", "Size=5"},
      {"Erosion", "Size=2"},
      {"HalftoneRemoval", ""},
      {"HoleRemoval", "MinSize=30;MaxSize=120;Margin=200"},
      {"InvertImage", ""},
      {"LineRemoval", "MinLength=150"},
      {"NoiseRemoval", "MaxSize=4"},
      {"Skeleton", ""},
      {"Smoothing", "Size=4"},
      {"Crop", "Margin=10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Proves that the name alone yields a step; the round trip below uses a second one, which the
    // processor makes from the text.
    auto step = ComPtr<IIPElement>::Attach(CreateStepByName(c.name));
    ASSERT_TRUE(step);
    auto processor = Create<IIPProcessor>(CLSID_Processor);
    std::string text = FormatStep(c.name, c.settings);
    ASSERT_EQ(processor->SetParameters(text), plat::S_OK);
    EXPECT_EQ(ParametersOf(processor.Get()), text);
    ComPtr<IIPElement> element, clone;
    // Items count from 1.
    ASSERT_EQ(processor->Item(1, element.Out()), plat::S_OK);
    std::string name, settings, cloned;
    EXPECT_EQ(element->Name(&name), plat::S_OK);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(element->Parameters(&settings), plat::S_OK);
    EXPECT_EQ(settings, c.settings);
    ASSERT_EQ(element->Clone(clone.Out()), plat::S_OK);
    EXPECT_EQ(clone->Parameters(&cloned), plat::S_OK);
    EXPECT_EQ(cloned, c.settings);
  }
}

TEST(Steps, AChainHoldsTheSameStepsAsAProcessor) {
  auto chain = Create<IIPChain>(CLSID_Chain);
  const std::string text = "NoiseRemoval(MaxSize=2)|BarcodeDetection(TypeMask=0x4)|PatchcodeDetection(Codes=0x7)";
  ASSERT_EQ(chain->SetParameters(text), plat::S_OK);
  std::string back;
  EXPECT_EQ(chain->Parameters(&back), plat::S_OK);
  EXPECT_EQ(back, text);
  plat::Variant v;
  // A chain hands out its step inside a variant, where a processor gives the element directly, so
  // the object has to be asked for the reader interface.
  ASSERT_EQ(chain->Item(2, &v), plat::S_OK);
  ASSERT_EQ(v.Type(), plat::VT_UNKNOWN);
  ComPtr<IIPInternalBarcodeReader> reader;
  EXPECT_EQ(plat::QueryAs(v.Object(), reader.Out()), plat::S_OK);
  EXPECT_EQ(chain->Remove(2), plat::S_OK);
  // Two steps remain after the removal, so index 3 no longer exists, and the failed call must
  // leave the count at 2.
  EXPECT_EQ(chain->Remove(3), plat::DISP_E_BADINDEX);
  int32_t n = 0;
  EXPECT_EQ(chain->Count(&n), plat::S_OK);
  EXPECT_EQ(n, 2);
}

// Outside text names only our steps and settings; a refused text leaves the old steps.
TEST(Steps, MalformedTextsAndUnknownNamesAreRefusedAndChangeNothing) {
  const std::string kept = "Dilation(Size=3)";
  // The 33-bit mask 0x1FFFFFFFF would turn into 0xFFFFFFFF if cut to 32 bits, so it must be
  // refused, not shortened.
  const std::string bad[] = {
      "Dilation",                      // no settings list
      "Dilation(Size=3",               // unclosed
      "Dilation(Size=3)|",             // empty step
      "|Dilation(Size=3)",             //
      "Dilation(Size=3)Erosion()",     // no separator
      "Dilation(Size)",                // a setting without a value
      "Dilation(Size=3;Size=4)",       // a repeated key
      "Dilation(Size=3;)",             // a trailing separator
      "Dilation(Size=99)",             // out of range
      "Dilation(Size=x3)",             // not a number
      "Dilation(Colour=3)",            // an unknown key
      "Processor()",                   // a class of ours that is no step
      "Chain()",                       //
      "/usr/lib/libc.so.6()",          // names a file
      "Dil ation(Size=3)",             //
      "dilation(Size=3)",              // names match exactly
      "BinaryBarcodeDetection(TypeMask=0x1FFFFFFFF)",
      "NoiseRemoval(MaxSize=0x10000000000000003)",  // beyond 64 bits: not a wrapped 3
      "NoiseRemoval(MaxSize=0x8000000000000003)",   // beyond the signed 64 bits
      "NoiseRemoval(MaxSize=-0x8000000000000003)",
      std::string("Dilation(Size=3\n)"),
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    auto processor = Create<IIPProcessor>(CLSID_Processor);
    // The good text goes in first so that a refusal has something to spoil. Some bad texts begin
    // with a complete step, so a parser that stored steps as it read them would fail here.
    ASSERT_EQ(processor->SetParameters(kept), plat::S_OK);
    EXPECT_EQ(processor->SetParameters(text), plat::E_INVALIDARG);
    EXPECT_EQ(ParametersOf(processor.Get()), kept);
    auto reader = Create<IIPBarcodeReader1>(CLSID_BarcodeReader1);
    EXPECT_EQ(reader->SetParameters(text), plat::E_INVALIDARG);
  }
}

TEST(Steps, TextsBeyondTheLimitsAreRefused) {
  auto processor = Create<IIPProcessor>(CLSID_Processor);
  std::string many;
  for (size_t i = 0; i < kMaxSteps; ++i) {
    // The separator goes between steps only, since an empty step would be refused for another
    // reason than the limit.
    if (i) many += '|';
    many += "InvertImage()";
  }
  EXPECT_EQ(processor->SetParameters(many), plat::S_OK);
  EXPECT_EQ(processor->SetParameters(many + "|InvertImage()"), plat::E_INVALIDARG);
  int32_t n = 0;
  processor->Count(&n);
  EXPECT_EQ(n, int32_t(kMaxSteps));
  // A processor full of steps takes no more.
  auto step = ComPtr<IIPElement>::Attach(CreateStepByName("Skeleton"));
  // n + 1 is the place right after the last step, so it is the full list that is tested and not a
  // gap in the numbering.
  EXPECT_EQ(processor->Insert(step.Get(), n + 1), plat::E_INVALIDARG);
  // The digits alone use up kMaxParameterText; the name and brackets take the text beyond it.
  std::string huge = "NoiseRemoval(MaxSize=" + std::string(kMaxParameterText, '1') + ")";
  EXPECT_EQ(processor->SetParameters(huge), plat::E_INVALIDARG);
}

TEST(Steps, DeskewSettingsAreItsText) {
  auto deskew = Create<IIPDeskew>(CLSID_Deskew);
  EXPECT_EQ(deskew->SetEnabled(1), plat::S_OK);
  EXPECT_EQ(deskew->SetFillColor(0), plat::S_OK);
  EXPECT_EQ(deskew->SetDirection(3), plat::S_OK);
  EXPECT_EQ(deskew->SetDirection(4), plat::E_INVALIDARG);
  // Starts at a value other than the expected 0, so a getter that writes nothing is noticed.
  uint32_t fill = 1;
  int32_t direction = 0;
  deskew->FillColor(&fill);
  deskew->Direction(&direction);
  EXPECT_EQ(fill, 0u);
  // Still 3: the refused direction 4 did not replace it.
  EXPECT_EQ(direction, 3);
  auto element = deskew.As<IIPElement>();
  std::string text;
  element->Parameters(&text);
  EXPECT_EQ(text, "Enabled=1;FillColor=0x0;Direction=3");
}

TEST(PageLibrary, PagesHoldTheirItemsAndNoMoreDataThanTheirSize) {
  uint32_t page = 0;
  ASSERT_EQ(QoxmPageNew(&page), QOXM_OK);
  EXPECT_NE(page, 0u);
  EXPECT_EQ(QoxmPageSet(page, QOXM_ITEM_WIDTH, 16), QOXM_OK);
  EXPECT_EQ(QoxmPageSet(page, QOXM_ITEM_LENGTH, 2), QOXM_OK);
  EXPECT_EQ(QoxmPageSet(page, QOXM_ITEM_BITS, 3), QOXM_ERR_ITEM);
  EXPECT_EQ(QoxmPageSet(page, QOXM_ITEM_WIDTH, -1), QOXM_ERR_ITEM);
  const uint8_t bytes[5] = {1, 2, 3, 4, 5};
  // 16 pixels of 1 bit make 2 bytes a row, and 2 rows make 4 bytes. The write fills the page
  // exactly, so a single byte more is refused. This also relies on the refused width of -1 having
  // left 16 in place.
  EXPECT_EQ(QoxmPageWrite(page, bytes, 4), QOXM_OK);
  EXPECT_EQ(QoxmPageWrite(page, bytes, 1), QOXM_ERR_FULL);
  int32_t v = 0;
  EXPECT_EQ(QoxmPageGet(page, QOXM_ITEM_SAMPLES, &v), QOXM_OK);
  // Samples were never set and the 3 bits were refused, so both items still read 1.
  EXPECT_EQ(v, 1);
  EXPECT_EQ(QoxmPageGet(page, QOXM_ITEM_BITS, &v), QOXM_OK);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(QoxmPageGet(page, 999, &v), QOXM_ERR_ITEM);
  EXPECT_EQ(QoxmPageFree(page), QOXM_OK);
  // A freed handle stays recognisable as invalid: freeing it again or reading from it gives an
  // error code.
  EXPECT_EQ(QoxmPageFree(page), QOXM_ERR_HANDLE);
  EXPECT_EQ(QoxmPageGet(page, QOXM_ITEM_BITS, &v), QOXM_ERR_HANDLE);
}

}  // namespace
