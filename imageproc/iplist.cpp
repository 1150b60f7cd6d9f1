#include "imageproc/iplist.h"

#include <algorithm>
#include <cstdio>

#include "core/sdkerror.h"
#include "core/sdkloc.h"
#include "core/sdkprint.h"
#include "imageproc/ipcreate.h"
#include "platform/locsvc.h"
#include "platform/qoxdefs.h"
#include "platform/resources.h"
#include "resources/ipdialog.h"

using namespace plat;
using namespace qoxres;

namespace {

IUnknownC* ItemData(WindowHandle list, int i) {
  return reinterpret_cast<IUnknownC*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
}

int Count(WindowHandle list) { return static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0)); }

std::vector<int> Selected(WindowHandle list) {
  int n = static_cast<int>(SendMessage(list, LB_GETSELCOUNT, 0, 0));
  if (n <= 0) return {};
  std::vector<int32_t> items(static_cast<size_t>(n));
  n = static_cast<int>(SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(items.data())));
  return std::vector<int>(items.begin(), items.begin() + std::max(n, 0));
}

std::string ItemText(WindowHandle list, int i) {
  int len = static_cast<int>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
  if (len <= 0) return {};
  std::string s(static_cast<size_t>(len) + 1, '\0');
  SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
  s.resize(static_cast<size_t>(len));
  return s;
}

}  // namespace

CIPListCoreC::CIPListCoreC(SDKDriverBaseC* pDriver, const OpsC& ops, std::vector<CIPStepRowC> rows)
    : m_pDriver(pDriver), m_ops(ops), m_rows(std::move(rows)), m_componentNames(m_rows.size()) {}

CIPListCoreC::~CIPListCoreC() = default;

int32_t CIPListCoreC::Run(const char* lpszTemplate, WindowHandle hParent) {
  m_bWriteFailed = false;
  intptr_t r = DialogBoxParam(ModuleInstance(), lpszTemplate, hParent, &CIPListCoreC::DialogProc,
                              reinterpret_cast<LPARAM>(this));
  if (m_bWriteFailed) SDKRaise(QOX_ERR_SOFTWARE);
  if (r == 0) return 0;
  if (r == -1) SDKDebugPrintGeneral("Image-processing dialog %s could not be shown: taken as Cancel\n", lpszTemplate);
  return QOX_ERR_CANCEL;
}

intptr_t QOXAPI CIPListCoreC::DialogProc(WindowHandle hDlg, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CIPListCoreC*>(GetWindowLongPtr(hDlg, DWLP_USER));
  if (uMsg == WM_INITDIALOG) {
    self = reinterpret_cast<CIPListCoreC*>(lParam);
    SetWindowLongPtr(hDlg, DWLP_USER, lParam);
    self->m_hDlg = hDlg;
  }
  if (self == nullptr) return 0;
  try {
    return self->OnMessage(uMsg, wParam, lParam);
  } catch (const SDKErrorC& e) {
    SDKErrorBox(self->m_pDriver, e.Error());
    EndDialog(hDlg, QOX_ERR_CANCEL);
    return 1;
  }
}

intptr_t CIPListCoreC::OnMessage(uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_INITDIALOG:
      OnInit();
      return 1;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == kIPListFrom || id == kIPListTo) {
        if (code == LBN_SELCHANGE) UpdateButtons();
        if (code != LBN_DBLCLK) return 1;
        // The second click of a double click took the entry's selection away again: the double
        // click means that entry.
        WindowHandle list = List(id);
        const int caret = static_cast<int>(SendMessage(list, LB_GETCARETINDEX, 0, 0));
        if (caret >= 0 && SendMessage(list, LB_GETSEL, static_cast<WPARAM>(caret), 0) == 0) {
          SendMessage(list, LB_SETSEL, 1, caret);
          UpdateButtons();
        }
        if (id == kIPListFrom) Add();
        if (id == kIPListTo && IsWindowEnabled(GetDlgItem(m_hDlg, kIPProperties))) Properties();
        return 1;
      }
      switch (id) {
        case kIPAdd: Add(); return 1;
        case kIPRemove: Remove(); return 1;
        case kIPProperties: Properties(); return 1;
        case IDOK: Ok(); return 1;
        case IDCANCEL: EndDialog(m_hDlg, QOX_ERR_CANCEL); return 1;
      }
      return 0;
    }
    case WM_NOTIFY: {
      auto* nm = reinterpret_cast<NMUPDOWN*>(lParam);
      if (nm != nullptr && nm->hdr.idFrom == static_cast<uintptr_t>(kIPMove) && nm->hdr.code == UDN_DELTAPOS) {
        Move(nm->iDelta);
        return 1;  // the up-down keeps no position of its own
      }
      return 0;
    }
    case WM_VKEYTOITEM:
      if (reinterpret_cast<WindowHandle>(lParam) == List(kIPListTo) && LOWORD(wParam) == VK_DELETE) {
        Remove();
        return 0;
      }
      return -1;
    case WM_DESTROY:
      ReleaseAll();
      return 0;
  }
  return 0;
}

WindowHandle CIPListCoreC::List(int id) const { return GetDlgItem(m_hDlg, id); }

void CIPListCoreC::Append(int id, const std::string& text, IUnknownC* pElement) {
  WindowHandle list = List(id);
  int i = static_cast<int>(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  if (i < 0) {
    pElement->Release();
    SDKRaise(QOX_ERR_SOFTWARE);
  }
  SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(pElement));
}

void CIPListCoreC::OnInit() {
  m_mapNameCount.clear();
  {
    SDKLocScopeC scope(m_pDriver);
    LocDialog(m_hDlg);
  }
  CreateRows();
  FillTo();
  UpdateButtons();
}

// Every row's component is made once, so that the chain's elements are known whatever this run
// offers; only the offered ones are listed.
void CIPListCoreC::CreateRows() {
  qoxip::RegisterComponents();
  for (size_t r = 0; r < m_rows.size(); ++r) {
    ComPtr<IUnknownC> u;
    if (Failed(CoCreateInstance(m_rows[r].clsid, nullptr, CLSCTX_ALL, m_ops.iid, u.OutVoid()))) continue;
    std::string name;
    if (Failed(m_ops.name(u.Get(), &name))) name.clear();
    m_componentNames[r] = name.substr(0, 255);
    if (Offered(m_rows[r])) Append(kIPListFrom, m_rows[r].lpszName, u.Detach());
  }
}

// The chain moves in whole or not at all: a failing call raises and ends the dialog.
void CIPListCoreC::FillTo() {
  auto elements = ReadChain();
  for (auto& e : elements) {
    IUnknownC* clone = nullptr;
    if (Failed(m_ops.clone(e.Get(), &clone)) || clone == nullptr) SDKRaise(QOX_ERR_SOFTWARE);
    ComPtr<IUnknownC> owned = ComPtr<IUnknownC>::Attach(clone);
    std::string name = DisplayName(clone);
    Append(kIPListTo, MakeItemName(name), owned.Detach());
  }
}

const CIPStepRowC* CIPListCoreC::FindRow(IUnknownC* pElement) {
  std::string name;
  if (Failed(m_ops.name(pElement, &name))) SDKRaise(QOX_ERR_SOFTWARE);
  for (size_t r = 0; r < m_rows.size(); ++r)
    if (!m_componentNames[r].empty() && m_componentNames[r] == name) return &m_rows[r];
  return nullptr;
}

std::string CIPListCoreC::DisplayName(IUnknownC* pElement) {
  const CIPStepRowC* row = FindRow(pElement);
  if (row == nullptr) SDKRaise(QOX_ERR_SOFTWARE);
  return row->lpszName;
}

bool CIPListCoreC::HasSettings(IUnknownC* pElement) {
  const CIPStepRowC* row = FindRow(pElement);
  if (row == nullptr) SDKRaise(QOX_ERR_SOFTWARE);
  return row->bHasSettings;
}

std::string CIPListCoreC::MakeItemName(const std::string& name) {
  char label[kMaxLabel + 1];
  std::snprintf(label, sizeof label, "%s %d", name.c_str(), ++m_mapNameCount[name]);
  return label;
}

void CIPListCoreC::UpdateButtons() {
  WindowHandle to = List(kIPListTo);
  EnableWindow(GetDlgItem(m_hDlg, kIPAdd), !Selected(List(kIPListFrom)).empty());
  auto sel = Selected(to);
  EnableWindow(GetDlgItem(m_hDlg, kIPRemove), !sel.empty());
  EnableWindow(GetDlgItem(m_hDlg, kIPProperties), sel.size() == 1 && HasSettings(ItemData(to, sel[0])));
}

void CIPListCoreC::Add() {
  WindowHandle from = List(kIPListFrom), to = List(kIPListTo);
  for (int i : Selected(from)) {
    if (Count(to) >= kMaxEntries) {
      MessageBeep(MB_OK);
      break;
    }
    IUnknownC* clone = nullptr;
    if (Failed(m_ops.clone(ItemData(from, i), &clone)) || clone == nullptr) continue;
    Append(kIPListTo, MakeItemName(ItemText(from, i)), clone);
  }
  UpdateButtons();
}

void CIPListCoreC::Remove() {
  WindowHandle to = List(kIPListTo);
  auto sel = Selected(to);
  for (auto it = sel.rbegin(); it != sel.rend(); ++it) {
    if (IUnknownC* p = ItemData(to, *it)) p->Release();
    SendMessage(to, LB_DELETESTRING, static_cast<WPARAM>(*it), 0);
  }
  SetFocus(to);
  UpdateButtons();
}

// The selected entries gather, in their order, into one block one place beyond the first
// selected entry met: a change of 0 or more walks from the end (moving down), a negative one
// from the start (moving up).
void CIPListCoreC::Move(int iDelta) {
  WindowHandle to = List(kIPListTo);
  const int n = Count(to);
  if (n <= 0) return;
  const int step = iDelta >= 0 ? -1 : 1;
  int target = -1;
  for (int i = step < 0 ? n - 1 : 0; i >= 0 && i < n; i += step) {
    if (SendMessage(to, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0) continue;
    if (target < 0) target = std::clamp(i - step, 0, n - 1);
    if (i != target) {
      std::string text = ItemText(to, i);
      LPARAM data = SendMessage(to, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
      SendMessage(to, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
      int at = static_cast<int>(SendMessage(to, LB_INSERTSTRING, static_cast<WPARAM>(target), reinterpret_cast<LPARAM>(text.c_str())));
      SendMessage(to, LB_SETITEMDATA, static_cast<WPARAM>(at), data);
      SendMessage(to, LB_SETSEL, 1, at);
    }
    target += step;
  }
}

void CIPListCoreC::Properties() {
  WindowHandle to = List(kIPListTo);
  auto sel = Selected(to);
  if (sel.size() != 1) return;
  ShowProperties(ItemData(to, sel[0]), ItemText(to, sel[0]));
}

void CIPListCoreC::Ok() {
  EndDialog(m_hDlg, 0);
  WindowHandle to = List(kIPListTo);
  std::vector<IUnknownC*> entries;
  for (int i = 0, n = Count(to); i < n; ++i) entries.push_back(ItemData(to, i));
  try {
    WriteChain(entries);
  } catch (const SDKErrorC&) {
    m_bWriteFailed = true;
  }
}

void CIPListCoreC::ReleaseAll() {
  for (int id : {kIPListFrom, kIPListTo}) {
    WindowHandle list = List(id);
    for (int i = Count(list) - 1; i >= 0; --i) {
      if (IUnknownC* p = ItemData(list, i)) p->Release();
      SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(i), 0);
    }
  }
}
