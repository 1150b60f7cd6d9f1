#include "tags/sdktagbrit.h"

#include "core/sdkdrvr.h"
#include "tags/sdktagkit.h"

const SDKLevelFamilyC SDK_BRIGHTNESS_FAMILY = {
    1282, -3, -2, &SDKDriverBaseC::m_pBrightnessAuto, &SDKDriverBaseC::m_pBrightnessManual,
    &SDKDriverBaseC::m_lBrightnessMax, &SDKDriverBaseC::m_bBrightnessSettable, true};

const SDKLevelFamilyC SDK_CONTRAST_FAMILY = {
    1281, 0, 1, &SDKDriverBaseC::m_pContrastAuto, &SDKDriverBaseC::m_pContrastManual,
    &SDKDriverBaseC::m_lContrastMax, &SDKDriverBaseC::m_bContrastSettable, false};

// The interface tag ----------------------------------------------------------------------

SDKTagBaseC& SDKTagLevelC::AutoTag() { return SDKRequireTag(GetDriver()->*m_family.pAuto); }
SDKTagBaseC& SDKTagLevelC::ManualTag() { return SDKRequireTag(GetDriver()->*m_family.pManual); }

int32_t SDKTagLevelC::GetLong(int iIndex) {
  if (AutoTag().GetLong(iIndex) == 1) return m_family.lAuto;
  return ManualTag().GetLong(iIndex);
}

void SDKTagLevelC::SetLong(int iIndex, int32_t lValue) {
  SDKTagBaseC &sw = AutoTag(), &manual = ManualTag();
  SDKRequireElement(sw, iIndex);
  SDKRequireElement(manual, iIndex);
  if (lValue == m_family.lAuto) {
    sw.SetLong(iIndex, 1);
    return;
  }
  sw.SetLong(iIndex, 0);
  manual.SetLong(iIndex, lValue);
}

SDKChoicePtrC SDKTagLevelC::GetChoice() {
  const int32_t a = m_family.lAuto;
  int32_t def, min;
  {
    SDKChoicePtrC sw = AutoTag().RequireChoice();
    if (sw->GetLong(SDK_ENTRY_FIRST) != 0) return SDKOneLong(a);  // automatic only
    SDKChoicePtrC manual = ManualTag().RequireChoice();
    def = sw->GetLongDefault(0) == 1 ? a : int32_t{manual->GetLongDefault(0)};
    min = sw->GetLong(SDK_ENTRY_LAST) == 1 ? a : m_family.lLowest;
  }
  return SDKRangeLong(min, GetDriver()->*m_family.pMax, 1, def);
}

const char* SDKTagLevelC::GetValueText(int iIndex, int32_t) {
  if (GetLong(iIndex) == m_family.lAuto) return SDKLocalText(GetDriver(), "Auto");
  return SDKTagLongC::GetValueText(iIndex, 0);
}

const char* SDKTagLevelC::GetChoiceText(int iEntry, int32_t lMask) {
  if (m_family.bAutoChoiceText && RequireChoice()->GetLong(iEntry) == m_family.lAuto)
    return SDKLocalText(GetDriver(), "Auto");
  return SDKTagLongC::GetChoiceText(iEntry, lMask);
}

// The switch and the manual brightness --------------------------------------------------------

bool SDKTagAutoLevelC::IsEnabled() {
  SDKDriverBaseC* d = GetDriver();
  const bool* settable = d->*m_family.pSettable;
  const int32_t key = SDKLongOf(d->m_pSamplesPerPixel, 1) * 256 + SDKLongOf(d->m_pBitsPerSample, 1);
  if (key == 257) return settable[0];
  if (key >= 768) return settable[2];
  const bool palette = (d->m_bColor1Bit || d->m_bColor2or4Bit) && SDKLongOf(d->m_pPhotoMetric, 0) == 3;
  return settable[palette ? 2 : 1];
}

void SDKTagBrightnessManualC::SetLong(int iIndex, int32_t lValue) {
  const int32_t* presets = GetDriver()->m_lBrightnessPresets;
  if (lValue >= -2 && lValue <= 0) lValue = presets[lValue + 2];
  SDKTagLongC::SetLong(iIndex, lValue);
}
