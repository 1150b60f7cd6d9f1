#include "profile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace plat {

namespace {

// One change at a time inside the process; a walk holds it from its start to its end. Other
// processes are kept out by the lock file beside each file.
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

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct IniFile {
  std::vector<std::string> lines;  // without line ends
  bool crlf = false;
  bool bom = false;  // the file starts with a UTF-8 byte-order mark, kept on writing
  bool exists = false;
  struct stat st {};  // the file's own mode and owner, when it exists
};

enum class LoadResult { Loaded, Missing, Unreadable };

// Reads the whole file. A file that is not there reads as empty; one that is there but cannot be
// read is reported, so that no write replaces what it holds. Only a regular file is read: a pipe
// or a device is opened without waiting for a writer and counts as unreadable, as a folder does.
LoadResult Load(const std::string& path, IniFile& ini) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? LoadResult::Missing : LoadResult::Unreadable;
  std::string text;
  bool ok = ::fstat(fd, &ini.st) == 0 && S_ISREG(ini.st.st_mode);
  char buf[8192];
  while (ok) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!ok) return LoadResult::Unreadable;
  ini.exists = true;
  std::string_view rest = text;
  if (rest.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    ini.bom = true;
    rest.remove_prefix(kByteOrderMark.size());
  }
  bool first = true;
  while (!rest.empty()) {
    size_t eol = rest.find('\n');
    std::string_view line = rest.substr(0, eol);
    rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 1);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      if (first) ini.crlf = true;
    }
    first = false;
    ini.lines.emplace_back(line);
  }
  return LoadResult::Loaded;
}

bool MakeDirs(const std::string& dir) {
  if (dir.empty()) return true;
  struct stat st;
  if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirs(dir.substr(0, slash))) return false;
  return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path names: a symbolic link is followed (a chain of them too) to the file it points
// at, so that a write goes through the link and leaves it in place.
std::string Target(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    char buf[4096];
    ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) break;  // not a link
    std::string to(buf, static_cast<size_t>(n));
    path = to.front() == '/' ? to : FolderOf(path) + "/" + to;
  }
  return path;
}

// The mode a new file gets: what the process's file-creation mask leaves of 0666.
mode_t NewFileMode() {
  mode_t mask = 022;
  if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
    char line[128];
    unsigned m;
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "Umask: %o", &m) == 1) mask = static_cast<mode_t>(m);
    std::fclose(f);
  }
  return 0666 & ~mask;
}

// Holds the advisory lock beside a profile file for one read, change and write, so that writers
// in other processes and in other modules of this one never lose each other's entries.
class FileLockC {
 public:
  explicit FileLockC(const std::string& target) {
    m_fd = ::open((target + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) return;
    int rc;
    do {
      rc = ::flock(m_fd, LOCK_EX);
    } while (rc < 0 && errno == EINTR);
    if (rc < 0) {
      ::close(m_fd);
      m_fd = -1;
    }
  }
  ~FileLockC() {
    if (m_fd >= 0) ::close(m_fd);  // closing lets the lock go
  }
  FileLockC(const FileLockC&) = delete;
  FileLockC& operator=(const FileLockC&) = delete;
  bool Held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Whether a write may replace the file. A missing one may be made. One that exists must carry a
// write permission, as a file without any is read-only even to a privileged process, and this
// process must be allowed to write it (its mode, its access list, the file system).
bool MayReplace(const std::string& target, const IniFile& ini) {
  if (!ini.exists) return true;
  return (ini.st.st_mode & 0222) != 0 && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

// Writes the whole file through a temporary file of its own in the same folder, synced to disk
// before it replaces the file, so that a failure or a power loss loses nothing. The file keeps its
// mode and, where the process may, its owner.
bool StoreLines(const std::string& target, const IniFile& ini) {
  std::string tmp = FolderOf(target) + "/.";
  tmp.append(target.substr(target.find_last_of('/') + 1)).append(".XXXXXX");
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  std::string text;
  if (ini.bom) text.append(kByteOrderMark);
  const char* eol = ini.crlf ? "\r\n" : "\n";
  for (const std::string& l : ini.lines) text.append(l).append(eol);
  bool ok = WriteAll(fd, text);
  ok = ok && ::fchmod(fd, ini.exists ? ini.st.st_mode & 07777 : NewFileMode()) == 0;
  if (ok && ini.exists && (ini.st.st_uid != ::geteuid() || ini.st.st_gid != ::getegid()))
    (void)::fchown(fd, ini.st.st_uid, ini.st.st_gid);  // only a privileged process may
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(tmp.c_str(), target.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

// The section header's name, when the line is one.
bool SectionName(std::string_view line, std::string_view& name) {
  std::string_view t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  size_t close = t.rfind(']');  // a name may hold ']' itself (a device key holds the scanner's text)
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

bool IsQuote(char c) { return c == '"' || c == '\''; }

std::string Unquote(std::string_view v) {
  if (v.size() >= 2 && IsQuote(v.front()) && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return std::string(v);
}

// A value as the file holds it: one that starts or ends with a blank or a quote is enclosed in
// double quotes, which the reader takes off again, so that it reads back exactly as written.
std::string Stored(std::string_view value) {
  if (value.empty()) return {};
  auto special = [](char c) { return c == ' ' || c == '\t' || IsQuote(c); };
  if (!special(value.front()) && !special(value.back())) return std::string(value);
  std::string quoted;
  quoted.reserve(value.size() + 2);
  quoted.push_back('"');
  quoted.append(value);
  quoted.push_back('"');
  return quoted;
}

}  // namespace

// The file a walk of this thread reads once and writes once, locked from the read to the write.
struct ProfileBatchC::Data {
  std::string target;
  IniFile ini;
  LoadResult loaded = LoadResult::Missing;
  bool writable = true;  // as MayReplace found it when the walk read the file
  std::unique_ptr<FileLockC> lock;
  bool dirty = false;
};

namespace {

using BatchC = ProfileBatchC::Data;
thread_local BatchC* t_pBatch = nullptr;

// This thread's walk when it is over the file.
BatchC* WalkOver(const std::string& target) {
  return t_pBatch != nullptr && t_pBatch->target == target ? t_pBatch : nullptr;
}

// The lines a read sees: the walk's copy when this thread walks over the file, else the file as
// it is now (in local); null when there is no file to read.
const IniFile* Lines(std::string_view file, IniFile& local) {
  const std::string target = Target(ProfilePath(file));
  if (BatchC* b = WalkOver(target))
    return b->loaded == LoadResult::Loaded || b->dirty ? &b->ini : nullptr;
  return Load(target, local) == LoadResult::Loaded ? &local : nullptr;
}

// One change of a profile file: the file locked, read, changed by fn (which answers false when
// nothing is to be written) and written back; inside a walk over the file, the walk's copy is
// changed instead. A file that exists but cannot be read is left whole and the change fails;
// bCreate makes a missing file (and its folder), else a missing file is already as asked.
template <class Fn>
bool Change(std::string_view file, bool bCreate, Fn fn) {
  std::lock_guard g(g_profileLock);
  const std::string target = Target(ProfilePath(file));
  if (BatchC* b = WalkOver(target)) {
    if (b->loaded == LoadResult::Unreadable) return false;
    if (b->loaded == LoadResult::Missing && !b->dirty && !bCreate) return true;
    if (!b->writable) {
      IniFile probe = b->ini;  // the walk's copy stays as the file is
      return !fn(probe);
    }
    if (fn(b->ini)) b->dirty = true;
    return true;
  }
  if (bCreate && !MakeDirs(FolderOf(target))) return false;
  struct stat st;
  if (!bCreate && ::stat(target.c_str(), &st) != 0 && errno == ENOENT) return true;
  FileLockC lock(target);
  if (!lock.Held()) return false;
  IniFile ini;
  switch (Load(target, ini)) {
    case LoadResult::Unreadable: return false;
    case LoadResult::Missing:
      if (!bCreate) return true;
      break;
    case LoadResult::Loaded: break;
  }
  if (!fn(ini)) return true;
  return MayReplace(target, ini) && StoreLines(target, ini);
}

}  // namespace

ProfileBatchC::ProfileBatchC(std::string_view file, bool bWrites) : m_lock(g_profileLock) {
  if (t_pBatch != nullptr) return;  // a walk inside a walk joins the outer one
  m_pBatch = new Data;
  m_pBatch->target = Target(ProfilePath(file));
  // The lock is taken before the file is read, so that no other walk commits in between; a walk
  // that writes makes the folder for it first.
  const std::string folder = FolderOf(m_pBatch->target);
  struct stat st;
  if ((bWrites && MakeDirs(folder)) || ::stat(folder.c_str(), &st) == 0)
    m_pBatch->lock = std::make_unique<FileLockC>(m_pBatch->target);
  m_pBatch->loaded = Load(m_pBatch->target, m_pBatch->ini);
  m_pBatch->writable = MayReplace(m_pBatch->target, m_pBatch->ini);
  t_pBatch = m_pBatch;
}

ProfileBatchC::~ProfileBatchC() {
  if (m_pBatch == nullptr) return;
  t_pBatch = nullptr;
  delete m_pBatch;
}

bool ProfileBatchC::CanRead() const {
  const BatchC* b = m_pBatch ? m_pBatch : t_pBatch;
  return b == nullptr || b->loaded != LoadResult::Unreadable;
}

bool ProfileBatchC::Commit() {
  if (m_pBatch == nullptr || !m_pBatch->dirty) return true;
  m_pBatch->dirty = false;
  if (!m_pBatch->lock || !m_pBatch->lock->Held()) {
    // A walk that did not expect to write began without the folder: made now and locked, and
    // written only while there is still no file that its copy would replace unseen.
    if (!MakeDirs(FolderOf(m_pBatch->target))) return false;
    m_pBatch->lock = std::make_unique<FileLockC>(m_pBatch->target);
    IniFile now;
    if (!m_pBatch->lock->Held() || Load(m_pBatch->target, now) != LoadResult::Missing) return false;
  }
  return StoreLines(m_pBatch->target, m_pBatch->ini);
}

std::string SettingsDir() {
  if (const char* d = std::getenv("QOX_SETTINGS_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/zena";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/zena";
}

std::string SettingsFile(std::string_view name) {
  if (name.empty() || name.front() == '/') return std::string(name);
  return SettingsDir() + "/" + std::string(name);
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
  IniFile local;
  const IniFile* lines = Lines(file, local);
  if (lines == nullptr) return std::nullopt;
  const IniFile& ini = *lines;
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
  const std::string stored = Stored(value);
  return Change(file, true, [&](IniFile& ini) {
    std::string line = std::string(Trim(key)) + "=" + stored;
    size_t header, end, at;
    if (!FindSection(ini, section, header, end)) {
      if (!ini.lines.empty() && !Trim(ini.lines.back()).empty()) ini.lines.emplace_back();
      std::string name(1, '[');
      name.append(Trim(section)).push_back(']');
      ini.lines.push_back(std::move(name));
      ini.lines.push_back(line);
    } else if (FindKey(ini, header, end, key, at)) {
      std::string_view k, v;
      KeyOf(ini.lines[at], k, v);
      ini.lines[at] = std::string(k) + "=" + stored;  // keeps the key's spelling
    } else {
      size_t pos = end;  // after the section's last non-blank line
      while (pos > header + 1 && Trim(ini.lines[pos - 1]).empty()) --pos;
      ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(pos), line);
    }
    return true;
  });
}

bool ProfileDeleteKey(std::string_view file, std::string_view section, std::string_view key) {
  return Change(file, false, [&](IniFile& ini) {
    size_t header, end, at;
    if (!FindSection(ini, section, header, end) || !FindKey(ini, header, end, key, at)) return false;
    ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
  });
}

bool ProfileDeleteSection(std::string_view file, std::string_view section) {
  return Change(file, false, [&](IniFile& ini) {
    size_t header, end;
    if (!FindSection(ini, section, header, end)) return false;
    ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(header),
                    ini.lines.begin() + static_cast<std::ptrdiff_t>(end));
    return true;
  });
}

std::vector<std::string> ProfileSections(std::string_view file) {
  std::lock_guard g(g_profileLock);
  IniFile local;
  std::vector<std::string> out;
  const IniFile* lines = Lines(file, local);
  if (lines == nullptr) return out;
  const IniFile& ini = *lines;
  for (const std::string& l : ini.lines) {
    std::string_view name;
    if (SectionName(l, name)) out.emplace_back(name);
  }
  return out;
}

std::vector<std::string> ProfileKeys(std::string_view file, std::string_view section) {
  std::lock_guard g(g_profileLock);
  IniFile local;
  std::vector<std::string> out;
  const IniFile* lines = Lines(file, local);
  if (lines == nullptr) return out;
  const IniFile& ini = *lines;
  size_t header, end;
  if (!FindSection(ini, section, header, end)) return out;
  for (size_t i = header + 1; i < end; ++i) {
    std::string_view k, v;
    if (KeyOf(ini.lines[i], k, v)) out.emplace_back(k);
  }
  return out;
}

}  // namespace plat
