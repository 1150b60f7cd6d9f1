// The emulated scanner's compressed output: which formats each type takes, and JPEG sides that
// decode to the side's samples within the coding's losses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "emulator/emucompress.h"
#include "emulator/emupage.h"

namespace {

TEST(EmuCompress, EachTypeTakesItsFormatsOnly) {
  struct Case {
    uint8_t type;
    emu::EmuFormat f;
    bool fits;
  };
  // A format is composition, bits per sample and a flag. Type 0x80 is paired with a format that
  // one-dimensional G3 takes, so the refusal comes from the type alone.
  const Case cases[] = {
      {emu::kEmuG3OneD, {0, 1, false}, true},  {emu::kEmuG4, {1, 1, false}, true},
      {emu::kEmuG3TwoD, {2, 8, false}, false}, {emu::kEmuJpeg, {2, 8, false}, true},
      {emu::kEmuJpeg, {5, 8, false}, true},    {emu::kEmuJpeg, {2, 4, false}, false},
      {emu::kEmuJpeg, {0, 1, false}, false},   {emu::kEmuNoCompression, {5, 4, false}, true},
      {0x80, {0, 1, false}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(emu::EmuCompressionFits(c.type, c.f), c.fits)
        << int(c.type) << " on composition " << int(c.f.composition) << ", " << int(c.f.bits) << " bits";
}

TEST(EmuCompress, JpegSidesDecodeToTheirSamples) {
  emu::EmuSideSpec s;
  // In 1/1200 inch: 4800 gives 300 rows at 75 dpi, and 10200 gives 637.5 pixels, so the width is
  // taken from EmuSidePixels. Neither size is a multiple of 8, which makes the coder handle
  // partial blocks at the edges.
  s.sheet = 2, s.xres = s.yres = 75, s.width = 10200, s.length = 4800;
  for (uint8_t composition : {uint8_t(2), uint8_t(5)}) {
    SCOPED_TRACE(int(composition));
    const emu::EmuFormat f{composition, 8, false};
    const int32_t pixels = emu::EmuSidePixels(s), rows = emu::EmuSideRows(s);
    const std::vector<uint8_t> raw = emu::EmuTestImage(s, f, rows);
    const std::vector<uint8_t> code = emu::EmuCompress(raw, pixels, rows, f, emu::kEmuJpeg, 8);
    ASSERT_GT(code.size(), 4u);
    EXPECT_LT(code.size(), raw.size());
    emu::EmuJpegImage image;
    ASSERT_TRUE(emu::EmuDecodeJpeg(code, image));
    EXPECT_EQ(image.width, pixels);
    EXPECT_EQ(image.rows, rows);
    EXPECT_EQ(image.components, composition == 5 ? 3 : 1);
    ASSERT_EQ(image.samples.size(), raw.size());
    uint64_t off = 0;
    // Both bytes are promoted to int before the subtraction, so a negative difference reaches
    // std::abs intact.
    for (size_t i = 0; i < raw.size(); ++i) off += static_cast<uint64_t>(std::abs(image.samples[i] - raw[i]));
    // The coding is lossy, so the samples are held to a mean difference below 6 instead of to
    // equality.
    EXPECT_LT(off / raw.size(), 6u) << "mean difference per sample";
    // A lower quality gives a smaller code.
    EXPECT_LT(emu::EmuCompress(raw, pixels, rows, f, emu::kEmuJpeg, 1).size(), code.size());
  }
  // Just the start-of-image marker and the first byte of the next one, so the decoder runs out of
  // input and must return false.
  emu::EmuJpegImage none;
  EXPECT_FALSE(emu::EmuDecodeJpeg({0xFF, 0xD8, 0xFF}, none)) << "a cut code";
}

}  // namespace
