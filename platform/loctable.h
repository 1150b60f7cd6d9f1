// Translation tables of the localisation library: UTF-8 text files of one entry a line, the
// English text, a tab and the translation ("\t", "\n" and "\\" stand for a tab, a line break and
// a backslash). "#" lines and empty lines are skipped, as is a byte-order mark; a later entry
// replaces an earlier one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace plat {

using LocTable = std::unordered_map<std::string, std::string>;

constexpr size_t kLocTableMaxBytes = 1u << 20;  // a larger file is refused whole
constexpr size_t kLocLineMaxBytes = 4096;       // a longer line is skipped

// The entries of a table file's bytes. A malformed line (no tab, an empty English text, invalid
// UTF-8, too long) is logged with its number and skipped; null when the file is refused (logged).
std::optional<LocTable> ParseLocTable(std::string_view bytes, std::string_view name);

// The table file of a bare name: beside setscan.ini, else in moduleFolder, the name matched
// without regard to case. Empty when there is no such file; null when the name (one holding "/",
// "\" or "..") or the file is refused, or the file cannot be read (each logged).
std::optional<LocTable> ReadLocTable(std::string_view name, const std::string& moduleFolder);

// Whether bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

}  // namespace plat
