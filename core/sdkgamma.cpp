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
#include "core/sdktblfile.h"
#include "core/sdkloc.h"
#include "core/sdkprint.h"
#include "platform/dfltsvc.h"
#include "platform/locsvc.h"
#include "platform/openfile.h"
#include "tags/sdkchoic.h"
#include "tags/sdktags.h"

namespace {

using namespace sdktbl;

constexpr uint64_t kDitherMaxValues = 1024;

// The decimal digits at the start of a text as a value modulo 65536, reduced digit by digit.
int32_t ParseValue(const char* p, size_t* pDigits) {
  uint32_t v = 0;
  size_t n = 0;
  for (; p[n] >= '0' && p[n] <= '9'; ++n) v = (v * 10 + static_cast<unsigned>(p[n] - '0')) & 0xFFFFu;
  *pDigits = n;
  return static_cast<int32_t>(v);
}

// A table goes only into a long tag of one value vector: a tag of no id (reached by name), a text
// or rational tag or a per-window tag is refused (-4501).
SDKTagBaseC* DataTag(SDKTagBaseC* pData) {
  if (pData == nullptr) SDKRaise(QOX_ERR_NOTAG);
  int dims = 0;
  pData->GetDimensions(dims);
  if (pData->GetTagID() == 0 || pData->GetType() != SDK_TYPE_LONG || dims != 0) SDKRaise(QOX_ERR_PARAM);
  return pData;
}

SDKTagBaseC* DataTag(SDKDriverBaseC& d, uint16_t wTagID) {
  if (wTagID == 0) SDKRaise(QOX_ERR_PARAM);
  return DataTag(d.FindTag(wTagID));
}

}  // namespace

int32_t SDKDriverBaseC::OpenGammaFile(SDKTagBaseC* pData, SDKTagBaseC* pLength, plat::WindowHandle hOwner) {
  DataTag(pData);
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
  SDKTagBaseC* data = DataTag(*this, wTagID);
  return OpenGammaFile(data, FindTagNE(static_cast<uint16_t>(wTagID - 16)), hOwner);
}

int32_t SDKDriverBaseC::SendGammaTag(SDKTagBaseC*) { return 0; }

int32_t SDKDriverBaseC::SendGamma(uint16_t wTagID) { return SendGammaTag(FindTag(wTagID)); }

int32_t SDKDriverBaseC::OpenDitherFile(SDKTagBaseC* pData, SDKTagBaseC* pLength, SDKTagBaseC* pWidth,
                                       plat::WindowHandle hOwner) {
  DataTag(pData);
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
  SDKTagBaseC* data = DataTag(*this, wTagID);
  return OpenDitherFile(data, FindTagNE(static_cast<uint16_t>(wTagID - 48)), FindTagNE(static_cast<uint16_t>(wTagID - 16)),
                        hOwner);
}

int32_t SDKDriverBaseC::SendDitherTag(SDKTagBaseC*) { return 0; }

int32_t SDKDriverBaseC::SendDither(uint16_t wTagID) { return SendDitherTag(FindTag(wTagID)); }
