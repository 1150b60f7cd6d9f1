// The kit's brightness and contrast tags. Each setting is an interface tag made of two tags
// reached by name, an automatic switch and a manual level, at the same index; one code of the
// interface tag means automatic (-3 for brightness, 0 for contrast).
#pragma once

#include <cstdint>

#include "tags/sdktyped.h"

class SDKDriverBaseC;

// What tells the brightness family from the contrast family.
struct SDKLevelFamilyC {
  uint16_t wTagID;
  int32_t lAuto;    // the interface tag's automatic code
  int32_t lLowest;  // the lowest manual value offered
  SDKTagBaseC* SDKDriverBaseC::*pAuto;
  SDKTagBaseC* SDKDriverBaseC::*pManual;
  int32_t SDKDriverBaseC::*pMax;
  bool (SDKDriverBaseC::*pSettable)[3];  // automatic offered, per mode class
  bool bAutoChoiceText;                  // the automatic entry of the choice reads "Auto"
};

extern const SDKLevelFamilyC SDK_BRIGHTNESS_FAMILY;
extern const SDKLevelFamilyC SDK_CONTRAST_FAMILY;

// The interface tag: it stores nothing of its own.
class SDKTagLevelC : public SDKTagLongC {
 public:
  explicit SDKTagLevelC(const SDKLevelFamilyC& family) : m_family(family) {}
  uint16_t GetTagID() override { return m_family.wTagID; }
  int32_t GetLong(int iIndex) override;
  // The automatic code switches automatic on; any other value switches it off and sets the level.
  void SetLong(int iIndex, int32_t lValue) override;
  SDKChoicePtrC GetChoice() override;
  const char* GetValueText(int iIndex, int32_t lMask) override;
  const char* GetChoiceText(int iEntry, int32_t lMask) override;

 protected:
  SDKTagBaseC& AutoTag();
  SDKTagBaseC& ManualTag();
  const SDKLevelFamilyC& m_family;
};

class SDKTagBrightnessC : public SDKTagLevelC {
 public:
  SDKTagBrightnessC() : SDKTagLevelC(SDK_BRIGHTNESS_FAMILY) {}
};

class SDKTagContrastC : public SDKTagLevelC {
 public:
  SDKTagContrastC() : SDKTagLevelC(SDK_CONTRAST_FAMILY) {}
};

// The automatic switch (1 automatic, 0 manual): settable only where the model offers automatic
// in the current mode class; while it is not, it reads as automatic.
class SDKTagAutoLevelC : public SDKTagLongC {
 public:
  explicit SDKTagAutoLevelC(const SDKLevelFamilyC& family) : m_family(family) {}
  bool IsEnabled() override;
  SDKLongC GetDisabledValue() override { return 1; }

 private:
  const SDKLevelFamilyC& m_family;
};

class SDKTagBrightnessAutoC : public SDKTagAutoLevelC {
 public:
  SDKTagBrightnessAutoC() : SDKTagAutoLevelC(SDK_BRIGHTNESS_FAMILY) {}
};

class SDKTagContrastAutoC : public SDKTagAutoLevelC {
 public:
  SDKTagContrastAutoC() : SDKTagAutoLevelC(SDK_CONTRAST_FAMILY) {}
};

// The manual brightness: -2, -1 and 0 stand for the model's three presets.
class SDKTagBrightnessManualC : public SDKTagLongC {
 public:
  void SetLong(int iIndex, int32_t lValue) override;
};
