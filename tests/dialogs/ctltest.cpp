#include "tests/dialogs/ctltest.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace dlgtest {

using namespace plat;

void ControlTest::SetUp() {
  DialogTest::SetUp();
  ASSERT_EQ(SetLong(dlgdrv::kTagWindow, 0), 0);
}

void ControlTest::Inside(const char* lpszTemplate, const std::function<void()>& steps) {
  HostWindowC host;
  bool ran = false;
  host.Post([&] {
    ran = true;
    steps();
  });
  ASSERT_EQ(Script("key Esc"), 0);
  ASSERT_EQ(Run(lpszTemplate, 0x20), 0) << lpszTemplate;
  ASSERT_TRUE(ran) << lpszTemplate << ": the steps did not run";
}

void ControlTest::Input(const std::string& script) {
  std::string error;
  EXPECT_TRUE(RunInputScript(script, &error)) << script << ": " << error;
}

WindowHandle ControlTest::Item(int id) { return GetDlgItem(GetActiveWindow(), id); }

bool ControlTest::Checked(int id) { return SendMessage(ChildOf(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void ControlTest::DeveloperView() {
  ASSERT_TRUE(RunInputScript("hold Shift\nhold Ctrl"));
  ASSERT_EQ(Script("key Esc"), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_ABOUT_DIALOG), 0);
  ASSERT_TRUE(RunInputScript("release Ctrl\nrelease Shift"));
  ASSERT_EQ(Query(dlgdrv::kQueryDeveloperView), 1);
}

void ControlTest::ComparePicture(const std::string& file, const std::string& golden) {
  Picture got, want;
  ASSERT_TRUE(ReadPng(settings.File(file), &got)) << file;
  std::string path = std::string(QOX_GOLDEN_DIR) + "/" + golden;
  if (std::getenv("QOX_WRITE_GOLDEN")) {
    ASSERT_TRUE(WritePng(got, path));
    return;
  }
  ASSERT_TRUE(ReadPng(path, &want)) << path;
  ASSERT_EQ(got.width, want.width);
  ASSERT_EQ(got.height, want.height);
  int off = 0;
  for (size_t i = 0; i < got.px.size(); ++i)
    for (int s = 0; s < 24; s += 8)
      if (std::abs(static_cast<int>((got.px[i] >> s) & 0xFF) - static_cast<int>((want.px[i] >> s) & 0xFF)) > 64) {
        ++off;
        break;
      }
  EXPECT_LE(off, static_cast<int>(got.px.size()) / 50) << golden << ": " << off << " pixels differ";
}

}  // namespace dlgtest
