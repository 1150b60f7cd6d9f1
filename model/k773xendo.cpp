// The endorser's text: the counter mark expanded to the scanner's format, and the check of the
// printed length that the endorser set-up and the endorser page share.
#include <algorithm>
#include <cstdint>
#include <string>

#include "model/k773xdrv.h"

namespace {

constexpr size_t kTextField = 128;  // the scanner's text field, terminator included
constexpr int32_t kMarkLength = 5;  // "%05ud" or "%08ud"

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
  if (length == 0 || length > m_iEndorserMaxChars || expanded.size() >= kTextField) return false;
  if (bCopyBack) text = std::move(expanded);
  return true;
}
