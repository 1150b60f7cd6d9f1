// Gamma tables and dither patterns: reading their files into the data tags, and sending them to
// the scanner (the kit sends nothing). A file is read whole before any tag changes, and the tags
// get their old values back when a set fails, so a half-read table never reaches the scanner.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "core/sdkloc.h"
#include "core/sdkprint.h"
#include "platform/dfltsvc.h"
#include "platform/locsvc.h"
#include "platform/openfile.h"
#include "tags/sdkchoic.h"
#include "tags/sdktags.h"

namespace {

constexpr size_t kLineKept = 81;           // characters of a line that count
constexpr size_t kLineMax = 64 * 1024;     // a longer line is no table's
constexpr uint64_t kDitherMaxValues = 1024;

// A file of the default services, closed whatever way the reading ends.
class FileC {
 public:
  explicit FileC(const std::string& path) : m_h(DfltFileOpen(path.c_str(), 0, 0, 0, 0)) {
    if (m_h < 0) SDKRaise(QOX_ERR_FILE_OPEN);
  }
  ~FileC() { DfltFileClose(m_h); }
  FileC(const FileC&) = delete;
  FileC& operator=(const FileC&) = delete;

  // One line without its end (LF, a CR before it dropped); past kLineKept characters the rest of
  // the line is dropped. The end of the file reads as an empty line.
  std::string Line() {
    std::string line;
    size_t n = 0;
    for (;;) {
      if (m_at == m_size) {
        const int32_t r = DfltFileRead(m_h, m_buf, sizeof m_buf);
        if (r < 0) SDKRaise(r);
        if (r == 0) break;
        m_size = static_cast<size_t>(r);
        m_at = 0;
      }
      const char c = m_buf[m_at++];
      if (c == '\n') break;
      if (++n > kLineMax) SDKRaise(QOX_ERR_PARAM);
      if (line.size() < kLineKept) line.push_back(c);
    }
    if (!line.empty() && line.back() == '\r' && n <= kLineKept) line.pop_back();
    return line;
  }

 private:
  int32_t m_h;
  char m_buf[4096];
  size_t m_at = 0, m_size = 0;
};

// The decimal digits at the start of a text: the count, saturating at the top of 64 bits.
uint64_t ParseCount(const char* p, size_t* pDigits) {
  uint64_t v = 0;
  size_t n = 0;
  for (; p[n] >= '0' && p[n] <= '9'; ++n) {
    const unsigned d = static_cast<unsigned>(p[n] - '0');
    v = v > (UINT64_MAX - d) / 10 ? UINT64_MAX : v * 10 + d;
  }
  *pDigits = n;
  return v;
}

// The same as a value modulo 65536, reduced digit by digit.
int32_t ParseValue(const char* p, size_t* pDigits) {
  uint32_t v = 0;
  size_t n = 0;
  for (; p[n] >= '0' && p[n] <= '9'; ++n) v = (v * 10 + static_cast<unsigned>(p[n] - '0')) & 0xFFFFu;
  *pDigits = n;
  return static_cast<int32_t>(v);
}

// Whether a count is one of the tag's offered values; nothing to check without a tag.
bool InChoice(SDKTagBaseC* pTag, uint64_t value) {
  if (pTag == nullptr) return true;
  if (value > INT32_MAX) return false;
  SDKChoicePtrC choice = pTag->GetChoice();
  if (!choice) return false;
  if (choice->GetFlags() & SDK_CHOICE_ANY) return true;  // a tag that takes any value has no entries
  const int count = choice->GetCount() & 0xFFFF;
  for (int i = 0; i < count; ++i)
    if (static_cast<int32_t>(choice->GetLong(i)) == static_cast<int32_t>(value)) return true;
  return false;
}

void CheckInChoice(SDKTagBaseC* pTag, uint64_t value) {
  if (!InChoice(pTag, value)) SDKRaise(QOX_ERR_PARAM);
}

// Saved copies of the tags a reader writes: given back unless the read is kept.
class SavedTagsC {
 public:
  explicit SavedTagsC(std::initializer_list<SDKTagBaseC*> tags) {
    for (SDKTagBaseC* t : tags)
      if (t != nullptr) {
        t->SaveValue();
        m_tags.push_back(t);
      }
  }
  ~SavedTagsC() {
    for (SDKTagBaseC* t : m_tags) {
      try {
        if (m_bKeep)
          t->FlushValue();
        else
          t->RestoreValue();
      } catch (...) {
        SDKDebugPrint(SDK_DBG_UNKNOWN, "gamma/dither: a saved value was not given back");
      }
    }
  }
  void Keep() { m_bKeep = true; }

 private:
  std::vector<SDKTagBaseC*> m_tags;
  bool m_bKeep = false;
};

// The chosen file, or false when the dialog was cancelled.
bool ChooseFile(SDKDriverBaseC* pDriver, plat::WindowHandle hOwner, const char* lpszLabel, const char* lpszPattern,
                std::string& path) {
  SDKLocScopeC scope(pDriver);
  const std::vector<plat::FileFilter> filters = {{plat::LocText(lpszLabel), lpszPattern},
                                                 {plat::LocText("All Files (*.*)"), "*.*"}};
  return plat::OpenFileDialog(hOwner, filters, path);
}

void StoreValues(SDKTagBaseC* pData, const std::vector<int32_t>& values) {
  pData->SetLong(0, 0);
  pData->SetLength(static_cast<int>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) pData->SetLong(static_cast<int>(i), values[i]);
}

}  // namespace

int32_t SDKDriverBaseC::OpenGammaFile(SDKTagBaseC* pData, SDKTagBaseC* pLength, plat::WindowHandle hOwner) {
  if (pData == nullptr) SDKRaise(QOX_ERR_NOTAG);
  std::string path;
  if (!ChooseFile(this, hOwner, "Gamma Table (*.KMG)", "*.kmg", path)) return QOX_ERR_CANCEL;
  std::vector<int32_t> values;
  {
    FileC file(path);
    file.Line();  // the title
    const std::string head = file.Line();
    size_t digits = 0;
    const uint64_t n = ParseCount(head.c_str(), &digits);
    CheckInChoice(pLength, n);
    for (uint64_t i = 0; i < n; ++i) {
      const std::string line = file.Line();
      const int32_t v = ParseValue(line.c_str(), &digits);
      if (digits == 0) SDKRaise(QOX_ERR_PARAM);  // also the end of the file
      values.push_back(v);
    }
  }
  SavedTagsC saved{pLength, pData};
  if (pLength != nullptr) pLength->SetLong(0, static_cast<int32_t>(values.size()));
  StoreValues(pData, values);
  saved.Keep();
  return 0;
}

int32_t SDKDriverBaseC::ReadGammaFile(uint16_t wTagID, plat::WindowHandle hOwner) {
  SDKTagBaseC* data = FindTag(wTagID);
  return OpenGammaFile(data, FindTagNE(static_cast<uint16_t>(wTagID - 16)), hOwner);
}

int32_t SDKDriverBaseC::SendGammaTag(SDKTagBaseC*) { return 0; }

int32_t SDKDriverBaseC::SendGamma(uint16_t wTagID) { return SendGammaTag(FindTag(wTagID)); }

int32_t SDKDriverBaseC::OpenDitherFile(SDKTagBaseC* pData, SDKTagBaseC* pLength, SDKTagBaseC* pWidth,
                                       plat::WindowHandle hOwner) {
  if (pData == nullptr) SDKRaise(QOX_ERR_NOTAG);
  std::string path;
  if (!ChooseFile(this, hOwner, "Dither Pattern (*.KMH)", "*.kmh", path)) SDKRaise(QOX_ERR_CANCEL);
  FileC file(path);
  file.Line();
  const std::string head = file.Line();
  size_t digits = 0;
  const uint64_t w = ParseCount(head.c_str(), &digits);
  const uint64_t h = digits < head.size() ? ParseCount(head.c_str() + digits + 1, &digits) : 0;
  if (w == 0 || h == 0 || w > kDitherMaxValues || h > kDitherMaxValues || w * h > kDitherMaxValues)
    SDKRaise(QOX_ERR_PARAM);

  // Every set from here on, the trial sets of the checks included, is given back on failure.
  SavedTagsC saved{pWidth, pLength, pData};
  if (pWidth != nullptr && pLength != nullptr) {
    // The width's choice may follow the length: when the first order fails, the second is tried.
    bool ok = InChoice(pWidth, w);
    if (ok) pWidth->SetLong(0, static_cast<int32_t>(w));
    ok = ok && InChoice(pLength, h);
    if (!ok) {
      CheckInChoice(pLength, h);
      pLength->SetLong(0, static_cast<int32_t>(h));
      CheckInChoice(pWidth, w);
    }
  } else {
    if (w != h) SDKRaise(QOX_ERR_PARAM);
    CheckInChoice(pWidth, w);
    CheckInChoice(pLength, h);
  }

  std::vector<int32_t> values(static_cast<size_t>(w * h), 0);
  for (uint64_t r = 0; r < h; ++r) {
    const std::string line = file.Line();
    size_t at = 0;
    for (uint64_t c = 0; c < w && at < line.size(); ++c) {
      values[static_cast<size_t>(r * w + c)] = ParseValue(line.c_str() + at, &digits);
      at += digits + 1;
    }
  }
  if (pWidth != nullptr) pWidth->SetLong(0, static_cast<int32_t>(w));
  if (pLength != nullptr) pLength->SetLong(0, static_cast<int32_t>(h));
  StoreValues(pData, values);
  saved.Keep();
  return 0;
}

int32_t SDKDriverBaseC::ReadDitherFile(uint16_t wTagID, plat::WindowHandle hOwner) {
  SDKTagBaseC* data = FindTag(wTagID);
  return OpenDitherFile(data, FindTagNE(static_cast<uint16_t>(wTagID - 48)), FindTagNE(static_cast<uint16_t>(wTagID - 16)),
                        hOwner);
}

int32_t SDKDriverBaseC::SendDitherTag(SDKTagBaseC*) { return 0; }

int32_t SDKDriverBaseC::SendDither(uint16_t wTagID) { return SendDitherTag(FindTag(wTagID)); }
