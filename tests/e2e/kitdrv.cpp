// The kit test module: the kit's driver base with the standard tags of the kit, built as the
// model builds its tags (check accessors over the kit class, the store operations of the kit
// class, a choice gate), cached as start-up caches them. Capabilities, the page table, the
// dialog state and the dialog templates come from the test; the kit's window geometry works
// over them.
#include "tests/e2e/kitdrv.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "core/nlvpr.h"
#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "platform/ui/resource.h"
#include "tags/sdkstdtag.h"
#include "tags/sdktagkit.h"

namespace {

using namespace kitdrv;

// Saved to the settings file: by the kit's rule (id not 0), or as the model's table says.
enum class SavedE { Kit, Yes, No };
using DimsC = std::vector<SDKTagDimDeclC>;
// A choice the model gives in place of the kit's, or null.
using ModelChoiceFn = SDKChoicePtrC (*)(SDKDriverBaseC& d);

// The tags keep a reference to one of these lists and hand out its data pointer, so the lists
// stand at namespace scope and outlive a driver. A temporary passed as dims would dangle.
const DimsC kNone;
const DimsC kByWindow = {{"Window"}};
const DimsC kByArea = {{"Window"}, {"SubWindow"}};

// The model's level of a tag: name, saved flag, dimensions, the choice gate.
template <class Kit>
class ModelTagT : public Kit {
 public:
  // Saved rule, dimensions and choice can be left out; the tag then answers as its kit class does.
  // The name pointer is stored without a copy, so it must stay valid as long as the tag, as a
  // literal does.
  ModelTagT(SDKDriverBaseC& d, const char* lpszName, SavedE saved = SavedE::Kit, const DimsC& dims = kNone,
            ModelChoiceFn choice = nullptr)
      : m_driver(d), m_lpszName(lpszName), m_saved(saved), m_dims(dims), m_choice(choice) {
    // Registration happens during construction, so the order of the driver's tag members decides
    // the order in which they are added.
    d.AddTag(this);
  }
  SDKDriverBaseC* GetDriver() override { return &m_driver; }
  const char* GetName() override { return m_lpszName; }
  // SavedE::Kit asks the kit class, while Yes and No override its rule whatever the tag's id is.
  bool IsSaved() override { return m_saved == SavedE::Kit ? Kit::IsSaved() : m_saved == SavedE::Yes; }
  const SDKTagDimDeclC* GetDimensions(int& iCount) override {
    // An empty list means no dimensions of the model's own: the kit class then fills iCount
    // itself.
    if (m_dims.empty()) return Kit::GetDimensions(iCount);
    iCount = static_cast<int>(m_dims.size());
    return m_dims.data();
  }
  SDKChoicePtrC GetChoice() override {
    // A disabled tag offers its disabled choice, and neither the model's choice nor the kit's is
    // asked. While m_bBulkTagUpdate is set the enabled test is skipped, so a disabled tag still
    // shows its full choice.
    if (!m_driver.m_bBulkTagUpdate && !this->IsEnabled()) return this->GetDisabledChoice();
    if (m_choice)
      if (SDKChoicePtrC c = m_choice(m_driver)) return c;  // an empty one leaves the kit's
    return Kit::GetChoice();
  }

 private:
  SDKDriverBaseC& m_driver;
  const char* m_lpszName;
  SavedE m_saved;
  const DimsC& m_dims;
  ModelChoiceFn m_choice;
};

// Gives a long tag two routes to its value: GetLong and SetLong go through the kit's check
// accessors, while the User pair goes straight to the kit class's storage operations.
template <class Kit>
class LongT : public ModelTagT<Kit> {
 public:
  using ModelTagT<Kit>::ModelTagT;
  int32_t GetLong(int i) override { return this->GetLongCheck(i, false); }
  void SetLong(int i, int32_t v) override { this->SetLongCheck(i, v); }
  // The Kit:: qualifier turns off virtual dispatch. Without it the call would land in the override
  // above and go through the check again instead of reaching the kit's own operation.
  int32_t UserGetLong(int i) override { return Kit::GetLong(i); }
  void UserSetLong(int i, int32_t v) override { Kit::SetLong(i, v); }
};

// The same two routes for rational values. A class that must change what is stored overrides
// UserSetRational, below the check, as the XPositionInch tag does.
template <class Kit>
class RatT : public ModelTagT<Kit> {
 public:
  using ModelTagT<Kit>::ModelTagT;
  SDKRatC GetRational(int i) override { return this->GetRationalCheck(i, false); }
  void SetRational(int i, SDKRatC r) override { this->SetRationalCheck(i, r); }
  SDKRatC UserGetRational(int i) override { return Kit::GetRational(i); }
  void UserSetRational(int i, SDKRatC r) override { Kit::SetRational(i, r); }
};

// Text tags hold one text, so their accessors take no element index; the split between checked and
// direct routes is as for longs.
template <class Kit>
class TextT : public ModelTagT<Kit> {
 public:
  using ModelTagT<Kit>::ModelTagT;
  const char* GetAscii() override { return this->GetAsciiCheck(false); }
  void SetAscii(const char* t) override { this->SetAsciiCheck(t); }
  const char* UserGetAscii() override { return Kit::GetAscii(); }
  void UserSetAscii(const char* t) override { Kit::SetAscii(t); }
};

// A tag the kit reads by name or id but has no class for (the image-processing switches).
class SwitchTagC : public LongT<SDKTagLongC> {
 public:
  // The base constructor registers the tag before m_wTagID is set, so an id asked for at that
  // moment would not be this one. FixIds puts the right id in the table later, before the tags are
  // looked up by id.
  SwitchTagC(SDKDriverBaseC& d, const char* lpszName, uint16_t wTagID)
      : LongT(d, lpszName, SavedE::No, kNone, [](SDKDriverBaseC&) { return SDKListLong({0, 1}, 0); }),
        m_wTagID(wTagID) {}
  // Id 0 stands for a tag without an id, which is then found by name, as BarcodeEnabled is in the
  // table of cached tags.
  uint16_t GetTagID() override { return m_wTagID; }

 private:
  uint16_t m_wTagID;
};

// XPositionInch; in the area fixture it stores its value rounded to 1/10 inch, as a tag whose
// step moves the left edge.
class TenthsXPositionC : public RatT<SDKTagXPositionInchC> {
 public:
  // Takes a reference to the driver's flag, not its value, so a fixture message sent later changes
  // the rounding of an existing tag.
  TenthsXPositionC(SDKDriverBaseC& d, const bool& bOn) : RatT(d, "XPositionInch", SavedE::Yes, kByArea), m_bOn(bOn) {}
  void UserSetRational(int i, SDKRatC r) override {
    // Adds half a tenth and divides, in whole numbers: 1/3 gives (20 + 3) / 6 = 3, so 3/10, and
    // 1/4 gives (20 + 4) / 8 = 3, so a half goes up. The 64-bit products keep a large numerator or
    // denominator from overflowing, and the test on den keeps a zero denominator out of the
    // division.
    if (m_bOn && r.den > 0) r = SDKRatC().Set((int64_t{r.num} * 20 + r.den) / (int64_t{r.den} * 2), 10);
    RatT::UserSetRational(i, r);
  }

 private:
  const bool& m_bOn;
};

// The model's choices of the tags whose levels the kit leaves to it.
SDKChoicePtrC OffOn(SDKDriverBaseC&) { return SDKListLong({0, 1}, 0); }
SDKChoicePtrC PreviewSpeeds(SDKDriverBaseC&) { return SDKListLong({0, 1}, 1); }
SDKChoicePtrC BrightnessLevels(SDKDriverBaseC& d) {
  // The limits are read from the driver at every call, so a capability message changes the next
  // choice. With limits 1 to 255 the last argument is (255 + 1) / 2 = 128.
  return SDKRangeLong(d.m_lBrightnessMin, d.m_lBrightnessMax, 1, (d.m_lBrightnessMax + 1) / 2);
}
SDKChoicePtrC ContrastLevels(SDKDriverBaseC& d) {
  return SDKRangeLong(d.m_lContrastMin, d.m_lContrastMax, 1, (d.m_lContrastMax + 1) / 2);
}
SDKChoicePtrC Bells(SDKDriverBaseC&) { return SDKListLong({0}, 0); }
SDKChoicePtrC MaxTimes(SDKDriverBaseC&) { return SDKListLong({10}, 10); }

// Where start-up finds the tags the kit caches (by id when it has one, else by name).
struct CachedTagC {
  // A pointer to member lets one loop in StartDriver fill all these driver fields. A row has
  // either an id or a name: with id 0 the name is used and must not be null.
  SDKTagBaseC* SDKDriverBaseC::*pMember;
  uint16_t wTagID;
  const char* lpszName;
};
constexpr CachedTagC kCached[] = {
    {&SDKDriverBaseC::m_pWindow, 0, "Window"},
    {&SDKDriverBaseC::m_pSubWindow, 0, "SubWindow"},
    {&SDKDriverBaseC::m_pWindowCountFront, 0, "WindowCountFront"},
    {&SDKDriverBaseC::m_pWindowCountBack, 0, "WindowCountBack"},
    {&SDKDriverBaseC::m_pScanType, 1300, nullptr},
    {&SDKDriverBaseC::m_pScanOrientation, 275, nullptr},
    {&SDKDriverBaseC::m_pDataOrientation, 276, nullptr},
    {&SDKDriverBaseC::m_pFilterEnabled, kTagFilterEnabled, nullptr},
    {&SDKDriverBaseC::m_pBarcodeEnabled, 0, "BarcodeEnabled"},
    {&SDKDriverBaseC::m_pPatchcodeEnabled, 0, "PatchcodeEnabled"},
    {&SDKDriverBaseC::m_pPreviewSpeed, 0, "PreviewSpeed"},
    {&SDKDriverBaseC::m_pSamplesPerPixel, 277, nullptr},
    {&SDKDriverBaseC::m_pBitsPerSample, 258, nullptr},
    {&SDKDriverBaseC::m_pMode, 0, "Mode"},
    {&SDKDriverBaseC::m_pCompression, 259, nullptr},
    {&SDKDriverBaseC::m_pGroup3Options, 292, nullptr},
    {&SDKDriverBaseC::m_pPhotoMetric, 262, nullptr},
    {&SDKDriverBaseC::m_pColorReductMethod, 4159, nullptr},
    {&SDKDriverBaseC::m_pScanBitsPerPixel, 5412, nullptr},
    {&SDKDriverBaseC::m_pModeLimit, 5371, nullptr},
    {&SDKDriverBaseC::m_pUseOldAffects, 5374, nullptr},
    {&SDKDriverBaseC::m_pNopageTimeout, 5361, nullptr},
    {&SDKDriverBaseC::m_pDetectJobSep, 1447, nullptr},
    {&SDKDriverBaseC::m_pXResolution, 282, nullptr},
    {&SDKDriverBaseC::m_pYResolution, 283, nullptr},
    {&SDKDriverBaseC::m_pUnits, 0, "Units"},
    {&SDKDriverBaseC::m_pPageSize, 1294, nullptr},
    {&SDKDriverBaseC::m_pXPosition, 286, nullptr},
    {&SDKDriverBaseC::m_pYPosition, 287, nullptr},
    {&SDKDriverBaseC::m_pImageWidth, 256, nullptr},
    {&SDKDriverBaseC::m_pImageLength, 257, nullptr},
    {&SDKDriverBaseC::m_pXPositionInch, 0, "XPositionInch"},
    {&SDKDriverBaseC::m_pYPositionInch, 0, "YPositionInch"},
    {&SDKDriverBaseC::m_pImageWidthInch, 0, "ImageWidthInch"},
    {&SDKDriverBaseC::m_pImageLengthInch, 0, "ImageLengthInch"},
    {&SDKDriverBaseC::m_pBrightness, 1282, nullptr},
    {&SDKDriverBaseC::m_pBrightnessAuto, 0, "BrightnessAuto"},
    {&SDKDriverBaseC::m_pBrightnessManual, 0, "BrightnessManual"},
    {&SDKDriverBaseC::m_pContrast, 1281, nullptr},
    {&SDKDriverBaseC::m_pContrastAuto, 0, "ContrastAuto"},
    {&SDKDriverBaseC::m_pContrastManual, 0, "ContrastManual"},
    {&SDKDriverBaseC::m_pBlackBorderRemoval, 0, "BlackBorderRemoval"},
    {&SDKDriverBaseC::m_pDeskew, 0, "Deskew"},
};

// Texts of a list ending in an empty one.
std::vector<std::string> TextList(QoxParam lParam) {
  std::vector<std::string> texts;
  // Steps over each text and its zero, so "A\0B\0\0" gives A and B. A null pointer gives an empty
  // list.
  for (const char* p = reinterpret_cast<const char*>(lParam); p != nullptr && *p != '\0'; p += std::strlen(p) + 1)
    texts.emplace_back(p);
  // The texts are copies, so the sender may release its buffer once the message returns.
  return texts;
}

// Reads two neighbouring integers, numerator then denominator; the caller makes sure both are
// there.
SDKRatC Rat(const int32_t* p) { return SDKRatC().Set(p[0], p[1]); }

// The module's dialog templates, as the test names them.
struct TemplatesC {
  // The table's entries point into these strings, so the two vectors belong together: after a
  // change to the names the table must be rebuilt.
  std::vector<std::string> names;
  std::vector<plat::DialogTemplate> table;
};
TemplatesC& Templates() {
  // One object for the whole module, shared by its drivers. It is not tied to a driver's life, so
  // the names the templates point to remain when a driver is deleted.
  static TemplatesC t;
  return t;
}

class KitDriverC : public SDKDriverBaseC {
 public:
  // The body runs after all members are built, so the tags are registered and the pixel limits are
  // zero when the capabilities and the page table are filled in.
  KitDriverC() { SetCapabilities(); }

  // Handles the test's private messages and passes the rest to the kit. An SDKErrorC thrown on the
  // way becomes the message's result, so the test sees an error code and no exception crosses the
  // module's boundary from here.
  QoxResult HandleMessage(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) override {
    try {
      switch (wMsg) {
        case kMsgCap:
          SetCap(static_cast<int32_t>(lParam1), reinterpret_cast<const int32_t*>(lParam2));
          // A tag's id may depend on the capabilities, so the table is brought up to date at once.
          // This also drops aliases given earlier.
          FixIds();
          return 0;
        case kMsgPages:
          SetPages(TextList(lParam2), static_cast<size_t>(lParam1));
          return 0;
        case kMsgDithers:
          SetDithers(TextList(lParam2));
          return 0;
        case kMsgDialog:
          // Sets just the state the kit reads; no dialog is opened.
          m_bDialogActive = lParam1 != 0;
          m_dwDialogFlags = static_cast<uint32_t>(lParam2);
          return 0;
        case kMsgTemplates: {
          TemplatesC& t = Templates();
          t.names = TextList(lParam2);
          // The names are complete and the table has its final size before pointers are taken.
          // Both matter, as growing the vector of names later could move the strings. Fields other
          // than name and language keep their empty values.
          t.table.assign(t.names.size(), plat::DialogTemplate{});
          for (size_t i = 0; i < t.names.size(); ++i) {
            t.table[i].lpszName = t.names[i].c_str();
            t.table[i].wLanguage = plat::LANG_ENGLISH_US;
          }
          plat::SetDialogResources(t.table);
          return 0;
        }
        case kMsgAlias: {
          SDKTagBaseC* tag = FindTagByName(reinterpret_cast<const char*>(lParam2));
          // Changes the id in the table and not in the tag, so kOpOwnId still reports the tag's
          // own id for a tag reached by its alias. An lParam1 of 0 takes the alias back.
          for (SDKTagEntryC& e : TagTable())
            if (e.pTag == tag) e.wTagID = lParam1 != 0 ? static_cast<uint16_t>(lParam1) : tag->GetTagID();
          return 0;
        }
        case kMsgTagOp:
          // The low 16 bits carry the tag id and the bits above them the operation: 0x00037001 is
          // operation 3 on id 0x7001.
          return TagOp(FindTag(static_cast<uint16_t>(lParam1 & 0xFFFF)), static_cast<int32_t>(lParam1 >> 16));
        case kMsgOrientedPage: {
          SDKRatC w, l;
          GetOrientedPageSize(m_pPageSize, &w, &l, lParam1 != 0);
          // The sender's buffer must hold four integers: width as numerator and denominator, then
          // length in the same form.
          auto* out = reinterpret_cast<int32_t*>(lParam2);
          out[0] = w.num, out[1] = w.den, out[2] = l.num, out[3] = l.den;
          return 0;
        }
        case kMsgDriverTests:
          // Asks four of the kit's own predicates and merges the answers into one number, so a
          // test can check them with a single message.
          return (IsBitonalDialog() ? kTestBitonal : 0) | (IsStandardModeDialog() ? kTestStandard : 0) |
                 (IsFullModeList() ? kTestFullModes : 0) | (IsImageProcessingOn() ? kTestProcessing : 0);
        case kMsgScanReads:
          // Keeps the test's pointer, not a copy, so the structure must live until the batch has
          // finished with it. The stop flag is cleared so that a stop left from an earlier scan
          // does not cut this one short.
          m_pReads = reinterpret_cast<ScanReadsC*>(lParam2);
          m_bStopReads = false;
          return 0;
        case kMsgScanReadsStop:
          m_bStopReads = true;
          return 0;
        case kMsgHoldBatch:
          m_bHoldBatch = lParam1 != 0;
          return 0;
        case kMsgAreaFixture:
          // Both flags are replaced by each message, so leaving a bit out switches that part off.
          // The window choices and the XPositionInch tag read them when used, with nothing to
          // rebuild.
          m_bAreaFixture = (lParam1 & kAreaWindows) != 0;
          m_bTenths = (lParam1 & kAreaTenths) != 0;
          return 0;
        default:
          return SDKDriverBaseC::HandleMessage(hRec, wMsg, lParam1, lParam2);
      }
    } catch (const SDKErrorC& e) {
      return e.Error();
    }
  }

  // What start-up does for the kit's tags: the table's ids, the cached tags, every tag
  // initialised and set to its default.
  void StartDriver() override {
    // Must come first, because the loop below looks up most tags by the ids in the table.
    FixIds();
    for (const CachedTagC& c : kCached)
      this->*c.pMember = c.wTagID != 0 ? FindTagNE(c.wTagID) : FindTagByNameNE(c.lpszName);
    {
      // The inner block ends the bulk scope once the tags are initialised, so the page fixture and
      // the defaults are applied outside it.
      SDKBulkScopeC bulk(this);
      for (const SDKTagEntryC& e : TagTable()) e.pTag->Initialize();
    }
    ApplyPageFixture();  // PageSize's initialisation built the table from the (empty) properties
    // Runs in table order, after the page table is back in place, so PageSize takes its default
    // from the test's pages.
    for (const SDKTagEntryC& e : TagTable()) e.pTag->SetDefault();
    // Decided once, at the start. The area fixture offers Window -2 to 3, six values, so it makes
    // the window selectable here only if its message came before the start.
    m_bWindowSelectable = m_pWindow->RequireChoice()->GetCount() > 1;
    m_bStarted = true;
  }

  // The K773x's capabilities, as its property table gives them.
  void SetCapabilities() override {
    m_dwModeMask = 0x81;
    // These lists are appended to without being cleared, which relies on their being empty, as
    // they are when the constructor calls this. SetCap clears a list before filling it.
    for (int32_t m : {0x101, 0x108}) m_ModeList.Append(m), m_StdModeList.Append(m);
    m_SamplesList.Append(1);
    for (int32_t b : {1, 8}) m_GrayBitsList.Append(b), m_StdGrayBitsList.Append(b);
    m_lDevicePhotometric[0] = 0, m_lDevicePhotometric[1] = 0, m_lDevicePhotometric[2] = 1;
    for (int32_t c : {1, 3, 4}) m_CompressionLists[0].Append(c);
    m_CompressionLists[1].Append(1);
    m_CompressionLists[2].Append(1);
    m_bG4 = m_bG3OneD = m_bG3TwoD = true;
    m_lFillOrder = 1;
    m_PlanarList.Append(1);
    m_bChunkyNative = true;
    SetResolution(0, 0, {300, 50, 400, 1});
    SetResolution(1, 1, {200, 200});
    SetResolution(2, 0, {300, 50, 400, 1});
    // Kind 2 comes with no values here, so these entries end with a null value table and a count
    // of 0.
    for (int r = 3; r < 6; ++r) SetResolution(r, 2, {});
    for (SDKRatC& p : m_PreviewResolution) p = SDKRatC(200);
    m_bBrightnessSettable[0] = true, m_bBrightnessSettable[1] = false, m_bBrightnessSettable[2] = true;
    m_lBrightnessMin = 1, m_lBrightnessMax = 255;
    m_lBrightnessPresets[0] = 150, m_lBrightnessPresets[1] = 128, m_lBrightnessPresets[2] = 106;
    for (bool& b : m_bContrastSettable) b = true;
    m_lContrastMin = 0, m_lContrastMax = 255;
    m_dwSourceCaps = 0x4F4;
    for (int32_t t : {0, 3, 4}) m_ScanTypeList.Append(t);
    m_lFeederCaps = 0x080D0001;
    m_lMaxPages = 1000;
    m_lManualTimeoutMin = 1, m_lManualTimeoutMax = 30, m_lManualTimeoutDefault = 10;
    m_lPagesAheadLimit = 5;
    m_lQueueByteLimit = 32768 * 1024;
    m_bDataRotation = true;
    m_lOrientationMode = 1;
    // The upper limits, 12.16 by 17.28, are those of the "Scanner's Maximum" page below. They must
    // be set before SetPages, which copies them into the kit's window limits.
    m_areaLimits[0] = SDKRatC(1), m_areaLimits[1] = SDKRatC().Set(1216, 100);
    m_areaLimits[2] = SDKRatC(1), m_areaLimits[3] = SDKRatC().Set(1728, 100);
    m_lPositionStep[0] = m_lPositionStep[1] = m_lSizeStep[0] = m_lSizeStep[1] = 1;
    SetDithers({"None", "Pattern 1", "Pattern 2", "Pattern 3", "Pattern 4", "Error Diffusion", "User Download"});
    // Lengths without a unit are inches, and "21.0cm" carries its own unit. Index 0 makes Letter
    // the default page.
    SetPages({"Letter - 8.5 x 11 in,8 1/2,11", "A4 - 210 x 297 mm,21.0cm,29.7cm", "Legal - 8.5 x 14 in,8 1/2,14",
              "A6 - 105 x 148 mm,10.5cm,14.8cm", "Scanner's Maximum,12.16,17.28"},
             0);
  }

  // The window geometry is the kit's, over the capabilities and the page table; the test may
  // set an axis's pixel limits directly, and shift the device window to tell its route.
  bool IsLandscapeAllowed() override { return m_bLandscape; }

  void GetPixelLimits(int iAxis, int32_t* plMin, int32_t* plMax, int32_t* plSizeStep, int32_t* plPosStep) override {
    // A size step of 0 means no override for this axis, which is how the array starts. The kit's
    // own calculation then answers.
    const int32_t* o = m_pixelOverride[iAxis != 0];
    if (o[2] == 0) {
      SDKDriverBaseC::GetPixelLimits(iAxis, plMin, plMax, plSizeStep, plPosStep);
      return;
    }
    // A caller may pass null for a limit it does not need.
    if (plMin) *plMin = o[0];
    if (plMax) *plMax = o[1];
    if (plSizeStep) *plSizeStep = o[2];
    if (plPosStep) *plPosStep = o[3];
  }

  int32_t GetDeviceWindowPixels(int iAxis, bool bSize) override {
    // The offset is added to sizes and positions alike. With an offset of 7, a value 7 higher than
    // the kit's shows that it came through this method.
    return SDKDriverBaseC::GetDeviceWindowPixels(iAxis, bSize) + m_lDeviceOffset;
  }

  // The scan: a batch start that reads device values or waits for the cancel, then ends it.
  void ScanBatchStart(uint32_t) override {
    // With reads pending, the batch reads device values and ends as cancelled; with the hold set,
    // it waits for the cancel. With neither it returns, and the page start below cancels the scan,
    // so no page is delivered.
    if (ScanReadsC* r = m_pReads) {
      // Cleared before the reading starts, so the next batch does not write into a structure the
      // test may have released.
      m_pReads = nullptr;
      ReadRounds(*r);
      SDKRaise(QOX_ERR_CANCEL);
    }
    if (m_bHoldBatch) {
      std::unique_lock lock(m_holdLock);
      // The condition is tested before sleeping and after each wake-up, so a cancel that came
      // earlier is noticed and a spurious wake-up does not end the hold.
      m_hold.wait(lock, [this] { return m_bScanCancel.load(); });
      SDKRaise(QOX_ERR_CANCEL);
    }
  }
  void ScanPageStart(uint32_t) override { SDKRaise(QOX_ERR_CANCEL); }

  void SetScanCancel() override {
    // The kit's part goes first, so that the cancel flag is set by the time the waiting batch
    // wakes and tests it.
    SDKDriverBaseC::SetScanCancel();
    // Taking the lock closes the gap between the waiter's test of the flag and its sleep. Without
    // it the notification could fall into that gap and the batch would sleep on.
    std::lock_guard g(m_holdLock);
    m_hold.notify_all();
  }

 private:
  void FixIds() {
    // Overwrites every entry, so an alias lasts only until the next call, made by a capability
    // message or the start.
    for (SDKTagEntryC& e : TagTable()) e.wTagID = e.pTag->GetTagID();
  }

  // Calls the tag's methods directly and returns the plain result, truth values as 0 or 1. An
  // unknown operation raises a parameter error, which HandleMessage returns as its result.
  int32_t TagOp(SDKTagBaseC* t, int32_t lOp) {
    switch (lOp) {
      case kOpDriverLong:
        return t->DriverGetLong(0);
      case kOpEnabled:
        return t->IsEnabled();
      case kOpOwnId:
        return t->GetTagID();
      case kOpSaved:
        return t->IsSaved();
      case kOpLength:
        return t->GetLength();
      case kOpSticky:
        return t->IsSticky();
      case kOpPerWindow:
        return t->IsPerWindow();
      default:
        SDKRaise(QOX_ERR_PARAM);
    }
  }

  // Reads the same tags again and again and compares each round with the first. The arrays in r
  // must have room for nIds entries, and the results go straight into the test's structure.
  void ReadRounds(ScanReadsC& r) {
    std::vector<int32_t> values(static_cast<size_t>(r.nIds));
    r.nRounds = r.nDiffering = 0;
    // The stop flag is tested after a round, so at least one is made even if the stop is already
    // set. The limit of 1000000 rounds ends the loop if no stop comes.
    do {
      for (int i = 0; i < r.nIds; ++i) values[static_cast<size_t>(i)] = FindTag(r.wIds[i])->GetLong(0);
      if (r.nRounds == 0) std::copy(values.begin(), values.end(), r.lFirst);
      // Counts rounds, not values: if the rounds read (300, 1), (300, 1) and (200, 8), nRounds
      // ends at 3 and nDiffering at 1. The first round is compared with itself and never counts.
      if (!std::equal(values.begin(), values.end(), r.lFirst)) ++r.nDiffering;
      ++r.nRounds;
    } while (!m_bStopReads && r.nRounds < 1000000);
  }

  void SetResolution(int r, int32_t lKind, std::vector<SDKRatC> values) {
    m_lResKind[r] = lKind;
    // For kind 1 the first value is not counted as part of the list, so {200, 200} gives a count
    // of 1. Other kinds have no count.
    m_lResCount[r] = lKind == 1 ? static_cast<int32_t>(values.size()) - 1 : 0;
    // Dropped before the test for an empty list, so that an entry without values does not keep its
    // former table.
    m_pResValues[r].reset();
    if (values.empty()) return;
    m_pResValues[r] = std::make_unique<SDKRatC[]>(values.size());
    std::copy(values.begin(), values.end(), m_pResValues[r].get());
  }

  void SetDithers(const std::vector<std::string>& names) {
    m_iDitherCount = static_cast<int32_t>(names.size());
    m_pDitherItems = std::make_unique<SDKAsciiChoiceItemC[]>(names.size());
    // Item values count from 1 in list order: in the standard list "None" is 1 and "User Download"
    // is 7.
    for (size_t i = 0; i < names.size(); ++i) m_pDitherItems[i] = {names[i].c_str(), static_cast<int32_t>(i + 1), 0};
  }

  // Pages as "name,width,length" (lengths in inches unless a unit follows).
  void SetPages(const std::vector<std::string>& texts, size_t iDefault) {
    // The texts and the index are kept, not just the table made from them, because the table has
    // to be built again after PageSize is initialised and when area or pixel limits change.
    m_pageTexts = texts;
    m_iPageDefault = iDefault;
    ApplyPageFixture();
  }

  // Builds the kit's page table, default page and window limits from the stored fixture. It
  // replaces the whole table, so it can be called as often as needed.
  void ApplyPageFixture() {
    const std::vector<std::string>& texts = m_pageTexts;
    const size_t iDefault = m_iPageDefault;
    std::vector<SDKAsciiChoiceItemC> items;
    for (const std::string& t : texts) {
      // The first two commas split the text, so a page name must not contain one, and both commas
      // must be present.
      size_t a = t.find(','), b = t.find(',', a + 1);
      auto inches = [&](std::string s) {
        // The length is parsed with inches as the unit when none is given, then packed into the
        // integer the choice item carries.
        return SDKPackInches(SDKTagBaseC::ParseInchText(s.c_str(), SDK_UNIT_INCHES, SDKRatC(1)));
      };
      items.emplace_back(t.substr(0, a).c_str(), inches(t.substr(a + 1, b - a - 1)), inches(t.substr(b + 1)));
    }
    m_iPageSizeCount = static_cast<int32_t>(items.size());
    m_pPageSizes = std::make_unique<SDKAsciiChoiceItemC[]>(items.size());
    std::copy(items.begin(), items.end(), m_pPageSizes.get());
    // An index past the end, as with an empty table, gives an empty default item instead of
    // reading outside the list.
    m_DefaultPageSize = iDefault < items.size() ? items[iDefault] : SDKAsciiChoiceItemC();
    // Six pixel values in fixed order: minimum and maximum width, minimum and maximum length, then
    // the two further maxima. They stay zero unless the test sets them.
    const int32_t* px = m_pixelLimits;
    m_MinWidth = m_areaLimits[0], m_MaxWidth = m_areaLimits[1], m_MinLength = m_areaLimits[2];
    m_MaxLength = m_areaLimits[3];
    m_lMinWidthPx = px[0], m_lMaxWidthPx = px[1], m_lMinLengthPx = px[2], m_lMaxLengthPx = px[3];
    m_lMaxWidthPixels = px[4], m_lMaxLengthPixels = px[5];
  }

  // Replaces a list by a counted array: {2, 1, 8} clears it and appends 1 and 8, and {0} leaves it
  // empty. The template takes lists of different capacity.
  template <size_t N>
  static void SetList(SDKLongListC<N>& list, const int32_t* v) {
    list.Clear();
    for (int i = 1; i <= v[0]; ++i) list.Append(v[i]);
  }

  void SetCap(int32_t lCap, const int32_t* v) {
    // The array starts with the number of values that follow. Cases that read a[...] directly
    // expect their full set of values from the sender; the count protects only the flags, the
    // resolution pairs and the lists.
    const int32_t n = v[0];
    const int32_t* a = v + 1;  // the values
    // A flag left out at the end counts as off: for the colour flags a single 1 sets m_bColor1Bit
    // and clears the other three.
    auto flag = [&](int i) { return i < n && a[i] != 0; };
    switch (lCap) {
      case kCapModeMask: m_dwModeMask = static_cast<uint32_t>(a[0]); break;
      case kCapModes: SetList(m_ModeList, v); break;
      case kCapHiddenModes: m_iHiddenModeCount = a[0]; break;
      case kCapStdModes: SetList(m_StdModeList, v); break;
      case kCapSamples: SetList(m_SamplesList, v); break;
      case kCapGrayBits: SetList(m_GrayBitsList, v); break;
      case kCapColorBits: SetList(m_ColorBitsList, v); break;
      case kCapStdGrayBits: SetList(m_StdGrayBitsList, v); break;
      case kCapStdColorBits: SetList(m_StdColorBitsList, v); break;
      case kCapColourFlags:
        m_bColor1Bit = flag(0), m_bColor2or4Bit = flag(1), m_bColor2Bit = flag(2), m_bGray4From8 = flag(3);
        break;
      case kCapPalette: m_dwPaletteFeatures = static_cast<uint32_t>(a[0]); break;
      case kCapPhotometric: std::copy(a, a + 3, m_lDevicePhotometric); break;
      // The list index is the distance from the first constant, so the three compression constants
      // must stay consecutive.
      case kCapCompression0:
      case kCapCompression1:
      case kCapCompression2: SetList(m_CompressionLists[lCap - kCapCompression0], v); break;
      case kCapCompressionFlags:
        m_bG4 = flag(0), m_bG3OneD = flag(1), m_bG3TwoD = flag(2), m_bBitonal34661 = flag(3);
        m_bGray34661 = flag(4), m_bCompression6 = flag(5), m_bGray6 = flag(6);
        break;
      case kCapFillOrder: m_lFillOrder = a[0]; break;
      case kCapPlanar: SetList(m_PlanarList, v); break;
      case kCapChunkyNative: m_bChunkyNative = flag(0); break;
      case kCapResolution: {
        std::vector<SDKRatC> values;
        // After the entry number and the kind come numerator and denominator pairs: {1, 1, 200, 1,
        // 200, 1} sets entry 1, kind 1, with 200 and 200. A left-over single number is ignored.
        for (int i = 2; i + 1 < n; i += 2) values.push_back(Rat(a + i));
        SetResolution(a[0], a[1], values);
        break;
      }
      case kCapPreview:
        // Takes six values: three resolutions, then the three modes that go with them.
        for (int c = 0; c < 3; ++c) m_PreviewResolution[c] = SDKRatC(a[c]), m_lPreviewMode[c] = a[c + 3];
        break;
      case kCapBrightness:
        // Takes eight values: three settable flags, minimum, maximum, then three presets, which is
        // why the presets start at a[5].
        for (int c = 0; c < 3; ++c) m_bBrightnessSettable[c] = a[c] != 0, m_lBrightnessPresets[c] = a[c + 5];
        m_lBrightnessMin = a[3], m_lBrightnessMax = a[4];
        break;
      case kCapContrast:
        for (int c = 0; c < 3; ++c) m_bContrastSettable[c] = a[c] != 0;
        m_lContrastMin = a[3], m_lContrastMax = a[4];
        break;
      case kCapSource: m_dwSourceCaps = static_cast<uint32_t>(a[0]); break;
      case kCapScanTypes: SetList(m_ScanTypeList, v); break;
      case kCapMaxPages: m_lMaxPages = a[0]; break;
      case kCapManualTimeout:
        m_lManualTimeoutMin = a[0], m_lManualTimeoutMax = a[1], m_lManualTimeoutDefault = a[2];
        break;
      case kCapRotation: m_bDataRotation = flag(0), m_lOrientationMode = a[1]; break;
      case kCapFeatures: m_lFilterFeatures = a[0], m_lBarcodeFeatures = a[1], m_bAllSoftwareFeatures = flag(2); break;
      case kCapAreaLimits:
        // Takes eight integers, a pair for each limit. The kit holds its own copies of the limits,
        // so the page fixture is applied again to pass them on.
        for (int i = 0; i < 4; ++i) m_areaLimits[i] = Rat(a + 2 * i);
        ApplyPageFixture();
        break;
      case kCapPixelLimits:
        std::copy(a, a + 6, m_pixelLimits);
        ApplyPageFixture();
        break;
      case kCapSteps:
        m_lPositionStep[0] = a[0], m_lPositionStep[1] = a[1], m_lSizeStep[0] = a[2], m_lSizeStep[1] = a[3];
        break;
      case kCapLandscape: m_bLandscape = flag(0); break;
      // The first value picks the axis and the next four are its limits: {1, 10, 2000, 8, 4} gives
      // axis 1 the range 10 to 2000, size step 8 and position step 4. Sending a size step of 0
      // ends the override.
      case kCapPixelOverride: std::copy(a + 1, a + 5, m_pixelOverride[a[0] != 0]); break;
      case kCapDeviceOffset: m_lDeviceOffset = a[0]; break;
      // An empty list is allowed and brings back the kit's own choice, as JobSepChoice shows.
      case kCapJobSepList: m_jobSepList.assign(a, a + n); break;
      default: SDKRaise(QOX_ERR_PARAM);
    }
  }

  SDKChoicePtrC JobSepChoice() {
    // The qualified name calls the kit class directly. A plain GetChoice() would go through the
    // tag's override, which asks this function again, and would never end.
    if (m_jobSepList.empty()) return m_detectJobSep.SDKTagDetectJobSepC::GetChoice();
    std::vector<SDKLongC> v(m_jobSepList.begin(), m_jobSepList.end());
    // The first value in the list is also passed as the second argument, so the order in which a
    // test gives the values matters.
    return SDKListLong(v, v.front());
  }

  // The page table and its window limits (the page-size tag's initialisation rebuilds them from
  // the properties; the fixture is put back afterwards).
  std::vector<std::string> m_pageTexts;
  size_t m_iPageDefault = 0;
  SDKRatC m_areaLimits[4];  // min width, max width, min length, max length
  int32_t m_pixelLimits[6] = {};
  bool m_bLandscape = true;
  int32_t m_pixelOverride[2][4] = {};  // per axis (Y, X): min, max, size step, position step
  int32_t m_lDeviceOffset = 0;
  std::vector<int32_t> m_jobSepList{0, 1, 3, 5, 6};  // the model's list
  ScanReadsC* m_pReads = nullptr;
  // Atomic because the read loop keeps its thread busy until it ends, so the stop has to be set
  // from another thread.
  std::atomic<bool> m_bStopReads{false};
  bool m_bHoldBatch = false;
  bool m_bAreaFixture = false;
  bool m_bTenths = false;
  // Serves just the wait for the cancel, pairing the test of the flag with the notification; the
  // other fields are not guarded by it.
  std::mutex m_holdLock;
  std::condition_variable m_hold;

  // The tags, in table order.
  LongT<SDKTagWindowC> m_window{*this, "Window", SavedE::Kit, kNone, [](SDKDriverBaseC& d) {
    // The cast holds because these tags are members of a KitDriverC and pass that driver to the
    // function. Without the fixture the empty pointer lets the kit's choice through.
    return static_cast<KitDriverC&>(d).m_bAreaFixture ? SDKRangeLong(-2, 3, 1, 0) : SDKChoicePtrC();
  }};
  LongT<SDKTagSubWindowC> m_subWindow{*this, "SubWindow", SavedE::Kit, kNone, [](SDKDriverBaseC& d) {
    return static_cast<KitDriverC&>(d).m_bAreaFixture ? SDKRangeLong(0, 3, 1, 0) : SDKChoicePtrC();
  }};
  // StartDriver walks the tags in table order to initialise them and again to set defaults, so
  // moving a member here can change what a tag finds when its turn comes.
  LongT<SDKTagWindowCountFrontC> m_windowCountFront{*this, "WindowCountFront"};
  LongT<SDKTagWindowCountBackC> m_windowCountBack{*this, "WindowCountBack"};
  LongT<SDKTagSubWindowCountC> m_subWindowCount{*this, "SubWindowCount"};
  LongT<SDKTagUnitsC> m_units{*this, "Units"};
  LongT<SDKTagSnapCoordsC> m_snapCoords{*this, "SnapCoords"};
  LongT<SDKTagScanAheadC> m_scanAhead{*this, "ScanAhead"};
  LongT<SDKTagScanAheadMaxPagesC> m_scanAheadMaxPages{*this, "ScanAheadMaxPages"};
  LongT<SDKTagScanAheadPagesC> m_scanAheadPages{*this, "ScanAheadPages"};
  LongT<SDKTagNopageTimeoutC> m_nopageTimeout{*this, "NopageTimeout"};
  LongT<SDKTagYieldProcC> m_yieldProc{*this, "YieldProc"};
  LongT<SDKTagBufsizeC> m_bufsize{*this, "Bufsize"};
  LongT<SDKTagSoftwareFeaturesC> m_softwareFeatures{*this, "SoftwareFeatures"};
  LongT<SDKTagExtendedDialogC> m_extendedDialog{*this, "ExtendedDialog"};
  LongT<SDKTagMoreSettingsC> m_moreSettings{*this, "MoreSettings"};
  LongT<SDKTagWiaDialogC> m_wiaDialog{*this, "WiaDialog"};
  LongT<SDKTagScanTypeC> m_scanType{*this, "ScanType"};
  LongT<SDKTagTwainScanModeC> m_twainScanMode{*this, "TwainScanMode"};
  LongT<SDKTagMaxPagesC> m_maxPages{*this, "MaxPages"};
  LongT<SDKTagModeC> m_mode{*this, "Mode"};
  LongT<SDKTagSamplesPerPixelC> m_samplesPerPixel{*this, "SamplesPerPixel"};
  LongT<SDKTagBitsPerSampleC> m_bitsPerSample{*this, "BitsPerSample"};
  LongT<SDKTagPhotoMetricC> m_photoMetric{*this, "PhotoMetric"};
  LongT<SDKTagScanBitsPerPixelC> m_scanBitsPerPixel{*this, "ScanBitsPerPixel"};
  LongT<SDKTagColorReductMethodC> m_colorReductMethod{*this, "ColorReductMethod"};
  LongT<SDKTagColorMapC> m_colorMap{*this, "ColorMap"};
  TextT<SDKTagDitherC> m_dither{*this, "Dither", SavedE::Kit, kByWindow};
  LongT<SDKTagCompressionC> m_compression{*this, "Compression"};
  LongT<SDKTagGroup3OptionsC> m_group3Options{*this, "Group3Options"};
  LongT<SDKTagKFactorC> m_kFactor{*this, "KFactor"};
  LongT<SDKTagFillOrderC> m_fillOrder{*this, "FillOrder"};
  LongT<SDKTagPlanarConfigurationC> m_planarConfiguration{*this, "PlanarConfiguration"};
  LongT<SDKTagScanOrientationC> m_scanOrientation{*this, "ScanOrientation"};
  LongT<SDKTagDataOrientationC> m_dataOrientation{*this, "DataOrientation"};
  LongT<SDKTagPageOrientationC> m_pageOrientation{*this, "PageOrientation"};
  LongT<SDKTagFeedOrientationC> m_feedOrientation{*this, "FeedOrientation"};
  LongT<SDKTagTotalOrientationC> m_totalOrientation{*this, "TotalOrientation"};
  RatT<SDKTagXResolutionC> m_xResolution{*this, "XResolution", SavedE::Yes};
  RatT<SDKTagYResolutionC> m_yResolution{*this, "YResolution", SavedE::Yes};
  TextT<SDKTagPageSizeC> m_pageSize{*this, "PageSize", SavedE::Yes};
  // Gets the flag itself by reference; name, saved rule and dimensions are fixed in its class.
  TenthsXPositionC m_xPositionInch{*this, m_bTenths};
  RatT<SDKTagYPositionInchC> m_yPositionInch{*this, "YPositionInch", SavedE::Yes, kByArea};
  RatT<SDKTagImageWidthInchC> m_imageWidthInch{*this, "ImageWidthInch", SavedE::Yes, kByArea};
  RatT<SDKTagImageLengthInchC> m_imageLengthInch{*this, "ImageLengthInch", SavedE::Yes, kByArea};
  // The pixel forms of position and size are not saved, while the inch forms above are, so the
  // settings file holds the area once.
  LongT<SDKTagXPositionC> m_xPosition{*this, "XPosition", SavedE::No, kByArea};
  LongT<SDKTagYPositionC> m_yPosition{*this, "YPosition", SavedE::No, kByArea};
  LongT<SDKTagImageWidthC> m_imageWidth{*this, "ImageWidth", SavedE::No, kByArea};
  LongT<SDKTagImageLengthC> m_imageLength{*this, "ImageLength", SavedE::No, kByArea};
  // Not saved itself; the Auto and Manual tags below are. Contrast follows the same pattern.
  LongT<SDKTagBrightnessC> m_brightness{*this, "Brightness", SavedE::No, kByWindow};
  LongT<SDKTagBrightnessAutoC> m_brightnessAuto{*this, "BrightnessAuto", SavedE::Yes, kByWindow, OffOn};
  LongT<SDKTagBrightnessManualC> m_brightnessManual{*this, "BrightnessManual", SavedE::Yes, kByWindow,
                                                    BrightnessLevels};
  LongT<SDKTagContrastC> m_contrast{*this, "Contrast", SavedE::No, kByWindow};
  LongT<SDKTagContrastAutoC> m_contrastAuto{*this, "ContrastAuto", SavedE::Yes, kByWindow, OffOn};
  // Uses the kit's plain long tag, so the name, the saved rule, the dimension and the levels given
  // here are what set it apart.
  LongT<SDKTagLongC> m_contrastManual{*this, "ContrastManual", SavedE::Yes, kByWindow, ContrastLevels};
  LongT<SDKTagPreviewSpeedC> m_previewSpeed{*this, "PreviewSpeed", SavedE::Yes, kNone, PreviewSpeeds};
  RatT<SDKTagPreviewResolutionC> m_previewResolution{*this, "PreviewResolution", SavedE::No};
  LongT<SDKTagPreviewModeC> m_previewMode{*this, "PreviewMode", SavedE::Yes};
  LongT<SDKTagPreviewCallbackC> m_previewCallback{*this, "PreviewCallback", SavedE::No};
  LongT<SDKTagModeLimitC> m_modeLimit{*this, "ModeLimit", SavedE::No};
  LongT<SDKTagUseOldAffectsC> m_useOldAffects{*this, "UseOldAffects", SavedE::No};
  LongT<SDKTagManualFeedC> m_manualFeed{*this, "ManualFeed"};
  LongT<SDKTagManualTimeoutC> m_manualTimeout{*this, "ManualTimeout"};
  // This tag and the next offer a single value, so their choices leave nothing to select.
  LongT<SDKTagBellC> m_bell{*this, "Bell", SavedE::No, kNone, Bells};
  LongT<SDKTagMaxTimeC> m_maxTime{*this, "MaxTime", SavedE::No, kNone, MaxTimes};
  // The lambda captures nothing, as it must to convert to the plain function pointer a tag stores;
  // the list is reached through the driver argument.
  LongT<SDKTagDetectJobSepC> m_detectJobSep{*this, "DetectJobSep", SavedE::Kit, kNone,
                                            [](SDKDriverBaseC& d) { return static_cast<KitDriverC&>(d).JobSepChoice(); }};
  SwitchTagC m_filterEnabled{*this, "FilterEnabled", kTagFilterEnabled};
  // These switches have id 0, so start-up finds them by name, and a test needs an alias to reach
  // them by id.
  SwitchTagC m_barcodeEnabled{*this, "BarcodeEnabled", 0};
  SwitchTagC m_patchcodeEnabled{*this, "PatchcodeEnabled", 0};
  SwitchTagC m_blackBorderRemoval{*this, "BlackBorderRemoval", 0};
  SwitchTagC m_deskew{*this, "Deskew", 0};
};

}  // namespace

// Makes a new driver with the standard capabilities at each call and hands it over to the caller.
// Settings made by messages belong to that object, except the dialog templates, which the module
// shares.
SDKDriverBaseC* CreateDriverObject() { return new KitDriverC; }
