#include "profile.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

namespace plat {

namespace {

// One writer at a time inside the process; a walk holds it from its start to its end.
std::recursive_mutex g_profileLock;

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

struct IniFile {
  std::vector<std::string> lines;  // without line ends
  bool crlf = false;
};

bool Load(const std::string& path, IniFile& ini) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
      if (first) ini.crlf = true;
    }
    first = false;
    ini.lines.push_back(std::move(line));
  }
  return true;
}

bool MakeDirs(const std::string& dir) {
  if (dir.empty()) return true;
  struct stat st;
  if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirs(dir.substr(0, slash))) return false;
  return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

// Writes the whole file through a temporary file and a rename, so a failure loses nothing.
bool StoreLines(const std::string& path, const IniFile& ini) {
  size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && !MakeDirs(path.substr(0, slash))) return false;
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const char* eol = ini.crlf ? "\r\n" : "\n";
    for (const std::string& l : ini.lines) out << l << eol;
    out.flush();
    if (!out) {
      ::unlink(tmp.c_str());
      return false;
    }
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

// The section header's name, when the line is one.
bool SectionName(std::string_view line, std::string_view& name) {
  std::string_view t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  size_t close = t.find(']');
  if (close == std::string_view::npos) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

// The key of a key=value line, when the line is one.
bool KeyOf(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';') return false;
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return true;
}

// Line range [begin, end) of a section's body; begin is the header's index. false when missing.
// Names are compared without their surrounding blanks, as they are written.
bool FindSection(const IniFile& ini, std::string_view section, size_t& header, size_t& end) {
  section = Trim(section);
  for (size_t i = 0; i < ini.lines.size(); ++i) {
    std::string_view name;
    if (SectionName(ini.lines[i], name) && EqualNoCase(name, section)) {
      header = i;
      end = i + 1;
      while (end < ini.lines.size() && !SectionName(ini.lines[end], name)) ++end;
      return true;
    }
  }
  return false;
}

bool FindKey(const IniFile& ini, size_t header, size_t end, std::string_view key, size_t& at) {
  key = Trim(key);
  for (size_t i = header + 1; i < end; ++i) {
    std::string_view k, v;
    if (KeyOf(ini.lines[i], k, v) && EqualNoCase(k, key)) {
      at = i;
      return true;
    }
  }
  return false;
}

std::string Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

}  // namespace

// The file a walk of this thread reads once and writes once.
struct ProfileBatchC::Data {
  std::string path;
  IniFile ini;
  bool exists = false;
  bool dirty = false;
};

namespace {

using BatchC = ProfileBatchC::Data;
thread_local BatchC* t_pBatch = nullptr;

// The lines of a file for one operation: the walk's copy when this thread runs a walk over the
// file, else the file as it is now.
class LinesC {
 public:
  explicit LinesC(std::string_view file) : m_path(ProfilePath(file)) {
    if (t_pBatch != nullptr && t_pBatch->path == m_path) {
      m_pBatch = t_pBatch;
      m_pIni = &m_pBatch->ini;
      m_bExists = m_pBatch->exists;
    } else {
      m_bExists = Load(m_path, m_local);
    }
  }
  IniFile& Ini() { return *m_pIni; }
  bool Exists() const { return m_bExists; }
  // The changed lines go to the file: at once, or when the walk ends.
  bool Store() {
    if (m_pBatch == nullptr) return StoreLines(m_path, m_local);
    m_pBatch->dirty = true;
    m_pBatch->exists = true;
    return true;
  }

 private:
  std::string m_path;
  IniFile m_local;
  IniFile* m_pIni = &m_local;
  BatchC* m_pBatch = nullptr;
  bool m_bExists = false;
};

}  // namespace

ProfileBatchC::ProfileBatchC(std::string_view file) : m_lock(g_profileLock) {
  if (t_pBatch != nullptr) return;  // a walk inside a walk joins the outer one
  m_pBatch = new Data;
  m_pBatch->path = ProfilePath(file);
  m_pBatch->exists = Load(m_pBatch->path, m_pBatch->ini);
  t_pBatch = m_pBatch;
}

ProfileBatchC::~ProfileBatchC() {
  if (m_pBatch == nullptr) return;
  t_pBatch = nullptr;
  delete m_pBatch;
}

bool ProfileBatchC::Commit() {
  if (m_pBatch == nullptr || !m_pBatch->dirty) return true;
  m_pBatch->dirty = false;
  return StoreLines(m_pBatch->path, m_pBatch->ini);
}

std::string SettingsDir() {
  if (const char* d = std::getenv("QOX_SETTINGS_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/zena";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/zena";
}

std::string ProfilePath(std::string_view file) {
  if (!file.empty() && file.front() == '/') return std::string(file);
  std::string dir = SettingsDir();
  std::string exact = dir + "/" + std::string(file);
  struct stat st;
  if (::stat(exact.c_str(), &st) == 0) return exact;  // an exact name needs no folder walk
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      if (EqualNoCase(e->d_name, file)) {
        std::string found = dir + "/" + e->d_name;
        ::closedir(d);
        return found;
      }
    }
    ::closedir(d);
  }
  return exact;
}

std::optional<std::string> ProfileFind(std::string_view file, std::string_view section, std::string_view key) {
  std::lock_guard g(g_profileLock);
  LinesC lines(file);
  if (!lines.Exists()) return std::nullopt;
  const IniFile& ini = lines.Ini();
  size_t header, end, at;
  if (!FindSection(ini, section, header, end) || !FindKey(ini, header, end, key, at)) return std::nullopt;
  std::string_view k, v;
  KeyOf(ini.lines[at], k, v);
  return Unquote(v);
}

std::string ProfileGetString(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view def) {
  std::optional<std::string> v = ProfileFind(file, section, key);
  return v ? *v : std::string(Trim(def));
}

size_t ProfileGetString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view def, char* buf, size_t size) {
  if (buf == nullptr || size == 0) return 0;
  std::string v = ProfileGetString(file, section, key, def);
  size_t n = v.size() < size - 1 ? v.size() : size - 1;
  std::memcpy(buf, v.data(), n);
  buf[n] = '\0';
  return n;
}

int32_t ProfileGetInt(std::string_view file, std::string_view section, std::string_view key, int32_t def) {
  std::optional<std::string> v = ProfileFind(file, section, key);
  if (!v) return def;
  const char* p = v->c_str();
  bool neg = false;
  if (*p == '-' || *p == '+') neg = (*p++ == '-');
  int base = 10;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    base = 16;
    p += 2;
  }
  uint32_t n = 0;
  bool any = false;
  for (;; ++p) {
    int d;
    if (*p >= '0' && *p <= '9') d = *p - '0';
    else if (base == 16 && *p >= 'a' && *p <= 'f') d = *p - 'a' + 10;
    else if (base == 16 && *p >= 'A' && *p <= 'F') d = *p - 'A' + 10;
    else break;
    n = n * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    any = true;
  }
  if (!any) return 0;  // a key that holds no number reads as 0, as the platform does
  return static_cast<int32_t>(neg ? 0u - n : n);
}

bool ProfileWriteString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value) {
  if (HasLineBreak(value) || HasLineBreak(key) || HasLineBreak(section) ||
      key.find('=') != std::string_view::npos || Trim(key).empty() || Trim(section).empty())
    return false;
  std::lock_guard g(g_profileLock);
  LinesC lines(file);
  IniFile& ini = lines.Ini();
  std::string line = std::string(Trim(key)) + "=" + std::string(value);
  size_t header, end, at;
  if (!FindSection(ini, section, header, end)) {
    if (!ini.lines.empty() && !Trim(ini.lines.back()).empty()) ini.lines.emplace_back();
    std::string header(1, '[');
    header.append(Trim(section)).push_back(']');
    ini.lines.push_back(std::move(header));
    ini.lines.push_back(line);
  } else if (FindKey(ini, header, end, key, at)) {
    std::string_view k, v;
    KeyOf(ini.lines[at], k, v);
    ini.lines[at] = std::string(k) + "=" + std::string(value);  // keeps the key's spelling
  } else {
    size_t pos = end;  // after the section's last non-blank line
    while (pos > header + 1 && Trim(ini.lines[pos - 1]).empty()) --pos;
    ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(pos), line);
  }
  return lines.Store();
}

bool ProfileDeleteKey(std::string_view file, std::string_view section, std::string_view key) {
  std::lock_guard g(g_profileLock);
  LinesC lines(file);
  if (!lines.Exists()) return true;
  IniFile& ini = lines.Ini();
  size_t header, end, at;
  if (!FindSection(ini, section, header, end) || !FindKey(ini, header, end, key, at)) return true;
  ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(at));
  return lines.Store();
}

bool ProfileDeleteSection(std::string_view file, std::string_view section) {
  std::lock_guard g(g_profileLock);
  LinesC lines(file);
  if (!lines.Exists()) return true;
  IniFile& ini = lines.Ini();
  size_t header, end;
  if (!FindSection(ini, section, header, end)) return true;
  ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(header),
                  ini.lines.begin() + static_cast<std::ptrdiff_t>(end));
  return lines.Store();
}

std::vector<std::string> ProfileSections(std::string_view file) {
  std::lock_guard g(g_profileLock);
  LinesC lines(file);
  std::vector<std::string> out;
  if (!lines.Exists()) return out;
  const IniFile& ini = lines.Ini();
  for (const std::string& l : ini.lines) {
    std::string_view name;
    if (SectionName(l, name)) out.emplace_back(name);
  }
  return out;
}

std::vector<std::string> ProfileKeys(std::string_view file, std::string_view section) {
  std::lock_guard g(g_profileLock);
  LinesC lines(file);
  std::vector<std::string> out;
  if (!lines.Exists()) return out;
  const IniFile& ini = lines.Ini();
  size_t header, end;
  if (!FindSection(ini, section, header, end)) return out;
  for (size_t i = header + 1; i < end; ++i) {
    std::string_view k, v;
    if (KeyOf(ini.lines[i], k, v)) out.emplace_back(k);
  }
  return out;
}

}  // namespace plat
