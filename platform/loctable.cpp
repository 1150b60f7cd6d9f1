#include "platform/loctable.h"

#include <dirent.h>
#include <strings.h>

#include <cstdint>
#include <fstream>
#include <memory>

#include "platform/platlog.h"
#include "platform/profile.h"

namespace plat {

namespace {

void Note(std::string_view name, const std::string& what) {
  PlatformLog("localisation table " + std::string(name) + ": " + what);
}

// The text with its escapes replaced; an unknown escape stays as written.
std::string Unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char next = s[i + 1];
    if (next == 't' || next == 'n' || next == '\\') {
      out += next == 't' ? '\t' : next == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += '\\';
    }
  }
  return out;
}

// The name of the folder's entry that matches name without regard to case, or empty.
std::string FindInFolder(const std::string& folder, std::string_view name) {
  if (folder.empty()) return {};
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return {};
  std::string wanted(name);
  while (dirent* e = readdir(dir.get()))
    if (strcasecmp(e->d_name, wanted.c_str()) == 0) return folder + "/" + e->d_name;
  return {};
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    auto b = static_cast<uint8_t>(bytes[i]);
    size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > bytes.size()) return false;
    uint32_t cp = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      auto c = static_cast<uint8_t>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

std::optional<LocTable> ParseLocTable(std::string_view bytes, std::string_view name) {
  if (bytes.size() > kLocTableMaxBytes) {
    Note(name, "refused: larger than 1 MiB");
    return std::nullopt;
  }
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  LocTable table;
  int number = 0;
  while (!bytes.empty()) {
    size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const char* fault = nullptr;
    size_t tab = line.find('\t');
    if (line.size() > kLocLineMaxBytes)
      fault = "longer than 4 KiB";
    else if (!IsValidUtf8(line))
      fault = "not UTF-8";
    else if (tab == std::string_view::npos)
      fault = "no tab";
    else if (tab == 0)
      fault = "no English text";
    if (fault != nullptr) {
      Note(name, "line " + std::to_string(number) + " skipped: " + fault);
      continue;
    }
    table.insert_or_assign(Unescape(line.substr(0, tab)), Unescape(line.substr(tab + 1)));
  }
  return table;
}

std::optional<LocTable> ReadLocTable(std::string_view name, const std::string& moduleFolder) {
  if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name.find("..") != std::string_view::npos) {
    Note(name, "refused: not a bare file name");
    return std::nullopt;
  }
  std::string path = FindInFolder(SettingsDir(), name);
  if (path.empty()) path = FindInFolder(moduleFolder, name);
  if (path.empty()) return LocTable{};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Note(name, "cannot be read");
    return std::nullopt;
  }
  // One byte past the limit is enough to refuse the file.
  std::string bytes;
  bytes.resize(kLocTableMaxBytes + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) {
    Note(name, "cannot be read");
    return std::nullopt;
  }
  return ParseLocTable(bytes, name);
}

}  // namespace plat
