/*
 * Runs each window-layer test between two resets of the window system, with a virtual clock, a
 * message trace and one registered class, UiTestWnd. Messages to windows of that class pass
 * through TestProc, which offers them to the static handler first and falls back to DefWindowProc.
 * A test steers its windows by setting handler, then reads the outcome from the trace or from
 * captured pixels.
 */
#include "uitest.h"

#include "platform/resources.h"

namespace uitest {

using namespace plat;

Handler UiTest::handler;

namespace {
LRESULT QOXAPI TestProc(WindowHandle h, uint32_t m, WPARAM w, LPARAM l) {
  LRESULT r = 0;
  if (UiTest::handler && UiTest::handler(h, m, w, l, r)) return r;
  return DefWindowProc(h, m, w, l);
}
}  // namespace

void UiTest::SetUp() {
  ResetWindowSystem();
  clock = std::make_unique<VirtualClock>(1000);
  inst = ModuleInstance(ThisModule());
  // Handlers often capture a test's locals by reference, so none may outlive its test.
  handler = nullptr;
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = TestProc;
  wc.hInstance = inst;
  wc.hbrBackground = reinterpret_cast<BrushHandle>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "UiTestWnd";
  RegisterClass(&wc);
  trace = std::make_unique<MessageTrace>();
}

void UiTest::TearDown() {
  trace.reset();
  // The reset precedes UnregisterClass, which refuses a class that still has windows.
  ResetWindowSystem();
  UnregisterClass("UiTestWnd", inst);
  handler = nullptr;
  clock.reset();
}

WindowHandle UiTest::Popup(int x, int y, int w, int h, uint32_t style, uint32_t exStyle) {
  return CreateWindowEx(exStyle, "UiTestWnd", "popup", style, x, y, w, h, nullptr, 0, inst, nullptr);
}

WindowHandle UiTest::Child(WindowHandle parent, int id, int x, int y, int w, int h, uint32_t style, uint32_t exStyle,
                           const char* cls) {
  return CreateWindowEx(exStyle, cls, "", style, x, y, w, h, parent, id, inst, nullptr);
}

std::vector<std::string> UiTest::Lines(const std::string& message) const {
  std::vector<std::string> out;
  for (const std::string& l : trace->Lines())
    if (l.find(" " + message + " ") != std::string::npos) out.push_back(l);
  return out;
}

uint32_t PixelOf(WindowHandle h, int x, int y) {
  Picture p;
  // No Px colour equals this failure value, since their top byte is zero.
  if (!CaptureWindow(h, &p) || x < 0 || y < 0 || x >= p.width || y >= p.height) return 0xFFFFFFFF;
  return p.At(x, y);
}

}  // namespace uitest
