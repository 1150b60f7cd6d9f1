// The interface of every tag object. Almost every operation has a default that writes a line
// beginning "bad; called" to the debug log and answers a harmless value, so that a tag class
// that forgot an operation shows up in the log instead of failing.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/qoxmsg.h"
#include "platform/qoxdefs.h"
#include "tags/sdkchcache.h"
#include "tags/sdkchoic.h"
#include "tags/sdkvalue.h"

class SDKDriverBaseC;

// Value type codes (the TIFF field types); 1 and 3 are handled like 4.
enum : uint16_t {
  SDK_TYPE_ASCII = 2,
  SDK_TYPE_LONG = 4,
  SDK_TYPE_RATIONAL = 5,
};

// Units of area texts (the values of the Units tag).
enum : int {
  SDK_UNIT_PIXELS = 0,  // parsing only: the resolution converts
  SDK_UNIT_INCHES = 1,
  SDK_UNIT_CM = 2,
  SDK_UNIT_POINTS = 3,
};

// One index dimension of a tag as its class declares it: the dimension tag's name.
struct SDKTagDimDeclC {
  const char* pszName;
};

// One index dimension as Initialize found it.
struct SDKTagDimC {
  int iSize;           // index positions: highest choice value - lowest + 1
  int iOffset;         // the lowest choice value
  int iCount;          // entries of the dimension tag's choice
  SDKTagBaseC* pTag;   // the dimension tag
};

class SDKTagBaseC {
 public:
  SDKTagBaseC() = default;
  SDKTagBaseC(const SDKTagBaseC&) = delete;
  SDKTagBaseC& operator=(const SDKTagBaseC&) = delete;
  virtual ~SDKTagBaseC() = default;

  virtual void Initialize();
  virtual SDKDriverBaseC* GetDriver();
  virtual void BeginScanCopy() {}
  virtual void EndScanCopy() {}
  virtual uint16_t GetType();
  // 0: the tag is reached by name only.
  virtual uint16_t GetTagID() { return 0; }
  virtual bool IsSaved() { return GetTagID() != 0; }
  virtual bool IsSticky() { return true; }
  virtual bool IsEnabled() { return true; }
  virtual bool IsCacheable() { return false; }
  virtual bool IsVisible() { return true; }
  // While one window is selected only the per-window settings can be changed.
  virtual bool IsReadOnly();
  virtual SDKChoicePtrC GetChoice();
  virtual SDKChoicePtrC GetDisabledChoice();
  virtual int32_t GetLong(int iIndex);
  virtual void SetLong(int iIndex, int32_t lValue);
  virtual int32_t GetLongCheck(int iIndex, bool bDirect);
  virtual void SetLongCheck(int iIndex, int32_t lValue);
  virtual int32_t GetDisabledLong() { return 0; }
  virtual int32_t GetDefaultLong(uint16_t wIndex);
  virtual void UserSetLong(int iIndex, int32_t lValue) { SetLong(iIndex, lValue); }
  virtual int32_t UserGetLong(int iIndex) { return GetLong(iIndex); }
  virtual int32_t DriverGetLong(int iIndex);
  virtual const char* GetAscii();
  virtual void SetAscii(const char* lpszValue);
  virtual const char* GetAsciiCheck(bool bDirect);
  virtual void SetAsciiCheck(const char* lpszValue);
  virtual const char* GetDisabledAscii() { return "bad; called SDKTagBaseC::GetDisabledAscii"; }
  // The default text, cut to wSize bytes and always terminated.
  virtual void GetDefaultAscii(uint16_t wSize, char* lpszBuffer);
  virtual void UserSetAscii(const char* lpszValue);
  virtual const char* UserGetAscii();
  virtual const char* DriverGetAscii();
  virtual SDKRatC GetRational(int iIndex);
  virtual void SetRational(int iIndex, SDKRatC value);
  virtual SDKRatC GetRationalCheck(int iIndex, bool bDirect);
  virtual void SetRationalCheck(int iIndex, SDKRatC value);
  virtual SDKRatC GetDisabledRational() { return SDKRatC(); }
  virtual SDKRatC GetDefaultRational(uint16_t wIndex);
  virtual void UserSetRational(int iIndex, SDKRatC value);
  virtual SDKRatC UserGetRational(int iIndex);
  virtual SDKRatC DriverGetRational(int iIndex);
  virtual void SetDefaultOne();
  // Defaults for every index combination, with the driver's bulk flag set meanwhile.
  virtual void SetDefault();
  virtual int GetDefaultLength();
  virtual const char* GetName() { return "bad; from SDKTagBaseC\n"; }
  // The value, or a choice entry, as text and back; a non-zero mask selects a bit field of a
  // long. Texts stay valid until the next call of the same operation on this thread.
  virtual const char* GetValueText(int iIndex, int32_t lMask);
  virtual const char* GetChoiceText(int iEntry, int32_t lMask);
  virtual void SetValueText(const char* lpszText, int32_t lMask) { SetValueTextAt(0, lpszText, lMask); }
  virtual void SetValueTextAt(int iIndex, const char* lpszText, int32_t lMask);
  virtual int32_t GetTwainInfo() { return 0; }
  virtual void SaveValue();
  virtual void RestoreValue();
  virtual void FlushValue();
  virtual int GetLength();
  virtual void SetLength(int iLength);
  // The tag's index dimensions in order (the first varies fastest); none by default.
  virtual const SDKTagDimDeclC* GetDimensions(int& iCount);
  // The value vector selected by the dimension tags' current values; -4501 when one of them
  // lies outside the range taken at Initialize.
  virtual int GetElementIndex();
  virtual int GetBuddyControl(int) { return 0; }
  // True for a tag whose value is an address (a callback, a handle): it is never written to or
  // read from a settings file.
  virtual bool HoldsAddress() { return false; }
  // The pointer-sized value of such a tag; only the host's long set message changes it (its
  // 32-bit sets leave it). Other tags log the call and answer 0.
  virtual QoxParam GetAddress();
  virtual void SetAddress(QoxParam lAddress);

  // An area value in inches as text in a unit: 1 inches, 2 centimetres, 3 points (-4501 for
  // any other unit). Valid until the next call on this thread.
  static const char* FormatInchText(SDKRatC inches, int iUnit);
  // A typed area value back to inches. A unit written after the number ("in" or a double
  // quote, "cm", "pt", "pi" for pixels) overrides iUnit; pixels are divided by the resolution.
  // A fraction after blanks without its "/" and an unknown unit answer -4501.
  static SDKRatC ParseInchText(const char* lpszText, int iUnit, SDKRatC resolution);

  // SetLong (or SetRational) of every element of the current index combination.
  void SetLongAll(int32_t lValue);
  void SetRationalAll(SDKRatC value);
  // True when the tag keeps values per window and Window selects both sides (0).
  bool IsWindowBoth();
  // The current choice: within a choice cache scope of the tag's driver the one kept there,
  // else a new one from GetChoice.
  SDKChoicePtrC CurrentChoice();
  // CurrentChoice, raising -4501 when the tag offers none.
  SDKChoicePtrC RequireChoice();
  // A write to the tag ended (whatever its setter changed besides its values): the choices its
  // driver keeps go.
  void EndOfWrite() { ValuesChanged(); }
  // A long tag's elements as a set of codes, 0 marking a free element; a code of 0 changes and
  // holds nothing. All three go through the tag's own GetLong, SetLong, GetLength, SetLength.
  // Add: nothing when the code is there; else into the first free element, or one more element.
  void AddLong(int32_t lCode);
  // Remove: the first element equal to the code goes, later ones move down, the last becomes 0.
  void RemoveLong(int32_t lCode);
  bool ContainsLong(int32_t lCode);

  // The scan thread's value cache: switched on and off for every tag by the driver.
  void SetCacheEnabled(bool bEnabled);
  bool IsCacheEnabled() const { return m_bCacheEnabled.load(); }

  // What the driver's choice cache keeps of this tag.
  SDKKeptC& Kept() { return m_kept; }

  int GetDimCount() const { return m_iDimCount; }
  const SDKTagDimC& GetDim(int d) const { return m_pDims[static_cast<size_t>(d)]; }
  int GetIndexMax() const { return m_iIndexMax; }
  bool IsPerWindow() const { return m_bPerWindow; }

 protected:
  // Builds the dimension records from GetDimensions (-4502 for a missing dimension tag).
  void InitDimensions();
  // The driver's bulk flag (false without a driver).
  bool IsBulkUpdate();
  // The tag's stored values changed, or a write to it ended: the choices its driver keeps go.
  void ValuesChanged();
  // The stored value of the scan thread's cache, filled from DriverGetLong when not valid.
  int32_t CachedDriverLong(int iIndex);

  int m_iDimCount = 0;
  int m_iIndexMax = 1;
  bool m_bPerWindow = false;
  std::unique_ptr<SDKTagDimC[]> m_pDims;
  std::atomic<int32_t> m_lCachedValue{0};
  std::atomic<bool> m_bCachedValid{false};
  std::atomic<bool> m_bCacheEnabled{false};
  SDKKeptC m_kept;
};

// Sets the driver's bulk tag update flag and puts its old value back when it goes.
class SDKBulkScopeC {
 public:
  explicit SDKBulkScopeC(SDKDriverBaseC* pDriver);
  ~SDKBulkScopeC();
  SDKBulkScopeC(const SDKBulkScopeC&) = delete;
  SDKBulkScopeC& operator=(const SDKBulkScopeC&) = delete;

 private:
  SDKDriverBaseC* m_pDriver;
  bool m_bOld = false;
};

// Keeps the values (element 0) of a few selection tags (Window, SubWindow, a tag's dimension
// tags) and puts back, in the order kept, each one that an operation changed. The destructor
// puts them back when Restore was not reached, so a failure leaves the selection as it was.
class SDKTagSelectC {
 public:
  SDKTagSelectC() = default;
  // Keeps the driver's Window and SubWindow.
  explicit SDKTagSelectC(SDKDriverBaseC* pDriver);
  ~SDKTagSelectC();
  SDKTagSelectC(const SDKTagSelectC&) = delete;
  SDKTagSelectC& operator=(const SDKTagSelectC&) = delete;

  // Keeps one more tag (null and tags already kept are passed over).
  void Keep(SDKTagBaseC* pTag);
  // Puts the kept values back; raises what a dimension tag's SetLong raises.
  void Restore();

 private:
  struct Kept {
    SDKTagBaseC* pTag;
    int32_t lValue;
  };
  std::vector<Kept> m_kept;
  bool m_bRestored = false;
};
