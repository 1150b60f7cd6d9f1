// The default services' image pipeline: texts, pages, the turning, Group 4 and run elements.
#include "platform/pipeline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/ccittg4.h"
#include "platform/pipeelem.h"
#include "platform/rotate.h"
#include "tests/support/piperec.h"

namespace {

using plat::PipeLiveNodes;
using plat::PipeLivePages;

// The last module of a chain gets the link appended.
void Append(const ModuleLink& head, const ModuleLink& link) {
  // Follows the next links from the head until a module answers with an empty one.
  ModuleLink cur = head;
  for (;;) {
    ModuleLink next{};
    ASSERT_EQ(cur.pfnEntry(cur.hHandle, plat::kPipeGetNext, 0, reinterpret_cast<QoxParam>(&next)), 0);
    if (next.pfnEntry == nullptr) break;
    cur = next;
  }
  // Setting the next link passes it in the first parameter, while getting it uses the second. The
  // address is that of the caller's link, which is alive during the call.
  ASSERT_EQ(cur.pfnEntry(cur.hHandle, plat::kPipeSetNext, reinterpret_cast<QoxParam>(&link), 0), 0);
}

// Cuts the recorder off the chain's end and closes the chain.
void CloseChain(ModuleLink& head) {
  // The recorder belongs to the test and is not to be closed with the chain, so it is unlinked
  // first. Finding it takes a look two modules ahead: when the module after cur has no successor,
  // that module is the recorder and cur's link is cleared. A chain of one module is closed as it
  // is.
  ModuleLink cur = head;
  for (;;) {
    ModuleLink next{};
    cur.pfnEntry(cur.hHandle, plat::kPipeGetNext, 0, reinterpret_cast<QoxParam>(&next));
    ModuleLink after{};
    if (next.pfnEntry == nullptr) break;
    next.pfnEntry(next.hHandle, plat::kPipeGetNext, 0, reinterpret_cast<QoxParam>(&after));
    if (after.pfnEntry == nullptr) {
      cur.pfnEntry(cur.hHandle, plat::kPipeSetNext, 0, 0);
      break;
    }
    cur = next;
  }
  EXPECT_EQ(PipeChainClose(&head), 0);
}

// A pixel of a packed raster.
uint32_t Pixel(const std::vector<uint8_t>& r, uint32_t w, uint32_t bpp, uint32_t x, uint32_t y) {
  const size_t stride = plat::RasterStride(w, bpp);
  if (bpp >= 8) {
    uint32_t v = 0;
    // Bytes are joined with the first one highest, so a 24-bit pixel 01 02 03 reads as 0x010203.
    for (uint32_t k = 0; k < bpp / 8; ++k) v = v << 8 | r[y * stride + x * (bpp / 8) + k];
    return v;
  }
  const size_t bit = size_t(x) * bpp;
  // Pixels fill a byte from its high bits. With 2 bits per pixel, x = 1 starts at bit 2, is
  // shifted right by 8 - 2 - 2 = 4 and masked with 3. The sizes below 8 used here divide a byte
  // evenly, so no pixel crosses into the next one.
  return (r[y * stride + bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
}

std::vector<uint8_t> Noise(size_t n, uint32_t seed) {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 g(seed);
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = uint8_t(g());
  return v;
}

// Rows of a 1-bit page with long runs, as scanned text has.
std::vector<uint8_t> Page1(uint32_t w, uint32_t h, uint32_t seed) {
  std::mt19937 g(seed);
  // Everything starts white, and only black runs are written. The bits past a row's end thus stay
  // 0, which lets the round trips compare whole buffers.
  std::vector<uint8_t> r(plat::RasterStride(w, 1) * h, 0);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w;) {
      // A run is 1 to 40 pixels long and about one in three is black.
      const uint32_t run = 1 + g() % 40;
      const bool black = g() % 3 == 0;
      // The inner loop advances x, so the outer one has no step of its own, and a run that reaches
      // the edge is cut there.
      for (uint32_t k = 0; k < run && x < w; ++k, ++x)
        if (black) r[y * plat::RasterStride(w, 1) + x / 8] |= uint8_t(0x80 >> (x % 8));
    }
  return r;
}

// Zero padding past each row's last pixel, as the turns leave it.
void ClearPad(std::vector<uint8_t>& r, uint32_t w, uint32_t h, uint32_t bpp) {
  const size_t stride = plat::RasterStride(w, bpp);
  const uint32_t used = uint32_t(size_t(w) * bpp % 8);
  // A row that ends on a whole byte has no padding. Without this return the shift below would be 8
  // and clear the row's last byte.
  if (used == 0) return;
  // Width 13 at 1 bit uses 5 bits of the last byte, so the mask is 0xF8 and the low 3 bits are
  // cleared.
  for (uint32_t y = 0; y < h; ++y) r[y * stride + stride - 1] &= uint8_t(0xFF << (8 - used));
}

TEST(PipeOpenTest, TextsNameElementsWithAnArgumentJoinedByBars) {
  // Nodes are counted for the whole process, so the checks compare with the number at the start.
  const size_t before = PipeLiveNodes();
  struct Case {
    const char* text;
    int32_t status;
    size_t elements;
  } cases[] = {
      {"QOXROT", 0, 1},
      {"QOXROT,1", 0, 1},
      {"qoxrot,1", 0, 1},
      {"G42RUN|RUN2RAS", 0, 2},
      {"QOXROT,1|G42RUN|RUN2RAS", 0, 3},
      {"QOXROT,2", QOX_ERR_PARAM, 0},
      {"", QOX_ERR_PARAM, 0},
      {"QOXROT|", QOX_ERR_PARAM, 0},
      {"|QOXROT", QOX_ERR_PARAM, 0},
      {"QOXROT||RUN2RAS", QOX_ERR_PARAM, 0},
      {"NOSUCH", QOX_ERR_PARAM, 0},
      {"QOXROT|NOSUCH", QOX_ERR_PARAM, 0},
      {"G42RUN|G42RUN|G42RUN|G42RUN|G42RUN|G42RUN|G42RUN|G42RUN|G42RUN|G42RUN|G42RUN|G42RUN|G42RUN|G42RUN|G42RUN|"
       "G42RUN|G42RUN",
       QOX_ERR_PARAM, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ModuleLink head{};
    EXPECT_EQ(PipeOpen(0, c.text, &head, 0), c.status);
    // A refused text leaves no node behind, even when its first elements were good, as in
    // QOXROT|NOSUCH.
    EXPECT_EQ(PipeLiveNodes(), before + c.elements);
    if (c.status == 0) {
      EXPECT_EQ(PipeChainClose(&head), 0);
    }
    // The head is empty after a close and equally after a failed open.
    EXPECT_EQ(head.pfnEntry, nullptr);
    EXPECT_EQ(PipeLiveNodes(), before);
  }
  ModuleLink head{};
  EXPECT_EQ(PipeOpen(0, nullptr, &head, 0), QOX_ERR_PARAM);
  // The single-element call takes no bars, so a text that PipeOpen accepts as a chain is refused
  // here.
  EXPECT_EQ(PipeElementOpen(0, "QOXROT|RUN2RAS", &head, 0), QOX_ERR_PARAM);
  // The head is still empty after the refused opens, and closing an empty chain is a parameter
  // error.
  EXPECT_EQ(PipeChainClose(&head), QOX_ERR_PARAM);
}

TEST(PipePageTest, ThePageCarriesZoneTagsDataAndEndThroughTheChainInsideEachCall) {
  ModuleLink head{};
  ASSERT_EQ(PipeOpen(0, "RUN2RAS", &head, 0), 0);
  PipeRecorderC rec;
  Append(head, rec.Link());

  plat::PipePageH page = nullptr;
  ASSERT_EQ(PipePageOpen(&head, &page), 0);
  EXPECT_EQ(PipeLivePages(), 1u);
  // Opening the page already announces the zone to the chain, before any tag or data.
  ASSERT_EQ(rec.Sequence(), std::vector<int>{plat::kPipeNewZone});
  // Tags do not go through PipePageWrite but through this link, with the tag number and value as
  // parameters.
  ModuleLink tags = PipePageLink(page);
  ASSERT_NE(tags.pfnEntry, nullptr);
  tags.pfnEntry(tags.hHandle, plat::kPipeSetLong, plat::kTagImageWidth, 40);
  // A rational is passed as the address of two numbers, numerator and denominator.
  int32_t res[2] = {300, 1};
  tags.pfnEntry(tags.hHandle, plat::kPipeSetRational, plat::kTagXResolution, reinterpret_cast<QoxParam>(res));
  tags.pfnEntry(tags.hHandle, plat::kPipeSetAscii, 305, reinterpret_cast<QoxParam>("text"));
  // The driver's own mark stops at the first element.
  tags.pfnEntry(tags.hHandle, plat::kPipeSetLong, plat::kTagDriverPipeline, 1);

  const std::vector<uint8_t> block = Noise(plat::kPipeMaxWrite + 1, 1);
  // One byte over the limit is refused whole. An empty write succeeds but passes nothing on, so
  // the recorder sees a single block.
  EXPECT_EQ(PipePageWrite(page, block.data(), plat::kPipeMaxWrite + 1, 0), QOX_ERR_PARAM);
  EXPECT_EQ(PipePageWrite(page, block.data(), plat::kPipeMaxWrite, 0), 0);
  EXPECT_EQ(PipePageWrite(page, block.data(), 0, 0), 0);
  EXPECT_EQ(rec.Blocks(), std::vector<size_t>{plat::kPipeMaxWrite});
  EXPECT_EQ(PipePageClose(page), 0);
  EXPECT_EQ(PipeLivePages(), 0u);
  // The page is closed by now, so the next-page message goes to the head of the chain itself.
  head.pfnEntry(head.hHandle, plat::kPipeNextPage, 0, 0);
  // The recorder lists a tag as 100000 plus its number, so 100256 is the image width. The driver's
  // mark, sent as the last tag, does not appear.
  EXPECT_EQ(rec.Sequence(), (std::vector<int>{plat::kPipeNewZone, 100256, 100282, 100305, plat::kPipeEndZone,
                                              plat::kPipeNextPage}));
  // Event 0 is the new zone and event 1 the width, so the resolution is event 2 and the text event
  // 3.
  EXPECT_EQ(rec.events[2].lNumerator, 300);
  EXPECT_EQ(rec.events[3].text, "text");
  CloseChain(head);
  EXPECT_EQ(PipeLiveNodes(), 1u);  // the recorder
}

TEST(PipePageTest, AnElementsFailureIsTheCallsStatus) {
  PipeRecorderC rec;
  rec.answer = -4433;
  // The recorder answers with the error for this one message only, so opening the page and the
  // chain still succeeds.
  rec.failOn = plat::kPipeData;
  ModuleLink head{};
  ASSERT_EQ(PipeOpen(0, "RUN2RAS", &head, 0), 0);
  Append(head, rec.Link());
  plat::PipePageH page = nullptr;
  ASSERT_EQ(PipePageOpen(&head, &page), 0);
  uint8_t b[10] = {};
  // The status set at the end of the chain comes back through RUN2RAS as the result of the write
  // that caused it.
  EXPECT_EQ(PipePageWrite(page, b, 10, 0), -4433);
  rec.failOn = plat::kPipeEndZone;
  EXPECT_EQ(PipePageClose(page), -4433);
  // A close that reports an error has still released the page.
  EXPECT_EQ(PipeLivePages(), 0u);
  CloseChain(head);
  EXPECT_EQ(PipePageOpen(nullptr, &page), QOX_ERR_PARAM);
  EXPECT_EQ(PipePageWrite(nullptr, b, 1, 0), QOX_ERR_PARAM);
  EXPECT_EQ(PipePageClose(nullptr), QOX_ERR_PARAM);
}

TEST(TurnRasterTest, EveryPixelLandsWhereTheTurnPutsItOnOddSizes) {
  struct Case {
    uint32_t w, h, bpp;
  } cases[] = {{1, 1, 1}, {13, 7, 1}, {9, 17, 1}, {64, 8, 1}, {5, 3, 2}, {7, 5, 4}, {11, 6, 8}, {5, 9, 24}, {3, 4, 16}};
  for (const Case& c : cases)
    for (int32_t turn : {plat::kTurnNone, plat::kTurnCounterClockwise, plat::kTurnHalf, plat::kTurnClockwise}) {
      SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " bpp " << c.bpp << " turn " << turn);
      std::vector<uint8_t> in = Noise(plat::RasterStride(c.w, c.bpp) * c.h, c.w * 31 + c.h);
      // Noise in the padding could otherwise be carried into the output and fail the check of the
      // bits past a row's end.
      ClearPad(in, c.w, c.h, c.bpp);
      std::vector<uint8_t> out;
      plat::TurnRaster(in.data(), c.w, c.h, c.bpp, turn, out);
      const bool quarter = turn == plat::kTurnCounterClockwise || turn == plat::kTurnClockwise;
      // A quarter turn swaps width and height.
      const uint32_t ow = quarter ? c.h : c.w, oh = quarter ? c.w : c.h;
      ASSERT_EQ(out.size(), plat::RasterStride(ow, c.bpp) * oh);
      for (uint32_t y = 0; y < c.h; ++y)
        for (uint32_t x = 0; x < c.w; ++x) {
          // Works out where each input pixel has to land. At 13 by 7, counterclockwise sends the
          // top right pixel (12, 0) to (0, 0), and clockwise sends the top left one (0, 0) to (6,
          // 0).
          uint32_t ox = x, oy = y;
          if (turn == plat::kTurnCounterClockwise) ox = y, oy = c.w - 1 - x;  // the right edge goes up
          if (turn == plat::kTurnClockwise) ox = c.h - 1 - y, oy = x;
          if (turn == plat::kTurnHalf) ox = c.w - 1 - x, oy = c.h - 1 - y;
          ASSERT_EQ(Pixel(out, ow, c.bpp, ox, oy), Pixel(in, c.w, c.bpp, x, y)) << x << "," << y;
        }
      // Clearing the padding of a copy must change nothing, which shows that it was already 0.
      std::vector<uint8_t> padded = out;
      ClearPad(padded, ow, oh, c.bpp);
      EXPECT_EQ(padded, out) << "bits past a row's end are 0";
    }
}

TEST(G4CodecTest, PagesRoundTripAtOddWidths) {
  // 1728 fills its rows to the byte, while 1, 13 and 2551 leave bits over.
  for (uint32_t w : {1u, 13u, 1728u, 2551u}) {
    SCOPED_TRACE(w);
    const uint32_t h = 37;
    const std::vector<uint8_t> raster = Page1(w, h, w);
    std::vector<uint8_t> code;
    ASSERT_EQ(plat::G4Encode(raster.data(), w, h, code), 0);
    std::vector<uint8_t> back;
    // The decoder answers with the number of rows it found.
    ASSERT_EQ(plat::G4Decode(code, w, 0, back), int32_t(h));
    EXPECT_EQ(back, raster);
  }
  std::vector<uint8_t> out;
  // A width of 0 and one above the limit are refused before the bytes matter.
  EXPECT_EQ(plat::G4Decode(std::vector<uint8_t>{1, 2, 3}, 0, 0, out), QOX_ERR_PARAM);
  EXPECT_EQ(plat::G4Decode(std::vector<uint8_t>{1, 2, 3}, plat::kG4MaxWidth + 1, 0, out), QOX_ERR_PARAM);
  // Bytes that are no code decode no whole row, never a crash.
  EXPECT_LE(plat::G4Decode(Noise(500, 3), 100, 0, out), 40);
}

// One window through a chain that ends in a recorder.
struct WindowC {
  // Tag and value pairs, sent in this order as long values before any data.
  std::vector<std::pair<uint16_t, int32_t>> tags;
  std::vector<uint8_t> data;
};

PipeRecorderC& RunWindow(const char* text, const WindowC& w, PipeRecorderC& rec, int32_t lCloseStatus = 0) {
  // The checks here are of the continuing kind because the function returns a value, and the fatal
  // ones need a void function.
  ModuleLink head{};
  EXPECT_EQ(PipeOpen(0, text, &head, 0), 0);
  Append(head, rec.Link());
  plat::PipePageH page = nullptr;
  EXPECT_EQ(PipePageOpen(&head, &page), 0);
  ModuleLink link = PipePageLink(page);
  for (auto [tag, value] : w.tags) link.pfnEntry(link.hHandle, plat::kPipeSetLong, tag, value);
  int32_t res[2] = {200, 1};
  // The resolution goes out after the window's own tags, so tag 282 follows them in the recorded
  // sequences.
  link.pfnEntry(link.hHandle, plat::kPipeSetRational, plat::kTagXResolution, reinterpret_cast<QoxParam>(res));
  // Data is sent in blocks of at most kPipeMaxWrite, and a block need not end at a row's end.
  for (size_t at = 0; at < w.data.size(); at += plat::kPipeMaxWrite) {
    const size_t n = std::min<size_t>(plat::kPipeMaxWrite, w.data.size() - at);
    EXPECT_EQ(PipePageWrite(page, w.data.data() + at, uint16_t(n), 0), 0);
  }
  // The writes have to succeed in each case. A page that the elements cannot handle shows itself
  // only here, through the status the caller expects.
  EXPECT_EQ(PipePageClose(page), lCloseStatus);
  CloseChain(head);
  return rec;
}

TEST(RotateElementTest, TurnsByTheOrientationTagAndSendsTheOutputsSizeAtClose) {
  const uint32_t w = 37, h = 21;
  const std::vector<uint8_t> gray = Noise(size_t(w) * h, 5);
  for (int32_t turn : {plat::kTurnNone, plat::kTurnCounterClockwise, plat::kTurnHalf, plat::kTurnClockwise}) {
    SCOPED_TRACE(turn);
    PipeRecorderC rec;
    // The length tag is the scanner's guess; the rows are what arrived.
    RunWindow("QOXROT,1",
              {{{plat::kTagImageWidth, int32_t(w)},
                {plat::kTagImageLength, 9999},
                {plat::kTagBitsPerSample, 8},
                {plat::kTagOrientation, turn}},
               gray},
              rec);
    std::vector<uint8_t> want;
    plat::TurnRaster(gray.data(), w, h, 8, turn, want);
    // Both quarter turns have even tag values, so this picks the cases where the sizes swap.
    const bool quarter = turn % 2 == 0;
    EXPECT_EQ(rec.Data(), want);
    EXPECT_EQ(rec.Long(plat::kTagImageWidth), quarter ? h : w);
    // A turned page has 37 rows and an unturned one 21. The 9999 from the tag must not come
    // through.
    EXPECT_EQ(rec.Long(plat::kTagImageLength), quarter ? w : h);
    EXPECT_EQ(rec.Long(plat::kTagCompression), plat::kCompressionNone);
    // The recorder answers -1 for a tag it has not received.
    EXPECT_EQ(rec.Long(plat::kTagOrientation), -1) << "the turn is consumed";
    // Resolutions pass as they come; the sizes go out at the close, before the data.
    EXPECT_EQ(rec.Sequence(), (std::vector<int>{plat::kPipeNewZone, 100258, 100282, 100256, 100257, 100259,
                                                plat::kPipeEndZone}));
  }
}

TEST(RotateElementTest, AGroup4PageIsTurnedIntoGroup4OrRasterAsTheArgumentAsks) {
  const uint32_t w = 203, h = 61;
  const std::vector<uint8_t> raster = Page1(w, h, 9);
  std::vector<uint8_t> code;
  ASSERT_EQ(plat::G4Encode(raster.data(), w, h, code), 0);
  std::vector<uint8_t> turned;
  // The expected page is turned from the uncoded raster, so it does not depend on the element's
  // own decoding.
  plat::TurnRaster(raster.data(), w, h, 1, plat::kTurnClockwise, turned);
  const WindowC win{{{plat::kTagImageWidth, int32_t(w)},
                     {plat::kTagCompression, plat::kCompressionGroup4},
                     {plat::kTagOrientation, plat::kTurnClockwise}},
                    code};
  {
    PipeRecorderC rec;
    RunWindow("QOXROT", win, rec);
    EXPECT_EQ(rec.Long(plat::kTagCompression), plat::kCompressionGroup4);
    std::vector<uint8_t> back;
    // Decoding needs the new width: after the quarter turn the page is 61 wide and has 203 rows.
    EXPECT_EQ(plat::G4Decode(rec.Data(), h, 0, back), int32_t(w));
    EXPECT_EQ(back, turned);
  }
  {
    PipeRecorderC rec;
    // The argument 1 asks for plain rows, so the data is compared without decoding.
    RunWindow("QOXROT,1", win, rec);
    EXPECT_EQ(rec.Long(plat::kTagCompression), plat::kCompressionNone);
    EXPECT_EQ(rec.Long(plat::kTagImageWidth), h);
    EXPECT_EQ(rec.Data(), turned);
  }
}

TEST(RotateElementTest, AGroup4PageThatHoldsNoRowFailsAndNothingOfItGoesOn) {
  const uint32_t w = 203, h = 61;
  // Raster rows labelled Group 4, and bytes of zero bits: neither decodes to a row.
  const std::vector<uint8_t> notCode[] = {Page1(w, h, 9), std::vector<uint8_t>(300, 0)};
  for (const std::vector<uint8_t>& bytes : notCode)
    for (const char* text : {"QOXROT", "QOXROT,1"}) {
      SCOPED_TRACE(testing::Message() << text << ", " << bytes.size() << " bytes");
      std::vector<uint8_t> rows;
      // Confirms that the input really yields no row, which the rest of the test relies on.
      ASSERT_EQ(plat::G4Decode(bytes, w, 0, rows), 0);
      PipeRecorderC rec;
      RunWindow(text,
                {{{plat::kTagImageWidth, int32_t(w)},
                  {plat::kTagCompression, plat::kCompressionGroup4},
                  {plat::kTagOrientation, plat::kTurnClockwise}},
                 bytes},
                rec, QOX_ERR_PARAM);
      EXPECT_TRUE(rec.Data().empty());
      EXPECT_EQ(rec.Long(plat::kTagImageWidth), -1);
      EXPECT_EQ(rec.Long(plat::kTagCompression), -1);
      // The zone and the resolution had gone on before the close found the page empty. After that
      // the chain gets no further message.
      EXPECT_EQ(rec.Sequence(), (std::vector<int>{plat::kPipeNewZone, 100282})) << "no size, data or end";
    }
}

TEST(RunElementsTest, Group4BecomesRunsAndRunsBecomeTheRaster) {
  // Rows of 1733 pixels end 5 bits into a byte, so the padding is checked as well.
  const uint32_t w = 1733, h = 40;
  const std::vector<uint8_t> raster = Page1(w, h, 11);
  std::vector<uint8_t> code;
  ASSERT_EQ(plat::G4Encode(raster.data(), w, h, code), 0);
  PipeRecorderC rec;
  RunWindow("G42RUN|RUN2RAS",
            {{{plat::kTagImageWidth, int32_t(w)}, {plat::kTagCompression, plat::kCompressionGroup4}}, code}, rec);
  EXPECT_EQ(rec.Data(), raster);
  EXPECT_EQ(rec.Long(plat::kTagCompression), plat::kCompressionNone);
  // No length tag was sent, so the 40 comes from the rows that were decoded.
  EXPECT_EQ(rec.Long(plat::kTagImageLength), h);

  // A raster page passes both unchanged.
  PipeRecorderC plain;
  // Without a compression tag the page counts as plain rows, and neither element tries to decode
  // it.
  RunWindow("G42RUN|RUN2RAS", {{{plat::kTagImageWidth, int32_t(w)}}, raster}, plain);
  EXPECT_EQ(plain.Data(), raster);
}

}  // namespace
