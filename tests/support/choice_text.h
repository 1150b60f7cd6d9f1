// A tag's choice as one short text, for tests that compare choices: "L{0,1}=0" a list and its
// default, "R0..255=0" a range (" by s" for a step other than 1, " x128" for a default length
// other than 1), "A=0" any value with its default.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tags/sdkchoic.h"

// entry(i) gives the text of entry i (for a range also SDK_ENTRY_FIRST, _LAST and _STEP).
inline std::string ChoiceText(uint32_t dwFlags, int iCount, const std::function<std::string(int)>& entry,
                              const std::string& def, int iLengthDefault) {
  std::string s;
  switch (dwFlags) {
    case SDK_CHOICE_ANY:
      s.append("A=").append(def);
      return s;
    case SDK_CHOICE_RANGE: {
      s.push_back('R');
      s += entry(SDK_ENTRY_FIRST);
      s += "..";
      s += entry(SDK_ENTRY_LAST);
      if (std::string step = entry(SDK_ENTRY_STEP); step != "1") {
        s += " by ";
        s += step;
      }
      s += '=';
      s += def;
      if (iLengthDefault != 1) {
        s += " x";
        s += std::to_string(iLengthDefault);
      }
      return s;
    }
    case SDK_CHOICE_LIST:
      s.append("L{");
      for (int i = 0; i < iCount; ++i) {
        if (i) s += ',';
        s += entry(i);
      }
      s += "}=";
      s += def;
      return s;
    default:
      s.append("flags ").append(std::to_string(dwFlags));
      return s;
  }
}

// A rational as "n" when its denominator is 1, else "n/d".
inline std::string RatioText(int32_t lNum, int32_t lDen) {
  std::string s = std::to_string(lNum);
  if (lDen != 1) {
    s += '/';
    s += std::to_string(lDen);
  }
  return s;
}
