/*
 * Drives the image-processing manager against a recording loader, a driver with settable image
 * tags and a scripted user. The first group of tests checks module loading, the stored parameter
 * texts, the bar-type list and the processors and chains built from them. The second group runs
 * Configure, which builds such an object from the stored settings, lets the dialog step edit it
 * and reads the result back into the settings. Most checks compare the text form of a chain, so
 * the order of its steps and the spelling of its numbers both count.
 */
#include "imageproc/ipmgr.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/testkit.h"
#include "qoxip/ipdialogs.h"
#include "platform/resources.h"
#include "qoxip/qoxmdln.h"
#include "tests/imageproc/ipfakes.h"
#include "tests/support/settings_dir.h"

using Events = std::vector<std::string>;

namespace {

// Turns a thrown SDKErrorC into its code, with 0 for a call that threw nothing. An exception of
// another type passes through and fails the test.
int32_t Raised(const std::function<void()>& f) {
  try {
    f();
  } catch (const SDKErrorC& e) {
    return e.Error();
  }
  return 0;
}

// The manager keeps the addresses of driver and loader, so it is declared last and destroyed
// first. Every test gets a fresh fixture, so load counts and events start from nothing.
struct ManagerTest : ::testing::Test {
  IPTestDriverC driver;
  FakeLoaderC loader;
  CIPManager mgr{&driver, &loader};
};

TEST_F(ManagerTest, TwoLoadsAndTwoUnloadsFreeTheModuleFirstAndThePageLibraryLast) {
  mgr.Load(1);
  mgr.Load(1);
  // The second load sends the start message to the module again but loads neither file again.
  EXPECT_EQ(loader.Take(), (Events{"load qoxip2.kmn", "QoxMain2 0x700f00", "load qoxmdln.so", "QoxMain2 0x700f00"}));
  EXPECT_EQ(mgr.LoadCount(), 2);
  // The count falls from 2 to 1 here, yet the module is already stopped and freed. The page
  // library stays until the count reaches 0, so pages can still be handled in between.
  mgr.Load(2);
  EXPECT_EQ(loader.Take(), (Events{"QoxMain2 0x0", "free qoxip2.kmn"}));
  EXPECT_TRUE(mgr.HasPageLibrary());
  mgr.Load(2);
  EXPECT_EQ(loader.Take(), (Events{"free qoxmdln.so"}));
  EXPECT_EQ(mgr.LoadCount(), 0);
  mgr.Load(7);  // no such operation
  EXPECT_TRUE(loader.Take().empty());
}

// The count must not fall below 0: after a stray unload, the next load has to behave as a first
// one and fetch both modules.
TEST_F(ManagerTest, AnUnloadBeforeAnyLoadChangesNothing) {
  mgr.Load(2);
  EXPECT_TRUE(loader.Take().empty());
  EXPECT_EQ(mgr.LoadCount(), 0);
  mgr.Load(1);
  EXPECT_EQ(loader.Take(), (Events{"load qoxip2.kmn", "QoxMain2 0x700f00", "load qoxmdln.so"}));
}

// FindLoaded supplies both handles here. The module still gets its start and stop messages, but
// there is no load event and so no free event either.
TEST_F(ManagerTest, AModuleTheHostLoadedIsUsedAndNeverFreed) {
  loader.hostLoaded = {"qoxip2.kmn", "qoxmdln.so"};
  mgr.Load(1);
  mgr.Load(2);
  EXPECT_EQ(loader.Take(), (Events{"QoxMain2 0x700f00", "QoxMain2 0x0"}));
}

TEST_F(ManagerTest, MissingModulesAreNoError) {
  loader.available.clear();
  mgr.Load(1);
  EXPECT_TRUE(loader.Take().empty());
  // With no library to call, the page functions answer -1 instead of raising an error, and
  // PageFree has nothing to do.
  EXPECT_EQ(mgr.PageNew(), -1);
  EXPECT_EQ(mgr.PageGet(277), -1);
  mgr.PageFree();
  mgr.Load(2);
  EXPECT_EQ(mgr.LoadCount(), 0);
  // A page library without its exports.
  loader.available = {"qoxmdln.so"};
  // Symbol now finds none of the three page functions, so a library that loads without them has to
  // act like a missing one.
  loader.pageExports = false;
  mgr.Load(1);
  EXPECT_EQ(mgr.PageNew(), -1);
  mgr.Load(2);
}

TEST_F(ManagerTest, PagesComeFromThePageLibrary) {
  mgr.Load(1);
  ASSERT_EQ(mgr.PageNew(), 0);
  ASSERT_NE(mgr.GetPage(), 0u);
  EXPECT_EQ(mgr.PageGet(277), 1);
  EXPECT_EQ(mgr.PageGet(258), 1);
  EXPECT_EQ(mgr.PageGet(12345), -1);  // the library's failure
  // The count is compared with its value just before the call, which shows that exactly one page
  // was given back.
  int before = QoxmPageCount();
  mgr.PageFree();
  EXPECT_EQ(QoxmPageCount(), before - 1);
  mgr.Load(2);
}

TEST_F(ManagerTest, InternalModeLoadsItsModuleAndSetsTheModelsHelpFile) {
  plat::SetModuleFileNameForTest("/driver/k773x.kmn");
  mgr.SetInternal(true);
  // The model's part of the name comes from the module's own file name: k773x.kmn gives
  // k773x_qoxipdlg.hlp. That file wins while it exists; otherwise the general qoxipdlg.hlp is
  // used.
  loader.files = {"/driver/k773x_qoxipdlg.hlp", "/driver/qoxipdlg.hlp"};
  mgr.Load(1);
  EXPECT_EQ(qoxip::InternalDialogHelpFile(), "k773x_qoxipdlg.hlp");
  loader.files = {"/driver/qoxipdlg.hlp"};
  // The files are looked up again on each load, so the second load changes the help file although
  // the module is already there.
  mgr.Load(1);
  EXPECT_EQ(qoxip::InternalDialogHelpFile(), "qoxipdlg.hlp");
  mgr.Load(2);
  mgr.Load(2);
  // The count of the internal mode stays; no page library is loaded there.
  EXPECT_EQ(loader.Take(), (Events{"load qoxip.kmn", "QoxMain2 0x300", "QoxMain2 0x300", "QoxMain2 0x0", "free qoxip.kmn"}));
  EXPECT_EQ(mgr.LoadCount(), 2);
  // Only a bare file name is accepted. The full path is refused even though the fake loader has a
  // file under exactly that path.
  EXPECT_FALSE(mgr.FileExistsInModuleDir("../qoxipdlg.hlp"));
  EXPECT_FALSE(mgr.FileExistsInModuleDir("/driver/qoxipdlg.hlp"));
  EXPECT_TRUE(mgr.FileExistsInModuleDir("qoxipdlg.hlp"));
  // The name is set outside the fixture and would otherwise carry over into later tests.
  plat::SetModuleFileNameForTest("");
}

TEST_F(ManagerTest, ParameterTextsStoreNoEmptyTextAndPatchDefaultsComeFromAFreshReader) {
  mgr.SetBarcodeParameters("");
  EXPECT_EQ(mgr.GetBarcodeParameters(), nullptr);
  mgr.SetFilterParameters("Dilation(Size=3)");
  EXPECT_STREQ(mgr.GetFilterParameters(), "Dilation(Size=3)");
  mgr.SetFilterParameters(nullptr);
  EXPECT_EQ(mgr.GetFilterParameters(), nullptr);
  // True with no text asks for the defaults of a new reader, 0x7. False with no text stores
  // nothing, so the getter goes back to null.
  mgr.SetPatchcodeParameters(true, nullptr);
  EXPECT_STREQ(mgr.GetPatchcodeParameters(), "Codes=0x7");
  mgr.SetPatchcodeParameters(false, nullptr);
  EXPECT_EQ(mgr.GetPatchcodeParameters(), nullptr);
  mgr.SetPatchcodeParameters(false, "Codes=0x1");
  EXPECT_STREQ(mgr.GetPatchcodeParameters(), "Codes=0x1");
  mgr.SetInternal(true);
  mgr.SetPatchcodeParameters(true, "");
  EXPECT_STREQ(mgr.GetPatchcodeParameters(), "Codes=0x7");
}

TEST_F(ManagerTest, BarTypesFollowTheTable) {
  // The position in this list is also the type's bit in the mask: 4 is bit 0, 3 is bit 1, 15 is
  // bit 2 and 2 is bit 8. Reordering the table would change the meaning of stored masks.
  EXPECT_EQ(mgr.ListBarTypes(), (std::vector<int32_t>{4, 3, 15, 12, 18, 1, 14, 13, 2, 21, 22, 31, 33, 17, 6, 34, 35, 5, 36, 32}));
  mgr.SetInternal(true);
  EXPECT_EQ(mgr.ListBarTypes(), (std::vector<int32_t>{4, 3, 15, 12, 18, 1, 14, 13, 2, 21, 22}));
  mgr.SetInternal(false);
  mgr.SetBarTypeMask(0x7FF);
  EXPECT_EQ(mgr.GetBarTypeCount(), 11);
  EXPECT_TRUE(mgr.HasBarType(22));
  // 0x1000 is bit 12. The standard list does have a type at that position (33), but the mask
  // covers only the first eleven, so nothing is selected.
  mgr.SetBarTypeMask(0x1000);
  EXPECT_EQ(mgr.GetBarTypeCount(), 0);
  mgr.AddBarType(2);
  mgr.AddBarType(4);
  // Type 2 gives 0x100 and type 4 gives 0x1; the order in which they were added leaves no trace in
  // the mask.
  EXPECT_EQ(mgr.GetBarTypeMask(), 0x101u);
  // Ids beyond the table's and repeats go on a round trip through the mask.
  mgr.AddBarType(4);
  mgr.AddBarType(99);
  // The list holds 2, 4, 4 and 99 at this point. The mask has one bit for both 4s and none for 99,
  // so two types come back.
  mgr.SetBarTypeMask(mgr.GetBarTypeMask());
  EXPECT_EQ(mgr.GetBarTypeCount(), 2);
  EXPECT_TRUE(mgr.HasBarType(4) && mgr.HasBarType(2));
  // A full list takes no more.
  mgr.ClearBarTypes();
  // Repeats are not filtered out on adding, so forty calls with one type are enough to reach the
  // limit of 32.
  for (int i = 0; i < 40; ++i) mgr.AddBarType(3);
  EXPECT_EQ(mgr.GetBarTypeCount(), 32);
}

TEST_F(ManagerTest, TheBarTypeTagLoadsAndSavesTheSelection) {
  EXPECT_FALSE(mgr.BarTypeTagSeen());
  BarTypeTagC tag({3, 8, 0, 15});
  mgr.LoadBarTypes(&tag);
  EXPECT_TRUE(mgr.BarTypeTagSeen());
  // Types 3 and 15 give bits 1 and 2, together 0x6. The 8 and the 0 have no bit and add nothing.
  EXPECT_EQ(mgr.GetBarTypeMask(), 0x6u);
  mgr.ClearBarTypes();
  mgr.AddBarType(15);
  mgr.AddBarType(3);
  BarTypeTagC held(std::vector<int32_t>(22, 0));
  held.values[5] = 8;
  // The selection is written in the table's order, 3 before 15, not in the order of adding. The 8,
  // a value the table does not know, is kept and moves up behind them, and the tag shrinks from 22
  // elements to 21.
  mgr.SaveBarTypes(&held);
  std::vector<int32_t> expected(21, 0);
  expected[0] = 3;
  expected[1] = 15;
  expected[2] = 8;
  EXPECT_EQ(held.values, expected);
  // Saving to a null tag clears the seen mark but keeps the selection; loading from a null tag
  // changes nothing.
  mgr.SaveBarTypes(nullptr);
  EXPECT_FALSE(mgr.BarTypeTagSeen());
  EXPECT_EQ(mgr.GetBarTypeCount(), 2);
  mgr.LoadBarTypes(nullptr);
  EXPECT_EQ(mgr.GetBarTypeCount(), 2);
}

// Takes a plain pointer, so a caller may pass Get() of a temporary: the temporary lives until the
// whole expression is done. A processor without steps gives an empty text.
std::string TextOf(qoxip::IIPProcessor* p) {
  std::string s;
  p->Parameters(&s);
  return s;
}

TEST_F(ManagerTest, FilterProcessorsEndWithTheGeometrySteps) {
  // The settings use other numbers than the step's text. Fill colour 1 becomes 0x0 and 0 becomes
  // 0xFFFFFF; direction 0 becomes 2, 1 stays 1 and 2 becomes 3.
  mgr.SetDeskewSettings(1, 1, 2, 0);
  auto p = mgr.BuildFilterProcessor(false);
  EXPECT_EQ(TextOf(p.Get()), "Deskew(Enabled=1;FillColor=0x0;Direction=3)");
  mgr.SetFilterParameters("Dilation(Size=3)");
  mgr.SetDeskewSettings(1, 0, 0, 1);
  EXPECT_EQ(TextOf(mgr.BuildFilterProcessor(false).Get()),
            "Dilation(Size=3)|BlackOverscanRemoval()|Deskew(Enabled=1;FillColor=0xFFFFFF;Direction=2)");
  // True asks for the processor of grey and colour pages, so the Dilation step of the stored text
  // is left out.
  EXPECT_EQ(TextOf(mgr.BuildFilterProcessor(true).Get()),
            "BlackOverscanRemoval()|Deskew(Enabled=1;FillColor=0xFFFFFF;Direction=2)");
  // Grey and colour pages take the filter text's geometry steps, in its order, before the settings'.
  mgr.SetFilterParameters("Crop(Margin=2)|Dilation(Size=3)|Deskew(Enabled=1;FillColor=0x0;Direction=1)");
  EXPECT_EQ(TextOf(mgr.BuildFilterProcessor(true).Get()),
            "Crop(Margin=2)|Deskew(Enabled=1;FillColor=0x0;Direction=1)|BlackOverscanRemoval()|"
            "Deskew(Enabled=1;FillColor=0xFFFFFF;Direction=2)");
  // A direction outside 0 to 2 leaves the step's own; a malformed filter text is ignored.
  mgr.SetDeskewSettings(1, 0, 7, 0);
  // The step refuses a size of 300, and the whole filter text is dropped with it; the deskew
  // settings still add their step.
  mgr.SetFilterParameters("Dilation(Size=300)");
  EXPECT_EQ(TextOf(mgr.BuildFilterProcessor(false).Get()), "Deskew(Enabled=1;FillColor=0xFFFFFF;Direction=2)");
}

TEST_F(ManagerTest, DetectionProcessorsAndChainsHoldTheReadersTheTextsAskFor) {
  EXPECT_EQ(TextOf(mgr.BuildDetectionProcessor().Get()), "");
  mgr.SetBarcodeParameters("TypeMask=0x4");
  mgr.SetPatchcodeParameters(false, "Codes=0x1");
  EXPECT_EQ(TextOf(mgr.BuildDetectionProcessor().Get()),
            "BinaryBarcodeDetection(TypeMask=0x4)|BinaryPatchcodeDetection(Codes=0x1)");
  mgr.SetBarcodeReaderVersion(2);
  mgr.SetBarcodeParameters("TypeMask=0x4;Bogus=1");  // a reader that refuses its text is left out
  EXPECT_EQ(TextOf(mgr.BuildDetectionProcessor().Get()), "BinaryPatchcodeDetection(Codes=0x1)");

  mgr.SetFilterParameters("NoiseRemoval(MaxSize=2)");
  std::string s;
  // With 1 the chain takes the filters alone, although both reader texts are stored at this point;
  // with 0, below, the readers follow the filters.
  mgr.BuildChainObject(1)->Parameters(&s);
  EXPECT_EQ(s, "NoiseRemoval(MaxSize=2)");
  mgr.SetBarcodeParameters(nullptr);
  // Without a barcode text the reader's mask is made from the bar types: type 3 is bit 1, hence
  // 0x2.
  BarTypeTagC tag({3});
  mgr.LoadBarTypes(&tag);
  auto chain = mgr.BuildChainObject(0);
  chain->Parameters(&s);
  EXPECT_EQ(s, "NoiseRemoval(MaxSize=2)|BarcodeDetection(TypeMask=0x2)|PatchcodeDetection(Codes=0x1)");
  int32_t index = 0;
  EXPECT_TRUE(mgr.FindBarcodeDetector(chain.Get(), &index));
  // Indexes count from 1, so the second of the three steps is 2.
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(mgr.FindPatchcodeDetector(chain.Get(), &index));
  EXPECT_EQ(index, 3);
}

TEST_F(ManagerTest, TheElementSearchRunsFromTheEnd) {
  mgr.SetFilterParameters("Deskew(Enabled=1;FillColor=0x0;Direction=1)|InvertImage()|Deskew(Enabled=1;FillColor=0x0;Direction=3)");
  auto p = mgr.BuildFilterProcessor(false);
  int32_t index = 0;
  auto found = mgr.FindElementByName(p.Get(), "Deskew", &index);
  ASSERT_TRUE(found);
  // Deskew stands at places 1 and 3. The search from the end finds the one at 3, and its
  // Direction=3 confirms which step was returned.
  EXPECT_EQ(index, 3);
  std::string text;
  found->Parameters(&text);
  EXPECT_EQ(text, "Enabled=1;FillColor=0x0;Direction=3");
  EXPECT_FALSE(mgr.FindElementByName(p.Get(), "deskew", &index));
  // Names are matched by case, and a failed search sets the index to 0, a value that no step can
  // have.
  EXPECT_EQ(index, 0);
}

// The user of the dialogs: a script that edits what it is shown and presses OK or Cancel.
struct ScriptedStepC : CIPDialogStepC {
  bool bTemplate = true;
  int32_t lAnswer = 0;
  std::function<void(qoxip::IIPProcessor*)> editProcessor;
  std::function<void(qoxip::IIPChain*)> editChain;
  uint32_t dwCategories = 0;
  int32_t iMode = 0;
  bool HasTemplate() override { return bTemplate; }
  // The edits are made on the very object the manager passed in, whatever lAnswer says, so a test
  // can change the steps and then cancel.
  int32_t RunProcessorDialog(SDKDriverBaseC*, qoxip::IIPProcessor* p, plat::WindowHandle, int32_t, uint32_t c) override {
    dwCategories = c;
    if (editProcessor) editProcessor(p);
    return lAnswer;
  }
  int32_t RunChainDialog(SDKDriverBaseC*, qoxip::IIPChain* c, plat::WindowHandle, int32_t mode) override {
    iMode = mode;
    if (editChain) editChain(c);
    return lAnswer;
  }
};

struct ConfigureTest : ManagerTest {
  ScriptedStepC step;
  // SetIPDialogStep hands back the step it replaces. The destructor puts that one back, because
  // the scripted step dies with the fixture and must not stay installed.
  CIPDialogStepC* previous = SetIPDialogStep(&step);
  ~ConfigureTest() override {
    SetIPDialogStep(previous);
    plat::ClearInputScript();
  }
  // The next windows take their steps from the script.
  static void Script(const std::string& text) {
    std::string error;
    EXPECT_TRUE(plat::SetInputScript(text, &error)) << error;
  }
};

TEST_F(ConfigureTest, WithoutTheTemplateAStandardRunAnswersParamAndKeepsEverything) {
  step.bTemplate = false;
  mgr.SetFilterParameters("Dilation(Size=3)");
  mgr.SetBarcodeParameters("TypeMask=0x4");
  EXPECT_EQ(Raised([&] { mgr.Configure(1, nullptr); }), QOX_ERR_PARAM);
  EXPECT_STREQ(mgr.GetFilterParameters(), "Dilation(Size=3)");
  EXPECT_STREQ(mgr.GetBarcodeParameters(), "TypeMask=0x4");
  // The error leaves by an exception, so the zero counts show that the module load and the COM
  // start were undone on that way out too.
  EXPECT_EQ(mgr.LoadCount(), 0);
  EXPECT_EQ(plat::CoInitializeCount(), 0);
}

TEST_F(ConfigureTest, OkWithoutChangesReadsTheFiltersBackOnABitonalImage) {
  mgr.SetFilterParameters("NoiseRemoval(MaxSize=5)");
  mgr.SetBarcodeParameters("TypeMask=0x4");
  step.editProcessor = [](qoxip::IIPProcessor* p) {
    // The barcode text set above must not appear here, so the processor holds the one filter and
    // nothing else.
    int32_t n = 0;
    p->Count(&n);
    EXPECT_EQ(n, 1);  // no reader in a filter run
  };
  EXPECT_EQ(mgr.Configure(1, nullptr), 0);
  EXPECT_STREQ(mgr.GetFilterParameters(), "NoiseRemoval(MaxSize=5)");
  EXPECT_STREQ(mgr.GetBarcodeParameters(), "TypeMask=0x4");  // type 1 leaves it
  EXPECT_EQ(step.dwCategories, 0x1u);
}

// The editor on a grey image shows the geometry steps of the stored text where it offers them
// (filters granted for every image); the black and white filters stay as they are, and the
// user's changes to what was shown come after them.
TEST_F(ConfigureTest, OnAGreyImageTheBlackAndWhiteFiltersAreKeptAndOnlyWhatWasShownChanges) {
  const std::string kFilters = "NoiseRemoval(MaxSize=5)|Smoothing(Size=3)|LineRemoval(MinLength=300)";
  const std::string kDeskew = "Deskew(Enabled=1;FillColor=0xFFFFFF;Direction=2)";
  const std::string kWithCrop = "NoiseRemoval(MaxSize=5)|Crop(Margin=4)|Smoothing(Size=3)";
  struct {
    const char* name;
    int32_t lFilterSupport;
    std::string stored, shown;
    uint32_t dwCategories;
    // Null and the empty text differ here: null leaves the shown steps untouched, while "" removes
    // all of them.
    const char* edited;  // the chain the user leaves, or null for none edited
    std::string after;
  } cases[] = {
      {"OK unchanged", 3, kFilters, "", 0x2, nullptr, kFilters},
      {"Deskew added", 3, kFilters, "", 0x2, kDeskew.c_str(), kFilters + "|" + kDeskew},
      {"a stored crop shown, OK unchanged", 3, kWithCrop, "Crop(Margin=4)", 0x2, nullptr, kWithCrop},
      {"a stored crop removed", 3, kWithCrop, "Crop(Margin=4)", 0x2, "", "NoiseRemoval(MaxSize=5)|Smoothing(Size=3)"},
      {"a stored crop changed", 3, kWithCrop, "Crop(Margin=4)", 0x2, "Crop(Margin=9)",
       "NoiseRemoval(MaxSize=5)|Smoothing(Size=3)|Crop(Margin=9)"},
      {"nothing offered", 1, "NoiseRemoval(MaxSize=5)|Crop(Margin=4)", "", 0x0, nullptr, "NoiseRemoval(MaxSize=5)|Crop(Margin=4)"},
  };
  // One sample of eight bits makes the image grey. The shown text is then only a part of the
  // stored one, so reading it back must merge and not replace.
  driver.SetImage(1, 8);
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    driver.m_lFilterFeatures = c.lFilterSupport;
    mgr.SetFilterParameters(c.stored.c_str());
    // The "?" tells an empty processor from a dialog that was never opened.
    std::string shown = "?";
    step.editProcessor = [&](qoxip::IIPProcessor* p) {
      p->Parameters(&shown);
      if (c.edited) {
        EXPECT_EQ(p->SetParameters(c.edited), plat::S_OK);
      }
    };
    EXPECT_EQ(mgr.Configure(1, nullptr), 0);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(step.dwCategories, c.dwCategories);
    const char* after = mgr.GetFilterParameters();
    // The getter answers null when no text is stored, and null cannot be compared with a
    // std::string, hence the stand-by word.
    EXPECT_EQ(after ? after : "(none)", c.after);
  }
}

TEST_F(ConfigureTest, ACombinedRunShowsTheGeometryStepsAndReadsTheirSettingsBack) {
  mgr.SetFilterParameters("InvertImage()");
  mgr.SetDeskewSettings(1, 1, 2, 1);
  mgr.SetBarcodeParameters("TypeMask=0x104");
  mgr.SetPatchcodeParameters(false, "Codes=0x3");
  std::string shown;
  step.editProcessor = [&](qoxip::IIPProcessor* p) { p->Parameters(&shown); };
  EXPECT_EQ(mgr.Configure(0, nullptr), 0);
  // The filters come first, then both readers, then the geometry steps from the deskew settings.
  // On the way back each part goes to its own setting, so the filter text is InvertImage() alone
  // again.
  EXPECT_EQ(shown,
            "InvertImage()|BinaryBarcodeDetection(TypeMask=0x104)|BinaryPatchcodeDetection(Codes=0x3)|"
            "BlackOverscanRemoval()|Deskew(Enabled=1;FillColor=0x0;Direction=3)");
  EXPECT_EQ(step.dwCategories, 0x5u);
  EXPECT_STREQ(mgr.GetFilterParameters(), "InvertImage()");
  EXPECT_STREQ(mgr.GetBarcodeParameters(), "TypeMask=0x104");
  EXPECT_EQ(mgr.GetBarTypeMask(), 0x104u);
  EXPECT_STREQ(mgr.GetPatchcodeParameters(), "Codes=0x3");
  int32_t d, f, dir, b;
  mgr.GetDeskewSettings(&d, &f, &dir, &b);
  // The step's fill colour 0x0 and Direction=3 have gone back to the settings' own numbers, 1 and
  // 2.
  EXPECT_EQ((std::vector<int32_t>{d, f, dir, b}), (std::vector<int32_t>{1, 1, 2, 1}));
}

TEST_F(ConfigureTest, EditsMadeInTheDialogBecomeTheTexts) {
  // The user removes everything, then adds a deskew step and a reader of one type.
  step.editProcessor = [](qoxip::IIPProcessor* p) {
    p->SetParameters("Deskew(Enabled=1;FillColor=0xFFFFFF;Direction=1)|BinaryBarcodeDetection(TypeMask=0x0)");
  };
  mgr.SetFilterParameters("InvertImage()");
  mgr.SetBarcodeParameters("TypeMask=0x4");
  EXPECT_EQ(mgr.Configure(0, nullptr), 0);
  EXPECT_EQ(mgr.GetFilterParameters(), nullptr);
  EXPECT_EQ(mgr.GetBarcodeParameters(), nullptr);  // a reader of no type is none
  EXPECT_EQ(mgr.GetBarTypeCount(), 0);
  int32_t d, f, dir, b;
  mgr.GetDeskewSettings(&d, &f, &dir, &b);
  // Direction=1 is 1 in the settings as well, white is fill colour 0, and the last 0 follows from
  // the missing overscan step.
  EXPECT_EQ((std::vector<int32_t>{d, f, dir, b}), (std::vector<int32_t>{1, 0, 1, 0}));
}

TEST_F(ConfigureTest, AfterCancelNothingIsReadBack) {
  step.lAnswer = QOX_ERR_CANCEL;
  step.editProcessor = [](qoxip::IIPProcessor* p) { p->Clear(); };
  driver.SetImage(1, 8);  // a grey image: the filters would have come back empty
  mgr.SetFilterParameters("InvertImage()");
  mgr.SetDeskewSettings(1, 0, 0, 0);
  // A cancelled run answers 0 like an accepted one, so a caller can't tell them apart by the
  // result. Only the stored texts show that the cleared processor was dropped.
  EXPECT_EQ(mgr.Configure(0, nullptr), 0);
  EXPECT_STREQ(mgr.GetFilterParameters(), "InvertImage()");
  int32_t d;
  mgr.GetDeskewSettings(&d, nullptr, nullptr, nullptr);
  EXPECT_EQ(d, 1);
}

// The reader's window has a box per named type (1000 + its bar-type id): UPC A is 18.
TEST_F(ConfigureTest, ABarcodeRunReadsTheReadersSettings) {
  mgr.SetBarcodeParameters("TypeMask=0x4");
  // The first click toggles the box of type 18 and the second presses OK. Type 18 is bit 4, so 0x4
  // becomes 0x14.
  Script("click #1018\nclick #1");
  EXPECT_EQ(mgr.Configure(2, nullptr), 1);
  EXPECT_STREQ(mgr.GetBarcodeParameters(), "TypeMask=0x14");
  EXPECT_EQ(mgr.ListBarTypes().size(), 20u);
  EXPECT_TRUE(mgr.HasBarType(18));
  EXPECT_TRUE(mgr.HasBarType(15));
  mgr.SetBarcodeParameters("TypeMask=0x10");
  // The same click now clears the only type set. A mask without types is stored as no text at all,
  // not as TypeMask=0x0.
  Script("click #1018\nclick #1");
  EXPECT_EQ(mgr.Configure(2, nullptr), 1);
  EXPECT_EQ(mgr.GetBarcodeParameters(), nullptr);
  EXPECT_EQ(mgr.GetBarTypeCount(), 0);
  // Cancel keeps what was given.
  mgr.SetBarcodeParameters("TypeMask=0x2");
  Script("click #1018\nclick #2");
  // Cancel gives 1 as well; here too the result doesn't say whether anything changed.
  EXPECT_EQ(mgr.Configure(2, nullptr), 1);
  EXPECT_STREQ(mgr.GetBarcodeParameters(), "TypeMask=0x2");
  EXPECT_EQ(plat::ComLiveObjects(), 0u);
}

TEST_F(ConfigureTest, TheInternalAllTypesRuleFollowsQoxipIni) {
  TempSettingsDir dir;
  mgr.SetInternal(true);
  // The internal reader starts with its eleven types: OK takes them all.
  dir.Write("qoxip.ini", "[internal]\nnobarcodeschecked=1\n");
  Script("click #1");
  EXPECT_EQ(mgr.Configure(2, nullptr), 1);
  EXPECT_EQ(mgr.GetBarTypeCount(), 0);
  EXPECT_EQ(mgr.GetBarcodeParameters(), nullptr);
  dir.Write("qoxip.ini", "[internal]\nnobarcodeschecked=0\n");
  Script("click #1");
  EXPECT_EQ(mgr.Configure(2, nullptr), 1);
  EXPECT_EQ(mgr.GetBarTypeCount(), 11);
  EXPECT_STREQ(mgr.GetBarcodeParameters(), "TypeMask=0x7FF");
}

// The chain's window lists its steps (100) with Properties (101); the step's window has the focus
// on its number, so typing replaces it.
TEST_F(ConfigureTest, WithoutTheTemplateTheInternalRunShowsTheChainsOwnDialog) {
  mgr.SetInternal(true);
  step.bTemplate = false;
  mgr.SetFilterParameters("Smoothing(Size=2)|InvertImage()");
  // Selects the first step in the list, opens its properties, types 4 over the 2, confirms with
  // Enter and then accepts the chain's window with OK.
  Script("click #100@10,4\nclick #101\ntype 4\nkey Enter\nclick #1");
  EXPECT_EQ(mgr.Configure(1, nullptr), 2);
  EXPECT_STREQ(mgr.GetFilterParameters(), "Smoothing(Size=4)|InvertImage()");
  // Cancel keeps the chain as it was.
  Script("click #100@10,4\nclick #101\ntype 6\nkey Enter\nclick #2");
  EXPECT_EQ(mgr.Configure(1, nullptr), 2);
  EXPECT_STREQ(mgr.GetFilterParameters(), "Smoothing(Size=4)|InvertImage()");
  mgr.SetFilterParameters(nullptr);
  Script("click #1");
  // A run that ends with an empty chain gives 0 where the runs above gave 2, and stores no text.
  EXPECT_EQ(mgr.Configure(1, nullptr), 0);
  EXPECT_EQ(mgr.GetFilterParameters(), nullptr);
}

TEST_F(ConfigureTest, TheLaterOfTwoReadersInAChainIsReadBackAndTheEarlierStays) {
  mgr.SetInternal(true);
  step.editChain = [](qoxip::IIPChain* c) {
    c->SetParameters("BarcodeDetection(TypeMask=0x1)|InvertImage()|BarcodeDetection(TypeMask=0x4)");
  };
  EXPECT_EQ(mgr.Configure(0, nullptr), 2);
  EXPECT_EQ(step.iMode, 2);
  // The reader is searched from the end, so the mask 0x4 of the last step becomes the barcode
  // text. Only that step is taken out; the earlier reader stays in the filter text at its place.
  EXPECT_STREQ(mgr.GetBarcodeParameters(), "TypeMask=0x4");
  EXPECT_STREQ(mgr.GetFilterParameters(), "BarcodeDetection(TypeMask=0x1)|InvertImage()");
}

TEST_F(ConfigureTest, NoRunWhileTheDriverScans) {
  driver.ScanState = ScanStart;
  // The refusal must leave nothing behind: both counts below are still 0, so no module stays
  // loaded and COM is not left started.
  EXPECT_EQ(Raised([&] { mgr.Configure(1, nullptr); }), QOX_ERR_NOTALLOWED);
  driver.ScanState = ScanIdle;
  EXPECT_EQ(mgr.LoadCount(), 0);
  EXPECT_EQ(plat::CoInitializeCount(), 0);
}

}  // namespace
