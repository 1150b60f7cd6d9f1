/*
 * Keeps 32-bit registry values behind one replaceable store, by default the sections of a profile
 * file. A key object holds just a path and its open state; each call looks up the current store
 * again, so swapping the store also redirects keys that are already open. The memory store
 * installs itself when built and puts its predecessor back when destroyed, so nested ones must end
 * in reverse order.
 */
#include "platform/registry.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <map>
#include <set>

#include "platform/profile.h"

namespace plat {

namespace {

constexpr const char* kFile = "registry.ini";

std::string Section(std::string_view key) { return "HKEY_LOCAL_MACHINE\\" + std::string(key); }

// Whether a file can be written: the file itself when it exists, else the nearest folder that
// exists on its path (the profile code makes the missing ones).
bool CanWrite(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p(path);
  if (std::filesystem::exists(p, ec)) return ::access(p.c_str(), W_OK) == 0;
  // With /a present but /a/b missing, /a/b/registry.ini is judged by /a. The root is its own
  // parent, so the break is what ends the walk there; a relative path runs out of parents and
  // answers false.
  for (p = p.parent_path(); !p.empty(); p = p.parent_path()) {
    if (std::filesystem::exists(p, ec)) return std::filesystem::is_directory(p, ec) && ::access(p.c_str(), W_OK) == 0;
    if (p == p.root_path()) break;
  }
  return false;
}

class ProfileRegistry : public RegistryStore {
 public:
  bool KeyExists(std::string_view key) override {
    const std::string section = Section(key);
    for (const std::string& s : ProfileSections(kFile))
      if (s.size() == section.size() && ProfileKeysMatch(s, section)) return true;
    return false;
  }
  bool Writable() override { return CanWrite(ProfilePath(kFile)); }
  // A section without lines is no section of the file: the key appears with its first value.
  bool CreateKey(std::string_view) override { return Writable(); }
  std::optional<int32_t> GetDword(std::string_view key, std::string_view name) override {
    std::optional<std::string> text = ProfileFind(kFile, Section(key), name);
    if (!text) return std::nullopt;
    int64_t v = 0;
    const char* end = text->data() + text->size();
    // The whole text must be a decimal number: "12x", "0x10" and an empty value give nothing.
    // Signed and unsigned spellings are both taken, so 4294967295 and -1 read as the same value,
    // -1.
    auto [p, ec] = std::from_chars(text->data(), end, v);
    if (ec != std::errc() || p != end || v < INT32_MIN || v > UINT32_MAX) return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(v));
  }
  bool SetDword(std::string_view key, std::string_view name, int32_t value) override {
    return ProfileWriteString(kFile, Section(key), name, std::to_string(value));
  }

 private:
  // Both strings must have the same length, since b is indexed up to a.size(); KeyExists compares
  // the sizes first. The casts keep bytes above 127 from reaching tolower as negative numbers,
  // which is undefined.
  static bool ProfileKeysMatch(const std::string& a, const std::string& b) {
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
  }
};

ProfileRegistry g_profile;
std::atomic<RegistryStore*> g_store{nullptr};

RegistryStore& Store() {
  RegistryStore* s = g_store.load();
  return s != nullptr ? *s : g_profile;
}

}  // namespace

RegistryStore* SetRegistryStore(RegistryStore* store) { return g_store.exchange(store); }

bool RegKeyC::Open(std::string_view subkey, bool bWrite) {
  m_key = subkey;
  m_bWrite = bWrite;
  // A failed open also closes whatever key the object held before, and the new path stays in m_key
  // unused, as reads and writes check m_bOpen first.
  m_bOpen = Store().KeyExists(subkey) && (!bWrite || Store().Writable());
  return m_bOpen;
}

bool RegKeyC::Create(std::string_view subkey) {
  m_key = subkey;
  m_bWrite = true;
  m_bOpen = Store().CreateKey(subkey);
  return m_bOpen;
}

std::optional<int32_t> RegKeyC::GetDword(std::string_view name) const {
  if (!m_bOpen) return std::nullopt;
  return Store().GetDword(m_key, name);
}

bool RegKeyC::SetDword(std::string_view name, int32_t value) {
  return m_bOpen && m_bWrite && Store().SetDword(m_key, name, value);
}

struct MemoryRegistry::Data {
  std::set<std::string> keys;
  std::map<std::pair<std::string, std::string>, int32_t> values;
};

// m_pData is declared before m_pPrevious and so is initialised first; the data exists by the time
// the store can be reached.
MemoryRegistry::MemoryRegistry() : m_pData(new Data), m_pPrevious(SetRegistryStore(this)) {}

MemoryRegistry::~MemoryRegistry() {
  // Uninstalled before the data goes, so that new lookups no longer arrive at it.
  SetRegistryStore(m_pPrevious);
  delete m_pData;
}

// Matches the exact spelling, unlike the profile store, which ignores case.
bool MemoryRegistry::KeyExists(std::string_view key) { return m_pData->keys.count(std::string(key)) != 0; }

bool MemoryRegistry::CreateKey(std::string_view key) {
  if (!m_bWritable) return false;
  m_pData->keys.insert(std::string(key));
  return true;
}

std::optional<int32_t> MemoryRegistry::GetDword(std::string_view key, std::string_view name) {
  auto it = m_pData->values.find({std::string(key), std::string(name)});
  if (it == m_pData->values.end()) return std::nullopt;
  return it->second;
}

bool MemoryRegistry::SetDword(std::string_view key, std::string_view name, int32_t value) {
  // The key must have been made by CreateKey or Put; the profile store instead makes the section
  // with its first value.
  if (!m_bWritable || !KeyExists(key)) return false;
  m_pData->values[{std::string(key), std::string(name)}] = value;
  ++m_iWrites;
  return true;
}

void MemoryRegistry::Put(std::string_view key, std::string_view name, int32_t value) {
  m_pData->keys.insert(std::string(key));
  m_pData->values[{std::string(key), std::string(name)}] = value;
}

void MemoryRegistry::Erase(std::string_view key, std::string_view name) {
  // The key itself stays, so KeyExists still answers true after its last value is gone.
  m_pData->values.erase({std::string(key), std::string(name)});
}

}  // namespace plat
