// The property page of our steps: the step's settings form as a child of the property frame,
// applied to every object it was given.
#include "qoxip/ippage.h"

#include <memory>
#include <new>
#include <vector>

#include "platform/comole.h"
#include "platform/locsvc.h"
#include "platform/resources.h"
#include "qoxip/ipsetform.h"

using namespace plat;

namespace qoxip {

namespace {

// SetObjects must come first, as it builds the form that GetPageInfo and Activate need. Activate
// then makes the window, PageProc fills it and tracks changes, and Apply reads it back into the
// objects.
class SettingsPageC : public ComObjectC<IPropertyPage> {
 public:
  // The window keeps a bare pointer to this object, so it must go before the object does.
  ~SettingsPageC() override { Deactivate(); }

  HResult SetPageSite(IPropertyPageSite* pSite) override {
    m_site = ComPtr<IPropertyPageSite>::Share(pSite);
    return S_OK;
  }
  // All or nothing: one object that is not a step of ours empties the list. With no objects there
  // is no form either, and Activate answers E_FAIL.
  HResult SetObjects(uint32_t cObjects, IUnknownC** ppUnk) override {
    m_objects.clear();
    m_form.reset();
    for (uint32_t i = 0; i < cObjects; ++i) {
      if (ppUnk == nullptr || StepOf(ppUnk[i]) == nullptr) {
        m_objects.clear();
        return E_INVALIDARG;
      }
      m_objects.push_back(ComPtr<IUnknownC>::Share(ppUnk[i]));
    }
    // The form is laid out and filled from the first object alone; the others receive its values
    // in Apply.
    if (!m_objects.empty()) m_form = std::make_unique<IPSettingsFormC>(*First(), false);
    return S_OK;
  }
  HResult GetPageInfo(PROPPAGEINFO* pInfo) override {
    if (pInfo == nullptr) return E_POINTER;
    if (!m_form) return E_FAIL;
    pInfo->title = IPStepCaption(First()->StepName());
    pInfo->size = SIZE{m_form->Width(), m_form->Height()};
    return S_OK;
  }
  HResult Activate(WindowHandle hParent, const RECT& rect, bool) override {
    if (!m_form) return E_FAIL;
    // A second Activate replaces the window instead of leaving the first one behind.
    Deactivate();
    const DialogTemplate tmpl{"IPSETTINGSPAGE",
                              LANG_ENGLISH_US,
                              "",
                              WS_CHILD | WS_VISIBLE | DS_CONTROL,
                              m_form->Width(),
                              m_form->Height(),
                              kPropertyFrameFont,
                              kPropertyFramePointSize,
                              m_form->Items(),
                              WS_EX_CONTROLPARENT};
    // The pointer to this object travels as the lParam of WM_INITDIALOG, where PageProc stores it.
    m_hPage = CreateDialogIndirectParam(ModuleInstance(), &tmpl, hParent, PageProc, reinterpret_cast<LPARAM>(this));
    if (m_hPage == nullptr) return E_FAIL;
    Move(rect);
    return S_OK;
  }
  HResult Deactivate() override {
    // A parent window destroys its children with it, so the handle may already be dead here.
    if (m_hPage != nullptr && IsWindow(m_hPage)) DestroyWindow(m_hPage);
    m_hPage = nullptr;
    return S_OK;
  }
  HResult Show(int nCmdShow) override {
    if (m_hPage != nullptr) ShowWindow(m_hPage, nCmdShow);
    return S_OK;
  }
  HResult Move(const RECT& r) override {
    // MoveWindow wants a width and height, not corners: left 10 and right 210 give 200.
    if (m_hPage != nullptr) MoveWindow(m_hPage, r.left, r.top, r.right - r.left, r.bottom - r.top, true);
    return S_OK;
  }
  HResult IsPageDirty() override { return m_bDirty ? S_OK : S_FALSE; }
  // Every object takes the values shown, or none does.
  HResult Apply() override {
    // Without a window there are no shown values to read, which counts as success.
    if (m_hPage == nullptr || !m_form) return S_OK;
    std::vector<IPSettingsC> before;
    // All settings are saved before the first object changes, so that a later failure can be
    // undone.
    for (auto& o : m_objects) before.push_back(StepOf(o.Get())->Settings());
    for (size_t i = 0; i < m_objects.size(); ++i) {
      if (m_form->Read(m_hPage, *StepOf(m_objects[i].Get()))) continue;
      // If the third object fails, i is 2 and objects 0 and 1 get their old settings back. The
      // page stays dirty, since the flag is cleared only after full success.
      for (size_t j = 0; j < i; ++j) StepOf(m_objects[j].Get())->ApplySettings(before[j]);
      return S_FALSE;
    }
    m_bDirty = false;
    return S_OK;
  }

 private:
  // Needs a non-empty list; callers rely on m_form, which exists only when there is a first
  // object.
  IPStepC* First() const { return StepOf(m_objects.front().Get()); }

  static intptr_t QOXAPI PageProc(WindowHandle hDlg, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    // Stored before it is read below. Messages that arrive ahead of WM_INITDIALOG, such as
    // WM_SETFONT, find null and are left to the default handling.
    if (uMsg == WM_INITDIALOG) SetWindowLongPtr(hDlg, DWLP_USER, lParam);
    auto* self = reinterpret_cast<SettingsPageC*>(GetWindowLongPtr(hDlg, DWLP_USER));
    if (self == nullptr) return 0;
    if (uMsg == WM_INITDIALOG) {
      // Filling controls can itself send WM_COMMAND; the flag keeps that from marking the page
      // dirty.
      self->m_bFilling = true;
      LocDialog(hDlg);
      self->m_form->Fill(hDlg, *self->First());
      self->m_bFilling = false;
      return 0;  // the frame keeps the focus on its own controls
    }
    if (uMsg == WM_COMMAND && !self->m_bFilling && self->m_form->IsChange(wParam)) {
      self->m_bDirty = true;
      if (self->m_site) self->m_site->OnStatusChange(PROPPAGESTATUS_DIRTY);
      return 1;
    }
    return 0;
  }

  ComPtr<IPropertyPageSite> m_site;
  std::vector<ComPtr<IUnknownC>> m_objects;
  std::unique_ptr<IPSettingsFormC> m_form;
  WindowHandle m_hPage = nullptr;
  bool m_bDirty = false;
  bool m_bFilling = false;
};

}  // namespace

IUnknownC* CreateSettingsPage() { return static_cast<IPropertyPage*>(new (std::nothrow) SettingsPageC()); }

}  // namespace qoxip
