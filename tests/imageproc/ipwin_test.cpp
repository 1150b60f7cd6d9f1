// The components' windows run headless by script: a step's settings window, the reader's types,
// the property pages in the property frame, the categories and the task memory they use.
#include <gtest/gtest.h>

#include <string>

#include "imageproc/ipcreate.h"
#include "platform/comole.h"
#include "platform/ui/testkit.h"
#include "platform/ui/ui.h"
#include "qoxip/ipclasses.h"
#include "qoxip/ipcomp.h"
#include "qoxip/ipstep.h"

using namespace qoxip;
using plat::ComPtr;

namespace {

// Edits the focused number: the window opens with its text selected, so typing replaces it.
constexpr const char* kClearPageNumber = "click #100\nkey End\nkey Backspace\nkey Backspace\nkey Backspace\n";

struct WindowTest : ::testing::Test {
  WindowTest() {
    plat::CoInitialize(nullptr);
    RegisterComponents();
    plat::ClearBeeps();
  }
  ~WindowTest() override {
    plat::ClearInputScript();
    plat::CoUninitialize();
    EXPECT_EQ(plat::ComLiveObjects(), 0u);
    EXPECT_EQ(plat::CoTaskMemLiveBlocks(), 0u);
  }
  static void Script(const std::string& text) {
    std::string error;
    EXPECT_TRUE(plat::SetInputScript(text, &error)) << error;
  }
  static ComPtr<IIPElement> Step(const char* name, const char* text) {
    auto e = ComPtr<IIPElement>::Attach(CreateStepByName(name));
    EXPECT_TRUE(e);
    if (e) {
      EXPECT_EQ(StepOf(e.Get())->SetSettingsText(text), plat::S_OK);
    }
    return e;
  }
  static std::string Text(IIPElement* e) {
    std::string t;
    e->Parameters(&t);
    return t;
  }
};

// The settings dialog object shows the step's window: 1 after OK, 0 after Cancel.
TEST_F(WindowTest, EachSettingsWindowKeepsOkAndDropsCancel) {
  struct {
    const char* step;
    const char* before;
    const char* script;
    int32_t result;
    const char* after;
  } cases[] = {
      {"NoiseRemoval", "MaxSize=3", "type 9\nkey Enter", 1, "MaxSize=9"},
      {"NoiseRemoval", "MaxSize=3", "type 9\nclick #2", 0, "MaxSize=3"},
      {"NoiseRemoval", "MaxSize=3", "key Esc", 0, "MaxSize=3"},
      // Out of range: OK beeps and keeps the window open, the number selected again.
      {"NoiseRemoval", "MaxSize=3", "type 99\nkey Enter\ntype 7\nclick #1", 1, "MaxSize=7"},
      {"Dilation", "Size=3", "click #150@4,2\nclick #150@4,2\nclick #1", 1, "Size=5"},
      {"LineRemoval", "MinLength=200", "type 350\nkey Enter", 1, "MinLength=350"},
      // The switch, then the fill colour's list one up (White to Black).
      {"Deskew", "Enabled=1;FillColor=0xFFFFFF;Direction=2", "click #100\nkey Tab\nkey Up\nclick #1", 1,
       "Enabled=0;FillColor=0x0;Direction=2"},
      // A box per named type (1000 + id): Code 39 on, Code 128 off; the unnamed type 6 stays.
      {"BinaryBarcodeDetection", "TypeMask=0x1000004", "click #1003\nclick #1015\nclick #1", 1,
       "TypeMask=0x1000002"},
      {"BinaryBarcodeDetectionV2", "TypeMask=0x4", "click #1003\nclick #2", 0, "TypeMask=0x4"},
  };
  auto dialog = IPCreateOrRaise<IIPSettingsDialog>(CLSID_SettingsDialog);
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.step) + ": " + c.script);
    auto e = Step(c.step, c.before);
    Script(c.script);
    int32_t result = -1;
    EXPECT_EQ(dialog->ShowSettings(e.Get(), &result), plat::S_OK);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Text(e.Get()), c.after);
    EXPECT_FALSE(plat::InputScriptArmed());
  }
  EXPECT_EQ(plat::Beeps().size(), 1u);
}

TEST_F(WindowTest, TheInternalReaderAnswersCancelWithFalse) {
  auto reader = IPCreateOrRaise<IIPInternalBarcodeReader>(CLSID_InternalBarcodeReader);
  Script("click #1004\nclick #1");
  EXPECT_EQ(reader->ShowDialog(0), plat::S_OK);
  uint32_t mask = 0;
  reader->TypeMask(&mask);
  EXPECT_EQ(mask, 0x7FEu);
  Script("click #1003\nkey Esc");
  EXPECT_EQ(reader->ShowDialog(0), plat::S_FALSE);
  reader->TypeMask(&mask);
  EXPECT_EQ(mask, 0x7FEu);
}

// Steps whose window shows something name one page; the others offer no pages at all.
TEST_F(WindowTest, StepsWithSettingsNameTheirPage) {
  for (const char* name : {"NoiseRemoval", "Deskew", "Crop", "BinaryBarcodeDetection", "BarcodeDetection"}) {
    auto e = Step(name, "");
    auto pages = e.As<plat::ISpecifyPropertyPages>();
    ASSERT_TRUE(pages) << name;
    plat::CAUUID ca;
    ASSERT_EQ(pages->GetPages(&ca), plat::S_OK);
    ASSERT_EQ(ca.cElems, 1u);
    EXPECT_EQ(ca.pElems[0], CLSID_SettingsPage);
    EXPECT_EQ(plat::CoTaskMemLiveBlocks(), 1u);
    plat::CoTaskMemFree(ca.pElems);
  }
  for (const char* name : {"InvertImage", "BorderRemoval", "HoleRemoval", "BinaryPatchcodeDetection"})
    EXPECT_FALSE(Step(name, "").As<plat::ISpecifyPropertyPages>()) << name;
}

HResult Frame(IIPElement* e, const plat::Guid& page = CLSID_SettingsPage) {
  plat::IUnknownC* objects[] = {e};
  plat::OCPFIPARAMS p;
  p.lpszCaption = "Noise Removal 1";
  p.cObjects = 1;
  p.lplpUnk = objects;
  p.cPages = 1;
  p.lpPages = &page;
  return plat::OleCreatePropertyFrameIndirect(&p);
}

// Apply turns on with the first change and writes; Cancel drops what came after it; OK writes.
TEST_F(WindowTest, ThePropertyFrameAppliesOnApplyAndOk) {
  auto e = Step("NoiseRemoval", "MaxSize=3");
  // Apply while nothing changed does nothing; after the change it writes 8.
  Script(std::string("click #12321\n") + kClearPageNumber + "type 8\nclick #12321\n" + kClearPageNumber +
         "type 5\nclick #2");
  EXPECT_EQ(Frame(e.Get()), plat::S_OK);
  EXPECT_EQ(Text(e.Get()), "MaxSize=8");
  Script(std::string(kClearPageNumber) + "type 6\nclick #1");
  EXPECT_EQ(Frame(e.Get()), plat::S_OK);
  EXPECT_EQ(Text(e.Get()), "MaxSize=6");
  // A value out of range keeps the frame open (a beep) and writes nothing.
  Script(std::string(kClearPageNumber) + "type 0\nclick #1\nclick #2");
  EXPECT_EQ(Frame(e.Get()), plat::S_OK);
  EXPECT_EQ(Text(e.Get()), "MaxSize=6");
  EXPECT_EQ(plat::Beeps().size(), 1u);
  // A page class that is not ours fails before anything is shown.
  EXPECT_EQ(Frame(e.Get(), CLSID_Crop), plat::E_NOINTERFACE);
  EXPECT_EQ(Frame(e.Get(), plat::MakeGuid("{00000000-1111-2222-3333-444444444444}")), plat::REGDB_E_CLASSNOTREG);
}

// The category holds the filters, the geometry steps and the internal readers, in that order;
// nothing is listed for another category or a required one the classes lack.
TEST_F(WindowTest, TheCategoryListsTheChainSteps) {
  ComPtr<plat::ICatInformation> cat;
  ASSERT_EQ(plat::CoCreateInstance(plat::CLSID_StdComponentCategoriesMgr, nullptr, plat::CLSCTX_INPROC_SERVER,
                                   plat::ICatInformation::IID, cat.OutVoid()),
            plat::S_OK);
  auto names = [&](const plat::Guid& impl, const plat::Guid& req) {
    ComPtr<plat::IEnumGUID> e;
    EXPECT_EQ(cat->EnumClassesOfCategories(1, &impl, 1, &req, e.Out()), plat::S_OK);
    std::string out;
    plat::Guid g;
    uint32_t n = 0;
    while (e->Next(1, &g, &n) == plat::S_OK && n == 1) {
      ComPtr<IIPChainElement> c;
      EXPECT_EQ(plat::CoCreateInstance(g, nullptr, plat::CLSCTX_INPROC_SERVER, IIPChainElement::IID, c.OutVoid()), 0);
      std::string name;
      c->Name(&name);
      out += (out.empty() ? "" : ",") + name;
    }
    return out;
  };
  EXPECT_EQ(names(CATID_ImageProcessing, CATID_ImageProcessing),
            "BorderRemoval,Dilation,Erosion,HalftoneRemoval,HoleRemoval,InvertImage,LineRemoval,NoiseRemoval,"
            "Skeleton,Smoothing,Deskew,BlackOverscanRemoval,Crop,BarcodeDetection,PatchcodeDetection");
  const plat::Guid other = plat::MakeGuid("{A5869770-CC27-4DBA-9D73-761A2479742F}");
  EXPECT_EQ(names(other, other), "");
  EXPECT_EQ(names(CATID_ImageProcessing, other), "");
}

}  // namespace
