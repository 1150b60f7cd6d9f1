// The pipeline elements over the image-processing objects: "QOXIP" runs the chain object that
// tag 5135 hands it over each window's page and reports what the chain found; "QOXMZENA" writes a
// window into the manager's page; "FROMQOXM" reads that page back as a window's tags and data.
#include <memory>
#include <mutex>
#include <span>
#include <utility>

#include "imageproc/ipmgr.h"
#include "platform/pipeelem.h"
#include "qoxip/ipresults.h"
#include "qoxip/qoxmdln.h"

using plat::ComPtr;
using namespace qoxip;

namespace {

constexpr uint16_t kTagBlock = 30292;

// A window's raster as its tags described it, written into a page of the page library.
int32_t FillPage(uint32_t hPage, const plat::PipeImageC& image, int32_t lXRes, int32_t lYRes, std::vector<uint8_t>& bytes) {
  const size_t stride = image.Stride();
  if (stride == 0) return QOX_ERR_PARAM;
  const auto rows = static_cast<int32_t>(bytes.size() / stride);
  const std::pair<int32_t, int32_t> items[] = {
      {QOXM_ITEM_WIDTH, image.lWidth},  {QOXM_ITEM_LENGTH, rows}, {QOXM_ITEM_BITS, image.lBits},
      {QOXM_ITEM_SAMPLES, image.lSamples}, {QOXM_ITEM_PHOTOMETRIC, image.lPhotometric},
      {QOXM_ITEM_XRES, lXRes},          {QOXM_ITEM_YRES, lYRes}};
  for (auto [item, value] : items)
    if (QoxmPageSet(hPage, item, value) < 0 && item != QOXM_ITEM_XRES && item != QOXM_ITEM_YRES) return QOX_ERR_PARAM;
  if (rows > 0 && QoxmPageWrite(hPage, bytes.data(), static_cast<uint32_t>(stride * size_t(rows))) < 0)
    return QOX_ERR_MEMORY;
  return 0;
}

// Tags, image tags held for the end of the window, and the window's bytes.
class HoldingElementC : public plat::PipeElementC {
 protected:
  // A long tag: true when the element keeps it.
  bool NoteLong(uint16_t tag, int32_t value) {
    if (tag == plat::kTagDriverPipeline) return true;
    m_image.Note(tag, value);
    return tag == plat::kTagImageWidth || tag == plat::kTagImageLength || tag == plat::kTagCompression;
  }
  void NoteRational(uint16_t tag, QoxParam lParam2) {
    const auto* v = reinterpret_cast<const int32_t*>(lParam2);
    if (v == nullptr || v[1] == 0) return;
    if (tag == plat::kTagXResolution) m_lXRes = v[0] / v[1];
    if (tag == plat::kTagYResolution) m_lYRes = v[0] / v[1];
  }
  void Reset() {
    m_image = plat::PipeImageC();
    m_page.Clear();
  }
  bool IsRaster() const {
    const uint32_t bpp = m_image.BitsPerPixel();
    return m_image.lCompression == plat::kCompressionNone && m_image.lWidth > 0 && (bpp == 1 || bpp == 8 || bpp == 24);
  }
  int32_t SendAsItCame() {
    for (auto [tag, value] : {std::pair{plat::kTagImageWidth, m_image.lWidth}, std::pair{plat::kTagImageLength, m_image.lLength},
                              std::pair{plat::kTagCompression, m_image.lCompression}})
      if (QoxResult r = SendLong(tag, value); r < 0) return r;
    return SendData(m_page.Bytes().data(), m_page.Bytes().size());
  }

  plat::PipeImageC m_image;
  plat::PipeHeldPageC m_page;
  int32_t m_lXRes = 0, m_lYRes = 0;
};

class QoxIpC : public HoldingElementC {
 public:
  QoxResult Message(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) override {
    const uint16_t tag = plat::PipeTagOf(lParam1);
    switch (wMsg) {
      case plat::kPipeSetLong:
        if (tag == plat::kTagChainObject) {
          m_chain = ComPtr<IIPChain>::Share(reinterpret_cast<IIPChain*>(lParam2));  // its own reference
          return 0;
        }
        return NoteLong(tag, static_cast<int32_t>(lParam2)) ? 0 : Forward(wMsg, lParam1, lParam2);
      case plat::kPipeSetRational:
        NoteRational(tag, lParam2);
        return Forward(wMsg, lParam1, lParam2);
      case plat::kPipeData:
        return m_page.Append(reinterpret_cast<const void*>(lParam2), plat::PipeCountOf(lParam1));
      case plat::kPipeEndZone: {
        const int32_t status = m_page.Error() != 0 ? m_page.Error() : Deliver();
        Reset();
        return status < 0 ? status : Forward(wMsg, lParam1, lParam2);
      }
      default:
        return Forward(wMsg, lParam1, lParam2);
    }
  }

 private:
  int32_t Deliver() {
    if (!m_chain || !IsRaster()) return SendAsItCame();
    uint32_t hPage = 0;
    if (QoxmPageNew(&hPage) < 0) return QOX_ERR_MEMORY;
    struct FreeC {
      uint32_t h;
      ~FreeC() { QoxmPageFree(h); }
    } freePage{hPage};
    if (int32_t r = FillPage(hPage, m_image, m_lXRes, m_lYRes, m_page.Bytes()); r < 0) return r;
    m_page.Clear();
    ComPtr<IIPPage> page = ComPtr<IIPPage>::Attach(new IPPageC);
    page->SetPage(hPage);
    ComPtr<IIPPageResults> results;
    if (plat::Failed(m_chain->Process(page.Get(), results.Out()))) return QOX_ERR_SOFTWARE;
    uint32_t hOut = hPage;
    if (results && plat::Failed(results->OutputPage(&hOut))) hOut = hPage;
    QoxmRaster r{};
    if (QoxmPageRaster(hOut, &r) < 0) return QOX_ERR_SOFTWARE;
    // A grey page that came with 0 white leaves the steps with 0 black: its photometric tag,
    // passed on as it came, goes again.
    if (r.lPhotometric != m_image.lPhotometric)
      if (QoxResult s = SendLong(plat::kTagPhotometric, r.lPhotometric); s < 0) return s;
    for (auto [tag, value] : {std::pair{plat::kTagImageWidth, r.lWidth}, std::pair{plat::kTagImageLength, r.lLength},
                              std::pair{plat::kTagCompression, int32_t(plat::kCompressionNone)}})
      if (QoxResult s = SendLong(tag, value); s < 0) return s;
    if (QoxResult s = SendData(r.pData, r.dwSize); s < 0) return s;
    CIPManager::ReportPatchcodes(results.Get(), NextLink());
    if (hOut != hPage) QoxmPageFree(hOut);
    return 0;
  }

  ComPtr<IIPChain> m_chain;
};

// Collects a window and writes it into the page its start message names.
class ToPageC : public HoldingElementC {
 public:
  QoxResult Message(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) override {
    const uint16_t tag = plat::PipeTagOf(lParam1);
    switch (wMsg) {
      case plat::kPipeStart:
        m_hPage = static_cast<uint32_t>(lParam2);
        return 0;
      case plat::kPipeSetLong:
        NoteLong(tag, static_cast<int32_t>(lParam2));
        return 0;  // the page holds what it needs; the thread sends the rest after it
      case plat::kPipeSetRational:
        NoteRational(tag, lParam2);
        return 0;
      case plat::kPipeSetAscii:
        return 0;
      case plat::kPipeData:
        return m_page.Append(reinterpret_cast<const void*>(lParam2), plat::PipeCountOf(lParam1));
      case plat::kPipeEndZone: {
        int32_t status = m_page.Error();
        if (status == 0) status = IsRaster() ? FillPage(m_hPage, m_image, m_lXRes, m_lYRes, m_page.Bytes()) : QOX_ERR_PARAM;
        Reset();
        return status < 0 ? status : Forward(wMsg, lParam1, lParam2);
      }
      default:
        return Forward(wMsg, lParam1, lParam2);
    }
  }

 private:
  uint32_t m_hPage = 0;
};

// The page its start message names, sent down its chain when it runs.
class FromPageC : public plat::PipeElementC {
 public:
  QoxResult Message(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) override {
    switch (wMsg) {
      case plat::kPipeStart:
        m_hPage = static_cast<uint32_t>(lParam2);
        return 0;
      case kTagBlock:
        if (lParam2 > 0) m_dwBlock = static_cast<uint32_t>(lParam2 < 0xFFFF ? lParam2 : 0xFFFF);
        return 0;
      default:
        return Forward(wMsg, lParam1, lParam2);
    }
  }
  int32_t Run(void*, uint32_t) override {
    QoxmRaster r{};
    if (QoxmPageRaster(m_hPage, &r) < 0) return QOX_ERR_PARAM;
    const std::pair<uint16_t, int32_t> longs[] = {
        {plat::kTagImageWidth, r.lWidth},   {plat::kTagImageLength, r.lLength},
        {plat::kTagBitsPerSample, r.lBits}, {plat::kTagSamplesPerPixel, r.lSamples},
        {plat::kTagPhotometric, r.lPhotometric}, {plat::kTagCompression, plat::kCompressionNone}};
    for (auto [tag, value] : longs)
      if (QoxResult s = SendLong(tag, value); s < 0) return s;
    if (r.lXRes > 0) SendRational(plat::kTagXResolution, r.lXRes, 1);
    if (r.lYRes > 0) SendRational(plat::kTagYResolution, r.lYRes, 1);
    return SendData(r.pData, r.dwSize, m_dwBlock);
  }

 private:
  uint32_t m_hPage = 0;
  uint32_t m_dwBlock = plat::kPipeMaxWrite;
};

constexpr plat::PipeElementEntry kElements[] = {
    {"QOXIP", [](const char*) -> std::unique_ptr<plat::PipeElementC> { return std::make_unique<QoxIpC>(); }},
    {"QOXMZENA", [](const char*) -> std::unique_ptr<plat::PipeElementC> { return std::make_unique<ToPageC>(); }},
    {"FROMQOXM", [](const char*) -> std::unique_ptr<plat::PipeElementC> { return std::make_unique<FromPageC>(); }},
};

// Registered once; taken away again when the module that holds the elements' code goes.
struct RegistrationC {
  RegistrationC() { plat::PipeRegisterElements(kElements); }
  ~RegistrationC() { plat::PipeUnregisterElements(kElements); }
};

}  // namespace

void IPRegisterPipeElements() { static RegistrationC registration; }
