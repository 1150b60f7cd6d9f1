// The preview host's window: creation (the dock test, the first fit, the image and ruler
// children, the key subclass), the class procedure and the keys turned into editing operations.
#include "preview/prevhost.h"

#include <new>

#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "platform/resources.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"
#include "preview/preview.h"
#include "preview/previmg.h"
#include "preview/ruler.h"

namespace {

constexpr uint32_t kOffersPreview = 0x8;  // dialog flag: the host application shows a preview
constexpr int32_t kDockMargin = 30;
// Added to the answer to WM_GETDLGCODE. Without these bits the dialog manager would use the arrows
// and Tab to move the focus, and SDKHostKeyProc wouldn't see them.
constexpr plat::LRESULT kWantsEveryKey = plat::DLGC_WANTARROWS | plat::DLGC_WANTTAB | plat::DLGC_WANTALLKEYS |
                                         plat::DLGC_WANTCHARS;

// Shared by all windows of the class, not kept per window.
SDKKeyFlagsC g_previewKeys;  // one set per host class
SDKKeyFlagsC g_updateKeys;

// The child takes over the parent's control ID. pObject travels as the creation parameter, so the
// object has to exist before the window does.
plat::WindowHandle CreateChild(const char* lpszClass, uint32_t dwStyle, const plat::RECT& r, plat::WindowHandle parent,
                               void* pObject) {
  return plat::CreateWindowEx(0, lpszClass, "", dwStyle, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                              plat::GetDlgCtrlID(parent), plat::ModuleInstance(), pObject);
}

std::unique_ptr<SDKRulerC> MakeRuler(SDKPreviewC* pHost, const plat::RECT& r, plat::WindowHandle* phWnd) {
  auto ruler = std::make_unique<SDKRulerC>();
  // Set before the window is created, because CreateWindowEx sends WM_CREATE before it returns and
  // the ruler's window procedure may need its host by then.
  ruler->m_pHost = pHost;
  *phWnd = CreateChild("SDKRuler", plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_BORDER, r, pHost->m_hWnd, ruler.get());
  return ruler;
}

}  // namespace

bool SDKRegisterPreviewClass(const char* lpszName, plat::WindowProc pfnProc, uintptr_t brush) {
  plat::WNDCLASS wc{};
  wc.style = plat::CS_DBLCLKS;
  wc.lpfnWndProc = pfnProc;
  wc.hInstance = plat::ModuleInstance();
  // 0x10001 has the stock bit set, so its low 16 bits pick stock object 1. A value such as 12
  // lacks the bit and is passed on as it is, in the "colour index plus 1" form that window classes
  // accept.
  wc.hbrBackground = (brush & kSDKStockBrush) != 0
                         ? static_cast<plat::BrushHandle>(plat::GetStockObject(static_cast<int>(brush & 0xFFFF)))
                         : plat::HandleFrom<plat::BrushHandle>(brush);
  wc.lpszClassName = lpszName;
  return plat::RegisterClass(&wc) != 0;
}

// Runs inside WM_CREATE, after the common control procedure has linked the host. The order
// matters: the dock test, the layout, the children made from the rectangles it produced, and the
// key subclass last.
plat::LRESULT SDKPreviewC::Create() {
  plat::WindowHandle dlg = plat::GetParent(m_hWnd);
  plat::RECT C{}, D{};
  plat::GetWindowRect(m_hWnd, &C);
  if (dlg != nullptr) plat::GetWindowRect(dlg, &D);
  const int64_t caption = plat::GetSystemMetrics(plat::SM_CYCAPTION);
  // The host counts as docked when it sits within 30 pixels of the dialog's top (below the
  // caption), right and bottom edges; the left side is free. With a caption of 20, a dialog top of
  // 100 and a host top of 125, the top gap is 5 and passes. A right gap of 31 already turns
  // automatic sizing off.
  m_bAutoSize = int64_t{C.top} - D.top - caption > kDockMargin || int64_t{D.right} - C.right > kDockMargin ||
                        int64_t{D.bottom} - C.bottom > kDockMargin
                    ? 0
                    : 1;
  // m_rcDialogInit is kept as the reference for the smallest dialog height that Layout allows;
  // m_rcDialog follows the later sizes.
  m_rcDialog = m_rcDialogInit = D;
  if ((m_pDriver->m_dwDialogFlags & kOffersPreview) == 0) {
    // No preview: a docked host cuts the dialog at its own left edge.
    if (m_bAutoSize && dlg != nullptr)
      plat::SetWindowPos(dlg, nullptr, 0, 0, C.left - D.left, D.bottom - D.top, plat::SWP_NOZORDER | plat::SWP_NOMOVE);
    // With this off, later unforced Layout calls stop after reading the page geometry and leave
    // the shortened dialog alone. No children and no key subclass exist on this path.
    m_bAutoSize = 0;
    return 0;
  }
  // Forced, so that an undocked host is fitted once too. It has to run before the children are
  // made: it fills in their rectangles, while the child handles are still null and are skipped.
  Layout(true);
  m_pImage = MakeImage();
  m_pImage->m_pHost = this;
  m_hImageWnd = CreateChild(ImageClass(), plat::WS_CHILD | plat::WS_VISIBLE, m_rcImage, m_hWnd, m_pImage.get());
  if (m_bRulers) {
    m_pRulerLeft = MakeRuler(this, m_rcRulerLeft, &m_hRulerLeftWnd);
    m_pRulerTop = MakeRuler(this, m_rcRulerTop, &m_hRulerTopWnd);
  }
  m_pDriver->UpdateControls(true);
  plat::WindowProc key = IsUpdateHost() ? SDKUpdateKeyProc : SDKPreviewKeyProc;
  // SetWindowLongPtr returns the procedure it replaces. SDKHostKeyProc hands on through it
  // whatever it doesn't finish itself, and puts it back on WM_DESTROY.
  m_pfnPrevWndProc = reinterpret_cast<plat::WindowProc>(
      plat::SetWindowLongPtr(m_hWnd, plat::GWLP_WNDPROC, reinterpret_cast<intptr_t>(key)));
  return 0;
}

// The object behind the window is made here on WM_CREATE and kept in the window's user data.
// Messages that arrive earlier find no object, so c may be null outside the WM_CREATE branch.
plat::LRESULT SDKHostWndProc(bool bUpdate, plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                             plat::LPARAM lParam) {
  auto* c = dynamic_cast<SDKPreviewC*>(SDKCustCtrlC::FromWindow(hWnd));
  try {
    switch (uMsg) {
      case plat::WM_CREATE: {
        c = bUpdate ? new (std::nothrow) SDKUpdateC : new (std::nothrow) SDKPreviewC;
        if (c == nullptr) return -1;
        // Stored as a pointer to the SDKCustCtrlC base, the type FromWindow deals in, and stored
        // before the common procedure runs so that it finds the object.
        plat::SetWindowLongPtr(hWnd, plat::GWLP_USERDATA, reinterpret_cast<intptr_t>(static_cast<SDKCustCtrlC*>(c)));
        c->m_hWnd = hWnd;
        // Links the control, parses the text and runs the first Update; WM_DESTROY frees it.
        plat::LRESULT r = SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
        if (r == -1) return -1;
        // Returning -1 from WM_CREATE makes the system destroy the window and the creation call
        // fail.
        return c->Create() == -1 ? -1 : r;
      }
      case plat::WM_DESTROY:
        return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
      case plat::WM_SETFONT:
        return 1;
      default:
        break;
    }
  } catch (const SDKErrorC& e) {
    // A kit error during WM_CREATE is shown and answered with 0, so the window stays; running out
    // of memory below gives -1 and cancels it.
    SDKErrorBox(c != nullptr ? c->m_pDriver : nullptr, e.Error());
    return 0;
  } catch (const std::bad_alloc&) {
    return uMsg == plat::WM_CREATE ? -1 : 0;
  }
  return plat::DefWindowProc(hWnd, uMsg, wParam, lParam);
}

// Sits in front of SDKHostWndProc. A plain break forwards the message to the earlier procedure,
// while a return keeps it: Delete and a handled Tab are kept, the arrows and Insert go on.
plat::LRESULT SDKHostKeyProc(SDKKeyFlagsC& flags, plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                             plat::LPARAM lParam) {
  auto* c = dynamic_cast<SDKPreviewC*>(SDKCustCtrlC::FromWindow(hWnd));
  if (c == nullptr) return 0;
  // Copied before the switch because WM_DESTROY, forwarded at the end, frees the object; after
  // that c must not be touched.
  plat::WindowProc prev = c->m_pfnPrevWndProc;
  auto* img = c->m_hImageWnd != nullptr
                  ? reinterpret_cast<SDKPrevImgC*>(plat::GetWindowLongPtr(c->m_hImageWnd, plat::GWLP_USERDATA))
                  : nullptr;
  // The image's own answer goes first; the host's flag stands in when there is no image window.
  const bool single = img != nullptr ? img->SingleArea() : c->m_bSingleArea != 0;
  try {
    switch (uMsg) {
      case plat::WM_GETDLGCODE:
        return plat::CallWindowProc(prev, hWnd, uMsg, wParam, lParam) | kWantsEveryKey;
      case plat::WM_KEYDOWN: {
        // In single-area mode there is nothing to select, add or delete, so key presses pass
        // straight on.
        if (single) break;
        bool arrow = false;
        switch (wParam) {
          case plat::VK_SHIFT: flags.bShift = true; break;
          case plat::VK_CONTROL: flags.bControl = true; break;
          case plat::VK_LEFT: if (img) img->SelectNextWindow(false, 1); arrow = true; break;
          case plat::VK_UP: if (img) img->SelectNextWindow(false, 2); arrow = true; break;
          case plat::VK_RIGHT: if (img) img->SelectNextWindow(true, 1); arrow = true; break;
          case plat::VK_DOWN: if (img) img->SelectNextWindow(true, 2); arrow = true; break;
          case plat::VK_INSERT:
            if (img == nullptr) break;
            if (flags.bShift) img->AddSubWindow();
            else img->AddWindow();
            break;
          case plat::VK_DELETE:
            if (img) img->DeleteWindow(0, true);
            return 0;
          default: break;
        }
        // The update window scrolls by the same arrows.
        if (arrow && c->IsUpdateHost() && c->m_hImageWnd != nullptr)
          plat::SendMessage(c->m_hImageWnd, uMsg, wParam, lParam);
        break;
      }
      case plat::WM_KEYUP:
        // The flags are cleared in single-area mode as well, so a modifier can't remain set if the
        // mode changes while the key is down.
        if (wParam == plat::VK_SHIFT) flags.bShift = false;
        if (wParam == plat::VK_CONTROL) flags.bControl = false;
        break;
      case plat::WM_CHAR:
        // Character 9 is Tab; Shift turns the direction round, and step kind 0 is used where the
        // arrows pass 1 or 2.
        if (wParam == 9 && !single) {
          if (img) img->SelectNextWindow(!flags.bShift, 0);
          return 0;
        }
        // Characters 27 and 26 are Escape and Ctrl+Z; both also work in single-area mode.
        if (img != nullptr && (wParam == 27 || (wParam == 26 && flags.bControl))) img->RestoreTags();
        break;
      case plat::WM_SYSKEYDOWN:
      case plat::WM_SYSKEYUP:
        if (wParam == plat::VK_MENU) flags.bAlt = uMsg == plat::WM_SYSKEYDOWN;
        break;
      case plat::WM_SYSCHAR:
        // Character 8 is Backspace, so Alt+Backspace restores the tags just as Ctrl+Z does.
        if (wParam == 8 && flags.bAlt && img != nullptr) img->RestoreTags();
        break;
      case plat::WM_DESTROY:
        plat::SetWindowLongPtr(hWnd, plat::GWLP_WNDPROC, reinterpret_cast<intptr_t>(prev));
        break;
      default:
        break;
    }
  } catch (const SDKErrorC& e) {
    SDKErrorBox(c->m_pDriver, e.Error());
    return 0;
  }
  return plat::CallWindowProc(prev, hWnd, uMsg, wParam, lParam);
}

plat::LRESULT QOXAPI SDKPreviewWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                       plat::LPARAM lParam) {
  return SDKHostWndProc(false, hWnd, uMsg, wParam, lParam);
}

plat::LRESULT QOXAPI SDKPreviewKeyProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                       plat::LPARAM lParam) {
  return SDKHostKeyProc(g_previewKeys, hWnd, uMsg, wParam, lParam);
}

plat::LRESULT QOXAPI SDKUpdateKeyProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                      plat::LPARAM lParam) {
  return SDKHostKeyProc(g_updateKeys, hWnd, uMsg, wParam, lParam);
}

plat::LRESULT QOXAPI SDKUpdateWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                      plat::LPARAM lParam) {
  return SDKHostWndProc(true, hWnd, uMsg, wParam, lParam);
}

SDKPreviewWndClassC::SDKPreviewWndClassC() {
  m_bRegistered[0] = SDKRegisterPreviewClass("SDKPreview", SDKPreviewWndProc, kSDKLightGreyBrush);
  m_bRegistered[1] = SDKRegisterPreviewClass("SDKRuler", SDKRulerWndProc, kSDKLightGreyBrush);
  m_bRegistered[2] = SDKRegisterPreviewClass("SDKPrevImg", SDKPrevImgWndProc, kSDKImageBrush);
}

// Unregisters only what this object registered itself, so a class that was there before stays. The
// windows of these classes have to be gone by now, or UnregisterClass fails.
SDKPreviewWndClassC::~SDKPreviewWndClassC() {
  if (m_bRegistered[1]) plat::UnregisterClass("SDKRuler", plat::ModuleInstance());
  if (m_bRegistered[2]) plat::UnregisterClass("SDKPrevImg", plat::ModuleInstance());
  if (m_bRegistered[0]) plat::UnregisterClass("SDKPreview", plat::ModuleInstance());
}

std::unique_ptr<SDKWndRegistrarC> SDKMakePreviewClasses() { return std::make_unique<SDKPreviewWndClassC>(); }
