// The preview through a host written in C (prevhost.c) on the module and the emulated scanner:
// the host checks the protocol and the area tags; here its run and its pictures.
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/qoxhooks.h"
#include "platform/ui/testkit.h"
#include "tests/e2e/e2e_support.h"

#ifndef QOX_PREVIEW_HOST
#error QOX_PREVIEW_HOST names the C host
#endif

namespace {

TEST(PreviewHost, ACHostEditsFrontWindowOneOverItsOwnPage) {
  TempSettingsDir settings;
  e2e::WriteSettings(settings, "Transport=emulator\n");
  std::string err = settings.File("host.txt");
  std::ostringstream cmd;
  cmd << QOX_PREVIEW_HOST << " " << qoxhost::ModuleC::BuildPath("k773x.kmn") << " " << settings.Path() << " "
      << offsetof(QoxTestHooksC, pfnRunPreview) << " >" << err << " 2>&1";
  int rc = std::system(cmd.str().c_str());
  std::ifstream in(err);
  std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(rc, 0) << out;

  constexpr uint32_t kPage = 0xE0F0A0, kHandle = 0x404040, kFrame = 0xC0C0C0;
  plat::Picture start, end;
  ASSERT_TRUE(plat::ReadPng(settings.File("start.png"), &start));
  EXPECT_EQ(start.width, 340);
  EXPECT_EQ(start.height, 440);
  EXPECT_EQ(start.At(170, 220), kPage);  // the host's page under window 1, which covers it
  EXPECT_EQ(start.At(1, 1), kHandle);    // the top-left handle at the window's corner
  EXPECT_EQ(start.At(338, 438), kHandle);
  EXPECT_EQ(start.At(170, 1), kHandle);  // top-middle
  ASSERT_TRUE(plat::ReadPng(settings.File("end.png"), &end));
  EXPECT_EQ(end.At(60, 300), kPage);
  EXPECT_EQ(end.At(1, 1), kHandle);      // back window -1 is current, at the page's corner
  EXPECT_EQ(end.At(171, 150), kFrame);   // window 1's frame at its new place

  // The preview host in a 440 x 440 frame: the image 440 - 32 high at the page's shape (Letter),
  // the frame 32 wider than the image; the top ruler has long ticks at the inches.
  plat::Picture host;
  ASSERT_TRUE(plat::ReadPng(settings.File("host.png"), &host));
  const int imageW = 408 * 85 / 110;
  EXPECT_EQ(host.height, 440);
  EXPECT_EQ(host.width, imageW + 32);
  EXPECT_EQ(host.At(25 + imageW / 4, 25 + 408 * 8 / 10), kPage);  // away from the windows' frames
  const int inch = 1 + 24 + 1 + imageW * 10 / 85;  // frame border, left ruler, ruler border
  int longTick = 0;
  for (int x = inch - 1; x <= inch + 1; ++x)
    if (host.At(x, 8) == 0) longTick = 1;  // 16 pixels long: it reaches the middle of the ruler
  EXPECT_EQ(longTick, 1);

  // The top ruler's range line follows the dragged edge and leaves nothing at the old one.
  const uint32_t kXorLine = 0xC0C0C0 ^ 0xFFFFFF;
  auto lineNear = [](const plat::Picture& p, int x, uint32_t c) {
    int n = 0;
    for (int dx = -2; dx <= 2; ++dx)
      for (int y = 1; y < 21; ++y) n += p.At(x + dx, y) == c;
    return n;
  };
  plat::Picture host1, host2;
  ASSERT_TRUE(plat::ReadPng(settings.File("host1.png"), &host1));
  ASSERT_TRUE(plat::ReadPng(settings.File("host2.png"), &host2));
  const int edge1 = 25 + imageW * 45 / 68, edge2 = 25 + imageW * 53 / 68;
  EXPECT_GT(lineNear(host1, edge1, kXorLine), 0);
  EXPECT_GT(lineNear(host2, edge2, kXorLine), 0);
  EXPECT_EQ(lineNear(host2, edge1, kXorLine), 0);
}

}  // namespace
