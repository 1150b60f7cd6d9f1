// Profile (".ini") files: sections of key=value lines. File, section and key names match without
// regard to case; every other line of the file is kept as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The settings folder: $QOX_SETTINGS_DIR, else $XDG_CONFIG_HOME/zena, else ~/.config/zena.
std::string SettingsDir();
// A file that the settings name (a log): an absolute path stays as it is; a relative one lies in
// the settings folder, not in the working folder.
std::string SettingsFile(std::string_view name);
// The path of a profile file: an absolute path stays as it is; a bare name lies in the settings
// folder, where an existing file whose name differs only in case is taken.
std::string ProfilePath(std::string_view file);

// A key's value with surrounding blanks (and one pair of enclosing quotes) removed, or the default.
std::string ProfileGetString(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view def);
// The same into a buffer of size bytes, cut to size - 1 characters; answers the length copied.
size_t ProfileGetString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view def, char* buf, size_t size);
// A key's leading integer (decimal, or hexadecimal after 0x, with a sign), or the default.
int32_t ProfileGetInt(std::string_view file, std::string_view section, std::string_view key, int32_t def);
// The value when the key exists.
std::optional<std::string> ProfileFind(std::string_view file, std::string_view section, std::string_view key);

// Writes key=value, creating the file, the folder and the section when missing. Refuses (false,
// nothing written) a value, key or section that holds a line break, and a key that holds '='.
// A file that exists is rewritten only when it carries a write permission and this process may
// write it; the changes below share that rule.
bool ProfileWriteString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value);
// Removes the key's line; true when the file is as asked afterwards.
bool ProfileDeleteKey(std::string_view file, std::string_view section, std::string_view key);
// Removes a whole section.
bool ProfileDeleteSection(std::string_view file, std::string_view section);

std::vector<std::string> ProfileSections(std::string_view file);

// A walk over many entries of one file (saving or restoring all tags): while it lives, this
// thread's reads and writes of the file use one copy of it, read when the walk began, and other
// threads and processes wait for the file. Commit writes the copy once, when anything changed,
// and the file ends as the writes one by one would have left it; a walk that ends without Commit
// leaves the file as it was. A walk begun inside another one joins it. A walk that writes
// (bWrites) makes the file's folder when it begins; one that only reads leaves a missing folder
// missing.
class ProfileBatchC {
 public:
  explicit ProfileBatchC(std::string_view file, bool bWrites = true);
  ~ProfileBatchC();
  ProfileBatchC(const ProfileBatchC&) = delete;
  ProfileBatchC& operator=(const ProfileBatchC&) = delete;
  // False when the file is there but cannot be read: no permission, or not a regular file.
  bool CanRead() const;
  // False when the file could not be written (it is then as it was).
  bool Commit();

  struct Data;

 private:
  std::unique_lock<std::recursive_mutex> m_lock;
  Data* m_pBatch = nullptr;
};
std::vector<std::string> ProfileKeys(std::string_view file, std::string_view section);

}  // namespace plat
