// The tag test module: the kit's driver base with tags of every kind, built as the model builds
// its tags (check accessors over the typed roots' stores), and private messages that apply tag
// values as a scan reports them.
#include "tests/e2e/tagdrv.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/nlvpr.h"
#include "core/sdkdrvr.h"
#include "core/sdkmsg.h"
#include "tags/sdktyped.h"

namespace {

using namespace tagdrv;
using ChoiceFn = std::function<SDKChoicePtrC()>;

SDKChoicePtrC Range(int32_t lMin, int32_t lMax, int32_t lStep, SDKRatC def, int nDefault = 1) {
  return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(lMin), SDKRatC(lMax), SDKRatC(lStep), def, nDefault);
}

template <class Root>
class TagC : public Root {
 public:
  TagC(SDKDriverBaseC& d, const char* lpszName, uint16_t wTagID, ChoiceFn choice = nullptr,
       std::vector<SDKTagDimDeclC> dims = {})
      : m_driver(d), m_lpszName(lpszName), m_wTagID(wTagID), m_choice(std::move(choice)), m_dims(std::move(dims)) {
    d.AddTag(this);
  }
  SDKDriverBaseC* GetDriver() override { return &m_driver; }
  const char* GetName() override { return m_lpszName; }
  uint16_t GetTagID() override { return m_wTagID; }
  const SDKTagDimDeclC* GetDimensions(int& iCount) override {
    iCount = static_cast<int>(m_dims.size());
    return m_dims.empty() ? nullptr : m_dims.data();
  }
  SDKChoicePtrC GetChoice() override { return m_choice ? m_choice() : Root::GetChoice(); }

 private:
  SDKDriverBaseC& m_driver;
  const char* m_lpszName;
  uint16_t m_wTagID;
  ChoiceFn m_choice;
  std::vector<SDKTagDimDeclC> m_dims;
};

class LongTagC : public TagC<SDKTagLongC> {
 public:
  using TagC::TagC;
  int32_t GetLong(int i) override { return GetLongCheck(i, false); }
  void SetLong(int i, int32_t v) override { SetLongCheck(i, v); }
  int32_t UserGetLong(int i) override { return SDKTagLongC::GetLong(i); }
  void UserSetLong(int i, int32_t v) override { SDKTagLongC::SetLong(i, v); }
};

class RatTagC : public TagC<SDKTagRatC> {
 public:
  using TagC::TagC;
  SDKRatC GetRational(int i) override { return GetRationalCheck(i, false); }
  void SetRational(int i, SDKRatC r) override { SetRationalCheck(i, r); }
  SDKRatC UserGetRational(int i) override { return SDKTagRatC::GetRational(i); }
  void UserSetRational(int i, SDKRatC r) override { SDKTagRatC::SetRational(i, r); }
};

class TextTagC : public TagC<SDKTagAsciiC> {
 public:
  using TagC::TagC;
  const char* GetAscii() override { return GetAsciiCheck(false); }
  void SetAscii(const char* t) override { SetAsciiCheck(t); }
  const char* UserGetAscii() override { return SDKTagAsciiC::GetAscii(); }
  void UserSetAscii(const char* t) override { SDKTagAsciiC::SetAscii(t); }
};

// Setting the window selects its scan area (sub-window 0), as the kit's Window tag does.
class WindowTagC : public LongTagC {
 public:
  WindowTagC(SDKDriverBaseC& d, SDKTagLongC& subWindow)
      : LongTagC(d, "Window", kTagWindow, [] { return Range(-2, 2, 1, SDKRatC(1)); }), m_subWindow(subWindow) {}
  void UserSetLong(int i, int32_t v) override {
    LongTagC::UserSetLong(i, v);
    m_subWindow.SDKTagLongC::SetLong(0, 0);
  }

 private:
  SDKTagLongC& m_subWindow;
};

class LabelledTagC : public LongTagC {
 public:
  using LongTagC::LongTagC;
  const char* GetChoiceText(int iEntry, int32_t lMask) override {
    if (lMask != 0) return LongTagC::GetChoiceText(iEntry, lMask);
    thread_local std::string text;
    text = std::string("Pattern ").append(std::to_string(RequireChoice()->GetLong(iEntry)));
    return text.c_str();
  }
};

// Shows and takes only its bits 8 to 11.
class FieldTagC : public LongTagC {
 public:
  using LongTagC::LongTagC;
  const char* GetValueText(int i, int32_t lMask) override { return LongTagC::GetValueText(i, lMask ? lMask : 0xF00); }
  void SetValueTextAt(int i, const char* t, int32_t lMask) override {
    LongTagC::SetValueTextAt(i, t, lMask ? lMask : 0xF00);
  }
};

// An area value in inches, shown and typed in the unit of the Units tag.
class InchTagC : public RatTagC {
 public:
  InchTagC(SDKDriverBaseC& d, SDKTagBaseC& units, SDKTagBaseC& resolution)
      : RatTagC(d, "Inch", kTagInch), m_units(units), m_resolution(resolution) {}
  const char* GetValueText(int i, int32_t) override { return FormatInchText(GetRational(i), m_units.GetLong(0)); }
  void SetValueTextAt(int i, const char* t, int32_t) override {
    SetRational(i, ParseInchText(t, m_units.GetLong(0), m_resolution.GetRational(0)));
  }

 private:
  SDKTagBaseC& m_units;
  SDKTagBaseC& m_resolution;
};

class AddressTagC : public LongTagC {
 public:
  using LongTagC::LongTagC;
  bool HoldsAddress() override { return true; }
};

class NotStickyTagC : public LongTagC {
 public:
  using LongTagC::LongTagC;
  bool IsSticky() override { return false; }
};

class ScannerIdTagC : public TextTagC {
 public:
  using TextTagC::TextTagC;
  bool IsSaved() override { return false; }
};

const std::vector<SDKTagDimDeclC> kByWindow = {{"Window"}};
const std::vector<SDKTagDimDeclC> kByArea = {{"Window"}, {"SubWindow"}};

class TagDriverC : public SDKDriverBaseC {
 public:
  TagDriverC() {
    m_pWindow = &m_window;
    m_pSubWindow = &m_subWindow;
  }

  QoxResult HandleMessage(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) override {
    try {
      switch (wMsg) {
        case kMsgApplyLong:
          ApplyTagLongMsg(std::make_unique<SDKMsgTagLongC>(TagOf(lParam1), static_cast<int32_t>(lParam2)),
                          Forward(lParam1));
          return 0;
        case kMsgApplyAscii:
          ApplyTagAsciiMsg(std::make_unique<SDKMsgTagAsciiC>(TagOf(lParam1), reinterpret_cast<const char*>(lParam2)),
                           Forward(lParam1));
          return 0;
        case kMsgApplyRat: {
          const auto* v = reinterpret_cast<const int32_t*>(lParam2);
          ApplyTagRatMsg(std::make_unique<SDKMsgTagRatC>(TagOf(lParam1), v[0], v[1]), Forward(lParam1));
          return 0;
        }
        case kMsgScanCopy:
          m_bScanCopy = lParam1 != 0;
          return 0;
        case kMsgReported:
          return m_lReportedCounters[lParam1 & 3];
        default:
          return SDKDriverBaseC::HandleMessage(hRec, wMsg, lParam1, lParam2);
      }
    } catch (const SDKErrorC& e) {
      return e.Error();
    }
  }

  // No scanner: starting prepares the tags.
  void StartDriver() override {
    for (const SDKTagEntryC& e : TagTable()) e.pTag->Initialize();
    for (const SDKTagEntryC& e : TagTable()) e.pTag->SetDefault();
  }

 private:
  static uint32_t TagOf(QoxParam lParam1) { return static_cast<uint32_t>(lParam1) & 0xFFFFu; }
  static bool Forward(QoxParam lParam1) { return (static_cast<uint32_t>(lParam1) >> 16) != 0; }

  LongTagC m_subWindow{*this, "SubWindow", kTagSubWindow, [] { return Range(0, 2, 1, SDKRatC(0)); }};
  WindowTagC m_window{*this, m_subWindow};
  ScannerIdTagC m_scannerId{*this, "ScannerID", kTagScannerId};
  LongTagC m_bitsPerSample{*this, "BitsPerSample", kTagBitsPerSample, [] {
                             static const SDKLongC kBits[] = {1, 8};
                             return SDKMakeChoice<SDKChoiceListLongC>(2, kBits, 1);
                           }};
  LongTagC m_scanBits{*this, "ScanBitsPerPixel", kTagScanBits};
  LongTagC m_brightness{*this, "Brightness", kTagBrightness, [] { return Range(0, 250, 10, SDKRatC(120)); },
                        kByWindow};
  RatTagC m_area{*this, "Area", kTagArea,
                 [] {
                   return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(0), SDKRatC(17), SDKRatC(0), SDKRatC(17, 2), 1);
                 },
                 kByArea};
  LabelledTagC m_dither{*this, "Dither", kTagDither, [] {
                          static const SDKLongC kPatterns[] = {1, 2, 3};
                          return SDKMakeChoice<SDKChoiceListLongC>(3, kPatterns, 1);
                        }};
  TextTagC m_halftone{*this, "Halftone", kTagHalftone, [] {
                        static const SDKAsciiChoiceItemC kItems[] = {{"None", 0, 0}, {"Fine", 1, 0}, {"Coarse", 2, 0}};
                        return SDKMakeChoice<SDKChoiceListAsciiC>(3, kItems, kItems[0]);
                      }};
  LongTagC m_gamma{*this, "Gamma", kTagGamma, [] { return Range(0, 255, 1, SDKRatC(0), 4); }};
  TextTagC m_comment{*this, "Comment", kTagComment,
                     [this] { return SDKMakeChoice<SDKChoiceAnyAsciiC>(&m_comment, "Automatic", 1); }};
  AddressTagC m_callback{*this, "Callback", kTagCallback};
  NotStickyTagC m_notSticky{*this, "NotSticky", kTagNotSticky};
  FieldTagC m_field{*this, "Field", kTagField};
  LongTagC m_units{*this, "Units", kTagUnits, [] { return Range(0, 3, 1, SDKRatC(1)); }};
  RatTagC m_xResolution{*this, "XResolution", kTagXResolution, [] {
                          return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(50), SDKRatC(600), SDKRatC(1), SDKRatC(300),
                                                                1);
                        }};
  InchTagC m_inch{*this, m_units, m_xResolution};
  LongTagC m_counter{*this, "Counter", kTagCounter};
  LongTagC m_belowLocal{*this, "BelowLocal", kTagBelowLocal};
  LongTagC m_localFirst{*this, "LocalFirst", kTagLocalFirst};
  LongTagC m_localLast{*this, "LocalLast", kTagLocalLast};
  LongTagC m_aboveLocal{*this, "AboveLocal", kTagAboveLocal};
  LongTagC m_byName{*this, "ByName", 0};
};

}  // namespace

SDKDriverBaseC* CreateDriverObject() { return new TagDriverC; }
