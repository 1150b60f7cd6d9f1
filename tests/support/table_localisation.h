// A localisation service that translates the texts of a table (others stay English).
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "platform/locsvc.h"

// Serves a translation in two steps: TextLength returns the address of the table's string as a
// handle, or 0 for an unknown text, and TextCopy turns that handle back into the string. The table
// does not change after construction, so handles hold while the object lives.
class TableLocalisation : public plat::LocalisationService {
 public:
  explicit TableLocalisation(std::map<std::string, std::string> table) : m_table(std::move(table)) {}
  uintptr_t TextLength(const char* e, int32_t* size) override {
    auto it = m_table.find(e);
    if (it == m_table.end()) return 0;
    *size = static_cast<int32_t>(it->second.size() + 1);
    return reinterpret_cast<uintptr_t>(&it->second);
  }
  int32_t TextCopy(uintptr_t h, char* buf, int32_t size) override {
    // The size counts the terminator ("Ja" needs 3); a smaller nonzero size cuts the text but
    // still ends it.
    std::snprintf(buf, static_cast<size_t>(size), "%s", reinterpret_cast<const std::string*>(h)->c_str());
    return 0;
  }

 private:
  std::map<std::string, std::string> m_table;
};
