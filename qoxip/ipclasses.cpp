/*
 * Ties class identifiers to the functions that create the components, in two tables. Both tables
 * are registered together, once, when RegisterComponents is first called. The step table has a
 * second use: CreateStepByName searches it directly for a component name, so that lookup does not
 * depend on registration. Classes in the other table cannot be reached that way.
 */
#include "qoxip/ipclasses.h"

#include <cstring>

#include "qoxip/ipbarcode.h"
#include "qoxip/ipdialogs.h"
#include "qoxip/ipfilters.h"
#include "qoxip/ipgeometry.h"
#include "qoxip/ippage.h"
#include "qoxip/ippatch.h"
#include "qoxip/ipproc.h"
#include "qoxip/ipresults.h"

namespace qoxip {

namespace {

IUnknownC* CreatePage() { return static_cast<IIPPage*>(new (std::nothrow) IPPageC()); }

// The steps a parameter text may name, by their component names. The steps a chain can hold
// belong to the image-processing category, listed in this order.
constexpr const Guid* kChainStep = &CATID_ImageProcessing;
// The last three rows have no kChainStep: they stay out of the category but can still be created
// by name. Names must be unique here, as the search stops at the first match.
constexpr plat::ComClassEntry kStepClasses[] = {
    {CLSID_BorderRemoval, "BorderRemoval", CreateBorderRemoval, kChainStep},
    {CLSID_Dilation, "Dilation", CreateDilation, kChainStep},
    {CLSID_Erosion, "Erosion", CreateErosion, kChainStep},
    {CLSID_HalftoneRemoval, "HalftoneRemoval", CreateHalftoneRemoval, kChainStep},
    {CLSID_HoleRemoval, "HoleRemoval", CreateHoleRemoval, kChainStep},
    {CLSID_InvertImage, "InvertImage", CreateInvertImage, kChainStep},
    {CLSID_LineRemoval, "LineRemoval", CreateLineRemoval, kChainStep},
    {CLSID_NoiseRemoval, "NoiseRemoval", CreateNoiseRemoval, kChainStep},
    {CLSID_Skeleton, "Skeleton", CreateSkeleton, kChainStep},
    {CLSID_Smoothing, "Smoothing", CreateSmoothing, kChainStep},
    {CLSID_Deskew, "Deskew", CreateDeskew, kChainStep},
    {CLSID_BlackOverscanRemoval, "BlackOverscanRemoval", CreateBlackOverscanRemoval, kChainStep},
    {CLSID_Crop, "Crop", CreateCrop, kChainStep},
    {CLSID_InternalBarcodeReader, "BarcodeDetection", CreateInternalBarcodeReader, kChainStep},
    {CLSID_InternalPatchcodeReader, "PatchcodeDetection", CreateInternalPatchcodeReader, kChainStep},
    {CLSID_BarcodeReader2, "BinaryBarcodeDetectionV2", CreateBarcodeReader2},
    {CLSID_BarcodeReader1, "BinaryBarcodeDetection", CreateBarcodeReader1},
    {CLSID_PatchcodeReader, "BinaryPatchcodeDetection", CreatePatchcodeReader},
};

constexpr plat::ComClassEntry kOtherClasses[] = {
    {CLSID_Processor, "Processor", CreateProcessor},
    {CLSID_Chain, "Chain", CreateChain},
    {CLSID_SettingsDialog, "SettingsDialog", CreateSettingsDialog},
    {CLSID_InternalDialog, "InternalDialog", CreateInternalDialog},
    {CLSID_Page, "Page", CreatePage},
    {CLSID_SettingsPage, "SettingsPage", CreateSettingsPage},
};

// Takes the tables away again when the code that holds them goes.
struct RegistrationC {
  RegistrationC() {
    plat::ComRegisterClasses(kStepClasses);
    plat::ComRegisterClasses(kOtherClasses);
  }
  ~RegistrationC() {
    plat::ComUnregisterClasses(kOtherClasses);
    plat::ComUnregisterClasses(kStepClasses);
  }
};

}  // namespace

// The function-local static is built on the first call, even when several threads arrive at once;
// later calls do nothing.
void RegisterComponents() { static RegistrationC registration; }

IIPElement* CreateStepByName(std::string_view name) {
  for (const plat::ComClassEntry& e : kStepClasses) {
    // The whole name must match, case included: "BinaryBarcodeDetection" does not pick the V2 row,
    // and "crop" finds nothing.
    if (name != e.lpszName) continue;
    IUnknownC* p = e.pfnCreate();
    if (p == nullptr) return nullptr;
    IIPElement* element = nullptr;
    // The query takes the reference the caller will own, and Release then gives up the one from
    // creation. In the other order the object could be gone before it is asked.
    plat::QueryAs(p, &element);
    p->Release();
    return element;
  }
  return nullptr;
}

}  // namespace qoxip
