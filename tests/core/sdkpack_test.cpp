// The bit repacker: rows of samples from one bit layout into another, resumable on input.
#include <gtest/gtest.h>

#include <vector>

#include "core/sdkpack.h"
#include "platform/qoxdefs.h"

namespace {

// Packs three colour rows of the source into one pixel-interleaved destination row, giving the
// source in pieces of at most iPiece bytes.
std::vector<uint8_t> Interleave(const std::vector<uint8_t>& src, int32_t width, int32_t bits, int32_t align, size_t piece) {
  SDKPackC pack;
  // Rounded up to whole bytes: 3 pixels of 3 colours at 8 bits are 72 bits, so 9 bytes.
  const int32_t outRow = (width * 3 * bits + 7) / 8;
  pack.SetFormat(width, bits, align, outRow);
  pack.SetInputSpacing(0, 0);
  std::vector<uint8_t> out(static_cast<size_t>(outRow), 0);
  pack.SetOutput(out.data());
  size_t given = 0;
  for (int colour = 0; colour < 3; ++colour) {
    // Each colour starts one sample further in and skips the other two colours between its
    // samples. At 8 bits colour 1 lands in bytes 1, 4 and 7.
    pack.SetOutputSpacing(bits * colour, 2 * bits);
    // A non-zero result asks for more input, and 0 means that the row is complete. Input left over
    // from one colour is carried into the next.
    while (pack.Pack() != 0) {
      EXPECT_LT(given, src.size()) << "asked for input beyond the rows";
      // EXPECT_LT does not stop the test, so this return keeps the loop from running on without
      // input.
      if (given >= src.size()) return out;
      size_t n = std::min(piece, src.size() - given);
      pack.SetInput(src.data() + given, static_cast<int32_t>(n));
      given += n;
    }
  }
  EXPECT_EQ(given, src.size());
  return out;
}

TEST(Pack, InterleavesThreeColourRowsWhateverPiecesTheInputComesIn) {
  const std::vector<uint8_t> src = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'};
  const std::vector<uint8_t> want = {'a', 'd', 'g', 'b', 'e', 'h', 'c', 'f', 'i'};
  for (size_t piece : {1u, 2u, 9u}) EXPECT_EQ(Interleave(src, 3, 8, 0, piece), want) << piece;
}

TEST(Pack, SkipsTheAlignmentPaddingOfSourceRows) {
  // 1 bit, width 10, alignment 4: each source row is 4 bytes, the last 2 skipped.
  SDKPackC pack;
  pack.SetFormat(10, 1, 4, 0);
  // 10 bits fill 2 bytes, which alignment 4 raises to 4. The output row has no alignment and stays
  // at 2.
  EXPECT_EQ(pack.SetInputSpacing(0, 0), 4);
  EXPECT_EQ(pack.SetOutputSpacing(0, 0), 2);
  const uint8_t src[] = {0xAB, 0xC0, 0xEE, 0xEE, 0x12, 0x40, 0xEE, 0xEE};
  uint8_t out[2][2] = {};
  // Both source rows are given at once, so the second Pack() must start behind the padding of the
  // first row, at 0x12.
  pack.SetInput(src, sizeof src);
  for (auto& row : out) {
    pack.SetOutput(row);
    EXPECT_EQ(pack.Pack(), 0);
  }
  EXPECT_EQ(out[0][0], 0xAB);
  EXPECT_EQ(out[0][1], 0xC0);
  EXPECT_EQ(out[1][0], 0x12);
  EXPECT_EQ(out[1][1], 0x40);
}

TEST(Pack, OddBitLayoutsKeepEverySampleInOrder) {
  struct Case {
    int32_t bits, samples, srcStart, srcGap, dstStart, dstGap;
  } cases[] = {{3, 7, 0, 0, 5, 2}, {5, 4, 12, 3, 0, 0}, {25, 3, 0, 7, 9, 0}, {1, 17, 0, 0, 23, 1}};
  for (const Case& c : cases) {
    // Sample i is i + 1 (masked to the width), written bit by bit into the source layout.
    auto put = [](std::vector<uint8_t>& buf, int64_t bit, uint32_t v, int bits) {
      // Bits go in from the highest to the lowest, and bit 0 of the buffer is the top bit of its
      // first byte.
      for (int b = 0; b < bits; ++b)
        if (v >> (bits - 1 - b) & 1) buf[static_cast<size_t>((bit + b) / 8)] |= static_cast<uint8_t>(0x80 >> ((bit + b) % 8));
    };
    SDKPackC pack;
    pack.SetFormat(c.samples, c.bits, 0, 0);
    // The spacing calls return the bytes a row takes, so the buffers are sized from what the
    // packer itself reports.
    std::vector<uint8_t> src(static_cast<size_t>(pack.SetInputSpacing(c.srcStart, c.srcGap)), 0);
    std::vector<uint8_t> want(static_cast<size_t>(pack.SetOutputSpacing(c.dstStart, c.dstGap)), 0);
    // Shifting a 32-bit value by 32 is undefined, hence the separate branch. For 5 bits the mask
    // is 31.
    const uint32_t mask = c.bits == 32 ? ~0u : (1u << c.bits) - 1;
    for (int32_t i = 0; i < c.samples; ++i) {
      put(src, c.srcStart + int64_t{i} * (c.bits + c.srcGap), static_cast<uint32_t>(i + 1) * 0x9E3779B1u & mask, c.bits);
      put(want, c.dstStart + int64_t{i} * (c.bits + c.dstGap), static_cast<uint32_t>(i + 1) * 0x9E3779B1u & mask, c.bits);
    }
    std::vector<uint8_t> out(want.size(), 0);
    pack.SetOutput(out.data());
    int calls = 0;
    for (size_t i = 0; i < src.size(); ++i) {  // one byte at a time
      pack.SetInput(&src[i], 1);
      ++calls;
      // Pack() must finish on the last source byte and not before: 7 samples of 3 bits are 21
      // bits, so 3 bytes and 3 calls.
      if (pack.Pack() == 0) break;
    }
    EXPECT_EQ(calls, static_cast<int>(src.size())) << c.bits;
    EXPECT_EQ(out, want) << "bits " << c.bits << " start " << c.srcStart << "/" << c.dstStart;
  }
}

TEST(Pack, RefusesBitsOutsideOneToTwentyFive) {
  SDKPackC pack;
  // 0 and 26 lie just outside the accepted range, and 25 below is its upper end.
  for (int32_t bits : {0, 26, 32, -1}) EXPECT_THROW(pack.SetFormat(4, bits, 0, 0), SDKErrorC) << bits;
  EXPECT_NO_THROW(pack.SetFormat(4, 25, 0, 0));
}

}  // namespace
