// Drawing: pixels of lines and shapes, XOR, packed bitmaps, bitmap resources, text metrics and the
// painting order.
#include <cstring>
#include <vector>

#include "platform/ui/surface.h"
#include "uitest.h"

namespace uitest {
namespace {

using namespace plat;

// Draws on a white popup window and reads the result back, as single pixels or as a whole Picture
// from CaptureWindow. The Drawing fixture opens the window and its device context for each of its
// tests and releases the context before the base fixture is torn down. Pixels are compared as
// 0xRRGGBB, while a COLORREF keeps red in its low byte, so system colours and RGB values pass
// through Px before a comparison. Pens and fonts are deselected before they are deleted.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

// The block fill sets exactly the words asked, whatever their count against the doubling steps.
TEST(PixelFill, SetsExactlyTheWordsAsked) {
  for (size_t n : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 31u, 1000u}) {
    // One guard word lies on each side of the filled range. With n = 3 the words 1 to 3 change,
    // while 0 and 4 must stay black; with n = 0 only the two guards exist.
    std::vector<uint32_t> px(n + 2, kBlack);
    ui::FillWords(px.data() + 1, n, 0x123456);
    for (size_t i = 0; i < px.size(); ++i)
      EXPECT_EQ(px[i], i >= 1 && i <= n ? 0x123456u : kBlack) << "count " << n << ", word " << i;
  }
}

class Drawing : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    w = Popup(10, 10, 120, 80);
    // The first paint has to be over before a test draws, or a later WM_PAINT would cover the
    // drawing in white.
    PumpMessages();  // painted white
    dc = GetDC(w);
  }
  void TearDown() override {
    ReleaseDC(w, dc);
    UiTest::TearDown();
  }
  uint32_t At(int x, int y) { return PixelOf(w, x, y); }
  WindowHandle w = nullptr;
  DCHandle dc = nullptr;
};

TEST_F(Drawing, ShapesStopBeforeTheirRightAndBottomEdges) {
  // The right and bottom edges are exclusive: the shape covers x 10 to 19 and y 10 to 14. So
  // (19,14) is still outline, while (20,10) and (10,15) are untouched.
  Rectangle(dc, 10, 10, 20, 15);  // black pen, white brush
  struct Case {
    int x, y;
    uint32_t want;
  } rect[] = {{10, 10, kBlack}, {19, 14, kBlack}, {19, 10, kBlack}, {20, 10, kWhite}, {10, 15, kWhite}, {11, 11, kWhite}};
  for (const Case& c : rect) EXPECT_EQ(At(c.x, c.y), c.want) << c.x << "," << c.y;

  // Three pixels centred on the outline at 40 cover 39 to 41, which leaves 38 white.
  PenHandle wide = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
  GdiHandle old = SelectObject(dc, wide);
  // The hollow brush stays selected afterwards. FrameRect and FillRect below are not affected, as
  // they take their brush as an argument.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 40, 40, 60, 60);
  SelectObject(dc, old);
  DeleteObject(wide);
  EXPECT_EQ(At(39, 39), 0xFF0000u);  // a wide pen straddles the outline
  EXPECT_EQ(At(41, 50), 0xFF0000u);
  EXPECT_EQ(At(38, 38), kWhite);
  EXPECT_EQ(At(50, 50), kWhite);  // the hollow brush leaves the inside

  MoveToEx(dc, 70, 5, nullptr);
  LineTo(dc, 80, 5);
  EXPECT_EQ(At(70, 5), kBlack);
  EXPECT_EQ(At(79, 5), kBlack);
  EXPECT_EQ(At(80, 5), kWhite);  // not on the end point

  RECT f{90, 10, 100, 20};
  FrameRect(dc, &f, reinterpret_cast<BrushHandle>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(At(90, 10), kBlack);
  EXPECT_EQ(At(99, 19), kBlack);
  EXPECT_EQ(At(100, 20), kWhite);
  EXPECT_EQ(At(95, 15), kWhite);
  // Covers x 90 to 91 and y 30 to 31, so (91,31) is the last pixel filled.
  RECT fill{90, 30, 92, 32};
  FillRect(dc, &fill, GetSysColorBrush(COLOR_HIGHLIGHT));
  EXPECT_EQ(At(91, 31), Px(GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_EQ(At(92, 32), kWhite);
}

TEST_F(Drawing, XorTwiceRestoresEveryPixel) {
  Rectangle(dc, 5, 5, 50, 40);
  Picture before;
  ASSERT_TRUE(CaptureWindow(w, &before));
  PenHandle dash = CreatePen(PS_DASH, 1, RGB(255, 255, 255));
  SelectObject(dc, dash);
  SetROP2(dc, R2_XORPEN);
  // Both passes must draw exactly the same thing: a pixel p becomes p ^ c and then p ^ c ^ c,
  // which is p again. That also holds where the lines and the rectangle overlap.
  auto lines = [&] {
    MoveToEx(dc, 0, 20, nullptr);
    LineTo(dc, 110, 20);
    MoveToEx(dc, 30, 0, nullptr);
    LineTo(dc, 30, 70);
    Rectangle(dc, 8, 8, 60, 50);
  };
  lines();
  Picture once;
  ASSERT_TRUE(CaptureWindow(w, &once));
  // Without this check, a pass that draws nothing at all would satisfy the comparison at the end.
  EXPECT_NE(once.px, before.px);
  lines();
  Picture twice;
  ASSERT_TRUE(CaptureWindow(w, &twice));
  EXPECT_EQ(twice.px, before.px);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(dash);
}

// A 4 x 2 bitmap: top row red, green, blue, white; bottom row black, grey, yellow, cyan.
constexpr uint32_t kRows[2][4] = {{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, {0x000000, 0x808080, 0xFFFF00, 0x00FFFF}};

// Builds a packed bitmap of kRows: a 40-byte header, a palette of 1 << bpp entries for up to 8
// bits, then two rows of pixels. Pixels of the palette depths are stored as the index of their
// colour; the others hold the colour itself.
std::vector<uint8_t> Packed(int bpp, bool topDown) {
  const int ncolors = bpp <= 8 ? 1 << bpp : 0;
  std::vector<uint32_t> palette;
  if (ncolors) {
    for (auto& row : kRows)
      for (uint32_t c : row) palette.push_back(c);
    if (bpp == 1) palette = {0x000000, 0xFFFFFF};
  }
  // Rows are padded to whole 32-bit words. Four pixels take 4 bytes at 1 bit, 8 bytes at 16 bits
  // and 12 bytes at 24 bits.
  size_t stride = (static_cast<size_t>(4) * bpp + 31) / 32 * 4;
  std::vector<uint8_t> out(40 + 4 * static_cast<size_t>(ncolors) + stride * 2, 0);
  // A negative height marks a bitmap whose top row is stored first.
  BITMAPINFOHEADER h{40, 4, topDown ? -2 : 2, 1, static_cast<uint16_t>(bpp), BI_RGB, 0, 0, 0, 0, 0};
  std::memcpy(out.data(), &h, sizeof h);
  for (int i = 0; i < ncolors; ++i) {
    // Only eight colours exist, so the remaining entries of a 4-bit or 8-bit palette are black.
    // Each entry is stored as blue, green, red and a zero byte.
    uint32_t c = i < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(i)] : 0;
    uint8_t q[4] = {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16), 0};
    std::memcpy(out.data() + 40 + 4 * i, q, 4);
  }
  uint8_t* bits = out.data() + 40 + 4 * ncolors;
  for (int y = 0; y < 2; ++y) {
    // In a bottom-up bitmap the picture's row 0 is stored as row 1.
    uint8_t* row = bits + stride * static_cast<size_t>(topDown ? y : 1 - y);
    for (int x = 0; x < 4; ++x) {
      uint32_t c = kRows[y][x];
      if (bpp == 1) c = (c == 0xFFFFFF || c == 0x00FFFF || c == 0xFFFF00) ? 0xFFFFFF : 0;  // what a 1-bit bitmap keeps
      int index = 0;
      for (size_t i = 0; i < palette.size(); ++i)
        if (palette[i] == c) index = static_cast<int>(i);
      switch (bpp) {
        // The leftmost pixel sits in the highest bit, so x = 0 goes to bit 7.
        case 1: row[0] |= static_cast<uint8_t>(index << (7 - x)); break;
        // The even pixel takes the high half of the byte: the top row, with indices 0 to 3, is
        // stored as 0x01 0x23.
        case 4: row[x / 2] |= static_cast<uint8_t>(index << ((x & 1) ? 0 : 4)); break;
        case 8: row[x] = static_cast<uint8_t>(index); break;
        case 16: {
          // Keeps the top five bits of each channel. Grey 0x808080 has 16 in all three, which
          // gives 0x4210, stored low byte first.
          uint16_t v = static_cast<uint16_t>((((c >> 19) & 31) << 10) | (((c >> 11) & 31) << 5) | ((c >> 3) & 31));
          row[2 * x] = static_cast<uint8_t>(v);
          row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
          break;
        }
        default: {
          // Three or four bytes a pixel, blue first. At 32 bits the fourth byte keeps the 0 it was
          // created with.
          int n = bpp / 8;
          row[n * x] = static_cast<uint8_t>(c);
          row[n * x + 1] = static_cast<uint8_t>(c >> 8);
          row[n * x + 2] = static_cast<uint8_t>(c >> 16);
        }
      }
    }
  }
  return out;
}

TEST_F(Drawing, PackedBitmapsOfEveryDepthShowTheirColoursTopRowFirst) {
  for (int bpp : {1, 4, 8, 16, 24, 32})
    for (bool topDown : {false, true}) {
      std::vector<uint8_t> dib = Packed(bpp, topDown);
      auto* bmi = reinterpret_cast<const BITMAPINFO*>(dib.data());
      // The pixels start after the palette, so the count worked out from the header has to agree
      // with what Packed wrote.
      const uint8_t* bits = dib.data() + 40 + 4 * DibColorCount(bmi->bmiHeader);
      ASSERT_EQ(SetDIBitsToDevice(dc, 20, 30, 4, 2, 0, 0, 0, 2, bits, bmi, DIB_RGB_COLORS), 2);
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
          uint32_t want = kRows[y][x];
          if (bpp == 1) want = (want == 0xFFFFFF || want == 0x00FFFF || want == 0xFFFF00) ? 0xFFFFFF : 0;
          // Five bits are widened to eight by repeating their top three bits below them: 0x80
          // becomes 0x80 | 0x04 = 0x84, while 0xFF stays 0xFF.
          if (bpp == 16) want = (want & 0xF8F8F8) | ((want & 0xE0E0E0) >> 5);  // five bits a channel
          EXPECT_EQ(At(20 + x, 30 + y), want) << bpp << (topDown ? " top-down " : " bottom-up ") << x << "," << y;
        }
      // Scaled twice in each direction, nearest pixel.
      ASSERT_EQ(StretchDIBits(dc, 60, 30, 8, 4, 0, 0, 4, 2, bits, bmi, DIB_RGB_COLORS, SRCCOPY), 2);
      EXPECT_EQ(At(60, 30), At(20, 30));
      // Target pixel (7,3) halves to source pixel (3,1), and (3,1) in the next check halves to
      // (1,0).
      EXPECT_EQ(At(67, 33), At(23, 31));
      EXPECT_EQ(At(63, 31), At(21, 30));
    }
}

TEST_F(Drawing, ABitmapResourceMapsItsGreysAndItsFirstPixel) {
  // 2 x 1, 8 bits: a grey 192 pixel and a grey 128 pixel; the stored row starts with the grey 192.
  std::vector<uint8_t> dib(40 + 256 * 4 + 4, 0);
  // The header declares 3 colours in use, so the pixels begin right after three palette entries,
  // at 40 + 12, and not after a full table of 256.
  BITMAPINFOHEADER h{40, 2, 1, 1, 8, BI_RGB, 0, 0, 0, 3, 0};
  std::memcpy(dib.data(), &h, sizeof h);
  uint8_t table[3][4] = {{192, 192, 192, 0}, {128, 128, 128, 0}, {223, 223, 223, 0}};
  std::memcpy(dib.data() + 40, table, sizeof table);
  dib[40 + 3 * 4] = 0;
  dib[40 + 3 * 4 + 1] = 1;
  static std::vector<uint8_t> keep;  // resources outlive their use
  static std::vector<BitmapResource> resources;
  keep = dib;
  // The span points into keep, so keep is filled first and must not be resized while the resource
  // is registered.
  resources = {{"GREYS", std::span<const uint8_t>(keep.data(), keep.size())}};
  SetBitmapResources(resources);
  auto face = GetSysColor(COLOR_3DFACE), shadow = GetSysColor(COLOR_3DSHADOW), window = GetSysColor(COLOR_WINDOW);
  // Expected colours of the two pixels for each set of flags. LR_LOADTRANSPARENT alone turns the
  // first pixel's colour into the window colour; together with LR_LOADMAP3DCOLORS the mapping to
  // the face colour wins.
  struct Case {
    uint32_t flags;
    COLORREF first, second;
  } cases[] = {
      {0, RGB(192, 192, 192), RGB(128, 128, 128)},
      {LR_LOADMAP3DCOLORS, face, shadow},
      {LR_LOADTRANSPARENT, window, RGB(128, 128, 128)},
      {LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT, face, shadow},
  };
  for (const Case& c : cases) {
    // The resource is registered as "GREYS", so this also checks that names are found without
    // regard to case.
    auto bmp = static_cast<BitmapHandle>(LoadImage(inst, "greys", IMAGE_BITMAP, 0, 0, c.flags));
    ASSERT_NE(bmp, nullptr);
    BITMAP bm{};
    ASSERT_EQ(GetObject(reinterpret_cast<GdiHandle>(bmp), sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 2);
    // Shown on a static, the pixels tell the colours.
    WindowHandle s = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 0, 10, 10, w, 5, inst, nullptr);
    SendMessage(s, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp));
    EXPECT_EQ(PixelOf(s, 0, 0), Px(c.first)) << c.flags;
    EXPECT_EQ(PixelOf(s, 1, 0), Px(c.second)) << c.flags;
    // The static goes before the bitmap it is showing.
    DestroyWindow(s);
    DeleteObject(reinterpret_cast<GdiHandle>(bmp));
  }
  EXPECT_EQ(LoadImage(inst, "missing", IMAGE_BITMAP, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  SetBitmapResources({});
}

TEST_F(Drawing, TextMetricsFollowTheFont) {
  auto metrics = [&](int points, int weight) {
    // A negative height asks for a character height and leaves out internal leading. At 96 pixels
    // an inch, 8 points are 10.67, rounded to 11, which is the lower bound for tmHeight below; 16
    // points give 21.
    FontHandle f = CreateFont(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, weight, 0, 0, 0,
                              DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    GdiHandle old = SelectObject(dc, f);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SIZE sz{};
    GetTextExtentPoint32(dc, "Hello", 5, &sz);
    SelectObject(dc, old);
    DeleteObject(f);
    return std::make_pair(tm, sz);
  };
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  auto [small, smallSize] = metrics(8, FW_NORMAL);
  auto [big, bigSize] = metrics(16, FW_NORMAL);
  auto [bold, boldSize] = metrics(8, FW_BOLD);
  EXPECT_EQ(small.tmHeight, small.tmAscent + small.tmDescent);
  EXPECT_GE(small.tmHeight, 11);
  EXPECT_LE(small.tmHeight, 15);
  EXPECT_GT(big.tmHeight, small.tmHeight * 3 / 2);
  EXPECT_EQ(smallSize.cy, small.tmHeight);
  EXPECT_GT(bigSize.cx, smallSize.cx * 3 / 2);
  EXPECT_GT(boldSize.cx, smallSize.cx);
  EXPECT_GT(small.tmAveCharWidth, 3);
}

TEST_F(Drawing, TextIsDrawnInTheTextColourAndClippedToItsRectangle) {
  SetTextColor(dc, RGB(255, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  RECT r{0, 0, 40, 30};
  // Twelve wide letters overrun the 40 pixels, so the clipping is really put to work.
  DrawText(dc, "WWWWWWWWWWWW", -1, &r, DT_SINGLELINE | DT_LEFT | DT_TOP);
  Picture p;
  ASSERT_TRUE(CaptureWindow(w, &p));
  int red = 0, outside = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.At(x, y) != kWhite) {
        // Everything that is not white counts, so a pixel only partly covered by a letter would be
        // caught outside the rectangle too.
        if (x < 40 && y < 30)
          ++red;
        else
          ++outside;
      }
  EXPECT_GT(red, 20);
  EXPECT_EQ(outside, 0);
  RECT calc{0, 0, 60, 0};
  // DT_CALCRECT only measures: it draws nothing and writes the size needed into calc.
  int h = DrawText(dc, "one two three four five", -1, &calc, DT_WORDBREAK | DT_CALCRECT);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  EXPECT_GE(h, 2 * tm.tmHeight);  // wrapped
  EXPECT_LE(calc.right, 60 + tm.tmMaxCharWidth);
}

TEST_F(Drawing, AStaticTextStopsAtTabsEveryEightAverageWidthsAndBreaksAtLineFeeds) {
  FontHandle f = CreateFont(-MulDiv(8, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                            "MS Sans Serif");
  GdiHandle old = SelectObject(dc, f);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  const int stop = 8 * tm.tmAveCharWidth;
  // Four stops wide and three lines high, so the third tab stop has room and the unused last line
  // can be checked for stray ink.
  WindowHandle top = Popup(0, 0, 4 * stop, 3 * tm.tmHeight);
  // The bars should stand at 0 and at one stop in the first line, and at two stops in the second,
  // where two tabs come before the bar.
  WindowHandle s = CreateWindowEx(0, "STATIC", "|\t|\n\t\t|", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 4 * stop,
                                  3 * tm.tmHeight, top, 5, inst, nullptr);
  SendMessage(s, WM_SETFONT, reinterpret_cast<WPARAM>(f), 1);
  PumpMessages();
  Picture p;
  ASSERT_TRUE(CaptureWindow(s, &p));
  // The columns where ink starts within one line of text.
  auto starts = [&](int line) {
    std::vector<int> xs;
    bool before = false;
    for (int x = 0; x < p.width; ++x) {
      bool ink = false;
      for (int y = line * tm.tmHeight; y < (line + 1) * tm.tmHeight; ++y) ink = ink || (p.At(x, y) & 0xFF) < 96;
      if (ink && !before) xs.push_back(x);
      before = ink;
    }
    return xs;
  };
  std::vector<int> first = starts(0), second = starts(1);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_LE(first[0], 2);
  // A bar may start up to two pixels after its stop, which leaves room for the blank space at the
  // left of the glyph.
  EXPECT_GE(first[1], stop);
  EXPECT_LE(first[1], stop + 2);
  ASSERT_EQ(second.size(), 1u) << "the line feed starts a line of its own";
  EXPECT_GE(second[0], 2 * stop);
  EXPECT_LE(second[0], 2 * stop + 2);
  EXPECT_TRUE(starts(2).empty());
  // The window goes first because the static inside it still uses the font.
  DestroyWindow(top);
  DeleteObject(f);
}

TEST_F(Drawing, InvalidatingAWindowRepaintsWhatIsDrawnAfterItOnTop) {
  WindowHandle child = Child(w, 1, 10, 10, 30, 30);
  WindowHandle beside = Child(w, 2, 80, 10, 30, 30);
  // The first paints are drained and the trace is cleared, so that only paints caused by
  // InvalidateRect are counted.
  PumpMessages();
  trace->Clear();
  // The rectangle reaches to 50 in both directions. It covers the child at 10 to 40 and misses the
  // one that starts at x = 80.
  RECT part{0, 0, 50, 50};
  InvalidateRect(w, &part, false);
  PumpMessages();
  auto paints = Lines("WM_PAINT");
  ASSERT_EQ(paints.size(), 2u);  // the window and the child over it, not the one beside
  // "UiTestWnd#0" is eleven characters, the class name and the id. The parent must come first, or
  // its paint would cover the child.
  EXPECT_EQ(paints[0].substr(0, 11), "UiTestWnd#0");
  EXPECT_EQ(paints[1].substr(0, 11), "UiTestWnd#1");
  (void)child;
  (void)beside;
}

}  // namespace
}  // namespace uitest
