// Pictures of windows and of the screen, and PNG files through libpng.
#include <png.h>

#include <cstdio>
#include <memory>

#include "gdi.h"
#include "surface.h"
#include "testkit.h"
#include "uicore.h"

namespace plat::ui {

namespace {

// Copies window pixels into a Picture and converts pictures to and from RGB PNG files. A capture
// runs pending paints first, then reads the surfaces, so the order matters for getting current
// content. The save functions chain a capture and WritePng and give false when either step fails.
// The desktop lock is held only while the list of top-level windows is copied; painting and pixel
// copying run without it.
struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};

void CompositeScreen(Picture* out) {
  Desktop& d = TheDesktop();
  out->width = d.metrics[SM_CXSCREEN];
  out->height = d.metrics[SM_CYSCREEN];
  out->px.assign(static_cast<size_t>(out->width) * static_cast<size_t>(out->height), ToPixel(GetSysColor(COLOR_DESKTOP)));
  std::vector<Window*> tops;
  {
    std::lock_guard g(d.lock);
    tops = d.topLevels;
  }
  // The list runs from front to back, so walking it in reverse draws the front window last and
  // lets it cover the others.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    Window* t = *it;
    if (t->destroyed || !(t->style & WS_VISIBLE) || !t->surface) continue;
    const Surface& s = *t->surface;
    for (int y = 0; y < s.h; ++y) {
      // Clipping is per pixel, since a window may hang over a screen edge: with rc.left at -10,
      // columns 0 to 9 are skipped and column 10 lands in screen column 0.
      int sy = t->rc.top + y;
      if (sy < 0 || sy >= out->height) continue;
      for (int x = 0; x < s.w; ++x) {
        int sx = t->rc.left + x;
        if (sx < 0 || sx >= out->width) continue;
        out->px[static_cast<size_t>(sy) * static_cast<size_t>(out->width) + static_cast<size_t>(sx)] =
            s.px[static_cast<size_t>(y) * static_cast<size_t>(s.w) + static_cast<size_t>(x)];
      }
    }
  }
}

}  // namespace

}  // namespace plat::ui

namespace plat {

using namespace ui;

bool CaptureWindow(WindowHandle hWnd, Picture* out) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr || out == nullptr) return false;
  Window* root = RootOf(w);
  PaintPending(root);
  // Tested after PaintPending so that the check sees the state the paint left behind.
  if (w->destroyed || !root->surface) return false;
  const Surface& s = *root->surface;
  // The pixels come from the root's surface; this offset is where the window's own corner lies in
  // it.
  POINT o = SurfaceOffset(w);
  int width = w->rc.right - w->rc.left, height = w->rc.bottom - w->rc.top;
  out->width = width;
  out->height = height;
  // Parts of the window that fall outside the root's surface keep this 0.
  out->px.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int sx = o.x + x, sy = o.y + y;
      if (sx < 0 || sy < 0 || sx >= s.w || sy >= s.h) continue;
      out->px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          s.px[static_cast<size_t>(sy) * static_cast<size_t>(s.w) + static_cast<size_t>(sx)];
    }
  return true;
}

bool CaptureScreen(Picture* out) {
  if (out == nullptr) return false;
  std::vector<Window*> tops;
  {
    std::lock_guard g(TheDesktop().lock);
    tops = TheDesktop().topLevels;
  }
  // Only the calling thread's windows are painted here; those of other threads appear with
  // whatever their surfaces already hold.
  for (Window* t : tops)
    if (t->threadId == ThisQueue().threadId && !t->destroyed) PaintPending(t);
  CompositeScreen(out);
  return true;
}

bool SaveWindowPng(WindowHandle hWnd, const std::string& path) {
  Picture p;
  return CaptureWindow(hWnd, &p) && WritePng(p, path);
}

bool SaveScreenPng(const std::string& path) {
  Picture p;
  return CaptureScreen(&p) && WritePng(p, path);
}

bool WritePng(const Picture& pic, const std::string& path) {
  if (pic.width <= 0 || pic.height <= 0) return false;
  // Declared before any libpng object, so every return below closes the file.
  std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Allocated before setjmp, so a jump back from libpng does not skip its construction, and the
  // error return still frees it.
  std::vector<uint8_t> row(static_cast<size_t>(pic.width) * 3);
  // With no error callbacks given, libpng reports a failure in any later call by jumping back here
  // with a nonzero value.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(pic.width), static_cast<png_uint_32>(pic.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < pic.height; ++y) {
    for (int x = 0; x < pic.width; ++x) {
      uint32_t p = pic.At(x, y);
      // Pixels are 0x00RRGGBB and the file wants R, G, B bytes: 0x00336699 is written as 0x33,
      // 0x66, 0x99.
      row[3 * static_cast<size_t>(x)] = static_cast<uint8_t>(p >> 16);
      row[3 * static_cast<size_t>(x) + 1] = static_cast<uint8_t>(p >> 8);
      row[3 * static_cast<size_t>(x) + 2] = static_cast<uint8_t>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing here brings out errors in data still buffered, such as a full disk, which the closer
  // would ignore.
  return std::fflush(f.get()) == 0;
}

bool ReadPng(const std::string& path, Picture* out) {
  if (out == nullptr) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it; libpng
  // converts grey, palette or 16-bit files to these three bytes per pixel.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> buf(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  // The output is first touched here, so a failed read leaves the caller's picture as it was.
  out->width = static_cast<int>(image.width);
  out->height = static_cast<int>(image.height);
  out->px.resize(static_cast<size_t>(out->width) * static_cast<size_t>(out->height));
  for (size_t i = 0; i < out->px.size(); ++i)
    out->px[i] = (static_cast<uint32_t>(buf[3 * i]) << 16) | (static_cast<uint32_t>(buf[3 * i + 1]) << 8) | buf[3 * i + 2];
  return true;
}

}  // namespace plat
