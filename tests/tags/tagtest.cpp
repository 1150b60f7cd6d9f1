#include "tests/tags/tagtest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "tests/support/settings_dir.h"

namespace {

// Sends the module's debug log, every category flushed, to a file of the test's own.
class LogEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    m_dir = std::make_unique<TempSettingsDir>();
    m_dir->Write("setscan.ini", "[Scanner]\nSDKDebug=-2\nSDKDebugFile=" + m_dir->File("log.txt") + "\n");
    s_path = m_dir->File("log.txt");
    SDKDebugPrintGeneral("test log opened");
  }
  static std::string s_path;

 private:
  std::unique_ptr<TempSettingsDir> m_dir;
};

std::string LogEnvironment::s_path;

[[maybe_unused]] ::testing::Environment* const kLogEnvironment =
    ::testing::AddGlobalTestEnvironment(new LogEnvironment);

std::string ReadLog() {
  std::ifstream in(LogEnvironment::s_path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

LogCapture::LogCapture() : m_start(ReadLog().size()) {}

std::string LogCapture::Text() const {
  std::string all = ReadLog();
  return m_start < all.size() ? all.substr(m_start) : std::string();
}

bool LogCapture::Has(const std::string& line) const {
  // A record is its prefix, the message and CR LF.
  return Text().find(" " + line + "\r\n") != std::string::npos;
}

TestDriver::TestDriver() {
  m_pWindow = &window;
  m_pSubWindow = &subWindow;
  window.choice = [] { return LongRange(-1, 1, 1); };
  subWindow.choice = [] { return LongRange(0, 2, 1); };
  window.onWrite = [this] { subWindow.SDKTagLongC::SetLong(0, 0); };
}

void TestDriver::InitAll() {
  for (const SDKTagEntryC& e : TagTable()) e.pTag->Initialize();
}

SDKChoicePtrC LongRange(int32_t lMin, int32_t lMax, int32_t lStep, int32_t lDefault, int nDefault) {
  return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(lMin), SDKRatC(lMax), SDKRatC(lStep), SDKRatC(lDefault), nDefault);
}

SDKChoicePtrC LongList(std::vector<SDKLongC> values, int32_t lDefault) {
  return SDKMakeChoice<SDKChoiceListLongC>(static_cast<int>(values.size()), values.data(), lDefault);
}
