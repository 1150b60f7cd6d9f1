// The third K773x tag group through the exported entry point on the emulated K7739D: the ids the
// scanner's options give, the binarisation methods by image kind, the endorser's counter and
// margin, job separation, the image-processing tags the K7739D's table leaves disabled, and a
// save, edit and restore through the host's writer and reader.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/qoxhooks.h"
#include "tests/e2e/tagcall.h"

namespace {

using e2e::RealModule;
using e2e::Shifted;
using e2e::TagParam;

// The emulated K7739D with its options: the image option of "K7739Ddim", an endorser with the
// extended counter, the page-length page; and without any of them.
constexpr const char* kWithOptions = "Transport=emulator\n[Emulator]\nImprinterId=1\nImprinterStyle=1\n";
constexpr const char* kWithoutOptions = "Transport=emulator\n[Emulator]\nProduct=K7739D\nPageLengthPage=0\n";

constexpr uint16_t kTagWindow = 1690, kTagSamples = 277, kTagBits = 258, kTagDither = 1280;
constexpr uint16_t kTagRQMSelection = 1440, kTagRQMVariance = 1441, kTagEmphasis = 1296, kTagPixelPatch = 1417;
constexpr uint16_t kTagEndorserIncStart = 1412, kTagEndorserYOffset = 1413, kTagDetectJobSep = 1447;
constexpr uint16_t kTagBarType = 1692, kTagFilterEnabled = 5409;

struct HostStoreC {
  std::map<std::string, std::string> entries;
  static int32_t QOXAPI Write(const char*, const char* key, const char* value, void* ctx) {
    static_cast<HostStoreC*>(ctx)->entries[key] = value;
    return 0;
  }
  static int32_t QOXAPI Read(const char*, const char* key, const char* def, char* buf, int32_t size, void* ctx) {
    auto& entries = static_cast<HostStoreC*>(ctx)->entries;
    auto it = entries.find(key);
    std::string text = it == entries.end() ? def : it->second;
    size_t n = text.copy(buf, static_cast<size_t>(size - 1));
    buf[n] = '\0';
    return static_cast<int32_t>(n);
  }
};

class K773xGroup3 : public e2e::EntryTest, public e2e::TagCallsC {
 protected:
  K773xGroup3() : TagCallsC(drv) {}
  void TearDown() override {
    if (drv.Record()) drv.Close();
    if (hooks) hooks->pfnUseVirtualClock(false, 0);
  }
  // Starts the scanner with its options or without, in black and white without dithering, on
  // the front window.
  void Start(bool bOptions) {
    e2e::WriteSettings(settings, bOptions ? kWithOptions : kWithoutOptions);
    hooks = RealModule().Hooks();
    hooks->pfnResetEmulator();
    hooks->pfnUseVirtualClock(true, 0);
    hooks->pfnSetAutoAdvance(true);  // the refused page-length page is tried again after a second
    ASSERT_EQ(drv.Open(), 0);
    ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
    ASSERT_EQ(SetLong(kTagWindow, 1), 0);
    ASSERT_EQ(SetLong(kTagSamples, 1), 0);
    ASSERT_EQ(SetLong(kTagBits, 1), 0);
    ASSERT_EQ(Ascii(kTagDither), "None");  // the halftone list's first entry: no dithering
  }
  std::vector<int32_t> Ids() {
    std::vector<int32_t> ids;
    for (uint16_t i = 0;; ++i) {
      int32_t id = Long(0, i);
      if (last != 0) break;
      ids.push_back(id);
    }
    return ids;
  }
  std::vector<int32_t> ChoiceLongs(uint16_t wTagID) {
    std::vector<int32_t> values;
    for (uint16_t i = 0, n = Word(QOX_DRV_CHOICE_COUNT, wTagID); i < n; ++i) {
      int32_t v = 0;
      drv.Send(QOX_DRV_CHOICE_LONG, TagParam(wTagID, i), reinterpret_cast<QoxParam>(&v));
      values.push_back(v);
    }
    return values;
  }
  void CheckIds(bool bOptions);
  int32_t ChoiceLong(uint16_t wTagID, uint16_t wEntry) {
    int32_t v = 0;
    EXPECT_EQ(drv.Send(QOX_DRV_CHOICE_LONG, TagParam(wTagID, wEntry), reinterpret_cast<QoxParam>(&v)), 0);
    return v;
  }

  const QoxTestHooksC* hooks = nullptr;
  qoxhost::DriverC drv{RealModule()};
};

// Binarisation, enhancement, endorser and page-length ids come with the options; the rotation,
// the page width and the image-processing ids are always there. None of them affects another tag.
void K773xGroup3::CheckIds(bool bOptions) {
  const std::vector<int32_t> optional = {1440, 1441, 1414, 1442, 1443, 1444, 1417, 1401, 1296, 1297,
                                         1411, 1413, 4204, 1412, 4198, 5084};
  const std::vector<int32_t> always = {4199, 1403, 1445, 1295, 1405, 1446, 5473, 1447, 1448,
                                       5409, 5408, 5410, 1691, 1692, 1728, 1729, 5375, 1730, 1735};
  Start(bOptions);
  std::vector<int32_t> ids = Ids();
  auto has = [&](int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  for (int32_t id : always) EXPECT_TRUE(has(id)) << id;
  for (int32_t id : optional) EXPECT_EQ(has(id), bOptions) << id;
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 1417), bOptions ? 2 : 0) << "PixelPatch and its view";
  for (int32_t id : always) EXPECT_EQ(Word(QOX_DRV_GET_AFFECT_COUNT, static_cast<uint16_t>(id)), 0) << id;
}

TEST_F(K773xGroup3, WithoutTheOptionsTheirTagsAreReachedByNameOnly) { CheckIds(false); }
TEST_F(K773xGroup3, TheScannersOptionsGiveTheirTagsIds) { CheckIds(true); }

TEST_F(K773xGroup3, BlackAndWhiteOffersTheMethodsAndGreyOnlyOff) {
  Start(true);
  EXPECT_EQ(ChoiceLongs(kTagRQMSelection), (std::vector<int32_t>{0, 3, 2}));
  ASSERT_EQ(SetLong(kTagRQMSelection, 3), 0);
  EXPECT_EQ(Long(kTagRQMSelection), 3);
  ASSERT_EQ(SetLong(kTagBits, 8), 0);
  EXPECT_EQ(ChoiceLongs(kTagRQMSelection), (std::vector<int32_t>{0}));
  EXPECT_EQ(Long(kTagRQMSelection), 0);
  EXPECT_EQ(Word(QOX_DRV_GET_AFFECT_COUNT, kTagRQMSelection), 0);
}

TEST_F(K773xGroup3, TheCounterWrapsAndTheMarginSpansTheK7739DsRange) {
  Start(true);
  ASSERT_EQ(SetLong(kTagEndorserIncStart, 100000), 0);
  EXPECT_EQ(Long(kTagEndorserIncStart), 0);
  ASSERT_EQ(SetLong(kTagEndorserIncStart, -1), 0);
  EXPECT_EQ(Long(kTagEndorserIncStart), 99999);
  EXPECT_EQ(ChoiceLong(kTagEndorserYOffset, 0xFFFF), 5);
  EXPECT_EQ(ChoiceLong(kTagEndorserYOffset, 0xFFFE), 430);
  EXPECT_EQ(ChoiceLongs(kTagDetectJobSep), (std::vector<int32_t>{0, 1, 3, 5, 6}));
  EXPECT_EQ(ChoiceAscii(kTagDetectJobSep, 2), "Scan Separator & Stop Scanning");
}

TEST_F(K773xGroup3, TheK7739DsTableLeavesBarcodesAndFiltersDisabled) {
  Start(true);
  for (uint16_t id : {kTagBarType, kTagFilterEnabled}) {
    EXPECT_EQ(ChoiceLongs(id), (std::vector<int32_t>{0})) << id;
    ASSERT_EQ(SetLong(id, 1), 0);
    EXPECT_EQ(Long(id), 0) << id;
  }
}

TEST_F(K773xGroup3, ARestoreGivesBackWhatWasSavedAndThePatchViewIsNotSaved) {
  Start(true);
  ASSERT_EQ(SetLong(kTagRQMSelection, 3), 0);
  ASSERT_EQ(SetLong(kTagRQMVariance, 5), 0);
  ASSERT_EQ(SetLong(kTagEmphasis, 2), 0);
  ASSERT_EQ(SetLong(kTagBits, 8), 0);
  HostStoreC store;
  ASSERT_EQ(drv.Send(QOX_DRV_SAVE_FILE_EX, reinterpret_cast<QoxParam>(&HostStoreC::Write),
                     reinterpret_cast<QoxParam>(&store)),
            0);
  EXPECT_EQ(store.entries.count("PixelPatch(1)"), 1u);
  for (const auto& [key, value] : store.entries) EXPECT_EQ(key.find("PixelPatchRadio"), std::string::npos) << key;

  ASSERT_EQ(SetLong(kTagBits, 1), 0);
  ASSERT_EQ(SetLong(kTagRQMSelection, 2), 0);
  ASSERT_EQ(SetLong(kTagPixelPatch, 9), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_RESTORE_FILE_EX, reinterpret_cast<QoxParam>(&HostStoreC::Read),
                     reinterpret_cast<QoxParam>(&store)),
            0);
  EXPECT_EQ(Long(kTagBits), 8);
  ASSERT_EQ(SetLong(kTagBits, 1), 0);
  EXPECT_EQ(Long(kTagRQMSelection), 3);
  EXPECT_EQ(Long(kTagRQMVariance), 5);
  EXPECT_EQ(Long(kTagEmphasis), 2);
}

}  // namespace
