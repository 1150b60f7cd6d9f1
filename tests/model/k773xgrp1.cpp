/*
 * Starts a driver for a given model code, scanner options and image kind, and writes its tags'
 * choices and values as text. StartDriver ends by calling SetImageKind; Describe and Read then
 * work on any tag of the driver and share RatText for rationals.
 */
#include "tests/model/k773xgrp1.h"

#include "tags/sdktags.h"
#include "tests/support/choice_text.h"

namespace grp1 {

void SetImageKind(K773xDriverC& d, int iKind) {
  // The K773x scanners have no colour: a colour image needs a colour mode in the lists.
  if (iKind == 2 && !d.m_SamplesList.Contains(3)) {
    // The two lists grow together behind one test, so a second call for a colour image adds no
    // duplicates.
    d.m_SamplesList.Append(3);
    d.m_ColorBitsList.Append(8);
  }
  d.SamplesPerPixel.SetLong(0, iKind == 2 ? 3 : 1);
  d.BitsPerSample.SetLong(0, iKind == 0 ? 1 : 8);
  d.PhotoMetric.SetLong(0, iKind == 2 ? 2 : 0);
}

std::unique_ptr<K773xDriverC> StartDriver(int32_t lModel, const OptionsC& o, int iKind) {
  auto d = std::make_unique<K773xDriverC>();
  d->NewDriver();
  d->m_iModelCode = lModel;
  d->SetUpModel();
  // Assigned after SetUpModel, so the caller's options stand whatever the set-up put in these
  // fields.
  d->m_bHasBacking = o.bBacking;
  d->m_bDeskewEnable = o.bDeskew;
  d->m_bCSA = o.bCSA;
  d->m_bHasJpeg = o.bJpeg;
  d->m_bHasImageOption = o.bImage;
  d->m_iImageOptionLevel = o.bImage ? 3 : 0;
  SetImageKind(*d, iKind);
  return d;
}

std::string RatText(SDKRatC r) { return RatioText(r.num, r.den); }

std::string Describe(SDKTagBaseC& tag) {
  SDKChoicePtrC c = tag.GetChoice();
  if (!c) return "none";
  if (tag.GetType() == SDK_TYPE_ASCII) {
    if (c->GetFlags() == SDK_CHOICE_ANY) return "A";
    std::string s = "T:";
    // Of a text list, just the first entry is shown.
    return s += c->GetAscii(0);
  }
  const bool rational = tag.GetType() == SDK_TYPE_RATIONAL;
  auto entry = [&](int i) { return rational ? RatText(c->GetRational(i)) : std::to_string(c->GetLong(i)); };
  std::string def = rational ? RatText(c->GetRationalDefault(0)) : std::to_string(c->GetLongDefault(0));
  return ChoiceText(c->GetFlags(), c->GetCount(), entry, def, c->GetLengthDefault());
}

std::string Read(SDKTagBaseC& tag) {
  switch (tag.GetType()) {
    case SDK_TYPE_ASCII:
      return tag.GetAscii();
    case SDK_TYPE_RATIONAL:
      return RatText(tag.GetRational(0));
    default:
      return std::to_string(tag.GetLong(0));
  }
}

}  // namespace grp1
