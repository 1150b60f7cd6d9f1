// The configuration and device-selection tags of the K773x driver in-process: the chosen device
// and its settings keys, the device walk, the rescan, the default page size and the feeder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sdkhelp.h"
#include "model/k773xdrv.h"
#include "platform/profile.h"
#include "tests/support/settings_dir.h"

namespace {

// A driver over a bus of its own: n scanners that all match, one device that fails to open.
class WalkDriverC : public K773xDriverC {
 public:
  void Init(uint32_t) override { ++inits; }
  void IterateBegin() override { m_next = 0; }
  bool IterateNext(std::string& name, std::string& description) override {
    if (m_next >= devices) return false;
    name = "SCSI " + std::to_string(m_next++);
    description = "scanner";
    return true;
  }
  bool Match(const char*, const char*, int32_t) override {
    codesSeen.push_back(m_iModelCode);
    return true;
  }
  void Open(const char* lpszDevice) override {
    if (failOpen == lpszDevice) SDKRaise(openError);
  }
  void Close() override {}
  void RescanBus() override { ++rescans; }

  int devices = 1;
  std::string failOpen;
  int32_t openError = QOX_ERR_PARAM;
  int inits = 0;
  int rescans = 0;
  std::vector<int32_t> codesSeen;

 private:
  int m_next = 0;
};

class K773xConfig : public ::testing::Test {
 protected:
  void SetUp() override { d.NewDriver(); }
  std::string Key(const char* lpszKey) { return plat::ProfileGetString("setscan.ini", GetIniSection(), lpszKey, "<none>"); }
  void WriteKeys(const std::string& lines) { m_settings.Write("setscan.ini", "[" + GetIniSection() + "]\n" + lines); }
  // The device list, as the start asks for it.
  std::vector<std::string> Devices() {
    d.Config_1.m_bFreeText = false;
    SDKChoicePtrC c = d.Config_1.GetChoice();
    std::vector<std::string> out;
    for (int i = 0; i < c->GetCount(); ++i) out.emplace_back(c->GetAscii(i));
    return out;
  }

  TempSettingsDir m_settings;
  WalkDriverC d;
};

TEST_F(K773xConfig, TheChosenDeviceWritesItsModelAndConnection) {
  struct Case {
    const char* text;
    const char* model;       // "<none>": not written
    const char* connection;
  } cases[] = {
      {"K7739D on SCSI 2", "K7739D", "SCSI 2"},
      {"K7739D on SCSI 1-3:2", "K7739D", "SCSI 1-3:2"},
      {"Scan on demand on SCSI 4:1", "Scan on demand", "SCSI 4:1"},  // split at the last " on "
      {"K7739D on None", "K7739D", "None"},
      {"K7739D on ", "<none>", "<none>"},  // nothing after the last " on "
      {"abc", "<none>", "<none>"},
  };
  for (const Case& c : cases) {
    m_settings.Write("setscan.ini", "");
    d.Config_1.SetAscii(c.text);
    EXPECT_STREQ(d.Config_1.GetAscii(), c.text);
    EXPECT_EQ(Key("Model"), c.model) << c.text;
    EXPECT_EQ(Key("Connection"), c.connection) << c.text;
  }
}

TEST_F(K773xConfig, AConnectionThatNamesNoDeviceIsRefusedAndNothingChanges) {
  d.Config_1.SetAscii("K7739D on SCSI 2");
  for (const char* text : {"K7739D on /dev/sg0", "K7739D on SCSI 8-1", "K7739D on SCSI 16", "K7739D on SCSI 2:8",
                           "K7739D on SCSI -1", "K7739D on SCSI 2 ; rm", "K7739D on scsi 2"}) {
    EXPECT_THROW(d.Config_1.SetAscii(text), SDKErrorC) << text;
    EXPECT_STREQ(d.Config_1.GetAscii(), "K7739D on SCSI 2") << text;
    EXPECT_EQ(Key("Connection"), "SCSI 2") << text;
  }
}

TEST_F(K773xConfig, NoDevicesFoundEmptiesTheConnectionAndKeepsTheModel) {
  WriteKeys("Model=K7739D\nConnection=SCSI 2\n");
  d.Config_1.SetAscii("No Devices Found");
  EXPECT_EQ(Key("Model"), "K7739D");
  EXPECT_EQ(Key("Connection"), "");
}

TEST_F(K773xConfig, TheDefaultJoinsTheSettingsAndWritesNothingWithoutThem) {
  d.Config_1.SetDefault();
  EXPECT_STREQ(d.Config_1.GetAscii(), " on ");
  EXPECT_EQ(m_settings.Read("setscan.ini"), "");
  WriteKeys("Model=K7739D\nConnection=SCSI 2\n");
  d.Config_1.SetDefault();
  EXPECT_STREQ(d.Config_1.GetAscii(), "K7739D on SCSI 2");
}

TEST_F(K773xConfig, TheWalkListsEveryMatchingScannerAndKeepsTheModelCode) {
  d.devices = 3;
  EXPECT_EQ(Devices(), (std::vector<std::string>{"K7739D on SCSI 0", "K7739D on SCSI 1", "K7739D on SCSI 2"}));
  EXPECT_EQ(d.codesSeen, (std::vector<int32_t>{150, 150, 150}));
  EXPECT_EQ(d.m_iModelCode, -1) << "put back after each device";
  EXPECT_EQ(d.inits, 1);
  EXPECT_TRUE(d.m_bDeviceInit);
}

TEST_F(K773xConfig, TheWalkKeepsAtMost25Devices) {
  d.devices = 30;
  std::vector<std::string> list = Devices();
  ASSERT_EQ(list.size(), 25u);
  EXPECT_EQ(list.back(), "K7739D on SCSI 24");
}

TEST_F(K773xConfig, ADeviceThatCannotBeOpenedIsPassedOverAndOtherFailuresEndTheWalk) {
  d.devices = 3;
  d.failOpen = "SCSI 1";
  EXPECT_EQ(Devices(), (std::vector<std::string>{"K7739D on SCSI 0", "K7739D on SCSI 2"}));
  d.Config_1.m_bListBuilt = false;
  d.openError = -4560;
  EXPECT_THROW(Devices(), SDKErrorC);
  EXPECT_EQ(d.m_iModelCode, -1) << "put back on the failing device too";
  EXPECT_FALSE(d.Config_1.m_bListBuilt) << "the next choice walks again";
}

TEST_F(K773xConfig, NothingFoundGivesOneEntryWithCodeZero) {
  d.devices = 0;
  d.ScannerID.SetAscii("K7739D");
  EXPECT_EQ(Devices(), (std::vector<std::string>{"No Devices Found"}));
  EXPECT_EQ(d.Config_1.GetChoice()->FindAscii("No Devices Found", nullptr), 0);
}

TEST_F(K773xConfig, ARescanReadsZeroAndHasTheNextChoiceWalkTheDevices) {
  EXPECT_EQ(d.Config_1.GetChoice()->GetFlags(), static_cast<uint32_t>(SDK_CHOICE_ANY)) << "free text after the open";
  d.Rescan.SetLong(0, 1);
  EXPECT_EQ(d.rescans, 1);
  EXPECT_EQ(d.Rescan.GetLong(0), 0);
  EXPECT_EQ(d.Config_1.GetChoice()->GetFlags(), static_cast<uint32_t>(SDK_CHOICE_LIST));
  d.Rescan.SetLong(0, 0);
  EXPECT_EQ(d.rescans, 1) << "only 1 rescans";
}

TEST_F(K773xConfig, TheDefaultPageSizeIsAPageOfTheListAndWrittenOnceAModelIsKnown) {
  // No model yet: the defaults' table, Letter and the scanner's maximum.
  ASSERT_EQ(d.DefaultPageSize.GetChoice()->GetCount(), 2);
  EXPECT_THROW(d.DefaultPageSize.SetAscii("A4 - 210 x 297 mm"), SDKErrorC);
  d.DefaultPageSize.SetAscii("Scanner's Maximum");
  EXPECT_STREQ(d.DefaultPageSize.GetAscii(), "Scanner's Maximum");
  EXPECT_EQ(Key("DefaultPageSize"), "<none>") << "no model known yet";
  d.m_iModelCode = 150;
  ASSERT_EQ(d.DefaultPageSize.GetChoice()->GetCount(), 14);
  d.DefaultPageSize.SetAscii("Legal - 8.5 x 14 in");
  EXPECT_STREQ(d.DefaultPageSize.GetAscii(), "Legal - 8.5 x 14 in");
  EXPECT_EQ(Key("DefaultPageSize"), "Legal - 8.5 x 14 in");
  EXPECT_THROW(d.DefaultPageSize.SetAscii("Tabloid"), SDKErrorC);
  EXPECT_STREQ(d.DefaultPageSize.GetAscii(), "Legal - 8.5 x 14 in");
  EXPECT_EQ(Key("DefaultPageSize"), "Legal - 8.5 x 14 in");
}

TEST_F(K773xConfig, TheDefaultPageSizesChoiceFollowsTheFileAndTheChosenDeviceButNotTheDriversModel) {
  d.devices = 1;
  Devices();
  d.Config_1.SetAscii("K7739D on SCSI 0");
  WriteKeys("DefaultPageSize=A5 - 148 x 210 mm\n");
  SDKChoicePtrC c = d.DefaultPageSize.GetChoice();
  EXPECT_EQ(c->GetCount(), 14) << "the table of the chosen device's model";
  EXPECT_STREQ(c->GetAsciiDefault(), "A5 - 148 x 210 mm");
  EXPECT_EQ(d.m_iModelCode, -1) << "a read never changes the driver's model";
  EXPECT_EQ(d.m_iPageSizeCount, 0) << "nor its page table";
  WriteKeys("DefaultPageSize=Tabloid\n");
  EXPECT_STREQ(d.DefaultPageSize.GetChoice()->GetAsciiDefault(), "Letter - 8.5 x 11 in")
      << "a name of no page leaves the table's own default";
}

TEST_F(K773xConfig, TheScannerIdKeepsItsValueAtItsDefault) {
  d.ScannerID.SetAscii("K7739D");
  d.ScannerID.SetDefault();
  EXPECT_STREQ(d.ScannerID.GetAscii(), "K7739D");
}

TEST_F(K773xConfig, EachDriverOffersItsOwnFeederCapabilities) {
  WalkDriverC other;
  d.m_lFeederCaps = 0x080D0001;
  other.m_lFeederCaps = 0x250001;
  EXPECT_EQ(d.Feeder.GetChoice()->GetLong(0), 0x080D0001);
  EXPECT_EQ(other.Feeder.GetChoice()->GetLong(0), 0x250001);
}

}  // namespace
