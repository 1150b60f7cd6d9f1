// A K773x driver set up in-process as the start leaves it, for the tests of the first tag group:
// a model code, the scanner's options on or off and an image kind; and the choices and values of
// tags as short texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/k773xdrv.h"

namespace grp1 {

struct OptionsC {
  bool bBacking = false;
  bool bDeskew = false;  // hardware deskew may be offered
  bool bCSA = false;
  bool bJpeg = false;
  bool bImage = false;  // the image-processing option
};

// Image kinds: 0 black and white, 1 grey, 2 colour.
void SetImageKind(K773xDriverC& d, int iKind);

// Every tag at its default for the model code, then the options and the image kind.
std::unique_ptr<K773xDriverC> StartDriver(int32_t lModel, const OptionsC& options = {}, int iKind = 0);

// The tag's current choice: "L{0,1}=0" a list and its default, "R0..255=0" a range (" by s" for
// a step other than 1, " x128" for a default length other than 1), "A=0" any long with its
// default, "A" any text; rationals as n/d.
std::string Describe(SDKTagBaseC& tag);
// The tag's value as text: element 0 of a long or rational, a text tag's text.
std::string Read(SDKTagBaseC& tag);
std::string RatText(SDKRatC r);

}  // namespace grp1
