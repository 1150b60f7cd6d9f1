#include "qoxip/ipbarcode.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cstdlib>

#include "qoxip/ipsetform.h"

namespace qoxip {

namespace {

using ZXing::BarcodeFormat;

struct FormatBitC {
  uint32_t dwBit;
  BarcodeFormat format;
};
constexpr FormatBitC kFormats[] = {
    {kMaskITF, BarcodeFormat::ITF},       {kMaskCode39, BarcodeFormat::Code39}, {kMaskCode128, BarcodeFormat::Code128},
    {kMaskCodabar, BarcodeFormat::Codabar}, {kMaskUPCA, BarcodeFormat::UPCA},   {kMaskEAN8, BarcodeFormat::EAN8},
    {kMaskCode93, BarcodeFormat::Code93}, {kMaskUPCE, BarcodeFormat::UPCE},     {kMaskEAN13, BarcodeFormat::EAN13},
};

constexpr uint8_t kDark = 128;

// A symbol's box on the page, inclusive.
struct BoxC {
  int x0, y0, x1, y1;
  bool Meets(const BoxC& o, int gap) const {
    return x0 <= o.x1 + gap && o.x0 <= x1 + gap && y0 <= o.y1 + gap && o.y0 <= y1 + gap;
  }
};

// The lines of a page that cross a symbol's bars: rows for a code printed across the page,
// columns for one printed down it. Line b holds pixels a0..a1 of the axis the code runs along.
class BarLinesC {
 public:
  BarLinesC(const std::vector<uint8_t>& grey, int w, int h, bool bTurned) : m_g(grey), m_w(w), m_h(h), m_bTurned(bTurned) {}
  int Lines() const { return m_bTurned ? m_w : m_h; }
  void Load(int b, int a0, int a1, std::vector<uint8_t>& out) const {
    out.resize(size_t(a1 - a0 + 1));
    for (int a = a0; a <= a1; ++a) {
      const size_t at = m_bTurned ? size_t(a) * m_w + b : size_t(b) * m_w + a;
      out[size_t(a - a0)] = m_g[at] < kDark;
    }
  }

 private:
  const std::vector<uint8_t>& m_g;
  int m_w, m_h;
  bool m_bTurned;
};

// A line holds bars when at least an eighth of its pixels are dark.
bool HasBars(const std::vector<uint8_t>& line) {
  size_t dark = 0;
  for (uint8_t d : line) dark += d;
  return dark * 8 >= line.size();
}

// How a line holds the bars of the reference line, shifted by up to two pixels as a skewed code
// moves from line to line: four in five of its dark pixels lie on the reference's bars (a line
// that a crease or dropout line cuts holds only part of them), and when it also covers four in
// five of the reference's it holds them whole. Beyond a gap the bars must go on as they were,
// with hardly a pixel changed: a code printed close beside it holds bars of its own, however
// alike its text.
struct MatchC {
  bool bBars = false, bWhole = false, bSame = false;
  int shift = 0;
};
MatchC Match(const std::vector<uint8_t>& line, const std::vector<uint8_t>& ref) {
  MatchC best;
  if (!HasBars(line)) return best;
  const int n = int(ref.size());
  long bestOn = -1;
  for (int s : {0, -1, 1, -2, 2}) {
    long dark = 0, refDark = 0, on = 0, count = 0;
    for (int i = std::max(0, -s); i < n - std::max(0, s); ++i, ++count) {
      const bool d = line[size_t(i + s)] != 0, rd = ref[size_t(i)] != 0;
      dark += d;
      refDark += rd;
      on += d && rd;
    }
    if (on * 5 < dark * 4 || on <= bestOn) continue;
    const long alike = count - (dark - on) - (refDark - on);
    best = MatchC{true, on * 5 >= refDark * 4, alike * 100 >= count * 97, s};
    bestOn = on;
  }
  return best;
}

// Grows a found symbol's box along its bars, line by line from a line it was read on, over
// every line that holds the same bars. Lines that hold none of them (a crease or dropout line
// across the code, up to `bridge` of them) or only part of them (the same, skewed) are crossed
// when the bars go on beyond them. The reference follows the lines that hold the bars whole,
// and the box widens along the code as far as a skew moved them.
void GrowAlongBars(const BarLinesC& lines, int bridge, int& a0, int& a1, int& b0, int& b1) {
  std::vector<uint8_t> ref, line;
  // The reader may have read across a crease: start from its darkest line.
  int start = -1;
  size_t most = 0;
  for (int b = b0; b <= b1; ++b) {
    lines.Load(b, a0, a1, line);
    const size_t dark = size_t(std::count(line.begin(), line.end(), uint8_t{1}));
    if (HasBars(line) && dark > most) start = b, most = dark;
  }
  if (start < 0) return;
  int lo = 0, hi = 0;
  for (int dir : {-1, 1}) {
    lines.Load(start, a0, a1, ref);
    int drift = 0, edge = start;
    bool gap = false;
    for (int b = start + dir, miss = 0; b >= 0 && b < lines.Lines() && miss <= bridge; b += dir) {
      lines.Load(b, a0, a1, line);
      const MatchC m = Match(line, ref);
      if (m.bWhole && (!gap || m.bSame)) {
        edge = b;
        miss = 0;
        gap = false;
        drift += m.shift;
        lo = std::min(lo, drift);
        hi = std::max(hi, drift);
        ref.swap(line);
      } else {
        gap = true;
        miss += !m.bBars || m.bWhole;
      }
    }
    (dir < 0 ? b0 : b1) = dir < 0 ? std::min(b0, edge) : std::max(b1, edge);
  }
  a0 += lo;
  a1 += hi;
}

}  // namespace

std::vector<IPFindingC> ReadBarcodes(const IPImageC& page, uint32_t dwMask, bool bTryRotate) {
  std::vector<IPFindingC> found;
  ZXing::BarcodeFormats formats;
  for (const FormatBitC& f : kFormats)
    if (dwMask & f.dwBit) formats |= f.format;
  if (formats.empty()) return found;
  const QoxmRaster& r = page.Raster();
  const int w = r.lWidth, h = r.lLength;
  const int xres = r.lXRes > 0 ? r.lXRes : 300, yres = r.lYRes > 0 ? r.lYRes : 300;
  std::vector<uint8_t> grey = page.Grey();

  ZXing::DecodeHints hints;
  hints.setFormats(formats);
  // One symbol per read: the library's merging of several linear results per read is not safe.
  hints.setMaxNumberOfSymbols(1);
  // Codes lie anywhere on a page: every scan line is read. The second reader also turns the
  // page for codes printed across it.
  hints.setTryHarder(true);
  hints.setTryRotate(bTryRotate);
  hints.setEanAddOnSymbol((dwMask & (kMaskAddOn2 | kMaskAddOn5)) ? ZXing::EanAddOnSymbol::Read
                                                                  : ZXing::EanAddOnSymbol::Ignore);
  // Around a symbol, the white that is blanked with it.
  const int margin = std::max(4, xres / 50);
  std::vector<BoxC> boxes;  // of the symbols found
  // Every read blanks what it found: a symbol read again (in part) is not reported, and the
  // reads end after twice as many symbols as a page may give.
  for (size_t reads = 0; found.size() < kMaxCodesPerPage && reads < 2 * kMaxCodesPerPage; ++reads) {
    ZXing::Results results = ZXing::ReadBarcodes(ZXing::ImageView(grey.data(), w, h, ZXing::ImageFormat::Lum), hints);
    if (results.empty() || !results.front().isValid()) break;
    const ZXing::Result& res = results.front();
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (const auto& p : res.position()) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    x0 = std::clamp(x0, 0, w - 1);
    x1 = std::clamp(x1, x0, w - 1);
    y0 = std::clamp(y0, 0, h - 1);
    y1 = std::clamp(y1, y0, h - 1);
    // A linear code is read along a line across its bars: a code read down the page has
    // bars that lie across it. The box grows over the rest of the bars.
    const auto& q = res.position();
    const bool turned = std::abs(q.topRight().y - q.topLeft().y) > std::abs(q.topRight().x - q.topLeft().x);
    const int bridge = std::max(8, (turned ? xres : yres) / 10);
    if (turned)
      GrowAlongBars(BarLinesC(grey, w, h, true), bridge, y0, y1, x0, x1);
    else
      GrowAlongBars(BarLinesC(grey, w, h, false), bridge, x0, x1, y0, y1);
    x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(w - 1, x1), y1 = std::min(h - 1, y1);

    IPFindingC f;
    f.text = res.text();
    for (const FormatBitC& fb : kFormats)
      if (fb.format == res.format()) f.dwType = fb.dwBit;
    f.lLeft = x0;
    f.lTop = y0;
    f.lWidth = x1 - x0 + 1;
    f.lHeight = y1 - y0 + 1;
    const BoxC box{x0, y0, x1, y1};
    // The same symbol again: its text and type, over a part found (and blanked) before or as
    // close beside it as a crease is wide. The part joins the symbol's box.
    size_t same = 0;
    while (same < found.size() &&
           !(found[same].text == f.text && found[same].dwType == f.dwType && box.Meets(boxes[same], bridge)))
      ++same;
    if (same == found.size()) {
      found.push_back(f);
      boxes.push_back(box);
    } else {
      BoxC& b = boxes[same];
      b = BoxC{std::min(b.x0, x0), std::min(b.y0, y0), std::max(b.x1, x1), std::max(b.y1, y1)};
      found[same].lLeft = b.x0;
      found[same].lTop = b.y0;
      found[same].lWidth = b.x1 - b.x0 + 1;
      found[same].lHeight = b.y1 - b.y0 + 1;
    }
    // Blank the symbol and a little around it so that the next read finds the next one.
    for (int y = std::max(0, y0 - margin); y <= std::min(h - 1, y1 + margin); ++y)
      std::fill_n(grey.begin() + size_t(y) * w + std::max(0, x0 - margin),
                  std::min(w - 1, x1 + margin) - std::max(0, x0 - margin) + 1, uint8_t{255});
  }
  return found;
}

namespace {

constexpr IPSettingDeclC kStandardDecl[] = {
    {"TypeMask", 0, 0xFFFFFFFFll, int32_t(kMaskAllTypes), true, IPSettingKind::TypeMask}};
constexpr IPSettingDeclC kInternalDecl[] = {
    {"TypeMask", 0, 0xFFFFFFFFll, int32_t(kMaskInternalTypes), true, IPSettingKind::TypeMask}};

// The reader's work and settings, shared by the three reader classes.
template <class Derived, class Interface>
class ReaderC : public IPStepObjectC<Derived, Interface> {
 public:
  using IPStepObjectC<Derived, Interface>::IPStepObjectC;
  HResult SetParameters(const std::string& text) override { return this->SetSettingsText(text); }
  HResult TypeMask(uint32_t* p) override {
    if (p == nullptr) return plat::E_POINTER;
    *p = uint32_t(this->Value(0));
    return plat::S_OK;
  }
  HResult SetTypeMask(uint32_t dwMask) override {
    this->SetValue(0, int32_t(dwMask));
    return plat::S_OK;
  }
  HResult Run(IPImageC& page, std::vector<IPFindingC>& findings) override {
    for (IPFindingC& f : ReadBarcodes(page, uint32_t(this->Value(0)), Derived::kTryRotate)) findings.push_back(f);
    return plat::S_OK;
  }
};

class BarcodeReader1C : public ReaderC<BarcodeReader1C, IIPBarcodeReader1> {
 public:
  static constexpr bool kTryRotate = false;
  BarcodeReader1C() : ReaderC(kStandardDecl) {}
  const char* StepName() const override { return "BinaryBarcodeDetection"; }
};

class BarcodeReader2C : public ReaderC<BarcodeReader2C, IIPBarcodeReader2> {
 public:
  static constexpr bool kTryRotate = true;
  BarcodeReader2C() : ReaderC(kStandardDecl) {}
  const char* StepName() const override { return "BinaryBarcodeDetectionV2"; }
};

class InternalBarcodeReaderC : public ReaderC<InternalBarcodeReaderC, IIPInternalBarcodeReader> {
 public:
  static constexpr bool kTryRotate = false;
  InternalBarcodeReaderC() : ReaderC(kInternalDecl) {}
  const char* StepName() const override { return "BarcodeDetection"; }
  HResult ShowDialog(uintptr_t hParent) override {
    return ShowStepSettingsWindow(*this, reinterpret_cast<plat::WindowHandle>(hParent)) ? plat::S_OK : plat::S_FALSE;
  }
};

}  // namespace

IUnknownC* CreateBarcodeReader1() { return static_cast<IIPElement*>(new (std::nothrow) BarcodeReader1C()); }
IUnknownC* CreateBarcodeReader2() { return static_cast<IIPElement*>(new (std::nothrow) BarcodeReader2C()); }
IUnknownC* CreateInternalBarcodeReader() {
  return static_cast<IIPElement*>(new (std::nothrow) InternalBarcodeReaderC());
}

}  // namespace qoxip
