#include "qoxip/ipbarcode.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>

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

// A row segment holds bars when at least an eighth of its pixels are dark.
bool RowHasBars(const std::vector<uint8_t>& g, int w, int y, int x0, int x1) {
  int dark = 0;
  for (int x = x0; x <= x1; ++x) dark += g[size_t(y) * w + x] < kDark;
  return dark * 8 >= (x1 - x0 + 1);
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
  while (found.size() < kMaxCodesPerPage) {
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
    // A linear code is found on a few scan lines: its box grows over every row that still
    // holds its bars.
    while (y0 > 0 && RowHasBars(grey, w, y0 - 1, x0, x1)) --y0;
    while (y1 < h - 1 && RowHasBars(grey, w, y1 + 1, x0, x1)) ++y1;

    IPFindingC f;
    f.text = res.text();
    for (const FormatBitC& fb : kFormats)
      if (fb.format == res.format()) f.dwType = fb.dwBit;
    f.lLeft = x0;
    f.lTop = y0;
    f.lWidth = x1 - x0 + 1;
    f.lHeight = y1 - y0 + 1;
    bool repeated = std::any_of(found.begin(), found.end(), [&](const IPFindingC& o) {
      return o.text == f.text && o.lLeft == f.lLeft && o.lTop == f.lTop;
    });
    if (repeated) break;
    found.push_back(f);
    // Blank the symbol (and a little around it) so that the next read finds the next one.
    int m = std::max(4, r.lXRes / 50);
    for (int y = std::max(0, y0 - m); y <= std::min(h - 1, y1 + m); ++y)
      std::fill_n(grey.begin() + size_t(y) * w + std::max(0, x0 - m), std::min(w - 1, x1 + m) - std::max(0, x0 - m) + 1,
                  uint8_t{255});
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
