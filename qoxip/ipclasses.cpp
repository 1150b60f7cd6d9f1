#include "qoxip/ipclasses.h"

#include <cstring>

#include "qoxip/ipbarcode.h"
#include "qoxip/ipdialogs.h"
#include "qoxip/ipfilters.h"
#include "qoxip/ipgeometry.h"
#include "qoxip/ippatch.h"
#include "qoxip/ipproc.h"
#include "qoxip/ipresults.h"

namespace qoxip {

namespace {

IUnknownC* CreatePage() { return static_cast<IIPPage*>(new (std::nothrow) IPPageC()); }

// The steps a parameter text may name, by their component names.
constexpr plat::ComClassEntry kStepClasses[] = {
    {CLSID_BarcodeReader2, "BinaryBarcodeDetectionV2", CreateBarcodeReader2},
    {CLSID_BarcodeReader1, "BinaryBarcodeDetection", CreateBarcodeReader1},
    {CLSID_PatchcodeReader, "BinaryPatchcodeDetection", CreatePatchcodeReader},
    {CLSID_Deskew, "Deskew", CreateDeskew},
    {CLSID_BlackOverscanRemoval, "BlackOverscanRemoval", CreateBlackOverscanRemoval},
    {CLSID_InternalBarcodeReader, "BarcodeDetection", CreateInternalBarcodeReader},
    {CLSID_InternalPatchcodeReader, "PatchcodeDetection", CreateInternalPatchcodeReader},
    {CLSID_BorderRemoval, "BorderRemoval", CreateBorderRemoval},
    {CLSID_Dilation, "Dilation", CreateDilation},
    {CLSID_Erosion, "Erosion", CreateErosion},
    {CLSID_HalftoneRemoval, "HalftoneRemoval", CreateHalftoneRemoval},
    {CLSID_HoleRemoval, "HoleRemoval", CreateHoleRemoval},
    {CLSID_InvertImage, "InvertImage", CreateInvertImage},
    {CLSID_LineRemoval, "LineRemoval", CreateLineRemoval},
    {CLSID_NoiseRemoval, "NoiseRemoval", CreateNoiseRemoval},
    {CLSID_Skeleton, "Skeleton", CreateSkeleton},
    {CLSID_Smoothing, "Smoothing", CreateSmoothing},
    {CLSID_Crop, "Crop", CreateCrop},
};

constexpr plat::ComClassEntry kOtherClasses[] = {
    {CLSID_Processor, "Processor", CreateProcessor},
    {CLSID_Chain, "Chain", CreateChain},
    {CLSID_SettingsDialog, "SettingsDialog", CreateSettingsDialog},
    {CLSID_InternalDialog, "InternalDialog", CreateInternalDialog},
    {CLSID_Page, "Page", CreatePage},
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

void RegisterComponents() { static RegistrationC registration; }

IIPElement* CreateStepByName(std::string_view name) {
  for (const plat::ComClassEntry& e : kStepClasses) {
    if (name != e.lpszName) continue;
    IUnknownC* p = e.pfnCreate();
    if (p == nullptr) return nullptr;
    IIPElement* element = nullptr;
    plat::QueryAs(p, &element);
    p->Release();
    return element;
  }
  return nullptr;
}

}  // namespace qoxip
