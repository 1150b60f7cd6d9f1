// zena-scan's view of the driver's tags: every tag id once, named by the row of the model's
// declaration table that carries that id, with its choice read through the choice messages, and
// the check of a value a user gives against that choice.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/hosttags.h"

namespace zscan {

// A value or an option the user gave that cannot be taken (exit status 2).
class UsageErrorC : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TagInfoC {
  uint16_t wId;
  std::string name;
  uint16_t wType;  // 2 text, 4 long, 5 rational
};

// A tag's allowed values as the driver offers them now.
struct ChoiceC {
  enum KindE { Any, List, Range } kind = Any;
  uint16_t wType = 4;
  std::vector<std::string> texts;  // a list's entries as display text (translated), which the driver takes
  double dMin = 0, dMax = 0, dStep = 0;
  std::vector<std::string> english;  // a list's entries untranslated (empty: as texts)
};

// The name of a tag id: the first row of the model's table from `row` on that can carry the id
// (ids come in table order, so a second row with the same id names its second appearance),
// else Tag0x1234. `row` moves past the row taken.
std::string TagName(uint16_t wId, size_t& row);

// The tags with an id, in table order, each id once under the name of the tag it reaches (its
// first). Tags whose value is an address of the host (its callbacks) are left out: only the
// host itself sets them.
std::vector<TagInfoC> ReadTags(qoxhost::TagClientC& tags);

ChoiceC ReadChoice(qoxhost::TagClientC& tags, const TagInfoC& tag);

// "A|B|C", "0..255 (5)", "0..8.5", "<text>" or "<number>"; a translated entry with its English
// text beside it: "Einzug (Feeder)".
std::string DescribeChoice(const ChoiceC& choice);
// A list's entry as DescribeChoice shows it, for a text the driver answers (a value read back).
std::string DescribeText(const ChoiceC& choice, const std::string& text);

// The text to set for what the user gave: a list's entry by its translation or its English text
// (exactly, else without regard to case, else, when `bPrefix`, the one entry it begins), or a
// number within the range on its step. Throws UsageErrorC "OPTION VALUE: ..." naming the
// allowed values.
std::string CheckValue(const ChoiceC& choice, std::string_view option, const std::string& value, bool bPrefix = false);

// A number in the display form of a range: integers plainly, others with up to 4 decimals.
std::string FormatNumber(double d);

}  // namespace zscan
