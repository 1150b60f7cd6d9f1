// The platform's localisation library: the calls the module imports from it. The built-in
// service has no translations, so every text stays English.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/uitypes.h"

namespace plat {

class LocalisationService {
 public:
  virtual ~LocalisationService() = default;
  virtual int32_t LoadTable(const char* lpszPath);
  // Looks an English text up: a handle and the translation's size, or 0 when there is none.
  virtual uintptr_t TextLength(const char* lpszEnglish, int32_t* plSize);
  // Copies the translation of a handle into buf.
  virtual int32_t TextCopy(uintptr_t hText, char* buf, int32_t size);
  // Selects the context whose translations apply (null clears it).
  virtual void SetContext(const char* lpszContext);
};

LocalisationService* SetLocalisationService(LocalisationService* s);
LocalisationService& CurrentLocalisationService();

// The text the user sees for an English text: its translation when there is one, else itself.
std::string LocText(const char* lpszEnglish);

}  // namespace plat

int32_t LocLoadTable(const char* lpszPath);
uintptr_t LocTextLength(const char* lpszEnglish, int32_t* plSize);
int32_t LocTextCopy(uintptr_t hText, char* buf, int32_t size);
void LocSetContext(const char* lpszContext);
// Localises a dialog in place: its caption and the text of every window inside it that has a
// translation. Answers the number of texts changed.
int32_t LocDialog(plat::WindowHandle hDlg);
