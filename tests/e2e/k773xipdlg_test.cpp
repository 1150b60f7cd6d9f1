// The image-processing chain editor through QoxMain on the emulated K7739D, with the model's
// table granting filters and barcodes: a host sets 5410 and the scripted user composes the chain;
// what OK stores in the tags, what Cancel keeps, the pictures of the editor, and the messages a
// host window may not send while the editor is open.
#include <cstdio>
#include <string>
#include <vector>

#include "host/hosttags.h"
#include "platform/resources.h"
#include "platform/ui/testkit.h"
#include "platform/ui/ui.h"
#include "resources/ipdialog.h"
#include "tests/e2e/k773xhost.h"

namespace {

constexpr uint16_t kTagBits = 258, kTagFilterParameters = 5408, kTagFilterEnabled = 5409, kTagFilterConfigure = 5410;
constexpr uint16_t kTagBarcodeZena = 1691, kTagBarType = 1692;
constexpr const char* kReaderText = "BinaryBarcodeDetection(TypeMask=0x4)";

// The host's stored settings for 841: filters on, with a reader of Code 128 in their text.
int32_t QOXAPI ReadFilters(const char*, const char* lpszKey, const char* lpszDefault, char* pBuffer, int32_t iSize,
                           void*) {
  const std::string key = lpszKey;
  std::string text = key.rfind("FilterEnabled", 0) == 0      ? "1"
                     : key.rfind("FilterParameters", 0) == 0 ? kReaderText
                     : lpszDefault                           ? lpszDefault
                                                             : "";
  size_t n = text.copy(pBuffer, static_cast<size_t>(iSize - 1));
  pBuffer[n] = '\0';
  return static_cast<int32_t>(n);
}

intptr_t QOXAPI Quiet(plat::WindowHandle, uint32_t, plat::WPARAM, plat::LPARAM) { return 0; }

// The editor's size with its frame, and the height of a list entry, from its template.
struct EditorGeometryC {
  int itemHeight = 0, width = 0, height = 0;
  EditorGeometryC() {
    plat::WindowHandle h =
        plat::CreateDialogIndirectParam(plat::ModuleInstance(), &qoxres::kIPDialogTemplate, nullptr, Quiet, 0);
    plat::WindowHandle list = plat::GetDlgItem(h, qoxres::kIPListFrom);
    plat::SendMessage(list, plat::LB_ADDSTRING, 0, reinterpret_cast<plat::LPARAM>("x"));
    itemHeight = static_cast<int>(plat::SendMessage(list, plat::LB_GETITEMHEIGHT, 0, 0));
    plat::RECT r{};
    plat::GetWindowRect(h, &r);
    width = r.right - r.left;
    height = r.bottom - r.top;
    plat::DestroyWindow(h);
  }
};
const EditorGeometryC& Geometry() {
  static EditorGeometryC g;
  return g;
}

std::string Entry(int id, int i) {
  char s[64];
  std::snprintf(s, sizeof s, "click #%d@20,%d\n", id, i * Geometry().itemHeight + Geometry().itemHeight / 2);
  return s;
}
std::string From(int i) { return Entry(qoxres::kIPListFrom, i); }
std::string To(int i) { return Entry(qoxres::kIPListTo, i); }
const std::string kAdd = "click #208\n", kProps = "click #211\n", kOk = "click #1\n", kCancel = "click #2\n";

class K773xChainDialog : public e2e::K773xModule {
 protected:
  explicit K773xChainDialog(int32_t lPath = 2) : m_lPath(lPath) {}
  void Configure() override {
    hooks->pfnSetModelProperty(13100, 1, nullptr);
    hooks->pfnSetModelProperty(13200, 1, nullptr);
    hooks->pfnSetModelProperty(12050, m_lPath, nullptr);
  }
  void SetUp() override {
    K773xModule::SetUp();
    ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
    ASSERT_EQ(SetLong(kTagBits, 1), 0);
    ASSERT_EQ(drv.Send(QOX_DRV_RESTORE_FILE_EX, reinterpret_cast<QoxParam>(&ReadFilters), 0), 0);
    ASSERT_EQ(Long(kTagFilterEnabled), 1);
    ASSERT_EQ(Ascii(kTagFilterParameters), kReaderText);
  }
  void TearDown() override {
    hooks->pfnRunDialogScript(nullptr, nullptr);
    K773xModule::TearDown();
  }
  int32_t Script(const std::string& text) { return hooks->pfnRunDialogScript(text.c_str(), settings.Path().c_str()); }
  std::vector<int32_t> Codes() {
    std::vector<int32_t> codes;
    for (uint16_t i = 0; i < 21; ++i)
      if (int32_t v = Long(kTagBarType, i); v != 0) codes.push_back(v);
    return codes;
  }

 private:
  int32_t m_lPath;
};

// The first step added, the reader's entry selected, its window's Code 39 ticked: the reader
// leaves the filter text for the barcode tags.
TEST_F(K773xChainDialog, OkStoresTheFiltersAndTheReadersTypes) {
  ASSERT_EQ(Script(From(0) + kAdd + To(0) + kProps + "click #1003\nclick #1\n" + kOk), 0);
  EXPECT_EQ(SetLong(kTagFilterConfigure, 1), 0);
  EXPECT_EQ(Ascii(kTagFilterParameters), "BorderRemoval()");
  EXPECT_EQ(Long(kTagFilterEnabled), 1);
  EXPECT_EQ(Codes(), (std::vector<int32_t>{3, 15}));
  EXPECT_EQ(Long(kTagBarcodeZena), 1);
}

TEST_F(K773xChainDialog, CancelChangesNothing) {
  ASSERT_EQ(Script(From(0) + kAdd + To(0) + kProps + "click #1003\nclick #1\n" + kCancel), 0);
  EXPECT_EQ(SetLong(kTagFilterConfigure, 1), 0);
  EXPECT_EQ(Ascii(kTagFilterParameters), kReaderText);
  EXPECT_EQ(Long(kTagFilterEnabled), 1);
  EXPECT_EQ(Codes(), std::vector<int32_t>{});
  EXPECT_EQ(Long(kTagBarcodeZena), 0);
}

// Pictures of the editor come at its size and show the step added.
TEST_F(K773xChainDialog, SnapsShowTheEditorAsItChanges) {
  ASSERT_EQ(Script("snap before.png\n" + From(0) + kAdd + "snap after.png\n" + kCancel), 0);
  EXPECT_EQ(SetLong(kTagFilterConfigure, 1), 0);
  plat::Picture before, after;
  ASSERT_TRUE(plat::ReadPng(settings.File("before.png"), &before));
  ASSERT_TRUE(plat::ReadPng(settings.File("after.png"), &after));
  EXPECT_EQ(before.width, Geometry().width);
  EXPECT_EQ(before.height, Geometry().height);
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.height, before.height);
  EXPECT_NE(after.px, before.px);
}

// A host window served inside the editor's loop may not end the driver, open a scan level or start
// the driver again.
struct HostWindowC {
  static inline qoxhost::DriverC* s_pDriver = nullptr;
  static inline std::vector<int32_t> s_errors;
  static plat::LRESULT QOXAPI Proc(plat::WindowHandle h, uint32_t msg, plat::WPARAM w, plat::LPARAM l) {
    if (msg != plat::WM_TIMER) return plat::DefWindowProc(h, msg, w, l);
    plat::KillTimer(h, 1);
    for (uint16_t m :
         {QOX_DRV_EDRIVER, QOX_DRV_NSTACK, QOX_DRV_NPAGE, QOX_DRV_NZONE, QOX_DRV_SPAGE, QOX_DRV_SDRIVER})
      s_errors.push_back(qoxhost::ErrorOf(s_pDriver->Send(m)));
    return 0;
  }
};

TEST_F(K773xChainDialog, AHostWindowCannotEndTheDriverOrScanWhileTheEditorIsOpen) {
  static const bool registered = [] {
    plat::WNDCLASS wc{};
    wc.lpfnWndProc = HostWindowC::Proc;
    wc.hInstance = plat::ModuleInstance();
    wc.lpszClassName = "K773xIpHostWindow";
    return plat::RegisterClass(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
  plat::WindowHandle host = plat::CreateWindowEx(0, "K773xIpHostWindow", "", plat::WS_POPUP, 0, 0, 10, 10, nullptr, 0,
                                                 plat::ModuleInstance(), nullptr);
  ASSERT_NE(host, nullptr);
  HostWindowC::s_pDriver = &drv;
  HostWindowC::s_errors.clear();
  plat::SetTimer(host, 1, 10, nullptr);
  ASSERT_EQ(Script("wait 100\n" + kCancel), 0);
  EXPECT_EQ(SetLong(kTagFilterConfigure, 1), 0);
  plat::DestroyWindow(host);
  EXPECT_EQ(HostWindowC::s_errors, std::vector<int32_t>(6, QOX_ERR_NOTALLOWED));
  // Afterwards the driver serves them again.
  EXPECT_EQ(Long(kTagFilterEnabled), 1);
}

class K773xInternalChainDialog : public K773xChainDialog {
 protected:
  K773xInternalChainDialog() : K773xChainDialog(1) {}
};

// The standard reader of the stored text is no step of the category: it is listed and kept.
TEST_F(K773xInternalChainDialog, OkStoresTheChain) {
  ASSERT_EQ(Script(From(0) + kAdd + kOk), 0);
  EXPECT_EQ(SetLong(kTagFilterConfigure, 1), 0);
  EXPECT_EQ(Ascii(kTagFilterParameters), std::string(kReaderText) + "|BorderRemoval()");
  EXPECT_EQ(Long(kTagFilterEnabled), 1);
}

}  // namespace
