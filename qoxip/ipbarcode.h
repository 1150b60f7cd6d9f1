// The barcode readers over zxing-cpp: the two standard readers and the internal one. A
// reader's settings are its type mask (key "TypeMask"), in the bits of the bar-type table.
#pragma once

#include <cstdint>
#include <vector>

#include "qoxip/ipstep.h"

namespace qoxip {

// The symbologies the readers read, by type-mask bit.
inline constexpr uint32_t kMaskITF = 0x1, kMaskCode39 = 0x2, kMaskCode128 = 0x4, kMaskCodabar = 0x8,
                          kMaskUPCA = 0x10, kMaskEAN8 = 0x20, kMaskCode93 = 0x40, kMaskUPCE = 0x80,
                          kMaskEAN13 = 0x100, kMaskAddOn2 = 0x200, kMaskAddOn5 = 0x400;
// Every bit of the bar-type table, and the internal reader's eleven.
inline constexpr uint32_t kMaskAllTypes = 0x3FC007FFu;
inline constexpr uint32_t kMaskInternalTypes = 0x7FFu;
// At most this many codes are read from one page.
inline constexpr size_t kMaxCodesPerPage = 32;

// Reads the codes of a page whose types the mask names, one symbol at a time; bTryRotate also
// reads codes that run down the page.
std::vector<IPFindingC> ReadBarcodes(const IPImageC& page, uint32_t dwMask, bool bTryRotate);

IUnknownC* CreateBarcodeReader1();
IUnknownC* CreateBarcodeReader2();
IUnknownC* CreateInternalBarcodeReader();

}  // namespace qoxip
