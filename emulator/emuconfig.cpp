/*
 * Turns the text of one profile section into the structures that describe the emulated bus, its
 * scanner and the faults to put in place of answers. Small helpers trim, split and range-check
 * text, each Parse function builds a value from one string, and LoadEmuConfig feeds them the keys'
 * text. Parsers that fill a reference work on locals and store the result on success, so a failed
 * parse leaves the caller's value as it was. Simple keys are read by name; sheet and fault keys
 * are found by walking the section's key list.
 */
#include "emulator/emuconfig.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/profile.h"

namespace emu {

namespace {

constexpr std::string_view kSection = "Emulator";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Empty pieces are kept: "1,,2" gives three parts and an empty text gives one empty part, so a
// missing value is refused later instead of shifting the list. The parts are views into the
// caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view s) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t comma = s.find(',');
    parts.push_back(Trim(s.substr(0, comma)));
    if (comma == std::string_view::npos) return parts;
    s.remove_prefix(comma + 1);
  }
}

// A whole number (decimal or 0x hexadecimal) within [lo, hi].
std::optional<long long> Number(std::string_view s, long long lo, long long hi) {
  // strtoll needs a terminated string, which a view does not promise.
  std::string text(s);
  if (text.empty()) return std::nullopt;
  // strtoll reports overflow through errno but does not clear it on success, so an old error would
  // refuse a good number.
  errno = 0;
  char* end = nullptr;
  // Base 0 lets the prefix choose the base: "0x3A" and "58" give the same value.
  long long v = std::strtoll(text.c_str(), &end, 0);
  // The test of *end refuses trailing text such as "12ab".
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return std::nullopt;
  return v;
}

struct FaultKey {
  const char* prefix;
  EmuFault::Kind kind;
};
// Matched by prefix, ignoring case. No prefix begins another, so the order of the rows does not
// matter.
constexpr FaultKey kFaultKeys[] = {
    {"Sense", EmuFault::Sense}, {"Busy", EmuFault::Busy},
    {"Conflict", EmuFault::Conflict}, {"AdapterError", EmuFault::AdapterError},
    {"Hang", EmuFault::Hang},   {"Slow", EmuFault::Slow},
    {"Reset", EmuFault::Reset},
};

// The n of a key "Sheet<n>" (n from 1).
std::optional<size_t> SheetNumber(std::string_view key) {
  // The key "Sheets" passes this test too; its "s" is then refused as a number.
  if (key.size() <= 5 || strncasecmp(key.data(), "Sheet", 5) != 0) return std::nullopt;
  auto n = Number(key.substr(5), 1, 1000000);
  // Number alone would also take "0x10" or "+3"; the first character rules these out, and leading
  // zeros as well.
  if (!n || key[5] < '1' || key[5] > '9') return std::nullopt;  // decimal digits only
  return static_cast<size_t>(*n);
}

}  // namespace

bool ParseEmuFault(EmuFault::Kind kind, std::string_view text, EmuFault& fault) {
  std::vector<std::string_view> p = Split(text);
  // Sense takes 5 to 7 fields, Slow exactly 3 and the other kinds exactly 2. "0x28,2,3,0x11,0" as
  // a Sense fault is opcode 0x28, two times, key 3, asc 0x11, ascq 0.
  size_t least = kind == EmuFault::Sense ? 5 : kind == EmuFault::Slow ? 3 : 2;
  size_t most = kind == EmuFault::Sense ? 7 : least;
  if (p.size() < least || p.size() > most) return false;
  EmuFault f;
  f.kind = kind;
  if (p[0] != "*") {
    auto op = Number(p[0], 0, 255);
    if (!op) return false;
    f.opcode = static_cast<int>(*op);
  }
  auto count = Number(p[1], 1, 1000000);
  if (!count) return false;
  f.count = static_cast<int>(*count);
  if (kind == EmuFault::Sense) {
    auto key = Number(p[2], 0, 15), asc = Number(p[3], 0, 255), ascq = Number(p[4], 0, 255);
    if (!key || !asc || !ascq) return false;
    f.key = static_cast<uint8_t>(*key);
    f.asc = static_cast<uint8_t>(*asc);
    f.ascq = static_cast<uint8_t>(*ascq);
    if (p.size() > 5) {
      auto info = Number(p[5], 0, 0xFFFFFFFFll);
      if (!info) return false;
      f.information = static_cast<uint32_t>(*info);
    }
    if (p.size() > 6) {
      auto ili = Number(p[6], 0, 1);
      if (!ili) return false;
      f.ili = *ili != 0;
    }
  } else if (kind == EmuFault::Slow) {
    auto ms = Number(p[2], 0, 0xFFFFFFFEll);
    if (!ms) return false;
    f.delayMs = static_cast<uint32_t>(*ms);
  }
  // The whole struct is replaced, so fields the text cannot give, such as target and host, take
  // their defaults.
  fault = f;
  return true;
}

// Words are case-sensitive and may come in any order; a repeated one overrides the earlier. An
// empty text is valid and gives a plain sheet.
bool ParseEmuSheet(std::string_view text, EmuSheet& sheet) {
  EmuSheet out;
  for (;;) {
    text = Trim(text);
    if (text.empty()) break;
    size_t blank = text.find_first_of(" \t");
    std::string_view word = text.substr(0, blank);
    // The blank stays at the front of the rest, and Trim removes it on the next round.
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank);
    if (word == "separator") {
      out.separator = true;
    } else if (word == "doublefeed") {
      out.doubleFeed = true;
    } else if (word == "skew") {
      out.skew = true;
    } else if (word == "jam") {
      out.jam = true;
    } else if (word == "readerror") {
      out.readErrors = 1;
    } else if (word.substr(0, 10) == "readerror=") {
      auto n = Number(word.substr(10), 0, 1000);
      if (!n) return false;
      out.readErrors = static_cast<int>(*n);
    } else if (word.substr(0, 6) == "front=" || word.substr(0, 5) == "back=") {
      // The first letter tells the two prefixes apart; it also decides how many characters to cut.
      const bool back = word.front() == 'b';
      std::string_view name = word.substr(back ? 5 : 6);
      if (name.empty()) return false;
      out.files[back ? 1 : 0] = std::string(name);
    } else if (word.substr(0, 5) == "size=") {
      if (!ParseEmuSize(word.substr(5), out.width, out.length)) return false;
    } else if (word.substr(0, 5) == "code=") {
      auto code = Number(word.substr(5), 0, 255);
      if (!code) return false;
      out.paperCode = static_cast<uint8_t>(*code);
    } else {
      return false;
    }
  }
  sheet = out;
  return true;
}

namespace {

// A decimal number of inches ("8.5") as 1/1200 inch, at most 100 inches.
std::optional<int32_t> Inches1200(std::string_view text) {
  text = Trim(text);
  size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot), fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
  // "8." passes as 8, but ".5" is refused: the whole part must have a digit.
  if (whole.empty() || fraction.size() > 4) return std::nullopt;
  int64_t value = 0, scale = 1;
  for (char c : whole) {
    // Checking the value before adding a digit keeps it at 1009 or less, so a long run of digits
    // cannot overflow.
    if (c < '0' || c > '9' || value > 100) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  int64_t part = 0;
  for (char c : fraction) {
    if (c < '0' || c > '9') return std::nullopt;
    part = part * 10 + (c - '0');
    scale *= 10;
  }
  // "8.5" has value 8, part 5 and scale 10: 9600 + 600 = 10200. A size that rounds down to 0, such
  // as "0.0001", is refused below.
  int64_t v = value * 1200 + part * 1200 / scale;
  if (v <= 0 || v > 120000) return std::nullopt;
  return static_cast<int32_t>(v);
}

// Loads the image files a sheet names; without a size of its own the sheet takes its file's.
void LoadSheetImages(const std::string& key, EmuSheet& sheet) {
  for (int side = 0; side < 2; ++side) {
    const std::string& name = sheet.files[side];
    if (name.empty()) continue;
    std::string why;
    sheet.images[side] = LoadEmuImageFile(plat::SettingsFile(name), &why);
    // A failed load leaves this side's pointer null and goes on with the other side.
    if (!sheet.images[side]) std::fprintf(stderr, "Emulator: the image file %s of %s %s\n", name.c_str(), key.c_str(), why.c_str());
  }
  const EmuImageFile* size = sheet.images[0] ? sheet.images[0].get() : sheet.images[1].get();
  // Width 0 means that no "size=" was given, as a parsed size is at least 1. The max keeps a tiny
  // image from yielding that 0 again.
  if (size != nullptr && sheet.width == 0) {
    sheet.width = std::max(1, size->Width1200());
    sheet.length = std::max(1, size->Length1200());
  }
}

}  // namespace

// Each half is trimmed, so "8.5 x 11" is accepted. An empty text has no x and fails.
bool ParseEmuSize(std::string_view text, int32_t& width, int32_t& length) {
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  auto w = Inches1200(text.substr(0, x)), l = Inches1200(text.substr(x + 1));
  if (!w || !l) return false;
  width = *w;
  length = *l;
  return true;
}

bool ParseEmuBytes(std::string_view text, std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out;
  // A blank list is valid and clears the bytes. It needs its own test because Split would return
  // one empty part, which Number refuses.
  if (!Trim(text).empty())
    for (std::string_view part : Split(text)) {
      auto v = Number(part, 0, 255);
      if (!v) return false;
      out.push_back(static_cast<uint8_t>(*v));
    }
  bytes = std::move(out);
  return true;
}

uint32_t ParseEmuVersion(std::string_view text) {
  size_t dot = text.find('.');
  if (dot == std::string_view::npos) return 0;
  auto major = Number(text.substr(0, dot), 0, 0xFFFF), minor = Number(text.substr(dot + 1), 0, 0xFFFF);
  if (!major || !minor) return 0;
  // "4.60" gives 0x0004003C. The minor part is a whole number, not a fraction, so "4.6" is a
  // different version.
  return static_cast<uint32_t>(*major << 16 | *minor);
}

EmuConfig LoadEmuConfig(std::string_view file) {
  EmuConfig c;
  // Callers pass the struct's initial value as the default, which keeps the defaults in one place,
  // the header.
  auto num = [&](std::string_view key, int32_t def) { return plat::ProfileGetInt(file, kSection, key, def); };
  auto flag = [&](std::string_view key, bool def) { return num(key, def ? 1 : 0) != 0; };

  c.adapters = num("Adapters", c.adapters);
  c.adapterId = plat::ProfileGetString(file, kSection, "AdapterId", c.adapterId);
  c.alignmentMask = static_cast<uint16_t>(num("AlignmentMask", c.alignmentMask));
  c.maxTransfer = static_cast<uint32_t>(num("MaxTransfer", static_cast<int32_t>(c.maxTransfer)));
  // Looked up with ProfileFind so that an absent key keeps the default, while a malformed value
  // sets 0.
  if (auto v = plat::ProfileFind(file, kSection, "AspiVersion")) c.aspiVersion = ParseEmuVersion(Trim(*v));
  c.secondDevice = flag("SecondDevice", c.secondDevice);
  // Clamped before the cast, since -1 would become a delay of over four billion.
  c.commandDelay = static_cast<uint32_t>(std::max(0, num("CommandDelay", 0)));
  c.abortDelay = static_cast<uint32_t>(std::max(0, num("AbortDelay", 0)));

  EmuScannerConfig& s = c.scanner;
  s.present = flag("Present", s.present);
  s.product = plat::ProfileGetString(file, kSection, "Product", s.product);
  s.capabilities = static_cast<uint8_t>(num("Capabilities", s.capabilities));
  s.duplex = flag("Duplex", s.duplex);
  s.imageMemory = static_cast<uint32_t>(num("ImageMemory", static_cast<int32_t>(s.imageMemory)));
  s.imprinterId = static_cast<uint8_t>(num("ImprinterId", s.imprinterId));
  s.imprinterStyle = static_cast<uint8_t>(num("ImprinterStyle", s.imprinterStyle));
  s.firmware = plat::ProfileGetString(file, kSection, "Firmware", s.firmware);
  s.acceptReadDate = flag("FirstReadDate", s.acceptReadDate);
  s.notReady = num("NotReady", s.notReady);
  s.unitAttention = flag("UnitAttention", s.unitAttention);
  s.pageLengthPage = flag("PageLengthPage", s.pageLengthPage);
  s.sheets = num("Sheets", s.sheets);
  s.separatorBySense = flag("SeparatorBySense", s.separatorBySense);
  s.hardwareError = static_cast<uint8_t>(num("HardwareError", s.hardwareError));
  // The result is ignored here and for the paper size: malformed text leaves the defaults in
  // place.
  ParseEmuBytes(plat::ProfileGetString(file, kSection, "RefusePages", ""), s.refusePages);
  ParseEmuSize(plat::ProfileGetString(file, kSection, "PaperSize", ""), s.paperWidth, s.paperLength);
  s.coverOpen = flag("CoverOpen", s.coverOpen);
  s.codes = LoadEmuCodes(file);
  c.logLimit = static_cast<size_t>(std::max(1, num("LogLimit", static_cast<int32_t>(c.logLimit))));

  std::string log = plat::ProfileGetString(file, kSection, "CommandLog", "");
  c.commandLog = plat::SettingsFile(log);

  for (const std::string& key : plat::ProfileKeys(file, kSection)) {
    // "Sheets" must have been read by now. It bounds the number, and thus the resize below; the
    // test for a positive count comes before the cast, which would turn a negative one into a huge
    // limit.
    if (auto n = SheetNumber(key); n && s.sheets > 0 && *n <= static_cast<size_t>(s.sheets)) {
      EmuSheet sheet;
      if (!ParseEmuSheet(plat::ProfileGetString(file, kSection, key, ""), sheet)) continue;
      LoadSheetImages(key, sheet);
      // Keys may come in any order, so the list only grows, and gaps hold plain sheets: "Sheet3"
      // alone gives three entries, the first two plain.
      if (s.sheetList.size() < *n) s.sheetList.resize(*n);
      s.sheetList[*n - 1] = sheet;
      continue;
    }
    for (const FaultKey& fk : kFaultKeys)
      if (strncasecmp(key.c_str(), fk.prefix, std::string_view(fk.prefix).size()) == 0) {
        EmuFault f;
        // Faults keep the order of the section's key list; a malformed one is dropped.
        if (ParseEmuFault(fk.kind, plat::ProfileGetString(file, kSection, key, ""), f)) c.faults.push_back(f);
        break;
      }
  }
  return c;
}

}  // namespace emu
