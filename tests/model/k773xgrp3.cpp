#include "tests/model/k773xgrp3.h"

#include "tags/sdktags.h"

namespace grp3 {

std::unique_ptr<GroupDriverC> StartDriver(int32_t lModel, bool bOptions) {
  auto d = std::make_unique<GroupDriverC>();
  d->NewDriver();
  d->m_iModelCode = lModel;
  if (bOptions) {
    d->m_bHasImageOption = true;
    d->m_iImageOptionLevel = 3;
    d->m_bHasEndorser = true;
    d->m_iEndorserKind = 24;
    d->m_iEndorserMaxChars = 30;
    d->m_bPageLengthDetect = true;
  }
  d->SetUpModel();
  d->SamplesPerPixel.SetLong(0, 1);
  d->BitsPerSample.SetLong(0, 1);
  d->Dither.SetAscii("None");
  d->ScanOrientation.SetLong(0, 1);  // portrait: the page's length runs along the feed
  d->Window.SetLong(0, 1);           // the first front window
  return d;
}

std::string Describe(SDKTagBaseC& tag) {
  SDKChoicePtrC c = tag.GetChoice();
  if (!c) return "none";
  switch (c->GetFlags()) {
    case SDK_CHOICE_ANY:
      return "A";
    case SDK_CHOICE_RANGE:
      return "R" + std::to_string(c->GetLong(SDK_ENTRY_FIRST)) + ".." + std::to_string(c->GetLong(SDK_ENTRY_LAST)) +
             (c->GetLong(SDK_ENTRY_STEP) == 1 ? "" : "%" + std::to_string(c->GetLong(SDK_ENTRY_STEP))) + "/" +
             std::to_string(c->GetLongDefault(0));
    case SDK_CHOICE_LIST: {
      if (tag.GetType() == SDK_TYPE_ASCII) return std::string("T:") + c->GetAscii(0);
      std::string s = "L";
      for (int i = 0; i < c->GetCount(); ++i) s += (i ? "," : "") + std::to_string(c->GetLong(i));
      return s + "/" + std::to_string(c->GetLongDefault(0));
    }
    default:
      return "?";
  }
}

std::string Texts(SDKTagBaseC& tag) {
  SDKChoicePtrC c = tag.RequireChoice();
  std::string s;
  for (int i = 0; i < c->GetCount(); ++i) {
    const char* t = tag.GetChoiceText(i, 0);
    s += (i ? "|" : "") + std::string(t ? t : "(none)");
  }
  return s;
}

}  // namespace grp3
