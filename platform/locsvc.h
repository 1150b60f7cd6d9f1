// The platform's localisation library: the calls the module imports from it. The built-in
// service keeps one translation table per context (a driver's name), loaded from a table file
// (platform/loctable.h); texts without a translation stay English.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

#include "platform/loctable.h"
#include "platform/thismod.h"
#include "platform/ui/uitypes.h"

namespace plat {

class LocalisationService {
 public:
  virtual ~LocalisationService() = default;
  // Loads the table file of a bare name for the context selected now, in place of its earlier
  // table: found beside setscan.ini, else in lpszModuleFolder. Answers the number of entries
  // (0 without a file: no translations), or -1 when the name or the file is refused.
  virtual int32_t LoadTable(const char* lpszName, const char* lpszModuleFolder);
  // Looks an English text up in the current context's table: a handle to its translation, or 0
  // when there is none. The size is set to the bytes the text used needs with its terminator (the
  // translation's with a handle, else the English text's). A handle stays valid until the
  // context's table is loaded again.
  virtual uintptr_t TextLength(const char* lpszEnglish, int32_t* plSize);
  // Copies the translation of a handle into buf: at most size bytes with the terminator, cut at a
  // character boundary. Answers the bytes copied without the terminator.
  virtual int32_t TextCopy(uintptr_t hText, char* buf, int32_t size);
  // Selects the context whose translations apply (null clears it).
  virtual void SetContext(const char* lpszContext);

 private:
  std::mutex m_lock;
  std::string m_context;
  std::map<std::string, std::unique_ptr<const LocTable>> m_tables;
  std::unordered_set<uintptr_t> m_handles;  // the translations of every table loaded now
};

LocalisationService* SetLocalisationService(LocalisationService* s);
LocalisationService& CurrentLocalisationService();

// The text the user sees for an English text: its translation when there is one, else itself.
std::string LocText(const char* lpszEnglish);

}  // namespace plat

// The calling module's folder is the second place a table is looked for.
int32_t LocLoadTable(const char* lpszName, const void* pInModule = plat::ThisModule());
uintptr_t LocTextLength(const char* lpszEnglish, int32_t* plSize);
int32_t LocTextCopy(uintptr_t hText, char* buf, int32_t size);
void LocSetContext(const char* lpszContext);
// Localises a dialog in place: its caption and the texts of its controls of the window layer's
// own classes that have a translation. Answers the number of texts changed.
int32_t LocDialog(plat::WindowHandle hDlg);
