// The image-processing windows as they look: both chain editors with two steps, the reader's
// settings window, and a filter's page in the property frame, against golden pictures.
#include <gtest/gtest.h>

#include <string>

#include "imageproc/ipcreate.h"
#include "imageproc/ipdlg2.h"
#include "platform/comole.h"
#include "platform/ui/testkit.h"
#include "qoxip/ipclasses.h"
#include "qoxip/ipstep.h"
#include "resources/dialogs.h"
#include "tests/imageproc/ipfakes.h"
#include "tests/support/golden.h"
#include "tests/support/settings_dir.h"

#ifndef QOX_GOLDEN_DIR
#error QOX_GOLDEN_DIR names the folder of the golden pictures
#endif

using namespace qoxip;
using plat::ComPtr;

namespace {

struct GoldenTest : ::testing::Test {
  TempSettingsDir dir;
  IPTestDriverC driver;
  GoldenTest() {
    // COM is started before the components are registered, and the dialog templates are in place
    // before a test opens its first window.
    plat::CoInitialize(nullptr);
    qoxres::InstallDialogTemplates();
    RegisterComponents();
  }
  // A test's local pointers are gone by the time this runs, so an object or task memory block
  // still counted here was leaked by the test or by a window it opened.
  ~GoldenTest() override {
    plat::ClearInputScript();
    plat::CoUninitialize();
    EXPECT_EQ(plat::ComLiveObjects(), 0u);
    EXPECT_EQ(plat::CoTaskMemLiveBlocks(), 0u);
  }
  // The next window is pictured, then cancelled.
  void SnapNext(const std::string& name) {
    std::string error;
    // The script has to be set before the window opens, since the modal call returns only after
    // Esc. The picture is taken first and lands in the temporary folder, where Compare looks for
    // it.
    ASSERT_TRUE(plat::SetInputScript("snap " + dir.File(name) + "\nkey Esc", &error)) << error;
  }
  void Compare(const std::string& name) { ExpectFileLikeGolden(dir.File(name), std::string(QOX_GOLDEN_DIR) + "/" + name); }
};

TEST_F(GoldenTest, TheStandardEditorWithTwoSteps) {
  auto processor = IPCreateOrRaise<IIPProcessor>(CLSID_Processor);
  ASSERT_EQ(processor->SetParameters("NoiseRemoval(MaxSize=3)|Deskew(Enabled=1;FillColor=0xFFFFFF;Direction=2)"), 0);
  SnapNext("ipdlg2.png");
  // 0x5 is the category mask that the manager's combined run passes for a black and white image.
  CIPDlg2 dlg(&driver, processor.Get(), nullptr, 2, 0x5);
  EXPECT_EQ(dlg.DoModal(), QOX_ERR_CANCEL);
  Compare("ipdlg2.png");
}

TEST_F(GoldenTest, TheInternalEditorWithTwoSteps) {
  auto chain = IPCreateOrRaise<IIPChain>(CLSID_Chain);
  // 0x7FF sets the eleven lowest bits, one for each type of the internal mode.
  ASSERT_EQ(chain->SetParameters("LineRemoval(MinLength=200)|BarcodeDetection(TypeMask=0x7FF)"), 0);
  SnapNext("ipdialog.png");
  CIPDialog dlg(&driver, chain.Get(), nullptr, 2);
  EXPECT_EQ(dlg.DoModal(), QOX_ERR_CANCEL);
  Compare("ipdialog.png");
}

TEST_F(GoldenTest, TheReadersSettingsWindow) {
  auto dialog = IPCreateOrRaise<IIPSettingsDialog>(CLSID_SettingsDialog);
  // Attach takes over the reference that the creating function hands out, so the step is released
  // once, with the pointer.
  auto reader = ComPtr<IIPElement>::Attach(CreateStepByName("BinaryBarcodeDetection"));
  // 0x106 sets bits 1, 2 and 8, which are bar types 3, 15 and 2 in the manager's table.
  ASSERT_EQ(StepOf(reader.Get())->SetSettingsText("TypeMask=0x106"), 0);
  SnapNext("reader.png");
  // Starts at -1 so that the 0 checked below must have been written by the call.
  int32_t result = -1;
  EXPECT_EQ(dialog->ShowSettings(reader.Get(), &result), 0);
  EXPECT_EQ(result, 0);
  Compare("reader.png");
}

TEST_F(GoldenTest, AFiltersPageInThePropertyFrame) {
  auto step = ComPtr<IIPElement>::Attach(CreateStepByName("Deskew"));
  // The array borrows the pointer without a reference of its own; step keeps the object alive
  // until the frame has closed.
  plat::IUnknownC* objects[] = {step.Get()};
  plat::OCPFIPARAMS p;
  p.lpszCaption = "Deskew 1";
  p.cObjects = 1;
  p.lplpUnk = objects;
  p.cPages = 1;
  p.lpPages = &CLSID_SettingsPage;
  SnapNext("frame.png");
  EXPECT_EQ(plat::OleCreatePropertyFrameIndirect(&p), 0);
  Compare("frame.png");
}

}  // namespace
