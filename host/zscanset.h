// zena-scan's options onto the driver's tags, in a fixed order (page size, resolution, mode,
// source, area, then the tag options as given), each value checked against the tag's choice
// before it is set, and read back once all are set.
#pragma once

#include <string>
#include <vector>

#include "host/zscanopts.h"

namespace zscan {

// Throws UsageErrorC for a value the tag does not offer or that a later option changed.
void ApplyOptions(qoxhost::TagClientC& tags, const std::vector<TagInfoC>& known, const ArgsC& args);

// "--Name CHOICES [CURRENT]" for every tag, one a line.
std::string DescribeOptions(qoxhost::TagClientC& tags, const std::vector<TagInfoC>& known);

}  // namespace zscan
