#include "tags/sdktagjob.h"

#include "tags/sdktagkit.h"

namespace {

// Value 4 (stop and eject) has no text of its own: it shows value 6's.
constexpr SDKValueTextC kJobSepTexts[] = {
    {0, "Off"},
    {1, "Scan Separator"},
    {2, "Eject Separator"},
    {3, "Scan Separator & Stop Scanning"},
    {4, "Eject on Scanning & Stop Scanning"},
    {5, "Eject on Scanning"},
    {6, "Eject on Scanning & Stop Scanning"},
};

}  // namespace

SDKChoicePtrC SDKTagDetectJobSepC::GetChoice() { return SDKOneLong(0); }

const char* SDKTagDetectJobSepC::GetChoiceText(int iEntry, int32_t) {
  return SDKChoiceValueText(*this, iEntry, kJobSepTexts, "Bad Value");
}
