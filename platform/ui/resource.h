// A module's dialog templates and bitmaps: constant data that the module installs once, found by
// name (without regard to case) and language.
#pragma once

#include <cstdint>
#include <span>

#include "platform/thismod.h"
#include "uitypes.h"

namespace plat {

constexpr uint16_t LANG_NEUTRAL = 0;
constexpr uint16_t LANG_ENGLISH_US = 1033;

// Position and size in dialog units: x and cx in quarters of the font's average character width,
// y and cy in eighths of its height.
struct DialogUnits {
  int16_t x, y, cx, cy;
};

// One control of a template. WS_CHILD is implied; id -1 marks the unnamed statics.
struct DialogItem {
  int32_t id;
  const char* lpszClass;
  const char* lpszText;
  uint32_t style;
  DialogUnits rect;
  uint32_t exStyle = 0;
};

constexpr int32_t IDC_STATIC = -1;

// A dialog template: its frame style, its client size in dialog units of its font, and its rows.
// The dialog is centred on its owner (or the work area) unless DS_ABSALIGN places it at x, y.
struct DialogTemplate {
  const char* lpszName;
  uint16_t wLanguage;
  const char* lpszCaption;
  uint32_t style;
  int16_t cx, cy;
  const char* lpszFont;
  uint16_t wPointSize;
  std::span<const DialogItem> items;
  uint32_t exStyle = 0;
  int16_t x = 0, y = 0;
};

// A bitmap resource: a packed device-independent bitmap (header, colour table, rows).
struct BitmapResource {
  const char* lpszName;
  std::span<const uint8_t> dib;
  uint16_t wLanguage = LANG_ENGLISH_US;
};

// Installs the calling module's templates and bitmaps (done once when the module loads; the data
// must outlive the module's use of it).
void SetDialogResources(std::span<const DialogTemplate> dialogs, const void* pInModule = ThisModule());
void SetBitmapResources(std::span<const BitmapResource> bitmaps, const void* pInModule = ThisModule());

constexpr uint32_t RT_BITMAP = 2;
constexpr uint32_t RT_DIALOG = 5;

// The resource of that type, name and language, or null (language LANG_NEUTRAL takes the first of
// the name). The answer is the DialogTemplate or BitmapResource itself.
const void* FindResourceEx(InstanceHandle hModule, uint32_t type, const char* lpszName, uint16_t wLanguage);

}  // namespace plat
