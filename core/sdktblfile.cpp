/*
 * Gives table file readers their shared steps: lines from a file, decimal counts, checks of those
 * counts against a tag's choices, and a way to undo tag writes. The read buffer carries over from
 * one line to the next. A failed open, read or check raises, so closing and restoring sit in
 * destructors that run as the stack unwinds. SavedTagsC has to exist before the first tag is
 * written, and be told to keep the values once reading has succeeded.
 */
#include "core/sdktblfile.h"

#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "core/sdkloc.h"
#include "core/sdkprint.h"
#include "platform/dfltsvc.h"
#include "platform/locsvc.h"
#include "platform/openfile.h"
#include "tags/sdkchoic.h"
#include "tags/sdktags.h"

namespace sdktbl {

namespace {
constexpr size_t kLineMax = 64 * 1024;  // a longer line is no table's
}  // namespace

FileC::FileC(const std::string& path) : m_h(DfltFileOpen(path.c_str(), 0, 0, 0, 0)) {
  if (m_h < 0) SDKRaise(QOX_ERR_FILE_OPEN);
}

FileC::~FileC() { DfltFileClose(m_h); }

std::string FileC::Line() {
  std::string line;
  size_t n = 0;  // characters before the line feed
  m_bEnd = false;
  for (;;) {
    if (m_at == m_size) {
      const int32_t r = DfltFileRead(m_h, m_buf, sizeof m_buf);
      if (r < 0) SDKRaise(r);
      if (r == 0) {
        // A last line "abc" without a line feed returns with the flag false; the next call gets no
        // characters and sets it.
        m_bEnd = n == 0;
        break;
      }
      m_size = static_cast<size_t>(r);
      m_at = 0;
    }
    const char c = m_buf[m_at++];
    if (c == '\n') break;
    if (++n > kLineMax) SDKRaise(QOX_ERR_PARAM);
    line.push_back(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

uint64_t ParseCount(const char* p, size_t* pDigits) {
  uint64_t v = 0;
  size_t n = 0;
  for (; p[n] >= '0' && p[n] <= '9'; ++n) {
    const unsigned d = static_cast<unsigned>(p[n] - '0');
    // Tests before multiplying, so v never wraps: 1844674407370955161 followed by 5 gives exactly
    // UINT64_MAX, followed by 6 it saturates. Later digits are still counted.
    v = v > (UINT64_MAX - d) / 10 ? UINT64_MAX : v * 10 + d;
  }
  *pDigits = n;
  return v;
}

bool InChoice(SDKTagBaseC* pTag, uint64_t value) {
  if (pTag == nullptr) return true;
  // Must precede the narrowing casts below, or 4294967297 would become 1 and could match an entry.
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

SavedTagsC::SavedTagsC(std::initializer_list<SDKTagBaseC*> tags) {
  for (SDKTagBaseC* t : tags)
    if (t != nullptr) {
      t->SaveValue();
      m_tags.push_back(t);
    }
}

SavedTagsC::~SavedTagsC() {
  for (SDKTagBaseC* t : m_tags) {
    // An exception leaving a destructor ends the program; caught per tag, it also lets the
    // remaining tags have their turn.
    try {
      if (m_bKeep)
        t->FlushValue();
      else
        t->RestoreValue();
    } catch (...) {
      SDKDebugPrint(SDK_DBG_UNKNOWN, "table file: a saved value was not given back");
    }
  }
}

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

}  // namespace sdktbl
