/*
 * Shows a bitmap chosen by a tag's value and lets clicks cycle the tag through its choices.
 * Creation attaches the object, runs the common control code and calls Update for the first
 * picture. Update builds a resource name with BitmapName and loads a bitmap only when that name
 * has changed. A click writes the next choice to the tag and has the driver update its controls,
 * which is how the new value gets back to the picture.
 */
#include "dialogs/icon.h"

#include <new>

#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "platform/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"
#include "tags/sdkchoic.h"
#include "tags/sdktags.h"

using namespace plat;

namespace {

constexpr size_t kNameChars = 31;
// SS_NOTIFY is needed for the static control to report clicks at all. SS_REALSIZEIMAGE keeps it
// from resizing itself to the bitmap.
constexpr uint32_t kChildStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | SS_BITMAP | SS_NOTIFY | SS_CENTERIMAGE |
                                 SS_REALSIZEIMAGE;

SDKIconC* Icon(WindowHandle hWnd) { return dynamic_cast<SDKIconC*>(SDKCustCtrlC::FromWindow(hWnd)); }

LRESULT OnCreate(WindowHandle hWnd, WPARAM wParam, LPARAM lParam) {
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
  auto* c = new (std::nothrow) SDKIconC;
  if (c == nullptr) return -1;
  RECT rc{};
  GetClientRect(hWnd, &rc);
  c->m_hChild = CreateWindowEx(0, "STATIC", "", kChildStyle, 0, 0, rc.right, rc.bottom, hWnd, GetDlgCtrlID(hWnd),
                               cs->hInstance, nullptr);
  SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(c));
  const LRESULT r = SDKCustCtrlWndProc(hWnd, WM_CREATE, wParam, lParam);
  // The object is used only if creation succeeded and the window still holds this same object.
  if (r >= 0 && Icon(hWnd) == c) c->Update();
  return r;
}

}  // namespace

std::string SDKIconC::BitmapName(const std::string& prefix, const std::string& value) {
  std::string name;
  for (char ch : prefix + value) {
    if (ch == ' ') continue;
    name.push_back(ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch);
  }
  // The length is measured after the spaces are dropped: "Pic" and "Two Up" give "PICTWOUP", 8
  // characters.
  if (name.size() > kNameChars) name.clear();
  return name;
}

SDKIconC::~SDKIconC() {
  if (m_hBitmap != nullptr) DeleteObject(m_hBitmap);
}

void SDKIconC::Update() {
  if (m_pTag == nullptr) return;
  try {
    if (!m_pTag->IsVisible()) {
      EnableWindow(m_hChild, false);
      EnableWindow(m_hWnd, false);
      ShowWindow(m_hChild, SW_HIDE);
      return;
    }
    ShowWindow(m_hChild, SW_SHOW);
    const std::string name = BitmapName(m_second, m_pTag->GetValueText(0, static_cast<int32_t>(m_dwMask)));
    if (name != m_shown) {
      // An empty name gives a null bitmap, which clears the picture.
      auto* bitmap = name.empty() ? nullptr
                                  : static_cast<BitmapHandle>(LoadImage(ModuleInstance(), name.c_str(), IMAGE_BITMAP,
                                                                        0, 0, LR_LOADMAP3DCOLORS));
      SendMessage(m_hChild, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
      // The old bitmap is deleted only after the static control has been given the new one, so the
      // control never refers to a deleted handle. This object owns the bitmap, and the destructor
      // frees the last one.
      if (m_hBitmap != nullptr) DeleteObject(m_hBitmap);
      m_hBitmap = bitmap;
      m_shown = name;  // remembered also when no bitmap has it: not loaded again
    }
    const bool enabled = TagEditable();
    EnableWindow(m_hChild, enabled);
    EnableWindow(m_hWnd, enabled);
  } catch (const SDKErrorC& e) {
    SDKErrorBox(m_pDriver, e.Error());
  }
}

// Needs a tag; the window procedure checks for one before calling.
void SDKIconC::OnClick() {
  SDKChoicePtrC choice = m_pTag->GetChoice();
  if (!choice) return;
  const int count = choice->GetCount() & 0xFFFF;
  const auto mask = static_cast<int32_t>(m_dwMask);
  std::string value = m_pTag->GetValueText(0, mask);
  // The value is cut to 64 characters before it is compared with the choice texts.
  if (value.size() > 64) value.resize(64);
  for (int i = 0; i < count; ++i) {
    if (value != m_pTag->GetChoiceText(i, mask)) continue;
    // The remainder wraps the index: with 3 choices, index 2 leads to 3 % 3 = 0. A value that
    // matches no choice leaves the tag as it is.
    const std::string next = m_pTag->GetChoiceText((i + 1) % count, mask);
    m_pTag->SetValueText(next.c_str(), mask);
    m_pDriver->UpdateControls(false);
    return;
  }
}

LRESULT QOXAPI SDKIconWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  try {
    if (uMsg == WM_CREATE) return OnCreate(hWnd, wParam, lParam);
    if (uMsg == WM_COMMAND) {
      SDKIconC* c = Icon(hWnd);
      if (c == nullptr || c->m_pTag == nullptr) return -1;
      const unsigned code = HIWORD(wParam);
      // The second of two quick clicks arrives as STN_DBLCLK, so both codes step the tag.
      if (code == STN_CLICKED || code == STN_DBLCLK) {
        c->OnClick();
        return 0;
      }
    }
    return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
  } catch (const SDKErrorC& e) {
    SDKCustCtrlC* c = SDKCustCtrlC::FromWindow(hWnd);
    SDKErrorBox(c ? c->m_pDriver : nullptr, e.Error());
    return 0;
  }
}
