// The presenter loaded by itself on the display of $DISPLAY, then an X request of the kind named by
// the argument on a connection of this program's own, to a window that has just gone: "send" (an
// event, as a wake-up is), "map". Prints "survived" and ends 0 when the error did not end it.
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "platform/ui/presenter.h"

namespace {

void NoInput(const plat::presenter::Event&) {}
void NoClose(uint32_t) {}
uint32_t NoWindow(int, int) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: presenter_xerror <qoxpresent.so> send|map\n");
    return 2;
  }
  void* so = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  auto create = so ? reinterpret_cast<QoxCreatePresenterFn>(dlsym(so, "QoxCreatePresenter")) : nullptr;
  const plat::presenter::HostC host{sizeof host, NoInput, NoClose, NoWindow};
  plat::presenter::PresenterC* p = create ? create(&host) : nullptr;
  ::Display* d = XOpenDisplay(nullptr);
  if (p == nullptr || d == nullptr) {
    std::fprintf(stderr, "no presenter or no display here\n");
    return 2;
  }
  ::Window gone = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(d, gone);
  if (std::strcmp(argv[2], "send") == 0) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = gone;
    e.xclient.format = 8;
    XSendEvent(d, gone, False, NoEventMask, &e);
  } else {
    XMapWindow(d, gone);
  }
  XSync(d, False);
  std::printf("survived\n");
  std::fflush(stdout);
  XCloseDisplay(d);
  delete p;
  return 0;
}
