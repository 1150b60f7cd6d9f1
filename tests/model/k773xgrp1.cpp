#include "tests/model/k773xgrp1.h"

#include "tags/sdktags.h"

namespace grp1 {

void SetImageKind(K773xDriverC& d, int iKind) {
  d.SamplesPerPixel.SetLong(0, iKind == 2 ? 3 : 1);
  d.BitsPerSample.SetLong(0, iKind == 0 ? 1 : 8);
  d.PhotoMetric.SetLong(0, iKind == 2 ? 2 : 0);
}

std::unique_ptr<K773xDriverC> StartDriver(int32_t lModel, const OptionsC& o, int iKind) {
  auto d = std::make_unique<K773xDriverC>();
  d->NewDriver();
  d->m_iModelCode = lModel;
  d->SetUpModel();
  d->m_bHasBacking = o.bBacking;
  d->m_bDeskewEnable = o.bDeskew;
  d->m_bCSA = o.bCSA;
  d->m_bHasJpeg = o.bJpeg;
  d->m_bHasImageOption = o.bImage;
  d->m_iImageOptionLevel = o.bImage ? 3 : 0;
  SetImageKind(*d, iKind);
  return d;
}

std::string RatText(SDKRatC r) { return r.den == 1 ? std::to_string(r.num) : std::to_string(r.num) + "/" + std::to_string(r.den); }

std::string Describe(SDKTagBaseC& tag) {
  SDKChoicePtrC c = tag.GetChoice();
  if (!c) return "none";
  const bool rational = tag.GetType() == SDK_TYPE_RATIONAL;
  auto entry = [&](int i) { return rational ? RatText(c->GetRational(i)) : std::to_string(c->GetLong(i)); };
  auto def = [&] { return rational ? RatText(c->GetRationalDefault(0)) : std::to_string(c->GetLongDefault(0)); };
  switch (c->GetFlags()) {
    case SDK_CHOICE_ANY:
      return tag.GetType() == SDK_TYPE_ASCII ? "A" : "A=" + def();
    case SDK_CHOICE_RANGE: {
      std::string s = "R" + entry(SDK_ENTRY_FIRST) + ".." + entry(SDK_ENTRY_LAST);
      std::string step = entry(SDK_ENTRY_STEP);
      if (step != "1") s += " by " + step;
      s += "=" + def();
      if (c->GetLengthDefault() != 1) s += " x" + std::to_string(c->GetLengthDefault());
      return s;
    }
    case SDK_CHOICE_LIST: {
      if (tag.GetType() == SDK_TYPE_ASCII) return std::string("T:") + c->GetAscii(0);
      std::string s = "L{";
      for (int i = 0; i < c->GetCount(); ++i) s += (i ? "," : "") + entry(i);
      return s + "}=" + def();
    }
    default:
      return "?";
  }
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
