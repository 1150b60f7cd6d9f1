// The host controls in a dialog of the layer: the window text, the fit of the dialog around the
// page, the change test, the keys, the rulers and the zoomable update window.
#include <gtest/gtest.h>

#include <functional>

#include "core/sdkdlgst.h"
#include "platform/resources.h"
#include "platform/ui/ui.h"
#include "preview/prevhost.h"
#include "preview/ruler.h"
#include "preview/updateimg.h"
#include "tests/preview/prevtest.h"

namespace prevtest {
namespace {

using plat::RECT;

// Creates preview controls in real popup dialogs, drives them with window messages and driver
// updates, and checks the sizes, tags, recorded callbacks and pictures that result. Host() builds
// the dialog and its child and hands back the control object; a test then changes a tag, a size or
// a message and lets UpdateControls or the message itself carry the change through. The fixture
// shares dlg and ctl with its tests, and works on the driver, host and rec of its base. The driver
// has to be current before a control is made. UpdateTest skips the dialog and puts an update image
// straight into the base's host.
class HostTest : public PreviewTest {
 public:
  static RECT Client(plat::WindowHandle h) {
    RECT r{};
    plat::GetClientRect(h, &r);
    return r;
  }

 protected:
  // The base set-up comes first because its driver is made current and given a flag here. A test
  // that wants the bare control clears bit 0x8 again before it calls Host().
  void SetUp() override {
    PreviewTest::SetUp();
    update = std::make_unique<SDKUpdateWndClassC>();
    SDKSetCurrentDriver(driver.get());
    driver->m_dwDialogFlags |= 0x8;  // the host application shows a preview
  }
  // Takes things down in the reverse order: the dialog, and with it the child control, goes while
  // the driver is still current and the update object still exists. dlg is null when a test made
  // no dialog or has destroyed it itself.
  void TearDown() override {
    if (dlg != nullptr) plat::DestroyWindow(dlg);
    SDKSetCurrentDriver(nullptr);
    update.reset();
    PreviewTest::TearDown();
  }
  // A dialog (a popup) with the host control at c in its coordinates.
  SDKPreviewC* Host(const char* cls, const char* text, RECT d, RECT c) {
    // d is left, top, right and bottom, while Popup takes a width and a height. Overwrites dlg, so
    // a test that calls Host() twice destroys the first dialog itself.
    dlg = Popup(d.left, d.top, d.right - d.left, d.bottom - d.top);
    ctl = plat::CreateWindowEx(0, cls, text, plat::WS_CHILD | plat::WS_VISIBLE, c.left, c.top, c.right - c.left,
                               c.bottom - c.top, dlg, 1000, plat::ModuleInstance(), nullptr);
    // Handles the messages that creation left in the queue, so that the caller sees the settled
    // layout. The result is null when the window was not made or its object is not an SDKPreviewC;
    // callers assert on that before they use it.
    plat::PumpMessages();
    return ctl != nullptr ? dynamic_cast<SDKPreviewC*>(SDKCustCtrlC::FromWindow(ctl)) : nullptr;
  }
  // The outer size, border included, moved to the origin so that a comparison doesn't depend on
  // where the window stands. Client() gives the inside without the border.
  static RECT Size(plat::WindowHandle h) {
    RECT r{};
    plat::GetWindowRect(h, &r);
    return RECT{0, 0, r.right - r.left, r.bottom - r.top};
  }
  std::unique_ptr<SDKUpdateWndClassC> update;
  plat::WindowHandle dlg = nullptr;
  plat::WindowHandle ctl = nullptr;
};

// Letter at 300 dpi: 2550 x 3300 pixels.
constexpr RECT kDocked{176, 4, 392, 492};  // 8 pixels from the right and bottom of a 400 x 500 dialog

// An empty first field or "0" means no rulers, and other text, even "x", means rulers. The second
// field counts after "0" or "1" but not in "2,1".
TEST(PreviewText, RulersAndSingleAreaFromTheWindowText) {
  struct Case {
    const char* text;
    int32_t rulers, single;
  } cases[] = {{"", 0, 0},  {"0", 0, 0},  {"0,1", 0, 1}, {"1", 1, 0},
               {"1,0", 1, 0}, {"1,1", 1, 1}, {"2,1", 1, 0}, {"x", 1, 0}};
  for (const Case& c : cases) {
    // Neither -1 is an expected result, so a value that the parser leaves unwritten shows up, also
    // for the empty text.
    int32_t r = -1, s = -1;
    SDKParsePreviewText(c.text, &r, &s);
    EXPECT_EQ(r, c.rulers) << c.text;
    EXPECT_EQ(s, c.single) << c.text;
  }
}

TEST_F(HostTest, ADockedHostFitsTheDialogAroundThePageWithRulers) {
  SDKPreviewC* h = Host("SDKPreview", "1", {0, 0, 400, 500}, kDocked);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->m_bAutoSize, 1);
  // Height 500 - 4 - 24 - 8 = 464; width 464 x 2550 / 3300 = 358; the dialog 8 past the host.
  EXPECT_EQ(Client(h->m_hImageWnd), (RECT{0, 0, 358, 464}));
  EXPECT_EQ(Size(ctl), (RECT{0, 0, 382, 488}));
  EXPECT_EQ(Size(dlg), (RECT{0, 0, 176 + 382 + 8, 500}));
  ASSERT_NE(h->m_pRulerTop, nullptr);
  ASSERT_NE(h->m_pRulerLeft, nullptr);
  EXPECT_EQ(h->m_pRulerTop->m_bHorizontal, 1);
  EXPECT_EQ(h->m_pRulerLeft->m_bHorizontal, 0);
  EXPECT_EQ(Size(h->m_hRulerTopWnd), (RECT{0, 0, 358, 24}));
  EXPECT_EQ(Size(h->m_hRulerLeftWnd), (RECT{0, 0, 24, 464}));
  // A user's resize is followed: the width follows the height (400 - 36 = 364 high, 281 wide).
  plat::SetWindowPos(dlg, nullptr, 0, 0, 566, 400, plat::SWP_NOZORDER | plat::SWP_NOMOVE);
  // The resize alone is not what the test relies on: this update makes the host fit itself again.
  // 364 x 2550 / 3300 is 281.27, cut to 281, and the dialog ends 8 pixels past the host at 489.
  driver->UpdateControls(true);
  EXPECT_EQ(Size(dlg), (RECT{0, 0, 176 + 281 + 24 + 8, 400}));
  EXPECT_EQ(Client(h->m_hImageWnd), (RECT{0, 0, 281, 364}));
}

// The limits are inclusive. In a dialog of 400 x 500 a right edge at 370 leaves 30 pixels and
// docks, and 369 leaves 31 and does not; the bottom edge behaves the same at 470 and 469. The top
// may be lower by the height of a caption.
TEST_F(HostTest, AHostDocksWhileEachMarginIsAtMostThirtyPixels) {
  const int cap = plat::GetSystemMetrics(plat::SM_CYCAPTION);
  struct Case {
    RECT c;
    int32_t docked;
  } cases[] = {{{176, 30 + cap, 370, 470}, 1}, {{176, 31 + cap, 370, 470}, 0}, {{176, 4, 370, 470}, 1},
               {{176, 4, 369, 470}, 0},        {{176, 4, 370, 469}, 0}};
  for (const Case& c : cases) {
    SDKPreviewC* h = Host("SDKPreview", "1", {0, 0, 400, 500}, c.c);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->m_bAutoSize, c.docked) << c.c.top << " " << c.c.right << " " << c.c.bottom;
    // Host() overwrites dlg, and TearDown destroys just the last one, so this dialog goes here.
    // The null keeps TearDown from destroying it again if the loop ends or an assertion leaves it.
    plat::DestroyWindow(dlg);
    dlg = nullptr;
  }
}

// The right edge at 250 of 700 is far beyond the docking margin. The page is still fitted at
// creation, 488 high and 377 wide with no 24 pixels taken for rulers, but a later resize to 700 x
// 500 is left alone even by a forced update.
TEST_F(HostTest, AHostAwayFromTheEdgesIsFittedOnceAndWithoutRulersOrPreviewStaysBare) {
  SDKPreviewC* h = Host("SDKPreview", "0", {0, 0, 700, 500}, {10, 4, 250, 300});
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->m_bAutoSize, 0);
  EXPECT_EQ(Client(h->m_hImageWnd), (RECT{0, 0, (500 - 4 - 8) * 2550 / 3300, 488}));
  EXPECT_EQ(h->m_pRulerTop, nullptr);
  RECT fitted = Size(dlg);
  plat::SetWindowPos(dlg, nullptr, 0, 0, 700, 500, plat::SWP_NOZORDER | plat::SWP_NOMOVE);
  driver->UpdateControls(true);
  EXPECT_EQ(Size(dlg), (RECT{0, 0, 700, 500})) << "fitted " << fitted.right;
}

// The text asks for rulers and the place would dock, yet neither happens without the bit. The
// dialog is cut to 176, the left edge of the control, so that the empty control lies outside it.
TEST_F(HostTest, WithoutThePreviewBitADockedHostCutsTheDialogAtItsLeftEdge) {
  driver->m_dwDialogFlags &= ~0x8u;
  SDKPreviewC* h = Host("SDKPreview", "1", {0, 0, 400, 500}, kDocked);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Size(dlg), (RECT{0, 0, 176, 500}));
  EXPECT_EQ(h->m_bAutoSize, 0);
  EXPECT_EQ(h->m_hImageWnd, nullptr);
  EXPECT_EQ(h->m_pRulerTop, nullptr);
}

// Without the limit this dialog would become 566 wide, as in the docked case above. At 450 the
// width is what decides, and the page height follows from it.
TEST_F(HostTest, TheWorkAreaLimitsTheWidthAndTheDialogKeepsItsHeight) {
  RECT work{0, 0, 450, 728};
  plat::SystemParametersInfo(plat::SPI_SETWORKAREA, 0, &work, 0);
  SDKPreviewC* h = Host("SDKPreview", "1", {0, 0, 400, 500}, kDocked);
  ASSERT_NE(h, nullptr);
  // Width 450 - 176 - 24 - 8 = 242, height 242 x 3300 / 2550 = 313; the dialog stays 500 high.
  EXPECT_EQ(Client(h->m_hImageWnd), (RECT{0, 0, 242, 313}));
  EXPECT_EQ(Size(dlg), (RECT{0, 0, 450, 500}));
}

TEST_F(HostTest, ChangesThatRefreshAndNoRefreshWithoutOne) {
  UsePaint();
  Counts(2, 1);
  SDKPreviewC* h = Host("SDKPreview", "1", {0, 0, 400, 500}, kDocked);
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(h->HasChanged());
  // Taken after creation, whose own paints have been recorded by then. Two updates follow, so that
  // a first one which wrongly left something pending would show in the second.
  size_t calls = rec.codes.size();
  driver->UpdateControls(false);
  driver->UpdateControls(false);
  EXPECT_EQ(rec.codes.size(), calls) << "no change: no set-up and no paint";

  struct Trigger {
    const char* what;
    std::function<void()> change;
  } triggers[] = {
      {"new preview", [&] { driver->m_bPreviewChanged = 1; }},
      {"Window", [&] { SetLong("Window", 2); }},
      {"SubWindow", [&] { SetLong("SubWindow", 1); }},
      {"front count", [&] { SetLong("WindowCountFront", 3); }},
      {"back count", [&] { SetLong("WindowCountBack", 2); }},
      {"a front window", [&] { SetAreaPx(2, 0, {0, 0, 900, 900}); }},
      {"a back window", [&] { SetAreaPx(-1, 0, {300, 300, 900, 900}); }},
      {"XResolution", [&] { Tag("XResolution").SetRational(0, Rat(200)); }},
      {"YResolution", [&] { Tag("YResolution").SetRational(0, Rat(150)); }},
      {"the dialog", [&] { plat::SetWindowPos(dlg, nullptr, 0, 0, 500, 520, plat::SWP_NOZORDER | plat::SWP_NOMOVE); }},
      {"paint data", [&] { driver->m_lPaintUser = reinterpret_cast<QoxParam>(&rec) + 1; }},
      {"Units", [&] { SetLong("Units", 2); }},
      {"SnapCoords", [&] { SetLong("SnapCoords", 1); }},
  };
  // The entries build on each other: no value is put back between them, so a new entry has to
  // differ from what the earlier ones left behind.
  for (const Trigger& t : triggers) {
    t.change();
    EXPECT_TRUE(h->HasChanged()) << t.what;
    // The new state becomes the one to compare with, so the next entry is judged by its own change
    // alone.
    h->TakeSnapshot();
    EXPECT_FALSE(h->HasChanged()) << t.what << " (snapshot)";
  }
  // The paint data entry moved this pointer one past rec. It is put back and a snapshot taken, so
  // that the flag is the one difference left for the checks below.
  driver->m_lPaintUser = reinterpret_cast<QoxParam>(&rec);
  h->TakeSnapshot();
  // The new-preview flag is consumed by the first look.
  driver->m_bPreviewChanged = 1;
  EXPECT_TRUE(h->HasChanged());
  EXPECT_FALSE(h->HasChanged());
}

// The selection is window 2 with sub-window 1, not the first window, so a layout that walks
// through the windows and forgets to restore the selection is noticed.
TEST_F(HostTest, LayoutLeavesEveryTagAsItWas) {
  Counts(2, 1);
  Select(2, 1);
  SetAreaPx(2, 0, {300, 300, 900, 1200});
  SDKPreviewC* h = Host("SDKPreview", "1", {0, 0, 400, 500}, kDocked);
  ASSERT_NE(h, nullptr);
  h->Layout(true);
  EXPECT_EQ(Long("Window"), 2);
  EXPECT_EQ(Long("SubWindow"), 1);
  RECT r{};
  h->m_pImage->GetWindowRect(&r, 2, 0);
  EXPECT_EQ(r, (RECT{300, 300, 900, 1200}));
  EXPECT_EQ(h->m_iPageWidthPx, 2550);
  EXPECT_EQ(h->m_iPageLengthPx, 3300);
}

TEST_F(HostTest, KeysSelectAddAndDeleteWindows) {
  Counts(2, 1);
  Select(1, 0);
  SDKPreviewC* h = Host("SDKPreview", "1", {0, 0, 400, 500}, kDocked);
  ASSERT_NE(h, nullptr);
  // 0x87 joins the Windows codes for arrows, Tab, all keys and characters. Without them a dialog's
  // keyboard handling would take Tab and the arrows for itself. The mask lets the answer carry
  // other bits.
  EXPECT_EQ(plat::SendMessage(ctl, plat::WM_GETDLGCODE, 0, 0) & 0x87, 0x87);
  auto key = [&](uint32_t vk) { plat::SendMessage(ctl, plat::WM_KEYDOWN, vk, 0); };
  key(plat::VK_DOWN);  // the next window
  EXPECT_EQ(Long("Window"), 2);
  key(plat::VK_UP);
  EXPECT_EQ(Long("Window"), 1);
  plat::SendMessage(ctl, plat::WM_CHAR, 9, 0);  // Tab: the next window
  EXPECT_EQ(Long("Window"), 2);
  key(plat::VK_INSERT);
  EXPECT_EQ(Long("WindowCountFront"), 3);
  // Shift arrives as a key message of its own and stays down until the WM_KEYUP below, so the
  // Delete after it comes without Shift. The new sub-window has become the current one, which is
  // why Delete removes it and not the window.
  key(plat::VK_SHIFT);
  key(plat::VK_INSERT);  // Shift+Insert: a sub-window
  plat::SendMessage(ctl, plat::WM_KEYUP, plat::VK_SHIFT, 0);
  EXPECT_EQ(Long("SubWindowCount"), 1);
  EXPECT_EQ(Long("SubWindow"), 1);
  key(plat::VK_DELETE);  // the current sub-window
  EXPECT_EQ(Long("SubWindowCount"), 0);
}

// The second field of "1,1" turns the mode on. Insert, Down and Tab, which add or select a window
// in the test above, must leave both the count and the selection alone.
TEST_F(HostTest, InSingleAreaModeOnlyUndoKeysAct) {
  Counts(2, 1);
  Select(1, 0);
  SDKPreviewC* h = Host("SDKPreview", "1,1", {0, 0, 400, 500}, kDocked);
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(h->m_bSingleArea, 1);
  plat::SendMessage(ctl, plat::WM_KEYDOWN, plat::VK_INSERT, 0);
  plat::SendMessage(ctl, plat::WM_KEYDOWN, plat::VK_DOWN, 0);
  plat::SendMessage(ctl, plat::WM_CHAR, 9, 0);
  EXPECT_EQ(Long("WindowCountFront"), 2);
  EXPECT_EQ(Long("Window"), 1);
}

// Rulers --------------------------------------------------------------------------------------

TEST(RulerScale, FortyPixelsPerInchOnFourHundredPixelsChoosesSixteenths) {
  SDKRulerScaleC s = SDKRulerScale(1, 40.0, 0.0);
  EXPECT_EQ(SDKRulerChooseLevel(s, 400), 6);
  // dScale is the number of pixels for one unit: 254 / 2.54 = 100 for unit 2 and 72 / 72 = 1 for
  // unit 3. Unit 0 takes the third argument as it is.
  EXPECT_DOUBLE_EQ(SDKRulerScale(2, 254.0, 0.0).dScale, 100.0);  // as the snap grid: 2.54 per inch
  EXPECT_DOUBLE_EQ(SDKRulerScale(3, 72.0, 0.0).dScale, 1.0);
  EXPECT_DOUBLE_EQ(SDKRulerScale(0, 72.0, 0.14).dScale, 0.14);  // pixels: not truncated to 0
}

TEST_F(HostTest, RulerOrientationFollowsTheShapeAtCreation) {
  SDKPreviewC* h = Host("SDKPreview", "1", {0, 0, 400, 500}, kDocked);
  ASSERT_NE(h, nullptr);
  struct Case {
    int w, hgt, horizontal;
  } cases[] = {{24, 500, 0}, {500, 24, 1}, {24, 24, 0}};
  for (const Case& c : cases) {
    // The window gets the address of this local object, so it is destroyed before the loop pass
    // ends and r goes away. A square, 24 x 24, counts as vertical.
    SDKRulerC r;
    r.m_pHost = h;
    plat::WindowHandle w = plat::CreateWindowEx(0, "SDKRuler", "", plat::WS_POPUP, 0, 0, c.w, c.hgt, nullptr, 0,
                                                plat::ModuleInstance(), &r);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(r.m_bHorizontal, c.horizontal) << c.w << "x" << c.hgt;
    plat::DestroyWindow(w);
  }
}

// A picture of a window (its border included).
std::vector<uint32_t> Pixels(plat::WindowHandle h) {
  plat::Picture p;
  EXPECT_TRUE(plat::CaptureWindow(h, &p));
  return p.px;
}

TEST_F(HostTest, RulerPaintsRangeAndMarkerAndAPartialRepaintLeavesNoLineBehind) {
  SetLong("Units", 1);
  Counts(1, 1);
  Select(1, 0);
  SetAreaPx(1, 0, {300, 300, 1500, 1500});  // the image window puts its edges on the rulers
  SDKPreviewC* h = Host("SDKPreview", "1", {0, 0, 400, 500}, kDocked);
  ASSERT_NE(h, nullptr);
  SDKRulerC& top = *h->m_pRulerTop;
  plat::PumpMessages();
  EXPECT_EQ(top.m_iStart, 0);
  EXPECT_EQ(top.m_iEnd, 356);  // the client width inside the border
  plat::RECT range = top.m_rcRange;
  // Page pixels are scaled to the image's width: 300 x 358 / 2550 = 42.
  EXPECT_EQ(range.left, 300 * 358 / 2550);
  // The reference picture: range lines drawn, no marker. The steps below have to come back to
  // exactly these pixels.
  std::vector<uint32_t> full = Pixels(h->m_hRulerTopWnd);
  // SetMarker takes a position that counts the 1-pixel border, so 101 is kept as 100 and 0 as -1,
  // which stands for no marker.
  top.SetMarker(101, 0);  // at 100
  EXPECT_EQ(top.m_iMarker, 100);
  EXPECT_NE(Pixels(h->m_hRulerTopWnd), full);
  top.SetMarker(0, 0);  // removed
  EXPECT_EQ(top.m_iMarker, -1);
  top.SetRange(&range);  // the same range again: nothing changes on screen
  EXPECT_EQ(Pixels(h->m_hRulerTopWnd), full);
  RECT part{range.left - 10, 0, range.left + 3, 24};  // a repaint across one range line
  plat::InvalidateRect(h->m_hRulerTopWnd, &part, true);
  plat::PumpMessages();
  EXPECT_EQ(Pixels(h->m_hRulerTopWnd), full);
  top.SetRange(nullptr);
  EXPECT_NE(Pixels(h->m_hRulerTopWnd), full);
  top.SetRange(&range);
  EXPECT_EQ(Pixels(h->m_hRulerTopWnd), full);
}

TEST_F(HostTest, PicturesOfTheRulersInInchesAndCentimetres) {
  UsePaint();
  SetLong("Units", 1);
  SDKPreviewC* h = Host("SDKPreview", "1", {0, 0, 400, 500}, kDocked);
  ASSERT_NE(h, nullptr);
  plat::PumpMessages();
  Compare(dlg, "host-inches.png");
  SetLong("Units", 2);
  // An unforced update is enough, since a change of Units is one of those that HasChanged()
  // reports.
  driver->UpdateControls(false);
  plat::PumpMessages();
  Compare(dlg, "host-centimetres.png");
}

TEST_F(HostTest, AZeroResolutionDrawsNoScale) {
  SDKPreviewC* h = Host("SDKPreview", "1", {0, 0, 400, 500}, kDocked);
  ASSERT_NE(h, nullptr);
  // The two zeros are tried one at a time: the resolution is back at 300 when the page width
  // becomes 0, so each has to stop the division by itself.
  h->m_ratXRes = SDKRatC(0, 1);
  EXPECT_EQ(h->m_pRulerTop->PixelsPerInch(), 0.0);
  h->m_iPageWidthPx = 0;
  h->m_ratXRes = SDKRatC(300, 1);
  EXPECT_EQ(h->m_pRulerTop->PixelsPerInch(), 0.0);
}

// The update window ---------------------------------------------------------------------------

TEST(UpdateZoom, ScalesOfZoomStepsAndStepsOfScales) {
  const int64_t want[] = {66, 100, 200, 400, 600, 800, 1000};
  // Above the fit a step adds half the fit scale: 400 + 3 x 200 = 1000. Below it the scale is the
  // fit divided by twice the step: 400 / 6 = 66 for -3.
  for (int z = -3; z <= 3; ++z) EXPECT_EQ(SDKUpdateImgC::ScaleFromZoom(z, 400), want[z + 3]) << z;
  struct Case {
    int64_t s, z;
  } cases[] = {{500, 0}, {600, 1}, {799, 1}, {200, -1}, {150, -1}, {100, -2}, {1600, 6}, {1066, 3}};
  // The way back cuts towards the fit, so several scales share a step: 799 gives (799 - 400) / 200
  // = 1, and 150 gives -1 like 200. A scale therefore need not survive the trip to a step and
  // back.
  for (const Case& c : cases) EXPECT_EQ(SDKUpdateImgC::ZoomFromScale(c.s, 400), c.z) << c.s;
  EXPECT_EQ(SDKUpdateImgC::ScaleFromZoom(79, 400), 16200);
}

class UpdateTest : public HostTest {
 protected:
  // The update image alone, its client area 400 pixels wide, at a fit scale of 400.
  void OpenUpdate() {
    rec.xres[0] = 300, rec.xres[1] = 1;  // the application at the host's resolution: F = client width
    UsePaint();
    host->ReadPageGeometry();
    auto img = std::make_unique<SDKUpdateImgC>();
    img->m_pHost = host.get();
    // A plain pointer for the tests, taken before the move; the host owns the image from then on.
    upd = img.get();
    host->m_pImage = std::move(img);
    host->m_hImageWnd = plat::CreateWindowEx(0, "SDKUpdateImg", "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, 400, 400,
                                             nullptr, 0, plat::ModuleInstance(), upd);
    ASSERT_NE(host->m_hImageWnd, nullptr);
    RECT c = Client(host->m_hImageWnd);
    // Widens the window by what its frame takes from the client area. A client of 398, for
    // example, makes the window 402 wide and its client 400, the width the scales in these tests
    // are worked out from.
    plat::SetWindowPos(host->m_hImageWnd, nullptr, 0, 0, 800 - c.right, 400, plat::SWP_NOZORDER | plat::SWP_NOMOVE);
    ASSERT_EQ(Client(host->m_hImageWnd).right, 400);
    // Drops what creation recorded, so that the next set-up is the first entry in both lists.
    rec.codes.clear(), rec.setValues.clear();
    upd->SetupCallbackScale(false);
    ASSERT_EQ(upd->m_iScale, 400);
  }
  // The first recorded value holds the page width in its upper 16 bits and the scale in the lower
  // ones. It is the oldest entry, so the list has to be cleared before the set-up that is to be
  // read.
  int32_t Scale() const { return rec.setValues.at(0) & 0xFFFF; }
  // Draws a rectangle with the left button and applies it with the right. The records are cleared
  // in between, which leaves just what the right button sends.
  void Rect(int x0, int x1) {
    plat::WindowHandle w = host->m_hImageWnd;
    plat::SendMessage(w, plat::WM_LBUTTONDOWN, 0, plat::MAKELPARAM(x0, 10));
    plat::SendMessage(w, plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(x1, 50));
    plat::SendMessage(w, plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(x1, 50));
    rec.codes.clear(), rec.setValues.clear();
    plat::SendMessage(w, plat::WM_RBUTTONDOWN, 0, plat::MAKELPARAM(x1, 50));
  }
  SDKUpdateImgC* upd = nullptr;
};

// The order of the codes is part of the check. The low word is the operation, and those with 4
// fill setValues in turn: 4096 the scale, 286 and 287 the two origins.
TEST_F(UpdateTest, TheSetUpSendsScaleAndOriginsWithoutAttachOrDetach) {
  OpenUpdate();
  const int32_t want[] = {(282 << 16) | 3, (283 << 16) | 3, (256 << 16) | 3, (257 << 16) | 3, (4096 << 16) | 4,
                          (286 << 16) | 4, (287 << 16) | 4, (4098 << 16) | 4, (4099 << 16) | 4};
  EXPECT_EQ(rec.codes, std::vector<int32_t>(std::begin(want), std::end(want)));
  EXPECT_EQ(rec.setValues.at(0), (2550 << 16) | 400);
  EXPECT_EQ(rec.setValues.at(1), 0);
  EXPECT_EQ(rec.setValues.at(2), 0);
  EXPECT_EQ(plat::GetScrollPos(host->m_hImageWnd, plat::SB_HORZ), 1);
  rec.codes.clear();
  // The window goes before the image object it was created with, and the handle is cleared so that
  // nothing uses it afterwards.
  plat::DestroyWindow(host->m_hImageWnd);
  host->m_hImageWnd = nullptr;
  host->m_pImage.reset();
  for (int32_t c : rec.codes) EXPECT_NE(c & 0xFFFF, 2) << "no detach";
}

TEST_F(UpdateTest, ZoomRectanglesSetTheScaleAndTheStoredStep) {
  OpenUpdate();
  Rect(100, 200);  // 100 pixels of 400: four times
  // 400 x 400 / 100 = 1600, which is exactly step 6 (400 + 6 x 200), so the next set-up shows the
  // same scale. With 150 pixels the press sends the exact 1066, but the stored step brings back
  // 1000.
  EXPECT_EQ(Scale(), 1600);
  EXPECT_EQ(upd->ZoomStep(), 6);
  upd->SetupCallbackScale(false);
  EXPECT_EQ(upd->m_iScale, 1600);
  // Back to the fit, because a rectangle multiplies the scale that is shown.
  upd->SetZoomStep(0);
  upd->SetupCallbackScale(false);
  Rect(100, 250);  // 150 pixels: 1066, step 3, shown at 1000
  EXPECT_EQ(Scale(), 1066);
  EXPECT_EQ(upd->ZoomStep(), 3);
  upd->SetupCallbackScale(false);
  EXPECT_EQ(upd->m_iScale, 1000);
  // A rectangle of zero width keeps the scale.
  Rect(120, 120);
  EXPECT_EQ(Scale(), 1000);
  // The right button without a rectangle does nothing.
  rec.codes.clear();
  plat::SendMessage(host->m_hImageWnd, plat::WM_RBUTTONDOWN, 0, 0);
  EXPECT_TRUE(rec.codes.empty());
}

TEST_F(UpdateTest, StepTwoScrollsByHalfPagesAndTheScaleIsClamped) {
  OpenUpdate();
  upd->SetZoomStep(2);
  upd->SetupCallbackScale(false);
  EXPECT_EQ(upd->m_iScale, 800);
  plat::WindowHandle w = host->m_hImageWnd;
  plat::SCROLLINFO si{sizeof si, plat::SIF_ALL, 0, 0, 0, 0, 0};
  plat::GetScrollInfo(w, plat::SB_HORZ, &si);
  // At twice the fit half of the 100 positions are in view. Positions start at 1, so the last one
  // is 101 - 50 = 51.
  EXPECT_EQ(si.nPage, 50u);
  plat::SetScrollPos(w, plat::SB_HORZ, 26, false);
  rec.width = 2000;
  rec.setValues.clear();
  upd->SetupCallbackScale(false);
  // e = 2000 - 2000 x 400 / 800 = 1000; X = 1000 x 25 / 50 x 800 / 2550.
  EXPECT_EQ(rec.setValues.at(1), 156);
  plat::SendMessage(w, plat::WM_HSCROLL, plat::SB_PAGEUP, 0);
  // A page key moves 25, half of nPage: 26 to 1, then 1 to 26 to 51.
  EXPECT_EQ(plat::GetScrollPos(w, plat::SB_HORZ), 1);
  plat::SendMessage(w, plat::WM_HSCROLL, plat::SB_PAGEDOWN, 0);
  plat::SendMessage(w, plat::WM_HSCROLL, plat::SB_PAGEDOWN, 0);
  EXPECT_EQ(plat::GetScrollPos(w, plat::SB_HORZ), 51);  // 101 - page
  upd->SetZoomStep(80);
  upd->SetupCallbackScale(false);
  // Step 80 would be 400 + 80 x 200 = 16400, past the upper limit; step 79 with its 16200 is still
  // below it.
  EXPECT_EQ(upd->m_iScale, 16384);
  upd->SetZoomStep(-1000);  // 400 / 1000 / 2 = 0: held at 1, no division by zero
  upd->SetupCallbackScale(false);
  EXPECT_EQ(upd->m_iScale, 1);
}

TEST_F(HostTest, AnUpdateHostZoomsAndItsArrowsScroll) {
  rec.xres[0] = 300, rec.xres[1] = 1;
  UsePaint();
  SDKPreviewC* h = Host("SDKUpdate", "1", {0, 0, 400, 500}, kDocked);
  ASSERT_NE(h, nullptr);
  // The text asks for rulers, but an update host has none.
  EXPECT_EQ(h->m_bRulers, 0);
  EXPECT_EQ(h->m_pRulerTop, nullptr);
  auto* u = dynamic_cast<SDKUpdateImgC*>(h->m_pImage.get());
  ASSERT_NE(u, nullptr);
  for (int32_t c : rec.codes) EXPECT_NE(c & 0xFFFF, 1) << "no attach";
  int32_t fit = u->m_iScale;
  RECT c = Client(h->m_hImageWnd);
  plat::SendMessage(h->m_hImageWnd, plat::WM_LBUTTONDOWN, 0, plat::MAKELPARAM(0, 0));
  // A quarter of the client width, cut to whole pixels, so the zoom is at least four times and the
  // step can't fall to 5.
  plat::SendMessage(h->m_hImageWnd, plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(c.right / 4, 40));
  plat::SendMessage(h->m_hImageWnd, plat::WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(u->ZoomStep(), 6);
  EXPECT_EQ(u->m_iScale, fit * 4);  // the refresh shows the stored step
  Compare(dlg, "update-zoomed.png");
  int32_t before = plat::GetScrollPos(h->m_hImageWnd, plat::SB_HORZ);
  // At four times the fit about three quarters of this width lie out of view, which leaves room
  // for the horizontal origin to grow from 0.
  rec.width = 2550;
  rec.setValues.clear();
  // Sent to the host control and not to the image, so the scroll position below also shows that
  // the host passes its arrows on.
  plat::SendMessage(ctl, plat::WM_KEYDOWN, plat::VK_RIGHT, 0);  // a page on: 286 grows
  EXPECT_GT(plat::GetScrollPos(h->m_hImageWnd, plat::SB_HORZ), before);
  ASSERT_GE(rec.setValues.size(), 2u);
  EXPECT_GT(rec.setValues.at(1), 0);
}

}  // namespace
}  // namespace prevtest
