// The editing operations: stepping the selection, adding and deleting windows and sub-windows.
#include "platform/ui/ui.h"
#include "tests/preview/prevtest.h"

namespace prevtest {
namespace {

using plat::RECT;

TEST_F(PreviewTest, StepsRunThroughTheWindowsAndSubWindows) {
  Open();
  struct Case {
    int32_t f, b, subs;  // counts, and SubWindowCount of the window stepped from
    int32_t w, s;        // from
    bool bForward;
    int iAxis;
    int32_t wantW, wantS;
  } cases[] = {
      {3, 2, 0, 3, 0, true, 2, -1, 0},   // Down from the last front window: the first back one
      {3, 2, 0, -2, 0, true, 2, 1, 0},   // Down from the last back window: window 1
      {3, 2, 0, 1, 0, false, 2, -2, 0},  // Up from window 1: the last back window
      {3, 2, 0, -1, 0, false, 2, 0, 0},  // Up from -1: both sides
      {3, 2, 0, 0, 0, false, 2, 0, 0},   // ... where the steps do nothing
      {3, 2, 0, 1, 0, true, 1, 2, 0},    // Right without sub-windows steps the windows
      {3, 2, 2, 1, 2, true, 0, 2, 0},    // Tab from the last sub-window: the next window
      {3, 2, 2, 1, 1, true, 0, 1, 2},    // Tab: the next sub-window
      {3, 2, 2, 2, 1, false, 0, 1, 0},   // Shift+Tab from sub-window 1: the previous window
      {3, 2, 2, 1, 1, false, 1, 1, 2},   // Left from sub-window 1 wraps to the last one
      {3, 2, 2, 1, 2, true, 1, 1, 1},    // Right from the last wraps to 1
  };
  for (const Case& c : cases) {
    Counts(c.f, c.b);
    SetLong("Window", c.w);
    SetLong("SubWindowCount", c.subs);
    Select(c.w, c.s);
    Img().SelectNextWindow(c.bForward, c.iAxis);
    EXPECT_EQ(Img().m_iWindow, c.wantW) << c.w << "," << c.s << " " << c.bForward << c.iAxis;
    EXPECT_EQ(Img().m_iSubWindow, c.wantS) << c.w << "," << c.s << " " << c.bForward << c.iAxis;
    EXPECT_EQ(Long("Window"), c.wantW);
    EXPECT_EQ(Long("SubWindow"), c.wantS);
  }
}

TEST_F(PreviewTest, InsertAddsAWindowInsideTheCurrentOneOnItsSide) {
  Counts(1, 1);
  Select(1, 0);
  Open();
  SetAreaPx(1, 0, {150, 150, 1650, 1950});
  Img().AddWindow();  // the key adds on the current side, where the mouse would balance
  EXPECT_EQ(Long("WindowCountFront"), 2);
  EXPECT_EQ(Long("WindowCountBack"), 1);
  EXPECT_EQ(Img().m_iWindow, 2);
  EXPECT_EQ(Long("Window"), 2);
  EXPECT_EQ(Long("SubWindowCount"), 0);
  EXPECT_EQ(AreaPx(2, 0), (RECT{170, 170, 1630, 1930}));

  Counts(3, 1);  // a full side: nothing, though the back side has room
  Select(3, 0);
  Img().AddWindow();
  EXPECT_EQ(Long("WindowCountFront"), 3);
  EXPECT_EQ(Long("WindowCountBack"), 1);
  Select(0, 0);
  Img().AddWindow();
  EXPECT_EQ(Long("WindowCountFront"), 3);
  EXPECT_TRUE(plat::Beeps().empty());  // no sound for either
}

TEST_F(PreviewTest, ShiftInsertAddsASubWindowThatDeleteTakesAway) {
  Select(1, 0);
  Open();
  SetAreaPx(1, 0, {0, 0, 600, 400});
  ASSERT_TRUE(Img().AddSubWindow());
  EXPECT_EQ(Long("SubWindowCount"), 1);
  EXPECT_EQ(Img().m_iSubWindow, 1);
  EXPECT_EQ(AreaPx(1, 1), (RECT{20, 20, 580, 380}));
  ASSERT_TRUE(Img().AddSubWindow());
  ASSERT_TRUE(Img().AddSubWindow());
  EXPECT_FALSE(Img().AddSubWindow());  // SubWindow goes to 3
  EXPECT_EQ(Long("SubWindowCount"), 3);

  Select(1, 2);
  Img().DeleteWindow(0, true);  // not the last one
  EXPECT_EQ(plat::Beeps().size(), 1u);
  EXPECT_EQ(Long("SubWindowCount"), 3);
  Select(1, 3);
  Img().DeleteWindow(0, true);  // the last one added
  EXPECT_EQ(Long("SubWindowCount"), 2);
  EXPECT_EQ(Long("SubWindow"), 0);
}

TEST_F(PreviewTest, DeleteTakesOnlyTheLastWindowOfASide) {
  Counts(3, 1);
  Select(2, 0);
  Open();
  Img().DeleteWindow(0, true);
  EXPECT_EQ(plat::Beeps().size(), 1u);
  EXPECT_EQ(Long("WindowCountFront"), 3);
  Select(3, 0);
  Img().DeleteWindow(0, true);
  EXPECT_EQ(Long("WindowCountFront"), 2);
  EXPECT_EQ(Img().m_iWindow, 2);
  EXPECT_EQ(Long("Window"), 2);

  Counts(1, 1);  // the only window of a side is reset to the whole area
  Select(1, 0);
  SetAreaPx(1, 0, {150, 150, 600, 600});
  Img().DeleteWindow(0, true);
  EXPECT_EQ(Long("WindowCountFront"), 1);
  SDKChoicePtrC width = Tag("ImageWidthInch").GetChoice();
  EXPECT_EQ(Tag("XPositionInch").GetRational(0), Rat(0));
  EXPECT_EQ(Tag("ImageWidthInch").GetRational(0), width->GetRational(SDK_ENTRY_LAST));
}

TEST_F(PreviewTest, UndoTakesBackThePendingEditsAndNothingElse) {
  Open();
  SetLong("Units", 1);
  driver->TagSaveValue(0);  // the dialog's own save, from before the preview's edits
  SetLong("Units", 2);
  Img().RestoreTags();  // no edits pending: nothing
  EXPECT_EQ(Long("Units"), 2);
  driver->TagSaveValue(0);  // the pending edits' save
  Img().m_bEditsPending = 1;
  SetLong("Units", 0);
  Img().RestoreTags();
  EXPECT_EQ(Long("Units"), 2);  // as before the edits
  EXPECT_EQ(Img().m_bEditsPending, 0);
  Img().RestoreTags();  // taken back once only: the dialog's save stays
  EXPECT_EQ(Long("Units"), 2);
  driver->TagRestoreValue(0);
  EXPECT_EQ(Long("Units"), 1);
}

}  // namespace
}  // namespace prevtest
