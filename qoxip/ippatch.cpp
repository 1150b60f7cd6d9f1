#include "qoxip/ippatch.h"

#include <algorithm>

#include "qoxip/patchtab.h"

namespace qoxip {

namespace {

struct RunC {
  int x0, x1;  // dark run, inclusive
};

// A pattern matched on one row: where it lies.
struct RowHitC {
  const PatchPatternC* pattern;
  int x0, x1;
};

// The pattern whose bars a row holds from run i on, or null.
const PatchPatternC* MatchAt(const std::vector<RunC>& runs, size_t i, int width, int narrow, int wide, int gap) {
  if (i + 4 > runs.size()) return nullptr;
  // White around the four bars, at least a gap wide.
  int before = i == 0 ? runs[i].x0 : runs[i].x0 - runs[i - 1].x1 - 1;
  int after = i + 4 == runs.size() ? width - 1 - runs[i + 3].x1 : runs[i + 4].x0 - runs[i + 3].x1 - 1;
  if (before < gap * 6 / 10 || after < gap * 6 / 10) return nullptr;
  std::array<bool, 4> wideBars{};
  for (size_t k = 0; k < 4; ++k) {
    int bw = runs[i + k].x1 - runs[i + k].x0 + 1;
    if (bw < narrow * 6 / 10 || bw > wide * 14 / 10) return nullptr;
    wideBars[k] = bw * 2 > narrow + wide;
    if (k < 3) {
      int g = runs[i + k + 1].x0 - runs[i + k].x1 - 1;
      if (g < gap * 6 / 10 || g > gap * 16 / 10) return nullptr;
    }
  }
  for (const PatchPatternC& p : kPatchPatterns)
    if (p.bWide == wideBars) return &p;
  return nullptr;
}

}  // namespace

std::vector<IPFindingC> DetectPatchcodes(const IPImageC& page, uint32_t dwCodes) {
  std::vector<IPFindingC> found;
  const QoxmRaster& r = page.Raster();
  const int w = r.lWidth, h = r.lLength;
  const int xres = r.lXRes > 0 ? r.lXRes : 300, yres = r.lYRes > 0 ? r.lYRes : 300;
  const int narrow = kPatchNarrow * xres / 1200, wide = kPatchWide * xres / 1200, gap = kPatchGap * xres / 1200;
  const int minRows = kPatchMinHeight * yres / 1200;
  if (narrow < 2) return found;
  std::vector<uint8_t> grey = page.Grey();
  const int step = std::max(1, yres / 50);

  // A pattern seen on consecutive sampled rows at the same place forms one candidate.
  struct CandidateC {
    RowHitC hit;
    int y0, y1;
    bool open;
  };
  std::vector<CandidateC> candidates;
  std::vector<RunC> runs;
  for (int y = 0; y < h; y += step) {
    runs.clear();
    const uint8_t* row = grey.data() + size_t(y) * w;
    for (int x = 0; x < w;) {
      if (row[x] >= 128) {
        ++x;
        continue;
      }
      int x0 = x;
      while (x < w && row[x] < 128) ++x;
      runs.push_back({x0, x - 1});
    }
    std::vector<bool> seen(candidates.size(), false);
    for (size_t i = 0; i + 4 <= runs.size(); ++i) {
      const PatchPatternC* p = MatchAt(runs, i, w, narrow, wide, gap);
      if (p == nullptr) continue;
      RowHitC hit{p, runs[i].x0, runs[i + 3].x1};
      bool joined = false;
      for (size_t c = 0; c < candidates.size(); ++c) {
        CandidateC& cand = candidates[c];
        if (cand.open && cand.hit.pattern == p && std::abs(cand.hit.x0 - hit.x0) <= narrow) {
          cand.y1 = y;
          seen[c] = true;
          joined = true;
        }
      }
      if (!joined) {
        candidates.push_back({hit, y, y, true});
        seen.push_back(true);
      }
      i += 3;
    }
    for (size_t c = 0; c < seen.size(); ++c)
      if (!seen[c]) candidates[c].open = false;
  }
  for (const CandidateC& c : candidates) {
    if (c.y1 - c.y0 + step < minRows || (c.hit.pattern->dwReportBit & dwCodes) == 0) continue;
    bool again = std::any_of(found.begin(), found.end(), [&](const IPFindingC& f) { return f.text == c.hit.pattern->lpszCode; });
    if (again) continue;
    IPFindingC f;
    f.bPatchcode = true;
    f.text = c.hit.pattern->lpszCode;
    f.lLeft = c.hit.x0;
    f.lTop = c.y0;
    f.lWidth = c.hit.x1 - c.hit.x0 + 1;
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
