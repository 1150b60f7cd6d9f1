/*
 * Parses the command line in two passes that share one table of fixed options. ParseFixed needs no
 * driver and lets unknown options through; ParseWithTags repeats the whole parse with an option
 * for the driver's tags as well, refuses what is left over, and records the tag assignments in the
 * order typed. AddFixed binds the options to an ArgsC and a list of raw --tag texts by reference,
 * so both must outlive the parse.
 */
#include "host/zscanopts.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

namespace zscan {

namespace {

constexpr const char* kDescription =
    "Scans with a K773x document scanner through the ZENA driver k773x.kmn and writes every page to an image "
    "file. Options after the fixed ones are the driver's tags: --Name=VALUE, or --tag ID=VALUE (see -A).";

void AddFixed(CLI::App& app, ArgsC& a, std::vector<std::string>& tagIds) {
  // Removes the library's own help flag, which would end the parse with an exception. The -h added
  // next is a plain flag that the caller can act on later.
  app.set_help_flag();
  app.add_flag("-h,--help", a.bHelp, "Print this help; with a device, its options too");
  app.add_flag("-V,--version", a.bVersion, "Print the version");
  app.add_option("--module", a.module, "The driver module (default: k773x.kmn beside zena-scan)");
  app.add_option("-d,--device-name", a.device, "emulator, or a device that -L lists (e.g. sg:SCSI 1-3)");
  app.add_flag("-L,--list-devices", a.bList, "List the scanners of every transport");
  app.add_option("--mode", a.mode, "Lineart, Gray or Color");
  app.add_option("--resolution", a.resolution, "Resolution in dots per inch");
  app.add_option("--page-size", a.pageSize, "Page size, by the start of its name (e.g. Letter)");
  app.add_option("--source", a.source, "Automatic, Feeder or Duplex");
  app.add_option("-l", a.left, "Left edge of the scan area (mm)");
  app.add_option("-t", a.top, "Top edge of the scan area (mm)");
  app.add_option("-x", a.width, "Width of the scan area (mm)");
  app.add_option("-y", a.height, "Height of the scan area (mm)");
  // TakeAll keeps every repetition in the order typed; ParseWithTags relies on that when it pairs
  // the n-th --tag with the n-th text.
  app.add_option("--tag", tagIds, "Set the tag with this id: ID=VALUE (the value as display text)")
      ->type_name("ID=VALUE")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_option("--format", a.format, "tiff, png or jpeg")->check(CLI::IsMember({"tiff", "png", "jpeg"}));
  app.add_option("-b,--batch", a.pattern, "One file per page; %d is the page number (default out%d.tif)")
      ->expected(0, 1)
      ->type_name("[=PATTERN]");
  app.add_option("--batch-start", a.iBatchStart, "Number of the first page (default 1)");
  app.add_option("--batch-count", a.iBatchCount, "Pages to scan at most (default: the whole feeder)")
      ->check(CLI::PositiveNumber);
  app.add_option("-o,--output-file", a.output, "All pages into one multi-page TIFF file");
  app.add_flag("-p,--progress", a.bProgress, "Show the progress on the error output");
  app.add_flag("-q,--quiet", a.bQuiet, "Print nothing but errors");
  app.add_flag("-n,--dont-scan", a.bDontScan, "Set the options (and save them), but do not scan");
  app.add_flag("-A,--all-options", a.bAllOptions, "List the device's options with their choices and values");
  app.add_flag("--save-settings", a.bSaveSettings, "Keep the tag values in the settings file for later runs");
  app.add_flag("--defaults", a.bDefaults, "Start from the driver's defaults, not from the saved values");
  app.add_option("--dialog", a.dialog, "Open this dialog of the driver after the start (e.g. SETDIALOG)");
  app.add_option("--dialog-script", a.dialogScript, "Click through the dialog headless with this file's input steps");
  app.add_option("--dialog-pictures", a.dialogPictures, "Write a picture of every dialog on the way into this folder");
}

// ExtrasError derives from ParseError, so it has to be caught first. Its text is cut after the
// first ": ", so a message ending in ": --foo" becomes "unknown option: --foo".
void Parse(CLI::App& app, int argc, const char* const* argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ExtrasError& e) {
    std::string what = e.what();
    size_t colon = what.find(": ");
    throw UsageErrorC("unknown option: " + (colon == std::string::npos ? what : what.substr(colon + 2)));
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    throw UsageErrorC(what.empty() ? e.get_name() : what);
  }
}

// "ID=VALUE" of --tag; the id decimal or hexadecimal (0x...).
ArgsC::AssignC TagById(const std::string& text, const std::vector<TagInfoC>& tags) {
  // The first '=' splits, so a value may be empty or hold further equals signs: "300=5=6" is id
  // 300 with value "5=6".
  size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0) throw UsageErrorC("--tag " + text + ": give ID=VALUE");
  std::string id = text.substr(0, eq);
  char* end = nullptr;
  // Base 0 lets the prefix decide, so 0x601 and 1537 name the same tag. Trailing text stops the
  // conversion short of the terminator, and "-1" wraps to a huge number, so the next line refuses
  // both.
  unsigned long n = std::strtoul(id.c_str(), &end, 0);
  if (*end != '\0' || n == 0 || n > 0xFFFF) throw UsageErrorC("--tag " + text + ": " + id + " is no tag id");
  for (const TagInfoC& t : tags)
    if (t.wId == n) return {t, "--tag " + id, text.substr(eq + 1)};
  throw UsageErrorC("--tag " + text + ": the device has no tag " + id);
}

}  // namespace

ArgsC ParseFixed(int argc, const char* const* argv) {
  ArgsC a;
  CLI::App app(kDescription, "zena-scan");
  std::vector<std::string> tagIds;
  AddFixed(app, a, tagIds);
  // Without this, a tag option would be rejected before the driver could say whether it has such a
  // tag.
  app.allow_extras();
  Parse(app, argc, argv);
  // The option may stand without a pattern, so its presence is taken from the count, not from the
  // text.
  a.bBatch = app.count("--batch") > 0;
  return a;
}

void ParseWithTags(int argc, const char* const* argv, const std::vector<TagInfoC>& tags, ArgsC& args) {
  ArgsC a;
  CLI::App app(kDescription, "zena-scan");
  std::vector<std::string> tagIds;
  AddFixed(app, a, tagIds);
  // Sized once and never grown: each option keeps a reference to its own element, which a
  // reallocation would leave dangling.
  std::vector<std::vector<std::string>> values(tags.size());
  std::vector<CLI::Option*> options;
  for (size_t i = 0; i < tags.size(); ++i) {
    std::string name = "--" + tags[i].name;
    // The name belongs to a fixed option or an earlier tag. The null entry keeps options in step
    // with tags, and the tag can still be set through --tag.
    if (app.get_option_no_throw(name) != nullptr) {
      options.push_back(nullptr);
      continue;
    }
    // One value an appearance: a word after it is no second value.
    options.push_back(app.add_option(name, values[i])
                          ->type_name("VALUE")
                          ->expected(1)
                          ->allow_extra_args(false)
                          ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll));
  }
  Parse(app, argc, argv);
  a.bBatch = app.count("--batch") > 0;

  // The tag options in the order given: the n-th appearance of an option is its n-th value.
  CLI::Option* tagOption = app.get_option("--tag");
  // One counter per tag, and a last one for --tag. For "--A=1 --tag 300=5 --A=2" the loop takes
  // the first value of A, the first --tag text, then the second value of A.
  std::vector<size_t> seen(tags.size() + 1, 0);
  for (CLI::Option* o : app.parse_order()) {
    if (o == tagOption) {
      a.assigns.push_back(TagById(tagIds[seen.back()++], tags));
      continue;
    }
    for (size_t i = 0; i < tags.size(); ++i) {
      if (options[i] != o) continue;
      a.assigns.push_back({tags[i], "--" + tags[i].name, values[i][seen[i]++]});
      break;
    }
  }
  // Replaced at the very end, so an exception on the way leaves the caller's args as they were.
  args = std::move(a);
}

// Nothing is parsed here; the local ArgsC just gives AddFixed something to bind to.
std::string FixedHelp() {
  ArgsC a;
  CLI::App app(kDescription, "zena-scan");
  std::vector<std::string> tagIds;
  AddFixed(app, a, tagIds);
  return app.help();
}

}  // namespace zscan
