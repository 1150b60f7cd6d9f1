/*
 * Creates a driver, fills in the model code and option fields directly, lets SetUpModel work from
 * them and then writes the tags the tests start from. The two text functions turn a tag's present
 * choice into one string, so a test can compare a whole choice at once. Both fetch the choice anew
 * on each call, so the result follows the driver's state at that moment.
 */
#include "tests/model/k773xgrp3.h"

#include <sstream>

#include "tags/sdktags.h"

namespace grp3 {

std::unique_ptr<GroupDriverC> StartDriver(int32_t lModel, bool bOptions) {
  auto d = std::make_unique<GroupDriverC>();
  d->NewDriver();
  d->m_iModelCode = lModel;
  // Every model code reads the K7739D's properties (its modes, halftones and pages).
  for (SDKDefEntryC& e : d->ModelTable())
    if (e.lKey == SDK_DEF_SECTION) e.lValue = lModel;
  if (bOptions) {
    d->m_bHasImageOption = true;
    d->m_iImageOptionLevel = 3;
    d->m_bHasEndorser = true;
    d->m_iEndorserKind = 24;
    d->m_iEndorserMaxChars = 30;
    d->m_bPageLengthDetect = true;
  }
  // Runs after the model code, section entries and option fields are filled in and before the tags
  // are written.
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
  std::ostringstream s;
  switch (c->GetFlags()) {
    case SDK_CHOICE_ANY:
      return "A";
    case SDK_CHOICE_RANGE:
      s << 'R' << c->GetLong(SDK_ENTRY_FIRST) << ".." << c->GetLong(SDK_ENTRY_LAST);
      // The step appears only when it is not 1, so 5 to 430 by ones prints as "R5..430/5".
      if (c->GetLong(SDK_ENTRY_STEP) != 1) s << '%' << c->GetLong(SDK_ENTRY_STEP);
      s << '/' << c->GetLongDefault(0);
      return s.str();
    case SDK_CHOICE_LIST:
      // Prints entry 0 alone and no default, so a choice of one empty text reads "T:".
      if (tag.GetType() == SDK_TYPE_ASCII) {
        s << "T:" << c->GetAscii(0);
        return s.str();
      }
      s << 'L';
      for (int i = 0; i < c->GetCount(); ++i) s << (i ? "," : "") << c->GetLong(i);
      s << '/' << c->GetLongDefault(0);
      return s.str();
    default:
      return "?";
  }
}

std::string Texts(SDKTagBaseC& tag) {
  SDKChoicePtrC c = tag.RequireChoice();
  std::ostringstream s;
  for (int i = 0; i < c->GetCount(); ++i) {
    // A null text is replaced, because streaming a null char pointer is undefined.
    const char* t = tag.GetChoiceText(i, 0);
    s << (i ? "|" : "") << (t ? t : "(none)");
  }
  return s.str();
}

}  // namespace grp3
