#include "profile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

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

class IniIndexC;

struct IniFile {
  std::vector<std::string> lines;  // without line ends
  bool crlf = false;
  bool bom = false;  // the file starts with a UTF-8 byte-order mark, kept on writing
  bool exists = false;
  // Writing the lines back gives the file's bytes as they are: one kind of line end throughout
  // and one after the last line.
  bool canonical = true;
  struct stat st {};  // the file's own mode and owner, when it exists
  IniIndexC* index = nullptr;  // a walk's index of the lines (not owned), kept up by the edits below
};

// What an edit of the lines did: nothing to write, a write that leaves every line as it was, or a
// change.
enum class EditE { None, Same, Changed };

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
  // A line ends at a line feed, at a carriage return and line feed, or at a carriage return alone:
  // the writer refuses both characters in what it writes, so no line read holds either.
  bool first = true;
  while (!rest.empty()) {
    size_t eol = rest.find_first_of("\r\n");
    std::string_view line = rest.substr(0, eol);
    size_t next = rest.size();
    bool crlf = false;
    if (eol != std::string_view::npos) {
      crlf = rest[eol] == '\r' && eol + 1 < rest.size() && rest[eol + 1] == '\n';
      next = eol + (crlf ? 2 : 1);
      if (rest[eol] == '\r' && !crlf) ini.canonical = false;
    } else {
      ini.canonical = false;  // no line end after the last line
    }
    if (first) ini.crlf = crlf;
    else if (crlf != ini.crlf) ini.canonical = false;
    first = false;
    ini.lines.emplace_back(line);
    rest.remove_prefix(next);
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

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Where the lines hold their sections and keys, for a walk that looks up hundreds of entries in
// one copy of the file: the section that a name finds first, every section header (each ends the
// section before it), and in each first section the line that a key finds first. Names are kept
// trimmed and in lower case, so that a look-up finds what the scan of the lines would find.
class IniIndexC {
 public:
  // Built from the lines on first use, and again after an edit that moved sections or keys.
  void Invalidate() { m_bValid = false; }

  bool FindSection(const IniFile& ini, std::string_view section, size_t& header, size_t& end) {
    Build(ini);
    auto it = m_byName.find(Lower(Trim(section)));
    if (it == m_byName.end()) return false;
    header = m_slots[it->second].header;
    auto next = std::upper_bound(m_headers.begin(), m_headers.end(), header);
    end = next == m_headers.end() ? ini.lines.size() : *next;
    return true;
  }

  bool FindKey(const IniFile& ini, size_t header, std::string_view key, size_t& at) {
    Build(ini);
    const SlotC* slot = SlotAt(header);
    if (slot == nullptr) return false;
    auto it = slot->keys.find(Lower(Trim(key)));
    if (it == slot->keys.end()) return false;
    at = it->second;
    return true;
  }

  // A line was inserted at pos: what lay at or after it moves down one; a key line joins the
  // section it lies in, a header rebuilds the index.
  void Inserted(const IniFile& ini, size_t pos) {
    if (!m_bValid) return;
    std::string_view name, k, v;
    if (SectionName(ini.lines[pos], name)) {
      m_bValid = false;
      return;
    }
    for (size_t& h : m_headers)
      if (h >= pos) ++h;
    for (SlotC& slot : m_slots) {
      if (slot.header >= pos) ++slot.header;
      for (auto& [key, line] : slot.keys)
        if (line >= pos) ++line;
    }
    if (!KeyOf(ini.lines[pos], k, v)) return;
    auto owner = std::upper_bound(m_headers.begin(), m_headers.end(), pos);
    if (owner == m_headers.begin()) return;  // above the first section
    if (SlotC* slot = SlotAt(*(owner - 1))) {
      auto [it, added] = slot->keys.emplace(Lower(k), pos);
      if (!added && it->second > pos) it->second = pos;
    }
  }

 private:
  struct SlotC {
    size_t header;
    std::unordered_map<std::string, size_t> keys;
  };

  void Build(const IniFile& ini) {
    if (m_bValid) return;
    m_bValid = true;
    m_headers.clear();
    m_slots.clear();
    m_byName.clear();
    SlotC* slot = nullptr;  // the section the lines belong to, when it is the first of its name
    for (size_t i = 0; i < ini.lines.size(); ++i) {
      std::string_view name, k, v;
      if (SectionName(ini.lines[i], name)) {
        m_headers.push_back(i);
        slot = nullptr;
        if (m_byName.emplace(Lower(name), m_slots.size()).second) {
          m_slots.push_back(SlotC{i, {}});
          slot = &m_slots.back();
        }
      } else if (slot != nullptr && KeyOf(ini.lines[i], k, v)) {
        slot->keys.emplace(Lower(k), i);
      }
    }
  }

  // The first section of its name whose header is that line; null for a later one.
  SlotC* SlotAt(size_t header) {
    auto it = std::lower_bound(m_slots.begin(), m_slots.end(), header,
                               [](const SlotC& s, size_t h) { return s.header < h; });
    return it != m_slots.end() && it->header == header ? &*it : nullptr;
  }

  bool m_bValid = false;
  std::vector<size_t> m_headers;
  std::vector<SlotC> m_slots;  // in the order of their headers
  std::unordered_map<std::string, size_t> m_byName;
};

// Line range [begin, end) of a section's body; begin is the header's index. false when missing.
// Names are compared without their surrounding blanks, as they are written.
bool FindSection(const IniFile& ini, std::string_view section, size_t& header, size_t& end) {
  if (ini.index != nullptr) return ini.index->FindSection(ini, section, header, end);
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
  if (ini.index != nullptr) return ini.index->FindKey(ini, header, key, at);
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

// The edits of the lines, which keep a walk's index up.
void InsertLine(IniFile& ini, size_t pos, std::string line) {
  ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(pos), std::move(line));
  if (ini.index != nullptr) ini.index->Inserted(ini, pos);
}

void EraseLines(IniFile& ini, size_t from, size_t to) {
  ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(from), ini.lines.begin() + static_cast<std::ptrdiff_t>(to));
  if (ini.index != nullptr) ini.index->Invalidate();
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
  std::string file;    // as the walk named it
  std::string target;  // the file it found
  IniFile ini;
  IniIndexC index;
  LoadResult loaded = LoadResult::Missing;
  bool writable = true;  // as MayReplace found it when the walk read the file
  std::unique_ptr<FileLockC> lock;
  bool dirty = false;
};

namespace {

using BatchC = ProfileBatchC::Data;
thread_local BatchC* t_pBatch = nullptr;

// This thread's walk when it is over the file; else the file the name finds, in target. The name
// the walk began with finds the walk's file without a look at the folder: while the walk lives
// this thread's reads and writes of the file use the walk's copy.
BatchC* WalkOver(std::string_view file, std::string& target) {
  if (t_pBatch != nullptr && t_pBatch->file == file) return t_pBatch;
  target = Target(ProfilePath(file));
  return t_pBatch != nullptr && t_pBatch->target == target ? t_pBatch : nullptr;
}

// The lines a read sees: the walk's copy when this thread walks over the file, else the file as
// it is now (in local); null when there is no file to read.
const IniFile* Lines(std::string_view file, IniFile& local) {
  std::string target;
  if (BatchC* b = WalkOver(file, target))
    return b->loaded == LoadResult::Loaded || b->dirty ? &b->ini : nullptr;
  return Load(target, local) == LoadResult::Loaded ? &local : nullptr;
}

// One change of a profile file: the file locked, read, changed by fn (which answers what it did)
// and written back; inside a walk over the file, the walk's copy is changed instead. A write that
// leaves every line as it was is not made when the file would end byte for byte as it is; it is
// refused like any write where the file may not be replaced. A file that exists but cannot be
// read is left whole and the change fails; bCreate makes a missing file (and its folder), else a
// missing file is already as asked.
template <class Fn>
bool Change(std::string_view file, bool bCreate, Fn fn) {
  std::lock_guard g(g_profileLock);
  std::string target;
  if (BatchC* b = WalkOver(file, target)) {
    if (b->loaded == LoadResult::Unreadable) return false;
    if (b->loaded == LoadResult::Missing && !b->dirty && !bCreate) return true;
    if (!b->writable) {
      IniFile probe = b->ini;  // the walk's copy stays as the file is
      probe.index = nullptr;
      return fn(probe) == EditE::None;
    }
    const EditE e = fn(b->ini);
    // The writes one by one would write the file here: the walk's copy is then written at its end,
    // in the form a write gives.
    if (e == EditE::Changed || (e == EditE::Same && !b->ini.canonical)) {
      b->dirty = true;
      b->ini.canonical = true;
    }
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
  const EditE e = fn(ini);
  if (e == EditE::None) return true;
  if (!MayReplace(target, ini)) return false;
  return (e == EditE::Same && ini.canonical) || StoreLines(target, ini);
}

}  // namespace

ProfileBatchC::ProfileBatchC(std::string_view file, bool bWrites) : m_lock(g_profileLock) {
  if (t_pBatch != nullptr) return;  // a walk inside a walk joins the outer one
  m_pBatch = new Data;
  m_pBatch->file = file;
  m_pBatch->target = Target(ProfilePath(file));
  // The lock is taken before the file is read, so that no other walk commits in between; a walk
  // that writes makes the folder for it first.
  const std::string folder = FolderOf(m_pBatch->target);
  struct stat st;
  if ((bWrites && MakeDirs(folder)) || ::stat(folder.c_str(), &st) == 0)
    m_pBatch->lock = std::make_unique<FileLockC>(m_pBatch->target);
  m_pBatch->loaded = Load(m_pBatch->target, m_pBatch->ini);
  m_pBatch->writable = MayReplace(m_pBatch->target, m_pBatch->ini);
  m_pBatch->ini.index = &m_pBatch->index;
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
      if (ini.index != nullptr) ini.index->Invalidate();
    } else if (FindKey(ini, header, end, key, at)) {
      std::string_view k, v;
      KeyOf(ini.lines[at], k, v);
      std::string now = std::string(k) + "=" + stored;  // keeps the key's spelling
      if (now == ini.lines[at]) return EditE::Same;
      ini.lines[at] = std::move(now);
    } else {
      size_t pos = end;  // after the section's last non-blank line
      while (pos > header + 1 && Trim(ini.lines[pos - 1]).empty()) --pos;
      InsertLine(ini, pos, std::move(line));
    }
    return EditE::Changed;
  });
}

bool ProfileDeleteKey(std::string_view file, std::string_view section, std::string_view key) {
  return Change(file, false, [&](IniFile& ini) {
    size_t header, end, at;
    if (!FindSection(ini, section, header, end) || !FindKey(ini, header, end, key, at)) return EditE::None;
    EraseLines(ini, at, at + 1);
    return EditE::Changed;
  });
}

bool ProfileDeleteSection(std::string_view file, std::string_view section) {
  return Change(file, false, [&](IniFile& ini) {
    size_t header, end;
    if (!FindSection(ini, section, header, end)) return EditE::None;
    EraseLines(ini, header, end);
    return EditE::Changed;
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
