// The chain editors run headless by script: what OK writes into the chain, what Cancel keeps,
// the labels, the moves and the errors.
#include "imageproc/ipdlg2.h"
#include "imageproc/ipmgr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "imageproc/ipcreate.h"
#include "platform/comole.h"
#include "platform/ui/testkit.h"
#include "platform/ui/ui.h"
#include "platform/resources.h"
#include "resources/dialogs.h"
#include "resources/ipdialog.h"
#include "tests/imageproc/ipfakes.h"
#include "tests/support/table_localisation.h"

using namespace qoxip;
using plat::ComPtr;

namespace {

intptr_t QOXAPI Quiet(plat::WindowHandle, uint32_t, plat::WPARAM, plat::LPARAM) { return 0; }

// Where the entries of a list of the template sit: a point in entry i of control id.
struct GeometryC {
  int itemHeight = 0;
  GeometryC() {
    plat::WindowHandle h =
        plat::CreateDialogIndirectParam(plat::ModuleInstance(), &qoxres::kIPDialogTemplate, nullptr, Quiet, 0);
    plat::WindowHandle list = plat::GetDlgItem(h, qoxres::kIPListFrom);
    plat::SendMessage(list, plat::LB_ADDSTRING, 0, reinterpret_cast<plat::LPARAM>("x"));
    itemHeight = static_cast<int>(plat::SendMessage(list, plat::LB_GETITEMHEIGHT, 0, 0));
    plat::DestroyWindow(h);
  }
};

std::string Entry(int id, int i, const char* verb = "click") {
  static GeometryC g;
  char s[64];
  std::snprintf(s, sizeof s, "%s #%d@20,%d\n", verb, id, i * g.itemHeight + g.itemHeight / 2);
  return s;
}
std::string From(int i) { return Entry(qoxres::kIPListFrom, i); }
std::string To(int i) { return Entry(qoxres::kIPListTo, i); }
const std::string kAdd = "click #208\n", kRemove = "click #209\n", kProps = "click #211\n", kOk = "click #1\n",
                  kCancel = "click #2\n", kUp = "click #210@5,3\n", kDown = "click #210@5,40\n";

// CIPDlg2 that records the chain's labels as OK writes them back.
struct RecordingDlg2 : CIPDlg2 {
  using CIPDlg2::CIPDlg2;
  std::vector<std::string> labels;
  std::string caption, addButton;
  void WriteChain(const std::vector<plat::IUnknownC*>& entries) override {
    caption = plat::GetWindowTextString(Dialog());
    addButton = plat::GetWindowTextString(plat::GetDlgItem(Dialog(), qoxres::kIPAdd));
    plat::WindowHandle to = plat::GetDlgItem(Dialog(), qoxres::kIPListTo);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
      char text[128] = {};
      plat::SendMessage(to, plat::LB_GETTEXT, static_cast<plat::WPARAM>(i), reinterpret_cast<plat::LPARAM>(text));
      labels.emplace_back(text);
    }
    CIPDlg2::WriteChain(entries);
  }
};

struct ChainEditorTest : ::testing::Test {
  IPTestDriverC driver;
  ComPtr<IIPProcessor> processor;
  ChainEditorTest() {
    plat::CoInitialize(nullptr);
    qoxres::InstallDialogTemplates();
    processor = IPCreateOrRaise<IIPProcessor>(CLSID_Processor);
  }
  ~ChainEditorTest() override {
    processor.Reset();
    plat::ClearInputScript();
    plat::CoUninitialize();
    EXPECT_EQ(plat::ComLiveObjects(), 0u);
  }
  std::string Text() {
    std::string t;
    processor->Parameters(&t);
    return t;
  }
  int32_t Run(const std::string& script, uint32_t categories = 0x5, std::vector<std::string>* labels = nullptr,
              RecordingDlg2* seen = nullptr) {
    std::string error;
    EXPECT_TRUE(plat::SetInputScript(script, &error)) << error;
    RecordingDlg2 dlg(&driver, processor.Get(), nullptr, 2, categories);
    int32_t r = dlg.DoModal();
    if (labels) *labels = dlg.labels;
    if (seen) {
      seen->caption = dlg.caption;
      seen->addButton = dlg.addButton;
    }
    return r;
  }
};

std::string Names(IIPProcessor* p) {
  std::string out;
  int32_t n = 0;
  p->Count(&n);
  for (int32_t i = 1; i <= n; ++i) {
    ComPtr<IIPElement> e;
    p->Item(i, e.Out());
    std::string name;
    e->Name(&name);
    out += (i > 1 ? "," : "") + name;
  }
  return out;
}

std::string AllFrom() {
  std::string s;
  for (int i = 0; i < 13; ++i) s += From(i);
  return s;
}

TEST_F(ChainEditorTest, AddingTheFirstStepAndOkWritesIt) {
  EXPECT_EQ(Run(From(0) + kAdd + kOk), 0);
  EXPECT_EQ(Text(), "BorderRemoval()");
}

// Every offered row selected and added shows what the categories offer, in table order.
TEST_F(ChainEditorTest, TheCategoriesChooseTheRows) {
  struct {
    uint32_t flags;
    const char* names;
  } cases[] = {
      {0x4, "BinaryBarcodeDetectionV2,BinaryPatchcodeDetection"},
      {0x2, "Deskew,BlackOverscanRemoval,Crop"},
      {0x1,
       "BorderRemoval,Dilation,Erosion,HalftoneRemoval,HoleRemoval,InvertImage,LineRemoval,NoiseRemoval,Skeleton,"
       "Smoothing,Deskew,BlackOverscanRemoval,Crop"},
  };
  for (auto& c : cases) {
    processor->Clear();
    EXPECT_EQ(Run(AllFrom() + kAdd + kOk, c.flags), 0) << c.flags;
    EXPECT_EQ(Names(processor.Get()), c.names) << c.flags;
  }
}

// The editor opens localised: its caption and its buttons' texts that have a translation.
TEST_F(ChainEditorTest, TheEditorIsLocalisedOnOpening) {
  TableLocalisation table({{"Image Processing", "Bildverarbeitung"}, {"A&dd >>", "&Hinzu >>"}});
  plat::LocalisationService* previous = plat::SetLocalisationService(&table);
  RecordingDlg2 seen(&driver, processor.Get(), nullptr, 2, 0x1);
  EXPECT_EQ(Run(kOk, 0x1, nullptr, &seen), 0);
  plat::SetLocalisationService(previous);
  EXPECT_EQ(seen.caption, "Bildverarbeitung");
  EXPECT_EQ(seen.addButton, "&Hinzu >>");
}

TEST_F(ChainEditorTest, LabelsNumberEachNameAndNeverReuseANumber) {
  processor->SetParameters("NoiseRemoval(MaxSize=5)|NoiseRemoval(MaxSize=2)");
  std::vector<std::string> labels;
  // Noise Removal is row 7 of the filters.
  EXPECT_EQ(Run(From(7) + kAdd + kOk, 0x1, &labels), 0);
  EXPECT_EQ(labels, (std::vector<std::string>{"Noise Removal 1", "Noise Removal 2", "Noise Removal 3"}));
  processor->SetParameters("NoiseRemoval(MaxSize=5)");
  EXPECT_EQ(Run(To(0) + kRemove + From(7) + kAdd + kOk, 0x1, &labels), 0);
  EXPECT_EQ(labels, (std::vector<std::string>{"Noise Removal 2"}));
}

TEST_F(ChainEditorTest, CancelAfterEditsKeepsTheChain) {
  processor->SetParameters("Dilation(Size=3)|Erosion(Size=3)|InvertImage()");
  const std::string before = Text();
  EXPECT_EQ(Run(From(0) + kAdd + To(0) + kRemove + To(1) + kUp + kCancel, 0x1), QOX_ERR_CANCEL);
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(Run("key Esc\n", 0x1), QOX_ERR_CANCEL);
  EXPECT_EQ(Text(), before);
}

TEST_F(ChainEditorTest, OkOnAnEmptyListEmptiesTheChainAndDeleteRemoves) {
  processor->SetParameters("Dilation(Size=3)|InvertImage()");
  EXPECT_EQ(Run(To(0) + "key Delete\n" + kOk, 0x1), 0);
  EXPECT_EQ(Names(processor.Get()), "InvertImage");
  EXPECT_EQ(Run(To(0) + kRemove + kOk, 0x1), 0);
  EXPECT_EQ(Names(processor.Get()), "");
}

// A step's settings window opens over the editor and takes the script's next steps: its number
// edit has the focus with its text selected, so typing replaces the value.
TEST_F(ChainEditorTest, DoubleClicksAddAndOpenTheSettings) {
  // Dilation (row 1) has settings, Invert Image (row 5) none.
  EXPECT_EQ(Run(Entry(204, 1, "dblclick") + Entry(207, 0, "dblclick") + "type 5\nkey Enter\n" +
                    Entry(204, 5, "dblclick") + Entry(207, 2, "dblclick") + kOk,
                0x1),
            0);
  // The left selection stays: the second double click adds Dilation again with Invert Image; the
  // double click on a chain entry without settings opens nothing (else OK would have closed it).
  EXPECT_EQ(Text(), "Dilation(Size=5)|Dilation(Size=3)|InvertImage()");
}

TEST_F(ChainEditorTest, PropertiesOnlyForOneEntryWithSettings) {
  processor->SetParameters("InvertImage()|Dilation(Size=3)|BinaryPatchcodeDetection(Codes=0x7)");
  // Invert Image alone, then with Dilation: off; Dilation alone: on (its window takes 7 and OK);
  // the patch reader: off. A window opened where none should would take the clicks meant for the
  // editor.
  EXPECT_EQ(Run(To(0) + kProps + To(1) + kProps + To(0) + kProps + "type 7\nkey Enter\n" + To(1) + To(2) + kProps +
                kOk),
            0);
  EXPECT_EQ(Text(), "InvertImage()|Dilation(Size=7)|BinaryPatchcodeDetection(Codes=0x7)");
}

// A block at its edge stays, a contiguous one moves one place, a split one gathers.
TEST_F(ChainEditorTest, MovesGatherTheSelection) {
  struct {
    const char* name;
    std::vector<int> select;
    bool up;
    const char* after;
  } cases[] = {
      {"top block up", {0, 1}, true, "Dilation,Erosion,InvertImage,Skeleton"},
      {"bottom block down", {2, 3}, false, "Dilation,Erosion,InvertImage,Skeleton"},
      {"block down", {0, 1}, false, "InvertImage,Dilation,Erosion,Skeleton"},
      {"block up", {2, 3}, true, "Dilation,InvertImage,Skeleton,Erosion"},
      {"split down", {0, 2}, false, "Erosion,Skeleton,Dilation,InvertImage"},
      {"split up", {1, 3}, true, "Erosion,Skeleton,Dilation,InvertImage"},
  };
  for (auto& c : cases) {
    processor->SetParameters("Dilation(Size=3)|Erosion(Size=3)|InvertImage()|Skeleton()");
    std::string script;
    for (int i : c.select) script += To(i);
    EXPECT_EQ(Run(script + (c.up ? kUp : kDown) + kOk, 0x1), 0) << c.name;
    EXPECT_EQ(Names(processor.Get()), c.after) << c.name;
  }
}

// An element of a row this run does not offer is still known; one of no row shows the error.
TEST_F(ChainEditorTest, UnofferedElementsAreKeptAndUnknownOnesEndTheDialog) {
  processor->SetParameters("Deskew(Enabled=1;FillColor=0x0;Direction=3)");
  EXPECT_EQ(Run(kOk, 0x4), 0);
  EXPECT_EQ(Names(processor.Get()), "Deskew");
  // The other reader version's class belongs to no row of this run.
  processor->SetParameters("BinaryBarcodeDetection(TypeMask=0x4)");
  const std::string before = Text();
  EXPECT_EQ(Run(kOk, 0x4), QOX_ERR_CANCEL);
  EXPECT_EQ(Text(), before);
}

// The configuration run with the module's own dialog step.
struct ConfigureByDialogTest : ::testing::Test {
  IPTestDriverC driver;
  FakeLoaderC loader;
  CIPManager mgr{&driver, &loader};
  CIPDialogStepC* previous = SetIPDialogStep(nullptr);
  ~ConfigureByDialogTest() override {
    SetIPDialogStep(previous);
    plat::ClearInputScript();
    EXPECT_EQ(plat::ComLiveObjects(), 0u);
  }
  int32_t Configure(int type, const std::string& script) {
    std::string error;
    EXPECT_TRUE(plat::SetInputScript(script, &error)) << error;
    return mgr.Configure(type, nullptr);
  }
};

TEST_F(ConfigureByDialogTest, StandardOkStoresTheChainAndCancelKeepsIt) {
  EXPECT_TRUE(DefaultIPDialogStep().HasTemplate());
  mgr.SetFilterParameters("NoiseRemoval(MaxSize=5)");
  EXPECT_EQ(Configure(0, From(0) + kAdd + kCancel), 0);
  EXPECT_STREQ(mgr.GetFilterParameters(), "NoiseRemoval(MaxSize=5)");
  EXPECT_EQ(Configure(0, From(0) + kAdd + kOk), 0);
  EXPECT_STREQ(mgr.GetFilterParameters(), "NoiseRemoval(MaxSize=5)|BorderRemoval()");
  EXPECT_EQ(plat::CoInitializeCount(), 0);
}

// A filter run has no deskew settings to take the geometry steps: they stay in its text.
TEST_F(ConfigureByDialogTest, GeometryStepsOfAFilterRunStayInTheText) {
  mgr.SetDeskewSettings(0, 0, 0, 0);
  // Deskew is the first row after the ten filters.
  EXPECT_EQ(Configure(1, From(10) + kAdd + kOk), 0);
  EXPECT_STREQ(mgr.GetFilterParameters(), "Deskew(Enabled=1;FillColor=0xFFFFFF;Direction=2)");
  int32_t deskew = -1, fill = -1, direction = -1, black = -1;
  mgr.GetDeskewSettings(&deskew, &fill, &direction, &black);
  EXPECT_EQ(deskew, 0);
  // A full run (the two detectors listed before it) turns it into the deskew settings.
  mgr.SetFilterParameters(nullptr);
  EXPECT_EQ(Configure(0, From(12) + kAdd + kOk), 0);
  mgr.GetDeskewSettings(&deskew, &fill, &direction, &black);
  EXPECT_EQ(deskew, 1);
  EXPECT_EQ(mgr.GetFilterParameters(), nullptr);
}

TEST_F(ConfigureByDialogTest, InternalRunsListTheModesSteps) {
  mgr.SetInternal(true);
  // Mode 1: thirteen steps, no reader; the first one added.
  EXPECT_EQ(Configure(1, From(0) + From(13) + kAdd + kOk), 1);
  EXPECT_STREQ(mgr.GetFilterParameters(), "BorderRemoval()");
  // Mode 2 adds the internal readers after them; the reader's entry becomes the barcode text.
  EXPECT_EQ(Configure(0, From(13) + kAdd + kOk), 1);
  EXPECT_STREQ(mgr.GetFilterParameters(), "BorderRemoval()");
  EXPECT_NE(mgr.GetBarcodeParameters(), nullptr);
  // Cancel reads nothing back (the run answers the chain it built: the filter and the reader).
  EXPECT_EQ(Configure(0, To(0) + kRemove + kCancel), 2);
  EXPECT_STREQ(mgr.GetFilterParameters(), "BorderRemoval()");
}

// Properties in the internal editor shows the entry's page in the property frame; an entry with
// no pages (Invert Image) leaves Properties off, so its click opens nothing.
TEST_F(ConfigureByDialogTest, InternalPropertiesShowTheEntrysPageInTheFrame) {
  mgr.SetInternal(true);
  const std::string page = "click #100\nkey End\nkey Backspace\ntype 9\n";
  mgr.SetFilterParameters("InvertImage()|NoiseRemoval(MaxSize=3)");
  EXPECT_EQ(Configure(1, To(0) + kProps + To(0) + To(1) + kProps + page + kOk + kOk), 2);
  EXPECT_STREQ(mgr.GetFilterParameters(), "InvertImage()|NoiseRemoval(MaxSize=9)");
  // The frame's Cancel writes nothing.
  EXPECT_EQ(Configure(1, To(1) + kProps + page + kCancel + kOk), 2);
  EXPECT_STREQ(mgr.GetFilterParameters(), "InvertImage()|NoiseRemoval(MaxSize=9)");
  // The internal reader's page: Code 39 (1003) off of its eleven types.
  mgr.SetFilterParameters(nullptr);
  EXPECT_EQ(Configure(0, From(13) + kAdd + To(0) + kProps + "click #1003\n" + kOk + kOk), 0);
  EXPECT_STREQ(mgr.GetBarcodeParameters(), "TypeMask=0x7FD");
  EXPECT_EQ(plat::CoTaskMemLiveBlocks(), 0u);
}

}  // namespace
