// The K773x module through its exported entry point on the emulated K7739D: opening, starting
// on a fresh setup, the tag set of the started driver, settings and closing.
#include <algorithm>
#include <string>
#include <vector>

#include "model/k773xdrv.h"
#include "platform/profile.h"
#include "tests/e2e/k773xhost.h"
#include "tests/e2e/kitids.h"

namespace {

namespace kit = e2e::kit;
using e2e::K773xModule;
using e2e::RealModule;
using e2e::Shifted;
using e2e::TagParam;

constexpr uint16_t kTagConfigurations = 1536;
constexpr uint16_t kTagScannerId = 1290;
constexpr uint16_t kTagFeeder = 1283;

TEST_F(K773xModule, BeforeTheStartOnlyTheConfigurationTagsHaveIds) {
  int32_t n = 0;
  // The length of tag 0 is the number of ids the driver has; Ids() must then list exactly that
  // many and stop on the parameter error.
  ASSERT_EQ(drv.Send(QOX_DRV_GET_LENGTH, TagParam(0), reinterpret_cast<QoxParam>(&n)), 0);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(Ids(), (std::vector<int32_t>{kTagConfigurations, kit::kConfig1, kTagScannerId, kit::kDefaultPageSize}));
  EXPECT_EQ(last, Shifted(QOX_ERR_PARAM));
}

TEST_F(K773xModule, AFreshSetupStartsOnTheOnlyScannerAndWritesItsModelAndConnection) {
  // The first argument adds options and the second withholds them, so this withholds every one
  // whatever the emulated scanner reports. It has to come before the start, which builds the tag
  // set.
  hooks->pfnForceOptions(0, 0xFFFFFFFFu);  // the tag set of a scanner without options
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  EXPECT_EQ(Setting("Model"), "K7739D");
  EXPECT_EQ(Setting("Connection"), "SCSI 2");
  EXPECT_EQ(Ascii(kTagScannerId), "K7739D");
  EXPECT_EQ(Ascii(kit::kConfig1), "K7739D on SCSI 2");
  EXPECT_FALSE(e2e::Logged(settings, "Driver needs to be configured"));

  std::vector<int32_t> ids = Ids();
  EXPECT_EQ(ids.size(), 98u);
  EXPECT_EQ(last, Shifted(QOX_ERR_PARAM)) << "past the last id";
  auto has = [&](int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  for (int32_t id : {1690, 292, 1403}) EXPECT_TRUE(has(id)) << id;
  for (int32_t id : {5134, 4193, 1702, 4187}) EXPECT_FALSE(has(id)) << id;

  EXPECT_EQ(static_cast<uint32_t>(Long(kTagFeeder)), 0x080D0001u);
  // With 14 choices the valid entries are 0 to 13, so "Scanner's Maximum" is the last one.
  ASSERT_EQ(Word(QOX_DRV_CHOICE_COUNT, kit::kDefaultPageSize), 14);
  EXPECT_EQ(ChoiceAscii(kit::kDefaultPageSize, 0), "A3 - 297 x 420 mm");
  EXPECT_EQ(ChoiceAscii(kit::kDefaultPageSize, 12), "Letter - 8.5 x 11 in");
  EXPECT_EQ(ChoiceAscii(kit::kDefaultPageSize, 13), "Scanner's Maximum");
  EXPECT_EQ(Ascii(kit::kDefaultPageSize), "Letter - 8.5 x 11 in");
}

TEST_F(K773xModule, AConfiguredStartOpensTheNamedScanner) {
  // The present text is written back in front of the new section, which keeps the log settings.
  // The driver is already open here: the start is what reads the model and connection.
  settings.Write("setscan.ini", settings.Read("setscan.ini") + "[k773x]\nModel=k7739d\nConnection=SCSI 2\n");
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  EXPECT_EQ(Ascii(kTagScannerId), "k7739d") << "the configured name, matched without regard to case";
}

// A name that differs only in case is kept as written, but K7739X matches no model, so the start
// replaces it with the name of the scanner it finds.
TEST_F(K773xModule, ANameOfNoModelIsConfiguredAgainFromTheOnlyScanner) {
  settings.Write("setscan.ini", settings.Read("setscan.ini") + "[k773x]\nModel=K7739X\nConnection=SCSI 2\n");
  hooks->pfnForceOptions(0, 0xFFFFFFFFu);  // the tag set of a scanner without options
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  EXPECT_EQ(Setting("Model"), "K7739D");
  EXPECT_EQ(Ascii(kTagScannerId), "K7739D");
  EXPECT_EQ(Ids().size(), 98u) << "the K7739D's ids: model code 150";
}

// No scanner on the bus: the walk finds nothing the model names, the start shows the configure
// dialog once (cancelled: no script) and needs configuring. The cancelled dialog writes nothing:
// the settings file's model and connection stay as they were, none or the absent scanner's.
TEST_F(K773xModule, WithoutAScannerTheStartNeedsConfiguringAndLeavesTheSettingsAsTheyWere) {
  // Read once before the loop, so the second case does not inherit keys from the first.
  const std::string plain = settings.Read("setscan.ini") + "[Emulator]\nPresent=0\n";
  struct Case {
    const char* keys;
    const char* model;
    const char* connection;
  } cases[] = {{"", "<none>", "<none>"}, {"[k773x]\nModel=K7739D\nConnection=SCSI 2\n", "K7739D", "SCSI 2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    // The first pass uses the driver the fixture opened; the close at the end of each pass makes
    // the next one open its own.
    if (drv.Record() == nullptr) {
      ASSERT_EQ(drv.Open(), 0);
    }
    // Written before the start, so that it finds both the absent scanner and this case's keys.
    settings.Write("setscan.ini", plain + c.keys);
    hooks->pfnResetEmulator();
    EXPECT_EQ(drv.Send(QOX_DRV_SDRIVER), Shifted(QOX_ERR_NOTCONFIGURED));
    EXPECT_TRUE(e2e::Logged(settings, "Driver needs to be configured - preparing to display configure dialog."));
    EXPECT_TRUE(e2e::Logged(settings, "ConfigureDialog")) << "the start shows the configure dialog once";
    EXPECT_EQ(Ascii(kit::kConfig1), "No Devices Found");
    EXPECT_EQ(Setting("Model"), c.model);
    EXPECT_EQ(Setting("Connection"), c.connection);
    drv.Close();
  }
}

// The seams: the model code, the scanner's options and the property rows a test forces.
class K773xSeams : public K773xModule {
 protected:
  // Forced values belong to the module, which stays loaded for the whole process, so they would
  // outlast the test. Passing 0 and 0 neither adds nor withholds an option.
  ~K773xSeams() override {
    hooks->pfnForceModelCode(false, 0);
    hooks->pfnForceOptions(0, 0);
    hooks->pfnResetModelProperties();
  }
  bool Has(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
};

// The two lists mirror the fresh start of the K7739D: 1690, 292 and 1403 are there and 5134 and
// 4187 are not, while the forced code turns both around.
TEST_F(K773xSeams, AForcedModelCodeGivesThatModelsIds) {
  hooks->pfnForceModelCode(true, -1);
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  std::vector<int32_t> ids = Ids();
  for (int32_t id : {5134, 4187, 1440, 1441, 1296}) EXPECT_TRUE(Has(ids, id)) << id;
  for (int32_t id : {1690, 292, 1403}) EXPECT_FALSE(Has(ids, id)) << id;
}

TEST_F(K773xSeams, ForcedOptionsGiveTheOptionsIds) {
  hooks->pfnForceOptions(K773X_OPT_IMAGE | K773X_OPT_ENDORSER | K773X_OPT_PAGE_LENGTH, 0);
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  std::vector<int32_t> ids = Ids();
  // 17 more than the 98 ids of the start with every option withheld.
  EXPECT_EQ(ids.size(), 115u);
  for (int32_t id : {1440, 1417, 1411, 4204, 5084}) EXPECT_TRUE(Has(ids, id)) << id;
}

// The fixture's driver was opened before the rows change and the second one after. Both start
// afterwards, so the differing ids show that a driver takes its rows when it opens, not when it
// starts.
TEST_F(K773xSeams, ChangedPropertyRowsReachTheDriversOpenedAfterwards) {
  hooks->pfnSetModelProperty(11100, 1268 | 0x11000, nullptr);  // manual feed with its time-out
  hooks->pfnSetModelProperty(13400, 1, nullptr);               // software features: the thresholder
  qoxhost::DriverC second{RealModule()};
  ASSERT_EQ(second.Open(), 0);
  ASSERT_EQ(second.Send(QOX_DRV_SDRIVER), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  EXPECT_FALSE(Has(Ids(), 4193)) << "opened before the change";
  // Ids() reads through the fixture's driver, so the second one needs tag calls of its own.
  e2e::TagCallsC calls(second);
  std::vector<int32_t> ids;
  for (uint16_t i = 0;; ++i) {
    int32_t id = calls.Long(0, i);
    // Checked before the id is stored: the read past the last id fails, ends the loop and adds
    // nothing to the list.
    if (calls.last != 0) break;
    ids.push_back(id);
  }
  EXPECT_TRUE(Has(ids, 4193));
  EXPECT_TRUE(Has(ids, 1702));
  EXPECT_TRUE(e2e::Logged(settings, "Software thresholding enabled.  trying to load THR.DLL"));
}

TEST_F(K773xModule, SettingsRoundTripThroughTheSettingsFile) {
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  constexpr uint16_t kDoubleFeed = 5048, kLampTimer = 1400;
  ASSERT_EQ(SetLong(kDoubleFeed, 1), 0);
  ASSERT_EQ(SetLong(kLampTimer, 45), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_SAVE_FILE), 0);
  // The values must differ from the saved 1 and 45, or the reads after the restore would pass even
  // if it did nothing.
  ASSERT_EQ(SetLong(kDoubleFeed, 0), 0);
  ASSERT_EQ(SetLong(kLampTimer, 5), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_RESTORE_FILE), 0);
  EXPECT_EQ(Long(kDoubleFeed), 1);
  EXPECT_EQ(Long(kLampTimer), 45);
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "k773x-K7739D", "DFDetectEnable", "<none>"), "1");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "k773x-K7739D", "Config_1", "<none>"), "<none>") << "not saved";
}

TEST_F(K773xModule, ClosingLeavesNoMemoryBlock) {
  // Counted while the fixture's driver is open, so its handle record is included. After the close
  // the count must be one lower, which also means that whatever the start allocated has been
  // freed.
  size_t before = hooks->pfnLiveMemBlocks();
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  ASSERT_EQ(drv.Close(), 0);
  EXPECT_EQ(hooks->pfnLiveMemBlocks(), before - 1) << "the handle record is gone, and nothing else is left";
}

}  // namespace
