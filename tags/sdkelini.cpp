// Element references in the settings-file form: the keys of a tag's index combinations, the
// value syntax, and the reads and writes of the tag's value store through a writer and a reader.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/sdkprint.h"
#include "platform/qoxdefs.h"
#include "tags/sdkelem.h"
#include "tags/sdktagc.h"

namespace {

constexpr int64_t kMaxLength = 65536;     // a length entry above this is ignored
constexpr size_t kLengthBuffer = 64;      // the first read buffer
constexpr size_t kMaxReadBuffer = 65536;  // the read buffer grows no further than this,
constexpr size_t kValueText = 32;         // or than this for each value the entry holds

enum class StoreKind { None, Long, Rational, Text };

StoreKind KindOf(SDKTagBaseC& tag) {
  switch (tag.GetType()) {
    case 1:
    case 3:
    case SDK_TYPE_LONG:
      return dynamic_cast<SDKTagC<SDKLongC>*>(&tag) ? StoreKind::Long : StoreKind::None;
    case SDK_TYPE_RATIONAL:
      return dynamic_cast<SDKTagC<SDKRatC>*>(&tag) ? StoreKind::Rational : StoreKind::None;
    case SDK_TYPE_ASCII:
      return dynamic_cast<SDKTagC<SDKAsciiC>*>(&tag) ? StoreKind::Text : StoreKind::None;
    default:
      return StoreKind::None;
  }
}

template <class T>
SDKTagValueC<T>& StoreOf(SDKTagBaseC& tag) {
  return static_cast<SDKTagC<T>&>(tag).StoredVector();
}

// The key of the current combination: the name, then each dimension tag's value as "(%d)".
std::string CombinationKey(SDKTagBaseC& tag) {
  std::string key = tag.GetName();
  for (int d = 0; d < tag.GetDimCount(); ++d) {
    key += '(';
    key += std::to_string(tag.GetDim(d).pTag->GetLong(0));
    key += ')';
  }
  return key;
}

// The stored values of the current combination: numbers separated by one space, a rational as
// n/d unless its denominator is 1, a text as it is.
std::string StoredText(SDKTagBaseC& tag, StoreKind kind) {
  std::string text;
  if (kind == StoreKind::Text) {
    SDKTagValueC<SDKAsciiC>& v = StoreOf<SDKAsciiC>(tag);
    return v.GetCount() > 0 ? v.At(0).GetString() : "";
  }
  if (kind == StoreKind::Long) {
    SDKTagValueC<SDKLongC>& v = StoreOf<SDKLongC>(tag);
    for (int i = 0; i < v.GetCount(); ++i) {
      if (i > 0) text += ' ';
      text += std::to_string(static_cast<int32_t>(v.At(i)));
    }
  } else {
    SDKTagValueC<SDKRatC>& v = StoreOf<SDKRatC>(tag);
    for (int i = 0; i < v.GetCount(); ++i) {
      const SDKRatC& r = v.At(i);
      if (i > 0) text += ' ';
      text += std::to_string(r.num);
      if (r.den != 1) {
        text += '/';
        text += std::to_string(r.den);
      }
    }
  }
  return text;
}

// A length entry's text as a count: an optional sign and decimal digits, nothing else (none for
// any other text). A count beyond the limit comes out as one above it.
std::optional<int64_t> LengthOfText(const char* lpszText) {
  const char* p = lpszText;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (*p == '\0') return std::nullopt;
  int64_t n = 0;
  for (; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return std::nullopt;
    if (n <= kMaxLength) n = n * 10 + (*p - '0');
  }
  if (n > kMaxLength) n = kMaxLength + 1;
  return negative ? -n : n;
}

// Whether the tag may hold no value at all: only when its default holds none.
bool MayBeEmpty(SDKTagBaseC& tag) {
  try {
    return tag.GetDefaultLength() == 0;
  } catch (const SDKErrorC&) {
    return false;
  }
}

int32_t PieceToLong(const std::string& piece) {
  long long v = std::strtoll(piece.c_str(), nullptr, 10);
  constexpr long long lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v);
}

// Stores a value text into the current combination: the pieces between single spaces go into
// elements 0, 1, ... until count of them are stored or the text ends.
void StoreFromText(SDKTagBaseC& tag, StoreKind kind, const char* lpszText, int count) {
  if (kind == StoreKind::Text) {
    SDKTagValueC<SDKAsciiC>& v = StoreOf<SDKAsciiC>(tag);
    if (v.GetCount() == 0) v.SetCount(1);
    v.At(0) = lpszText;
    return;
  }
  std::string text(lpszText);
  size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    size_t space = text.find(' ', pos);
    std::string piece = text.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
    if (kind == StoreKind::Long) {
      SDKTagValueC<SDKLongC>& v = StoreOf<SDKLongC>(tag);
      if (i >= v.GetCount()) return;
      v.At(i) = PieceToLong(piece);
    } else {
      SDKTagValueC<SDKRatC>& v = StoreOf<SDKRatC>(tag);
      if (i >= v.GetCount()) return;
      v.At(i) = SDKRatFromText(piece.c_str());
    }
    if (space == std::string::npos) return;
    pos = space + 1;
  }
}

void WriteEntry(SDKTagWriterProc pfnWriter, const char* lpszSection, const std::string& key,
                const std::string& value, void* pContext) {
  int32_t r = pfnWriter(lpszSection, key.c_str(), value.c_str(), pContext);
  if (r < 0) SDKRaise(r);
}

// Reads one entry into buffer; with a limit the buffer doubles while the text may have been cut,
// up to that limit (-4500 beyond). Answers the reader's count.
int32_t ReadEntry(SDKTagReaderProc pfnReader, const char* lpszSection, const std::string& key,
                  std::vector<char>& buffer, size_t limit, void* pContext) {
  for (;;) {
    int32_t r = pfnReader(lpszSection, key.c_str(), "", buffer.data(), static_cast<int32_t>(buffer.size()), pContext);
    if (r < 0) SDKRaise(r);
    // The text is what the reader says it stored: the buffer may still hold an earlier read.
    buffer[std::min(static_cast<size_t>(r), buffer.size() - 1)] = '\0';
    if (limit == 0 || static_cast<size_t>(r) < buffer.size() - 1) return r;
    if (buffer.size() >= limit) SDKRaise(QOX_ERR_MEMORY);
    try {
      buffer.assign(buffer.size() * 2, '\0');
    } catch (const std::bad_alloc&) {
      SDKRaise(QOX_ERR_MEMORY);
    }
  }
}

}  // namespace

void SDKTagElementC::SaveToFile(SDKTagWriterProc pfnWriter, const char* lpszSection, void* pContext) {
  if (pfnWriter == nullptr) SDKRaise(QOX_ERR_PARAM);
  StoreKind kind = KindOf(*m_pTag);
  if (kind == StoreKind::None || m_pTag->HoldsAddress()) return;
  ForSelection([&] {
    std::string key = CombinationKey(*m_pTag);
    int count = kind == StoreKind::Text ? 1 : m_pTag->GetLength();
    if (count != 1) WriteEntry(pfnWriter, lpszSection, key + ".Length", std::to_string(count), pContext);
    WriteEntry(pfnWriter, lpszSection, key, StoredText(*m_pTag, kind), pContext);
  });
}

void SDKTagElementC::RestoreFromFile(SDKTagReaderProc pfnReader, const char* lpszSection, void* pContext) {
  if (pfnReader == nullptr) SDKRaise(QOX_ERR_PARAM);
  StoreKind kind = KindOf(*m_pTag);
  if (kind == StoreKind::None || m_pTag->HoldsAddress()) return;
  ForSelection([&] {
    std::string key = CombinationKey(*m_pTag);
    int count = kind == StoreKind::Text ? 1 : m_pTag->GetLength();
    std::vector<char> buffer(kLengthBuffer, '\0');
    if (ReadEntry(pfnReader, lpszSection, key + ".Length", buffer, 0, pContext) > 0 && buffer[0] != '\0') {
      const std::optional<int64_t> length = LengthOfText(buffer.data());
      if (!length || *length < 0 || *length > kMaxLength || (*length == 0 && !MayBeEmpty(*m_pTag))) {
        // Taken as a missing entry, so that the walk goes on and a save leaves a file that
        // restores: an empty tag would refuse every read of its value.
        SDKDebugPrint(SDK_DBG_ZENA_MSG, "RestoreFromFile: %s.Length=%s is no length the tag can hold; ignored\n",
                      key.c_str(), buffer.data());
      } else {
        count = static_cast<int>(*length);
        m_pTag->SetLength(count);
      }
    }
    // A value text the driver saved always fits: a long list's text may exceed the usual limit.
    ReadEntry(pfnReader, lpszSection, key, buffer, std::max(kMaxReadBuffer, kValueText * static_cast<size_t>(count)),
              pContext);
    if (buffer[0] != '\0') StoreFromText(*m_pTag, kind, buffer.data(), count);
  });
}
