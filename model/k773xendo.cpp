// The K773x endorser: the text with its counter mark expanded to the scanner's format, the check
// of the printed length that the endorser set-up and the endorser page share, and the set-up sent
// with SEND(10) data type 0x90, then the counter start and print switch with ENDORSER. The text is
// data for the scanner, never a format of our own.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/sdkprint.h"
#include "device/k773xendo.h"
#include "model/k773xdrv.h"
#include "tags/sdkchoic.h"

namespace {

constexpr size_t kTextField = 128;  // the scanner's text field, terminator included
constexpr int32_t kMarkLength = 5;  // "%05ud" or "%08ud"
constexpr int32_t kRotated = 3;

}  // namespace

int32_t K773xDriverC::FormatEndorserCounter(std::string& text) {
  size_t mark = text.find('%');
  if (mark != std::string::npos) {
    size_t rest = text.find_first_not_of('%', mark);
    std::string expanded = text.substr(0, mark + 1);
    expanded += EndorserType.GetLong(0) == 32 ? "08ud" : "05ud";
    if (rest != std::string::npos) expanded += text.substr(rest);
    text = std::move(expanded);
  }
  return static_cast<int32_t>(text.size());
}

bool K773xDriverC::BuildEndorserString(std::string& text, bool bCopyBack, int32_t* plLength) {
  std::string expanded = text;
  bool marked = expanded.find('%') != std::string::npos;
  int64_t printed = FormatEndorserCounter(expanded);
  if (marked) printed += (EndorserType.GetLong(0) == 32 ? 8 : 5) - kMarkLength;
  int32_t length = static_cast<int32_t>(std::min<int64_t>(printed, INT32_MAX));
  if (plLength != nullptr) *plLength = length;
  if (length == 0 || length > EndorserMaxChars() || expanded.size() >= kTextField) return false;
  // The scanner would read a '%' after the counter mark as a second counter.
  if (marked && expanded.find('%', expanded.find('%') + 1) != std::string::npos) return false;
  if (bCopyBack) text = std::move(expanded);
  return true;
}

void K773xDriverC::SendEndorser() {
  if (!m_bHasEndorser) return;
  const int32_t start = EndorserIncStart.GetLong(0);
  const int64_t fieldMax = m_iEndorserKind == 16 ? 0xFFFF : 0xFFFFFF;
  if (start < 0 || start > fieldMax) SDKRaise(QOX_ERR_PARAM);

  k773x::EndorserSendCDB cdb;
  k773x::EndorserText text;
  const int32_t step = EndorserIncStep.GetLong(0);
  text.Step().Set(static_cast<uint32_t>(step < 0 ? -step : step));
  text.Decr().Set(step < 0 ? 1u : 0u);
  text.LAP24().Set(m_iEndorserKind == 24 ? 1u : 0u);
  text.DIRS().Set(EndorserPrintRotated.GetLong(0) == kRotated ? 3u : 1u);

  int64_t minimum = 0;
  SDKChoicePtrC choice = EndorserYOffset.GetChoice();
  if (choice && (choice->GetFlags() & SDK_CHOICE_RANGE) != 0) minimum = choice->GetLong(0);
  const int64_t millimetres = static_cast<int64_t>(EndorserYOffset.GetLong(0)) - minimum;
  text.Offset().Set(static_cast<uint32_t>(millimetres * 12000 / 254));

  const char* given = EndorserString.GetAscii();
  std::string buffer = given ? given : "";
  if (!BuildEndorserString(buffer, true, nullptr)) {
    SDKDebugPrintGeneral("Endorser text not acceptable; the endorser prints no text");
    buffer.clear();
  }
  const size_t length = buffer.size();
  text.Length().Set(static_cast<uint32_t>(length));
  std::memcpy(text.String(), buffer.data(), length);
  cdb.TransferLength().Set(static_cast<uint32_t>(k773x::EndorserText::kHeader + length));
  ExecWrite(cdb, text, cdb.TransferLength().Get());

  k773x::EndorserCDB endorser;
  k773x::EndorserData data;
  if (m_iEndorserKind == 16) {
    endorser.Count().Set(4);
    data.Start().Set(static_cast<uint32_t>(start) << 16);
    data.LAP24().Set(0);
  } else {
    endorser.Count().Set(6);
    data.Start().Set(static_cast<uint32_t>(start));
    data.LAP24().Set(1);
  }
  data.Stop().Set(EndorserStringEnable.GetLong(0) == 0 ? 1u : 0u);
  ExecWrite(endorser, data, endorser.Count().Get());
}
