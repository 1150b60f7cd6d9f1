// ui-demo, the program over LAYERTEST: what it prints, how it ends, its pictures.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "layertest.h"
#include "platform/resources.h"
#include "program.h"

namespace uitest {
namespace {

using namespace plat;

// Runs the ui-demo binary from the build directory and judges it by exit code, printed text and
// the picture it saves. The scripted tests write their input to a temporary file, pass it with
// --script and remove it afterwards. The size of the picture is checked against a dialog that the
// test itself creates from the same template.
std::string Demo() { return BuildDir() + "/ui-demo"; }

// The newline is part of the match, so "END 2" is not found in "END 21". The start is not
// anchored.
bool Has(const std::string& out, const std::string& line) { return out.find(line + "\n") != std::string::npos; }

TEST(Demo, TheScriptOfTheCheckAndTheEditEndsWithOk) {
  std::string script = WriteTemp("demo.txt", "click #1001\nclick #1004\ntype 7\nkey Enter\n");
  Ran r = RunProgram(Demo(), {"--script", script});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(Has(r.out, "WM_COMMAND 1001 0")) << r.out;
  // 768 is 0x300, the EN_CHANGE code that the typed 7 raises in the edit field.
  EXPECT_TRUE(Has(r.out, "WM_COMMAND 1004 768")) << r.out;
  // "END 1\n" has six characters. The size test comes first because size() - 6 would wrap on
  // shorter output and substr would throw.
  EXPECT_TRUE(r.out.size() >= 6 && r.out.substr(r.out.size() - 6) == "END 1\n") << r.out;
  std::remove(script.c_str());
}

TEST(Demo, AnEmptyScriptEndsWithCancelAndABadOneWithTwo) {
  std::string empty = WriteTemp("empty.txt", "");
  Ran r = RunProgram(Demo(), {"--script", empty});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(Has(r.out, "WM_COMMAND 2 0")) << r.out;  // the idle loop's Cancel
  EXPECT_TRUE(r.out.size() >= 6 && r.out.substr(r.out.size() - 6) == "END 2\n") << r.out;
  std::string bad = WriteTemp("bad.txt", "click\n");
  EXPECT_EQ(RunProgram(Demo(), {"--script", bad}).exitCode, 2);
  std::string stops = WriteTemp("stops.txt", "click #999\n");
  Ran s = RunProgram(Demo(), {"--script", stops});
  EXPECT_EQ(s.exitCode, 2);
  EXPECT_TRUE(Has(s.out, "END 2"));
  for (const std::string& f : {empty, bad, stops}) std::remove(f.c_str());
}

TEST(Demo, ASnapDecodesAtTheDialogsSize) {
  std::string png = ::testing::TempDir() + "/" + std::to_string(::getpid()) + "-demo.png";
  std::string script = WriteTemp("snap.txt", "snap " + png + "\nkey Esc\n");
  Ran r = RunProgram(Demo(), {"--script", script});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  Picture p;
  ASSERT_TRUE(ReadPng(png, &p));
  // The same template here gives the size.
  InstanceHandle inst = ModuleInstance(ThisModule());
  uidemo::InstallLayerTest(inst);
  WindowHandle d = CreateDialogParam(inst, "LAYERTEST", nullptr, uidemo::LayerTestProc, 0);
  RECT rc;
  GetWindowRect(d, &rc);
  // GetWindowRect gives the outer rectangle, so the picture has to include the caption and the
  // border.
  EXPECT_EQ(p.width, rc.right - rc.left);
  EXPECT_EQ(p.height, rc.bottom - rc.top);
  DestroyWindow(d);
  uidemo::RemoveLayerTest(inst);
  std::remove(png.c_str());
  std::remove(script.c_str());
}

// A copy of the program and the platform library, without the presenter beside them.
TEST(Demo, WindowWithoutAPresenterEndsWithThree) {
  std::string dir = ::testing::TempDir() + "/" + std::to_string(::getpid()) + "-nopresenter";
  ::mkdir(dir.c_str(), 0700);
  for (const char* f : {"ui-demo", "libqoxplat.so"}) {
    // Both streams close at the end of each pass, so the copies are complete before the program is
    // started.
    std::ifstream in(BuildDir() + "/" + f, std::ios::binary);
    std::ofstream out(dir + "/" + f, std::ios::binary);
    out << in.rdbuf();
  }
  ::chmod((dir + "/ui-demo").c_str(), 0700);
  Ran r = RunProgram(dir + "/ui-demo", {"--window"});
  EXPECT_EQ(r.exitCode, 3);
  // rmdir removes only an empty directory, so both copies have to go first.
  std::remove((dir + "/ui-demo").c_str());
  std::remove((dir + "/libqoxplat.so").c_str());
  ::rmdir(dir.c_str());
}

}  // namespace
}  // namespace uitest
