#include "resources/strings.h"

namespace {

constexpr plat::StringRes kStrings[] = {
    {150, "K7739D"},  // the model this module drives
    {4401, "No page was found in the feeder."},
    {4908, "You must download a dither pattern before scanning with 'User Download' selected."},
    {4909, "You must download a gamma table before scanning with 'User Download' selected."},
};

}  // namespace

std::span<const plat::StringRes> ModuleStrings() { return kStrings; }
