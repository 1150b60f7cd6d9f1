/*
 * Builds a driver in the state a test asks for and turns tag values and choices into short strings
 * that expectations can compare. Start brings a new driver up under model code 150, then lays the
 * set-up's code, options, mode and presets over it. ChoiceText and ValueText read the tags
 * afterwards, and both send rationals through RatText.
 */
#include "tests/model/k773xgroup2.h"

namespace k773xtest {

std::string RatText(SDKRatC r) {
  SDKRatC n = SDKRatC().Set(r.num, r.den);
  return n.den == 1 ? std::to_string(n.num) : std::to_string(n.num) + "/" + std::to_string(n.den);
}

std::string ValueText(SDKTagBaseC& tag) {
  switch (tag.GetType()) {
    case SDK_TYPE_ASCII:
      return tag.GetAscii();
    case SDK_TYPE_RATIONAL:
      return RatText(tag.GetRational(0));
    default:
      return std::to_string(tag.GetLong(0));
  }
}

std::string ChoiceText(SDKTagBaseC& tag, bool bAvailability) {
  SDKChoicePtrC c = tag.GetChoice();
  if (!c) return "none";
  const uint16_t type = tag.GetType();
  // Appended piece by piece: a literal before a temporary string trips the optimiser's restrict
  // warning.
  auto entry = [&](int i) {
    // List texts may hold spaces themselves, as "Pattern 1" does, so a bar divides them; numbers
    // need only a space.
    std::string e(type == SDK_TYPE_ASCII ? "|" : " ");
    if (type == SDK_TYPE_ASCII)
      e += c->GetAscii(i);
    else
      e += type == SDK_TYPE_RATIONAL ? RatText(c->GetRational(i)) : std::to_string(c->GetLong(i));
    return e;
  };
  std::string s;
  // "Any" is tested first, so a choice carrying both flags prints as "any".
  if (c->GetFlags() & SDK_CHOICE_ANY) {
    s = "any";
  } else if (c->GetFlags() & SDK_CHOICE_RANGE) {
    s = "range ";
    s += RatText(c->GetRational(SDK_ENTRY_FIRST)) + ".." + RatText(c->GetRational(SDK_ENTRY_LAST)) + "/" +
         RatText(c->GetRational(SDK_ENTRY_STEP));
  } else {
    s = "list";
    for (int i = 0; i < c->GetCount(); ++i) s += entry(i);
  }
  s += " def ";
  if (type == SDK_TYPE_ASCII)
    s += c->GetAsciiDefault();
  else
    s += type == SDK_TYPE_RATIONAL ? RatText(c->GetRationalDefault(0)) : std::to_string(c->GetLongDefault(0));
  if (bAvailability && !tag.IsEnabled()) s += " off " + ValueText(tag);
  return s;
}

K773xDriverC& Group2Test::Start(const SetupC& setup) {
  // Destroys the driver of an earlier Start, so references obtained from that one must not be used
  // again.
  m_pDriver = std::make_unique<K773xDriverC>();
  K773xDriverC& d = *m_pDriver;
  d.NewDriver();
  d.m_iModelCode = 150;
  d.SetUpModel();
  d.BuildModelPageSizes();
  // Another model of the family keeps the K7739D's capability set here: only the model's own
  // rules change.
  d.m_iModelCode = setup.lModelCode;
  d.m_bHasImageOption = (setup.dwOptions & K773X_OPT_IMAGE) != 0;
  d.m_bHasJpeg = (setup.dwOptions & K773X_OPT_JPEG) != 0;
  d.m_bCSA = (setup.dwOptions & K773X_OPT_CSA) != 0;
  d.m_bBufferedRead = (setup.dwOptions & kBuffered) != 0;
  d.Mode.SetLong(0, setup.lMode);
  d.m_bDialogActive = setup.bDialog ? 1 : 0;
  for (const PresetC& p : setup.presets) {
    // Unused slots of the fixed array have a null name.
    if (p.lpszTag == nullptr) continue;
    // Tag dereferences the lookup's result, so a preset must name a tag the driver has.
    SDKTagBaseC& t = Tag(p.lpszTag);
    if (p.lpszText)
      t.SetAscii(p.lpszText);
    else
      t.SetLong(0, p.lValue);
  }
  return d;
}

}  // namespace k773xtest
