// The image-processing parameter texts as outside bytes: filter, barcode and patch-code texts
// and the deskew settings from the input, built into the manager's processors and chains. A
// text the components refuse is ignored or reported; nothing may crash or leak.
#include <string>

#include "imageproc/ipmgr.h"
#include "qoxip/ipcomp.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/imageproc/ipfakes.h"

namespace {

constexpr size_t kMaxText = 4096;

std::string TextOf(qoxip::IIPProcessor* p) {
  std::string s;
  if (p != nullptr) p->Parameters(&s);
  return s;
}

// One build; -4433 and the other raised errors are the manager's answers.
template <class Fn>
void Build(Fn fn) {
  try {
    fn();
  } catch (const SDKErrorC&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ReaderC in(data, size);
  const uint8_t mode = in.U8();
  IPTestDriverC driver;
  FakeLoaderC loader;
  CIPManager mgr{&driver, &loader};
  mgr.SetInternal(mode & 1);
  mgr.SetBarcodeReaderVersion(mode & 2 ? 2 : 1);
  if (mode & 4) driver.SetImage(1, 8);
  mgr.Load(1);
  const int32_t deskew = static_cast<int32_t>(in.U32()), fill = static_cast<int32_t>(in.U32());
  const int32_t direction = static_cast<int8_t>(in.U8()), border = in.U8() % 3;
  mgr.SetDeskewSettings(deskew, fill, direction, border);
  const std::string filter = in.Text(kMaxText), barcode = in.Text(kMaxText), patch = in.Text(kMaxText);
  mgr.SetFilterParameters(mode & 8 ? nullptr : filter.c_str());
  mgr.SetBarcodeParameters(mode & 16 ? nullptr : barcode.c_str());
  mgr.SetPatchcodeParameters(mode & 32, mode & 64 ? nullptr : patch.c_str());
  for (uint32_t mask = in.U32(); mask != 0; mask &= mask - 1) mgr.AddBarType(__builtin_ctz(mask) + 1);
  Build([&] { TextOf(mgr.BuildFilterProcessor(false).Get()); });
  Build([&] { TextOf(mgr.BuildFilterProcessor(true).Get()); });
  Build([&] { TextOf(mgr.BuildDetectionProcessor().Get()); });
  for (int chain = 0; chain < 3; ++chain) Build([&] { mgr.BuildChainObject(chain); });
  mgr.Load(2);
  return 0;
}
