// The special controls through the dialog test module: the preview button calls the host's
// callback, the feed icon shows its tag's bitmap and steps the tag.
#include <gtest/gtest.h>

#include <string>

#include "tests/dialogs/ctltest.h"
#include "tests/support/golden.h"

namespace dlgtest {
namespace {

using namespace dlgdrv;
using namespace plat;

// Holds what the preview callback was last given, in a global because the driver gets a plain
// function pointer that cannot carry the test object. HostPreview fills it while the SPECIAL
// dialog is open, and SetUp clears it before each test. The tests send clicks and keys through
// Inside, then compare this record, the driver's queries, the tag and captured pictures with what
// they expect.
struct PreviewCallsC {
  int calls = 0;
  void* record = nullptr;
  int button = 0;
  int32_t number = 0;
} g_preview;

int32_t QOXAPI HostPreview(void* pHandleRec, WindowHandle hButton, int32_t lNumber) {
  ++g_preview.calls;
  g_preview.record = pHandleRec;
  // The handle is turned into a control id at once, since the window is gone by the time the test
  // checks it.
  g_preview.button = GetDlgCtrlID(hButton);
  g_preview.number = lNumber;
  return 0;
}

class SpecialControls : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_preview = {};
  }
};

TEST_F(SpecialControls, ThePreviewButtonCallsTheHostsCallbackAndLeavesTheScanState) {
  Inside("SPECIAL", [] { Input("click #1261"); });
  EXPECT_EQ(g_preview.calls, 0) << "no callback set";
  EXPECT_EQ(Query(kQueryPreviewChanged), 0);

  ASSERT_EQ(drv.Send(QOX_DRV_SET_LONG, e2e::TagParam(kTagPreviewCallback), reinterpret_cast<QoxParam>(&HostPreview)),
            0);
  // The scan is on before the dialog opens, so the two calls counted below also show that the
  // button still works during a scan.
  ScanActive(true);
  Inside("SPECIAL", [] { Input("click #1261\nkey Enter"); });  // Enter presses the focused button
  EXPECT_EQ(g_preview.calls, 2);
  EXPECT_EQ(g_preview.record, drv.Record());
  EXPECT_EQ(g_preview.button, kIdPreview);
  EXPECT_EQ(g_preview.number, 7);
  EXPECT_EQ(Query(kQueryPreviewChanged), 1);
  EXPECT_EQ(Query(kQueryScanActive), 1) << "the host's scan keeps its controls locked";
}

TEST_F(SpecialControls, TheFeedIconShowsItsBitmapAndAClickStepsTheTag) {
  ASSERT_EQ(SetLong(kTagOrientation, 5), 0);
  Picture lying, stepped;
  Inside("SPECIAL", [&] {
    ASSERT_TRUE(CaptureWindow(Item(kIdFeed), &lying));
    Input("click #1262");
    ASSERT_TRUE(CaptureWindow(Item(kIdFeed), &stepped));
  });
  // Only the first picture has a golden file; the second just has to differ from it, with the
  // tag's step from 5 to 6 checked separately.
  ExpectLikeGolden(lying, std::string(QOX_GOLDEN_DIR) + "/feed5.png");
  EXPECT_EQ(Long(kTagOrientation), 6);
  EXPECT_NE(lying.px, stepped.px) << "FEED6 has its edge marked elsewhere";

  ASSERT_EQ(SetLong(kTagOrientation, 8), 0);
  Inside("SPECIAL", [] { Input("click #1262"); });
  EXPECT_EQ(Long(kTagOrientation), 1) << "after the last choice the first";
}

}  // namespace
}  // namespace dlgtest
