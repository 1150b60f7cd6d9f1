#include "qoxip/ippatch.h"

#include <algorithm>
#include <cstdlib>

#include "qoxip/patchtab.h"

namespace qoxip {

namespace {

struct RunC {
  int x0, x1;  // dark run, inclusive
  int Width() const { return x1 - x0 + 1; }
};

// Widths in pixels at a resolution: what a bar or space of the layout may measure, printed
// within its tolerance and scanned a pixel either way.
struct PatchSizesC {
  int narrowMin, narrowMax, wideMin, wideMax, quiet;
  explicit PatchSizesC(int res) {
    auto px = [res](int32_t units) { return int(int64_t(units) * res / 1200); };
    narrowMin = px(kPatchNarrow - kPatchTolerance) - 1;
    narrowMax = px(kPatchNarrow + kPatchTolerance) + 1;
    wideMin = px(kPatchWide - kPatchTolerance) - 1;
    wideMax = px(kPatchWide + kPatchTolerance) + 1;
    // White beside the symbol: clearly more than a space between its bars.
    quiet = px(kPatchNarrow + 4 * kPatchTolerance);
  }
};

// The dark runs of a row, cleaned of specks: runs split by a few white pixels are joined, and
// runs no wider than that are dropped.
void RowRuns(const uint8_t* row, int w, int speck, std::vector<RunC>& runs) {
  runs.clear();
  for (int x = 0; x < w;) {
    if (row[x] >= 128) {
      ++x;
      continue;
    }
    int x0 = x;
    while (x < w && row[x] < 128) ++x;
    if (!runs.empty() && x0 - runs.back().x1 - 1 <= speck)
      runs.back().x1 = x - 1;
    else
      runs.push_back({x0, x - 1});
  }
  runs.erase(std::remove_if(runs.begin(), runs.end(), [&](const RunC& r) { return r.Width() <= speck; }), runs.end());
}

// The pattern whose bars a row holds from run i on, or null.
const PatchPatternC* MatchAt(const std::vector<RunC>& runs, size_t i, int width, const PatchSizesC& z) {
  if (i + 4 > runs.size()) return nullptr;
  // White around the four bars.
  int before = i == 0 ? runs[i].x0 : runs[i].x0 - runs[i - 1].x1 - 1;
  int after = i + 4 == runs.size() ? width - 1 - runs[i + 3].x1 : runs[i + 4].x0 - runs[i + 3].x1 - 1;
  if (before < z.quiet || after < z.quiet) return nullptr;
  std::array<bool, 4> wideBars{};
  for (size_t k = 0; k < 4; ++k) {
    const int bw = runs[i + k].Width();
    const bool narrow = bw >= z.narrowMin && bw <= z.narrowMax, wide = bw >= z.wideMin && bw <= z.wideMax;
    if (!narrow && !wide) return nullptr;
    wideBars[k] = wide;
    if (k < 3) {
      const int space = runs[i + k + 1].x0 - runs[i + k].x1 - 1;
      if (space < z.narrowMin || space > z.narrowMax) return nullptr;
    }
  }
  for (const PatchPatternC& p : kPatchPatterns)
    if (p.bWide == wideBars) return &p;
  return nullptr;
}

// A candidate stays open across this many sampled rows without its pattern (specks, a crease).
constexpr int kMaxMissedRows = 4;

}  // namespace

std::vector<IPFindingC> DetectPatchcodes(const IPImageC& page, uint32_t dwCodes) {
  std::vector<IPFindingC> found;
  const QoxmRaster& r = page.Raster();
  const int w = r.lWidth, h = r.lLength;
  const int xres = r.lXRes > 0 ? r.lXRes : 300, yres = r.lYRes > 0 ? r.lYRes : 300;
  const PatchSizesC sizes(xres);
  const int minRows = kPatchMinHeight * yres / 1200;
  if (sizes.narrowMin < 2) return found;
  const int speck = std::max(1, xres / 150);
  std::vector<uint8_t> grey = page.Grey();
  const int step = std::max(1, yres / 50);

  // A pattern seen on sampled rows at the same place (following a skew) forms one candidate.
  struct CandidateC {
    const PatchPatternC* pattern;
    int x0;          // where the last row saw it
    int left, right;  // the box
    int y0, y1;
    int missed;
  };
  std::vector<CandidateC> candidates;
  std::vector<RunC> runs;
  for (int y = 0; y < h; y += step) {
    RowRuns(grey.data() + size_t(y) * w, w, speck, runs);
    std::vector<bool> seen(candidates.size(), false);
    for (size_t i = 0; i + 4 <= runs.size(); ++i) {
      const PatchPatternC* p = MatchAt(runs, i, w, sizes);
      if (p == nullptr) continue;
      const int x0 = runs[i].x0, x1 = runs[i + 3].x1;
      bool joined = false;
      for (size_t c = 0; c < seen.size() && !joined; ++c) {
        CandidateC& cand = candidates[c];
        if (cand.missed > kMaxMissedRows || cand.pattern != p || std::abs(cand.x0 - x0) > sizes.narrowMin) continue;
        cand.x0 = x0;
        cand.left = std::min(cand.left, x0);
        cand.right = std::max(cand.right, x1);
        cand.y1 = y;
        seen[c] = joined = true;
      }
      if (!joined) candidates.push_back({p, x0, x0, x1, y, y, 0});
      i += 3;
    }
    for (size_t c = 0; c < seen.size(); ++c) candidates[c].missed = seen[c] ? 0 : candidates[c].missed + 1;
  }
  for (const CandidateC& c : candidates) {
    if (c.y1 - c.y0 + step < minRows || (c.pattern->dwReportBit & dwCodes) == 0) continue;
    bool again = std::any_of(found.begin(), found.end(), [&](const IPFindingC& f) { return f.text == c.pattern->lpszCode; });
    if (again) continue;
    IPFindingC f;
    f.bPatchcode = true;
    f.text = c.pattern->lpszCode;
    f.lLeft = c.left;
    f.lTop = c.y0;
    f.lWidth = c.right - c.left + 1;
    f.lHeight = c.y1 - c.y0 + 1;
    found.push_back(f);
  }
  return found;
}

namespace {

// The patch-code readers offer no settings window: their codes stay in the text.
constexpr IPSettingDeclC kPatchDecl[] = {
    {"Codes", 0, kPatchAllCodes, int32_t(kPatchAllCodes), true, IPSettingKind::Hidden}};

template <class Derived, class Interface>
class PatchReaderC : public IPStepObjectC<Derived, Interface> {
 public:
  PatchReaderC() : IPStepObjectC<Derived, Interface>(kPatchDecl) {}
  HResult SetParameters(const std::string& text) override { return this->SetSettingsText(text); }
  HResult Run(IPImageC& page, std::vector<IPFindingC>& findings) override {
    for (IPFindingC& f : DetectPatchcodes(page, uint32_t(this->Value(0)))) findings.push_back(f);
    return plat::S_OK;
  }
};

class PatchcodeReaderC : public PatchReaderC<PatchcodeReaderC, IIPPatchcodeReader> {
 public:
  const char* StepName() const override { return "BinaryPatchcodeDetection"; }
};

class InternalPatchcodeReaderC : public PatchReaderC<InternalPatchcodeReaderC, IIPInternalPatchcodeReader> {
 public:
  const char* StepName() const override { return "PatchcodeDetection"; }
};

}  // namespace

IUnknownC* CreatePatchcodeReader() { return static_cast<IIPElement*>(new (std::nothrow) PatchcodeReaderC()); }
IUnknownC* CreateInternalPatchcodeReader() {
  return static_cast<IIPElement*>(new (std::nothrow) InternalPatchcodeReaderC());
}

}  // namespace qoxip
