// Compressed sides through the exported entry point on the emulated K7739D: the host receives
// the codes the scanner sent, and they decode to the side's rows.
#include <string>
#include <vector>

#include "platform/ccittg4.h"
#include "tests/e2e/k773xscanhost.h"

namespace {

using e2e::K773xScanModule;
using namespace e2e::k773xtag;

constexpr uint16_t kTagCompression = 259;
constexpr uint16_t kTagGroup3Options = 292;
constexpr uint16_t kTagKFactor = 1292;
// The kit's compression values.
constexpr int32_t kCcittG3 = 3, kCcittG4 = 4;

// Black and white in each CCITT coding: the code the host gets is the scanner's, and it decodes
// to the side's rows bit for bit.
TEST_F(K773xScanModule, CcittSidesReachTheHostAsCodedAndDecodeToTheirRows) {
  struct Case {
    int32_t compression;
    int32_t g3Options;  // -1: not set
    int32_t k;          // -1: not set
    plat::CcittKindE kind;
  };
  const Case cases[] = {
      {kCcittG3, 0, -1, plat::CcittKindE::Group3OneD},
      {kCcittG3, 1, 2, plat::CcittKindE::Group3TwoD},
      {kCcittG3, 1, 4, plat::CcittKindE::Group3TwoD},
      {kCcittG4, -1, -1, plat::CcittKindE::Group4},
  };
  std::vector<std::vector<uint8_t>> codes;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "compression " << c.compression << " options " << c.g3Options << " K " << c.k);
    hooks->pfnResetEmulator();
    Start("Sheets=1\n");
    Feeder();
    ASSERT_EQ(SetLong(kTagBitsPerSample, 1), 0);
    ASSERT_EQ(SetLong(kTagCompression, c.compression), 0);
    ASSERT_EQ(Long(kTagCompression), c.compression);
    if (c.g3Options >= 0) {
      ASSERT_EQ(SetLong(kTagGroup3Options, c.g3Options), 0);
    }
    if (c.k >= 0) {
      ASSERT_EQ(SetLong(kTagKFactor, c.k), 0);
    }
    std::vector<PageC> pages = ReadBatch();
    ASSERT_EQ(pages.size(), 2u);
    const PageC& p = pages[0];
    EXPECT_EQ(p.last, e2e::Shifted(QOX_ERR_ENDZONE));
    EXPECT_TRUE(p.bytes == Generated(1, false)) << "the code as sent";
    const std::vector<uint8_t> raw = Scanner().RawSideImage(1, emu::EmuSheet(), false);
    EXPECT_LT(p.bytes.size(), raw.size() / 4) << "coded, not raw";
    const emu::EmuSideSpec side = Scanner().SideSpec(1, emu::EmuSheet(), false);
    std::vector<uint8_t> rows;
    EXPECT_EQ(plat::CcittDecode(p.bytes, static_cast<uint32_t>(emu::EmuSidePixels(side)),
                                static_cast<uint32_t>(emu::EmuSideRows(side)), plat::CcittCodingC{c.kind, 4}, rows),
              emu::EmuSideRows(side));
    EXPECT_TRUE(rows == raw) << rows.size() << " bytes decoded, " << raw.size() << " in the side";
    codes.push_back(p.bytes);
    drv.Close();
    ASSERT_EQ(drv.Open(), 0);
  }
  ASSERT_EQ(codes.size(), 4u);
  EXPECT_FALSE(codes[1] == codes[2]) << "K reaches the coding";
}

}  // namespace
