// The K773x endorser: the text with its counter mark, sent with SEND(10) data type 0x90, then the
// counter start and print switch with ENDORSER. The text is data for the scanner, never a format
// of our own.
#include <cstring>

#include "core/sdkprint.h"
#include "device/k773xendo.h"
#include "model/k773xdrv.h"
#include "tags/sdkchoic.h"

namespace {

constexpr int32_t kExtendedCounter = 32;
constexpr int32_t kRotated = 3;
constexpr size_t kMarkSize = 5;  // "%08ud" or "%05ud"

}  // namespace

int32_t K773xDriverC::FormatEndorserCounter(char* lpszText, size_t dwRoom) {
  const char* digits = EndorserType.GetLong(0) == kExtendedCounter ? "08ud" : "05ud";
  std::string out;
  const char* p = lpszText;
  for (; *p != '\0' && *p != '%'; ++p) out += *p;
  if (*p == '%') {
    out += '%';
    out += digits;
    while (*p == '%') ++p;
    out += p;
  }
  const size_t n = std::min(out.size(), dwRoom - 1);
  std::memcpy(lpszText, out.data(), n);
  lpszText[n] = '\0';
  return static_cast<int32_t>(out.size());
}

bool K773xDriverC::BuildEndorserString(char* lpszText, bool bCopyBack, int32_t* plLength) {
  char work[k773x::EndorserText::kTextRoom];
  const size_t given = strnlen(lpszText, sizeof work);
  // What does not fit the buffer is cut; such a text is refused below.
  std::memcpy(work, lpszText, std::min(given, sizeof work - 1));
  work[std::min(given, sizeof work - 1)] = '\0';
  const int32_t expanded = FormatEndorserCounter(work, sizeof work);
  const char* mark = std::strchr(work, '%');
  const int32_t digits = EndorserType.GetLong(0) == kExtendedCounter ? 8 : 5;
  const int32_t printed = mark ? expanded - static_cast<int32_t>(kMarkSize) + digits : expanded;
  if (plLength) *plLength = printed;
  if (printed == 0 || printed > m_iEndorserMaxChars) return false;
  if (given >= sizeof work || static_cast<size_t>(expanded) >= sizeof work) return false;
  // A second mark would be read by the scanner as a second counter.
  if (mark && std::strchr(mark + 1, '%') != nullptr) return false;
  if (bCopyBack) std::memcpy(lpszText, work, static_cast<size_t>(expanded) + 1);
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

  char buffer[k773x::EndorserText::kTextRoom] = {};
  const char* given = EndorserString.GetAscii();
  std::strncpy(buffer, given ? given : "", sizeof buffer - 1);
  if (!BuildEndorserString(buffer, true, nullptr)) {
    SDKDebugPrintGeneral("Endorser text not acceptable; the endorser prints no text");
    buffer[0] = '\0';
  }
  const size_t length = std::strlen(buffer);
  text.Length().Set(static_cast<uint32_t>(length));
  std::memcpy(text.String(), buffer, length);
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
