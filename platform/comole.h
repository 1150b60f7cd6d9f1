// The component layer's services above creation: counted task memory, component categories over
// the registered class tables, property pages and the modal property frame that shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/com.h"
#include "platform/ui/uitypes.h"

namespace plat {

// Task memory: blocks one side allocates and the other frees. The live count lets tests see leaks.
void* CoTaskMemAlloc(size_t cb);
void CoTaskMemFree(void* pv);
size_t CoTaskMemLiveBlocks();

// A counted array of identifiers in task memory (the receiver frees pElems).
struct CAUUID {
  uint32_t cElems = 0;
  Guid* pElems = nullptr;
};

// An enumerator of identifiers: Next gives up to celt of them, S_FALSE when fewer were left.
class IEnumGUID : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{0002E000-0000-0000-C000-000000000046}");
  virtual HResult Next(uint32_t celt, Guid* rgelt, uint32_t* pceltFetched) = 0;
  virtual HResult Skip(uint32_t celt) = 0;
  virtual HResult Reset() = 0;
};

// The categories manager's reading side. A class belongs to a category when its table row names it;
// only our registered tables are consulted, nothing is read from outside.
class ICatInformation : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{0002E013-0000-0000-C000-000000000046}");
  // The classes that implement one of the implemented categories and every required one (an
  // empty list asks nothing), in registration order.
  virtual HResult EnumClassesOfCategories(uint32_t cImplemented, const Guid* rgcatidImpl, uint32_t cRequired,
                                          const Guid* rgcatidReq, IEnumGUID** ppenumClsid) = 0;
};
constexpr Guid CLSID_StdComponentCategoriesMgr = MakeGuid("{0002E005-0000-0000-C000-000000000046}");

// An object that names the property pages that show its settings.
class ISpecifyPropertyPages : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{B196B28B-BAB4-101A-B69C-00AA00341D07}");
  // Fills pPages with an array in task memory, which the caller frees.
  virtual HResult GetPages(CAUUID* pPages) = 0;
};

// What a page tells its frame: its title and its size in dialog units of the frame's font.
struct PROPPAGEINFO {
  std::string title;
  SIZE size{};
};

constexpr uint32_t PROPPAGESTATUS_DIRTY = 0x1;
constexpr uint32_t PROPPAGESTATUS_VALIDATE = 0x2;

// The frame as a page sees it.
class IPropertyPageSite : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{B196B28C-BAB4-101A-B69C-00AA00341D07}");
  virtual HResult OnStatusChange(uint32_t dwFlags) = 0;
};

// A page: shown as a child window of the frame over the objects it is given; Apply writes the
// page's values into them (S_FALSE: a value is not valid, nothing written).
class IPropertyPage : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{B196B28D-BAB4-101A-B69C-00AA00341D07}");
  virtual HResult SetPageSite(IPropertyPageSite* pSite) = 0;
  virtual HResult Activate(WindowHandle hParent, const RECT& rect, bool bModal) = 0;
  virtual HResult Deactivate() = 0;
  virtual HResult GetPageInfo(PROPPAGEINFO* pInfo) = 0;
  virtual HResult SetObjects(uint32_t cObjects, IUnknownC** ppUnk) = 0;
  virtual HResult Show(int nCmdShow) = 0;
  virtual HResult Move(const RECT& rect) = 0;
  // S_OK when the page holds changes not applied yet, else S_FALSE.
  virtual HResult IsPageDirty() = 0;
  virtual HResult Apply() = 0;
};

// The parameters of a property frame.
struct OCPFIPARAMS {
  uint32_t cbStructSize = sizeof(OCPFIPARAMS);
  WindowHandle hWndOwner = nullptr;
  int32_t x = 0, y = 0;
  const char* lpszCaption = nullptr;  // the frame's caption is "<caption> Properties"
  uint32_t cObjects = 0;
  IUnknownC** lplpUnk = nullptr;
  uint32_t cPages = 0;
  const Guid* lpPages = nullptr;
  uint32_t lcid = 0;
  int32_t dispidInitialProperty = 0;
};

// The frame's Apply button, and the font of the frame and its pages (page sizes are in its units).
constexpr int kFrameApply = 0x3021;
constexpr const char* kPropertyFrameFont = "MS Sans Serif";
constexpr uint16_t kPropertyFramePointSize = 8;

// Shows the pages over the objects in a modal frame with OK, Cancel and Apply: OK applies every
// page and closes, Apply applies and stays, Cancel closes (what Apply wrote stays). S_OK once the
// frame closed; a page class that cannot be made, or no page, fails before anything is shown.
HResult OleCreatePropertyFrameIndirect(const OCPFIPARAMS* lpParams);

}  // namespace plat
