// The model's gamma and dither readers: the kit's, noting that a table or pattern was loaded
// (a scan with "User Download" needs one); a cancelled dialog answers success.
#include "core/sdkerror.h"
#include "model/k773xdrv.h"

namespace {

// Runs a reader: a success sets the flag, a cancel answers 0, other failures go on.
template <class F>
int32_t Loaded(std::atomic<bool>& bFlag, F&& read) {
  try {
    const int32_t r = read();
    if (r == QOX_ERR_CANCEL) return 0;
    bFlag = true;
    return r;
  } catch (const SDKErrorC& e) {
    if (e.Error() == QOX_ERR_CANCEL) return 0;
    throw;
  }
}

}  // namespace

int32_t K773xDriverC::OpenGammaFile(SDKTagBaseC* pData, SDKTagBaseC* pLength, plat::WindowHandle hOwner) {
  return Loaded(m_bGammaLoaded, [&] { return SDKDriverBaseC::OpenGammaFile(pData, pLength, hOwner); });
}

int32_t K773xDriverC::ReadGammaFile(uint16_t wTagID, plat::WindowHandle hOwner) {
  // The kit's reader runs OpenGammaFile above, which notes a loaded table: a cancel in there
  // answers 0, and must not count as a table here.
  return SDKDriverBaseC::ReadGammaFile(wTagID, hOwner);
}

int32_t K773xDriverC::OpenDitherFile(SDKTagBaseC* pData, SDKTagBaseC* pLength, SDKTagBaseC* pWidth,
                                     plat::WindowHandle hOwner) {
  return Loaded(m_bDitherLoaded, [&] { return SDKDriverBaseC::OpenDitherFile(pData, pLength, pWidth, hOwner); });
}

int32_t K773xDriverC::ReadDitherFile(uint16_t wTagID, plat::WindowHandle hOwner) {
  return SDKDriverBaseC::ReadDitherFile(wTagID, hOwner);  // the same through OpenDitherFile
}
