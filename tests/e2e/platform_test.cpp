// One platform per process: every module loaded, and the host, share one clock, one heap of memory
// handles and one set of services, while each module keeps its own name; a copy of the module's
// folder loads anywhere without a library path.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "core/sdkdrvr.h"
#include "platform/clock.h"
#include "platform/memory.h"
#include "platform/profile.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/testdrv.h"

extern char** environ;

namespace {

using e2e::EntryTest;
using e2e::RealModule;
using e2e::TestModule;
using qoxhost::DriverC;

const SDKDriverBaseC* DriverOf(const DriverC& drv) {
  const SDKDriverBaseC* p;
  std::memcpy(&p, static_cast<const char*>(drv.Record()) + qoxrec::kDriver, sizeof p);
  return p;
}

TEST_F(EntryTest, TwoModulesSeeOneVirtualClock) {
  const QoxTestHooksC* real = RealModule().Hooks();
  const QoxTestHooksC* test = TestModule().Hooks();
  DriverC drv(TestModule());
  ASSERT_EQ(drv.Open(), 0);
  real->pfnUseVirtualClock(true, 5000);
  EXPECT_EQ(drv.Send(testdrv::kMsgQuery, testdrv::kQueryTickCount), 5000) << "the test module reads it";
  test->pfnAdvanceClock(250);
  EXPECT_EQ(plat::TickCount(), 5250u) << "the host reads it";

  std::thread sleeper([] { plat::Sleep(100); });
  while (real->pfnClockWaiters() < 1) std::this_thread::yield();
  EXPECT_EQ(test->pfnClockWaiters(), 1);
  real->pfnAdvanceClock(100);
  sleeper.join();
  EXPECT_EQ(drv.Send(testdrv::kMsgQuery, testdrv::kQueryTickCount), 5350);
  test->pfnUseVirtualClock(false, 0);
  EXPECT_EQ(real->pfnClockWaiters(), 0);
}

TEST_F(EntryTest, TwoModulesCountOneHeapOfHandlesAndKeepTheirOwnNames) {
  const QoxTestHooksC* real = RealModule().Hooks();
  const QoxTestHooksC* test = TestModule().Hooks();
  size_t before = real->pfnLiveMemBlocks();
  EXPECT_EQ(test->pfnLiveMemBlocks(), before);
  DriverC a(RealModule()), b(TestModule());
  ASSERT_EQ(a.Open(), 0);
  ASSERT_EQ(b.Open(), 0);
  EXPECT_EQ(real->pfnLiveMemBlocks(), before + 2) << "each record is one handle of the one heap";
  EXPECT_EQ(test->pfnLiveMemBlocks(), before + 2);
  plat::MemHandle h = plat::MemAlloc(plat::MemZeroInit, 8);  // the host's own
  EXPECT_EQ(real->pfnLiveMemBlocks(), before + 3);
  EXPECT_EQ(plat::MemFree(h), nullptr);

  EXPECT_STREQ(DriverOf(a)->m_szDriverName, "K773X");
  EXPECT_STREQ(DriverOf(b)->m_szDriverName, "QOXTESTDRV");
  EXPECT_EQ(a.Close(), 0);
  EXPECT_EQ(b.Close(), 0);
  EXPECT_EQ(test->pfnLiveMemBlocks(), before);
}

// Two modules of one process (the test module and a copy of it loaded from another folder) write
// into one settings file at once: each write is made under the file's lock, so no key is lost.
TEST_F(EntryTest, SettingsWritersInTwoModulesKeepEveryKey) {
  namespace fs = std::filesystem;
  fs::path copy = fs::path(settings.Path()) / "copy" / "qoxtestdrv.kmn";
  fs::create_directory(copy.parent_path());
  fs::copy_file(qoxhost::ModuleC::BuildPath("qoxtestdrv.kmn"), copy);
  qoxhost::ModuleC second(copy.string());
  ASSERT_NE(second.Entry(), TestModule().Entry()) << "two modules";
  DriverC a(TestModule()), b(second);
  ASSERT_EQ(a.Open(), 0);
  ASSERT_EQ(b.Open(), 0);
  constexpr int kKeys = 150;
  QoxResult writtenByB = 0;
  std::thread other([&] { writtenByB = b.Send(testdrv::kMsgWriteKeys, kKeys, reinterpret_cast<QoxParam>("b")); });
  EXPECT_EQ(a.Send(testdrv::kMsgWriteKeys, kKeys, reinterpret_cast<QoxParam>("a")), kKeys);
  other.join();
  EXPECT_EQ(writtenByB, kKeys);
  EXPECT_EQ(plat::ProfileKeys("setscan.ini", "Keys").size(), 2u * kKeys);
}

// Runs a program with the environment less any library path; answers its exit status and output.
int RunWithoutLibraryPath(const std::string& program, const std::string& arg, const std::string& out, std::string& text) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "LD_LIBRARY_PATH=", 16) != 0) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string prog = program, a = arg;
  char* argv[] = {prog.data(), a.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid;
  int rc = posix_spawn(&pid, prog.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(out);
  std::getline(in, text);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(EntryTest, ACopiedDriverFolderLoadsWithoutALibraryPath) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(settings.Path()) / "drivers";
  fs::create_directory(folder);
  for (const char* name : {"k773x.kmn", "libqoxplat.so"})
    fs::copy_file(qoxhost::ModuleC::BuildPath(name), folder / name);
  std::string loaded;
  EXPECT_EQ(RunWithoutLibraryPath(QOX_OUTSIDE_HOST, (folder / "k773x.kmn").string(), settings.File("out.txt"), loaded), 0);
  EXPECT_EQ(loaded, (folder / "libqoxplat.so").string()) << "the platform beside the module, not the build's";
}

}  // namespace
