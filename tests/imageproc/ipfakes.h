// The manager's test fixtures: a fake loader that records what it is asked, a driver with the
// image tags and the model properties the manager reads, a BarType tag, and a recording link.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/sdkdrvr.h"
#include "imageproc/ipmgr.h"
#include "tags/sdktags.h"

class FakeLoaderC : public CIPLoaderC {
 public:
  FakeLoaderC();
  void* FindLoaded(const std::string& path) override;
  void* Load(const std::string& path) override;
  void Free(void* h) override;
  void* Symbol(void* h, const char* name) override;
  bool FileExists(const std::string& path) override { return files.count(path) != 0; }
  std::string Folder() override { return "/driver"; }

  // Modules that can be loaded (by name in the folder), and those the host has loaded.
  std::set<std::string> available = {"qoxip.kmn", "qoxip2.kmn", "qoxmdln.so"};
  std::set<std::string> hostLoaded;
  std::set<std::string> files;
  bool pageExports = true;
  // What happened, in order: "load qoxip2.kmn", "free qoxmdln.so", "QoxMain2 0x700f00", ...
  std::vector<std::string> events;
  std::map<std::string, int> loads;  // loads not yet freed, by name
  std::vector<std::string> Take();
};

// A long tag of any number of elements (BarType, and the image tags).
class BarTypeTagC : public SDKTagBaseC {
 public:
  explicit BarTypeTagC(std::vector<int32_t> v) : values(std::move(v)) {}
  int GetLength() override { return int(values.size()); }
  void SetLength(int n) override { values.resize(size_t(n)); }
  int32_t GetLong(int i) override { return values.at(size_t(i)); }
  void SetLong(int i, int32_t v) override { values.at(size_t(i)) = v; }
  std::vector<int32_t> values;
};

// A driver of the tests: its image tags (black and white to start) and properties 13100 and
// 13200 (filters and barcodes granted).
class IPTestDriverC : public SDKDriverBaseC {
 public:
  IPTestDriverC(int32_t lFilterSupport = 1, int32_t lBarcodeSupport = 1);
  std::span<const SDKDefEntryC> GetModelTable() override { return m_table; }
  void SetImage(int32_t lSamples, int32_t lBits);

  BarTypeTagC samples{{1}};
  BarTypeTagC bits{{1}};
  BarTypeTagC photometric{{0}};

 private:
  std::vector<SDKDefEntryC> m_table;
};

// A link whose entry records every message it is sent: "801 1730=15", "800 1735=TEXT", "1585".
struct RecordingLinkC {
  RecordingLinkC();
  ModuleLink link{};
  std::vector<std::string> messages;
};
