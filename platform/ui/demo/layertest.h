// LAYERTEST: a dialog with one of each of the layer's controls, as the demo program and the tests
// open it. Its procedure reports each notification it gets as a line: "WM_COMMAND <id> <code>",
// "WM_NOTIFY <id> <code>", "WM_HSCROLL <id> <code>" and "WM_VSCROLL <id> <code>" (decimal), and ends
// the dialog with the id of OK (1) or Cancel (2).
#pragma once

#include <functional>
#include <string>

#include "platform/ui/ui.h"

namespace uidemo {

// Ids of the controls.
enum : int {
  kEdit = 1004,
  kUpDown = 1005,
  kCheck = 1001,
  kRadioA = 1002,
  kRadioB = 1003,
  kDropList = 1006,
  kDropDown = 1007,
  kList = 1008,
  kScrollBar = 1009,
  kTrackBar = 1010,
  kBitmap = 1011,
  kWrapper = 1012,
};

// Installs the calling module's LAYERTEST template and its bitmap, and registers the wrapper class
// (a window that holds a system check box and hands its messages on, as the kit's controls do).
void InstallLayerTest(plat::InstanceHandle hInstance);
void RemoveLayerTest(plat::InstanceHandle hInstance);

// Where the procedure reports its lines (standard output unless set).
void SetLayerTestSink(std::function<void(const std::string&)> sink);

intptr_t QOXAPI LayerTestProc(plat::WindowHandle hDlg, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam);

const plat::DialogTemplate& LayerTestTemplate();

}  // namespace uidemo
