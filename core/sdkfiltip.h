// What the filter threads ask of the image-processing manager. The kit's driver has none; a
// model whose module holds the manager answers it from FilterIP().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qoxdefs.h"

class SDKFilterIPC {
 public:
  virtual ~SDKFilterIPC() = default;
  // 1 loads the image-processing modules (counted), 2 unloads them.
  virtual void Load(int iOp) = 0;
  virtual void SetFilterParameters(const char* lpszText) = 0;
  virtual void SetBarcodeParameters(const char* lpszText) = 0;
  // The barcode selection: null clears it; else the codes of the driver's BarType tag as the scan
  // copied them, in order, which then select the readers' types as the tag itself would.
  virtual void SetBarTypes(const std::vector<int32_t>* pCodes) = 0;
  virtual void SetPatchcodeParameters(bool bOn, const char* lpszText) = 0;
  virtual void SetDeskewSettings(int32_t lDeskew, int32_t lFillColor, int32_t lDirection, int32_t lBlackBorder) = 0;
  // A chain object for the "QOXIP" element, as a tag value; the reference is the caller's, given
  // back with ReleaseChain once the value is sent.
  virtual QoxParam BuildChainObject() = 0;
  virtual void ReleaseChain(QoxParam lChain) = 0;
  // The processors of the page-buffer variant. bFilter (filters or geometry steps on): the filter
  // processor for black and white pages, its filters followed by the geometry steps, and the
  // geometry processor for grey and colour pages; bDetect: the detection processor.
  virtual void BuildProcessors(bool bFilter, bool bDetect) = 0;
  // The current page buffer: made (negative on failure), its handle, an item, freed.
  virtual int32_t PageNew() = 0;
  virtual uint32_t GetPage() = 0;
  virtual int32_t PageGet(int32_t lItem) = 0;
  virtual void PageFree() = 0;
  // Runs the one processor of the current page's kind over it (the filter processor over a black
  // and white page, else the geometry processor), when built; raises on failure.
  virtual void RunFilterProcessor(bool bBitonal) = 0;
  // Runs the built detection processor over the current page and reports its patch codes and
  // barcodes through the link; nothing when none is built.
  virtual void RunDetection(const ModuleLink& link) = 0;
};
