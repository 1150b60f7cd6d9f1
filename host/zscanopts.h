// zena-scan's command line: the fixed options, parsed before the driver is open, and the driver's
// tags as options of their own ("--Name=VALUE", "--tag ID=VALUE"), parsed again once it started.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/zscantags.h"

namespace zscan {

inline constexpr const char* kVersion = "zena-scan 1.0";

struct ArgsC {
  std::string module;
  std::string device;
  bool bList = false;
  std::string mode, resolution, pageSize, source;
  std::optional<double> left, top, width, height;  // millimetres
  std::string format = "tiff";
  bool bBatch = false;
  std::string pattern;  // empty: the format's default
  int iBatchStart = 1;
  int iBatchCount = -1;  // -1: every page the feeder holds
  std::string output;
  bool bProgress = false, bQuiet = false, bDontScan = false, bAllOptions = false, bHelp = false, bVersion = false;
  bool bSaveSettings = false, bDefaults = false;
  std::string dialog, dialogScript, dialogPictures;  // --dialog NAME and its script and pictures

  // The tag options in the order given.
  struct AssignC {
    TagInfoC tag;
    std::string option;  // as the user wrote it, for messages
    std::string value;
  };
  std::vector<AssignC> assigns;
};

// The fixed options; what looks like a tag option is left for ParseWithTags. Throws UsageErrorC.
ArgsC ParseFixed(int argc, const char* const* argv);
// Every option again, the tags' among them; an option that is neither is a UsageErrorC.
void ParseWithTags(int argc, const char* const* argv, const std::vector<TagInfoC>& tags, ArgsC& args);
// The help of the fixed options.
std::string FixedHelp();

}  // namespace zscan
