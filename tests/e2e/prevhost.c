/* A preview host written in C: it loads a driver module, opens and starts a driver on the emulated
   scanner, registers a paint callback that paints its page with QoxUiDrawRgb, and opens preview
   frames of front window 1 through the module's test hooks, checking the area tags after each
   scripted drag. Exit status 0 when every check held; the failures go to stderr.

   usage: prevhost MODULE SNAPFOLDER HOOKOFFSET
   HOOKOFFSET is the byte offset of pfnRunPreview in the module's hook record. */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "platform/ui/uihost.h"

#if defined(__i386__)
#define API __attribute__((stdcall))
#else
#define API
#endif

typedef int32_t(API* EntryFn)(void* hRec, uint16_t wMsg, intptr_t lParam1, intptr_t lParam2);
typedef int32_t (*RunPreviewFn)(void* hRec, const char* lpszClass, const char* lpszText, int32_t lWidth,
                                int32_t lHeight, const char* lpszScript, const char* lpszFolder);
typedef const void* (*HooksFn)(void);

/* The module link: entry, reserved, handle, reserved. */
typedef struct {
  EntryFn pfnEntry;
  intptr_t lReserved1;
  void* hHandle;
  intptr_t lReserved2;
} Link;

/* The start of the hook record: its size, then the clock's controls. */
typedef struct {
  uint32_t dwSize;
  void (*pfnUseVirtualClock)(_Bool bOn, uint32_t dwStartTick);
  void (*pfnAdvanceClock)(uint32_t dwMilliseconds);
  void (*pfnSetAutoAdvance)(_Bool bOn);
} HooksHead;

/* The paint record of code 5. */
typedef struct {
  uint32_t dwSize;
  uint32_t hDC;
  int32_t rcClient[4];
  int32_t rcClip[4];
} PaintRec;

enum { kWidth = 340, kHeight = 440, kImgW = 170, kImgH = 220, kAppDpi = 20 };
enum { MSG_NDRIVER = 1296, MSG_SDRIVER = 1312, MSG_EDRIVER = 1328, MSG_GET_LONG = 784, MSG_SET_LONG = 801 };
enum { MSG_GET_RATIONAL = 785, MSG_SET_PAINT = 294 };

static EntryFn g_entry;
static void* g_rec;
static int g_failures;

/* What the callback saw. */
static struct {
  int32_t codes[256];
  int nCodes;
  int32_t lScale;
  int32_t lAppDpi; /* the resolution answered for 282 (kAppDpi unless a run sets another) */
  int32_t lScaleFirst, lXFirst, lX; /* the first 4096 and 286 since nCodes was reset, the last 286 */
  uint32_t dwRecordSize;
  int32_t rcClient[4];
  int32_t lDrawResult;
  uint8_t page[kImgW * kImgH * 3];
} g_app;

static void Fail(const char* what, long got, long want) {
  fprintf(stderr, "FAIL %s: got %ld, want %ld\n", what, got, want);
  ++g_failures;
}

static void Check(const char* what, long got, long want) {
  if (got != want) Fail(what, got, want);
}

/* The pixel tags follow the scanner's steps (16 pixels at most). */
static void Near(const char* what, long got, long want) {
  if (got < want - 16 || got > want + 16) Fail(what, got, want);
}

static int32_t API Up(void* hRec, uint16_t wMsg, intptr_t lParam1, intptr_t lParam2) {
  (void)hRec, (void)wMsg, (void)lParam1, (void)lParam2;
  return 0;
}

static int Seen(int32_t lCode);

static int32_t API Paint(int32_t lCode, intptr_t lParam, intptr_t lUser) {
  (void)lUser;
  int32_t seenBefore = Seen(lCode);
  if (g_app.nCodes < 256) g_app.codes[g_app.nCodes++] = lCode;
  switch (lCode & 0xFFFF) {
    case 3:
      if ((lCode >> 16) == 282) {
        int32_t* out = (int32_t*)lParam;
        out[0] = g_app.lAppDpi != 0 ? g_app.lAppDpi : kAppDpi, out[1] = 1;
      } else if ((lCode >> 16) == 256 || (lCode >> 16) == 257) {
        *(int32_t*)lParam = (lCode >> 16) == 256 ? kImgW : kImgH;
      } else if ((lCode >> 16) == 283) {
        int32_t* out = (int32_t*)lParam;
        out[0] = kAppDpi, out[1] = 1;
      }
      return 0;
    case 4:
      if ((lCode >> 16) == 4096) {
        if (!seenBefore) g_app.lScaleFirst = (int32_t)lParam;
        g_app.lScale = (int32_t)lParam;
      }
      if ((lCode >> 16) == 286) {
        if (!seenBefore) g_app.lXFirst = (int32_t)lParam;
        g_app.lX = (int32_t)lParam;
      }
      return 0;
    case 5: {
      const PaintRec* rec = (const PaintRec*)lParam;
      g_app.dwRecordSize = rec->dwSize;
      memcpy(g_app.rcClient, rec->rcClient, sizeof g_app.rcClient);
      g_app.lDrawResult = QoxUiDrawRgb(rec->hDC, rec->rcClient[0], rec->rcClient[1],
                                       rec->rcClient[2] - rec->rcClient[0], rec->rcClient[3] - rec->rcClient[1],
                                       g_app.page, kImgW, kImgH, kImgW * 3);
      return 0;
    }
    default:
      return 0;
  }
}

static int32_t GetLong(uint16_t wTag) {
  int32_t v = -1;
  int32_t r = g_entry(g_rec, MSG_GET_LONG, wTag, (intptr_t)&v);
  if (r != 0) Fail("get long result", r, 0);
  return v;
}

static void SetLong(uint16_t wTag, int32_t lValue) {
  int32_t r = g_entry(g_rec, MSG_SET_LONG, wTag, lValue);
  if (r != 0) Fail("set long result", r, 0);
}

/* The area of the window selected now, in pixels. */
typedef struct {
  int32_t x, y, w, l;
} Area;

static Area Window1(void) {
  int32_t old = GetLong(1690);
  SetLong(1690, 1);
  Area a = {GetLong(286), GetLong(287), GetLong(256), GetLong(257)};
  SetLong(1690, old);
  return a;
}

static int Seen(int32_t lCode) {
  for (int i = 0; i < g_app.nCodes; ++i)
    if (g_app.codes[i] == lCode) return 1;
  return 0;
}

static void Run(RunPreviewFn run, const char* script, const char* folder) {
  g_app.nCodes = 0;
  int32_t r = run(g_rec, "SDKPrevImg", "1", kWidth, kHeight, script, folder);
  if (r != 0) Fail("pfnRunPreview", r, 0);
  if (!Seen(2)) Fail("detach at close", 0, 1);
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: %s MODULE SNAPFOLDER HOOKOFFSET\n", argv[0]);
    return 2;
  }
  void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (lib == NULL) {
    fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  g_entry = (EntryFn)dlsym(lib, "QoxMain");
  HooksFn hooksFn = (HooksFn)dlsym(lib, "QoxTestHooks");
  if (g_entry == NULL || hooksFn == NULL) return 2;
  const HooksHead* hooks = (const HooksHead*)hooksFn();
  size_t offset = (size_t)strtoul(argv[3], NULL, 10);
  if (offset + sizeof(RunPreviewFn) > hooks->dwSize) return 2;
  RunPreviewFn run;
  memcpy(&run, (const char*)hooks + offset, sizeof run);
  hooks->pfnUseVirtualClock(1, 0);
  hooks->pfnSetAutoAdvance(1);

  for (int i = 0; i < kImgW * kImgH; ++i) g_app.page[i * 3] = 0xE0, g_app.page[i * 3 + 1] = 0xF0, g_app.page[i * 3 + 2] = 0xA0;

  Link open = {Up, 0, NULL, 0};
  Check("open", g_entry(NULL, MSG_NDRIVER, 0, (intptr_t)&open), 0);
  g_rec = open.hHandle;
  Check("start", g_entry(g_rec, MSG_SDRIVER, 0, 0), 0);
  Check("unknown record", run((void*)&open, "SDKPrevImg", "1", kWidth, kHeight, NULL, NULL), -4501);
  Check("unknown class", run(g_rec, "SDKWobble", "1", kWidth, kHeight, NULL, NULL), -4501);
  Check("bad picture name", run(g_rec, "SDKPrevImg", "1", kWidth, kHeight, "snap ../x.png", argv[2]), -4501);
  SetLong(1690, 1);
  SetLong(1709, 0);

  Check("register paint", g_entry(g_rec, MSG_SET_PAINT, (intptr_t)Paint, 7), 0);
  Check("attach at registration", g_app.nCodes >= 1 ? g_app.codes[0] : 0, 1);

  int32_t xres[2] = {0, 1};
  Check("get resolution", g_entry(g_rec, MSG_GET_RATIONAL, 282, (intptr_t)xres), 0);
  Area full = Window1();

  /* The bottom-right handle to the middle: half the width and half the length. */
  Run(run, "snap start.png\ndown 339,439\nmove 250,330\nmove 170,220\nup 170,220\nmove 170,221", argv[2]);
  int32_t want[] = {1, (282 << 16) | 3, (283 << 16) | 3, (256 << 16) | 3, (257 << 16) | 3,
                    (4096 << 16) | 4, (4098 << 16) | 4, (4099 << 16) | 4};
  for (int i = 0; i < 8; ++i) Check("creation sequence", g_app.nCodes > i ? g_app.codes[i] : 0, want[i]);
  int64_t d = (int64_t)xres[1] * kAppDpi;
  int64_t f = ((int64_t)kWidth * xres[0] + d / 2) / d;
  int64_t p = (int64_t)xres[0] * 17 / (2 * (int64_t)xres[1]); /* the Letter page, 8.5 inches */
  while (p > 0xFFFF || f > 0xFFFF) p = p / 2 > 1 ? p / 2 : 1, f /= 2;
  Check("scale 4096", g_app.lScale, (int32_t)(((uint32_t)p << 16) | (uint32_t)f));
  Check("paint record size", (long)g_app.dwRecordSize, 40);
  Check("paint record client right", g_app.rcClient[2], kWidth);
  Check("paint record client bottom", g_app.rcClient[3], kHeight);
  Check("draw result", g_app.lDrawResult, 0);
  Area half = Window1();
  Near("halved width", half.w, full.w / 2);
  Near("halved length", half.l, full.l / 2);

  /* The inside by (85, 55): a quarter and an eighth of the page. */
  Run(run, "down 50,50\nmove 100,80\nmove 135,105\nup 135,105\nmove 135,106", argv[2]);
  Area moved = Window1();
  Near("moved x", moved.x, half.x + full.w / 4);
  Near("moved y", moved.y, half.y + full.l / 8);
  Check("moved width", moved.w, half.w);

  /* Past the right edge: stopped at the page's edge, where the scanner's window keeps its
     position and takes the rest of the width, on the step of 16. */
  Run(run, "down 150,100\nmove 400,100\nmove 600,100\nup 600,100\nmove 600,101", argv[2]);
  Area edge = Window1();
  Near("right edge", edge.x + edge.w, full.x + full.w);
  Near("width", edge.w, half.w);
  Check("width to the edge", edge.w, (full.x + full.w - edge.x) / 16 * 16);

  /* A click on back window -1 (the whole page, outside window 1) selects it. */
  Run(run, "click 20,400\nmove 20,401\nsnap end.png", argv[2]);
  Check("back window selected", GetLong(1690), -1);

  /* The host controls: the preview host with rulers fits its frame to the page; the update host
     sets up its scale and origins without attach or detach. */
  g_app.nCodes = 0;
  Check("preview host", run(g_rec, "SDKPreview", "1", 440, 440, "snap host.png", argv[2]), 0);

  /* Window 1 over the whole page again; its right-middle handle to 5 5/8, then to 6 5/8 inches. The
     image is 408 pixels high at the page's shape, at (24, 24) in the frame. */
  SetLong(1690, 1);
  SetLong(286, 0);
  SetLong(287, 0);
  SetLong(256, full.w);
  SetLong(257, full.l);
  const int imageW = 408 * 17 / 22, midY = 24 + 204;
  const int x0 = 24 + imageW - 1, x1 = 24 + imageW * 45 / 68, x2 = 24 + imageW * 53 / 68;
  char script[256];
  snprintf(script, sizeof script, "down %d,%d\nmove %d,%d\nmove %d,%d\nup %d,%d\nmove %d,%d\nsnap host1.png", x0, midY,
           x0 - 20, midY, x1, midY, x1, midY, x1, midY + 1);
  Check("first drag", run(g_rec, "SDKPreview", "1", 440, 440, script, argv[2]), 0);
  Near("width at 5 5/8 inches", GetLong(256), (long)xres[0] * 45 / (8 * xres[1]));
  snprintf(script, sizeof script, "down %d,%d\nmove %d,%d\nmove %d,%d\nup %d,%d\nmove %d,%d\nsnap host2.png", x1 - 1,
           midY, x1 + 10, midY, x2, midY, x2, midY, x2, midY + 1);
  Check("second drag", run(g_rec, "SDKPreview", "1", 440, 440, script, argv[2]), 0);
  Near("width at 6 5/8 inches", GetLong(256), (long)xres[0] * 53 / (8 * xres[1]));
  /* A click on window 1 (still current after the drags) and Up, which steps back to back window -1. */
  Check("window 1 current", GetLong(1690), 1);
  snprintf(script, sizeof script, "click %d,%d\nkey Up\nmove %d,%d", 24 + 100, 24 + 200, 24 + 100, 24 + 201);
  Check("click and Up", run(g_rec, "SDKPreview", "1", 440, 440, script, argv[2]), 0);
  Check("back window selected by Up", GetLong(1690), -1);

  /* The update host: 432 high, 333 wide less the 17-pixel bar: a client 316 wide. A rectangle of 79
     pixels, a quarter of it, applied with the right button; then Right scrolls a page on. At 40 dpi
     four times the fit scale stays below the largest scale. */
  g_app.nCodes = 0;
  g_app.lAppDpi = 40;
  Check("update host", run(g_rec, "SDKUpdate", "", 440, 440,
                           "down 10,20\nmove 50,40\nup 89,40\nrclick 89,40\nkey Right\nmove 90,41", argv[2]), 0);
  Check("update XPosition at zoom 0", g_app.lXFirst, 0);
  if ((g_app.lScaleFirst & 0xFFFF) == 0) Fail("update fit scale", 0, 1);
  Check("update scale: four times the fit", g_app.lScale & 0xFFFF, 4 * (g_app.lScaleFirst & 0xFFFF));
  if (g_app.lX <= 0) Fail("update XPosition after Right", g_app.lX, 1);
  g_app.lAppDpi = 0;
  Check("update sets XPosition", Seen((286 << 16) | 4), 1);
  Check("update sets YPosition", Seen((287 << 16) | 4), 1);
  Check("update attaches", Seen(1), 0);
  Check("update detaches", Seen(2), 0);

  Check("close", g_entry(g_rec, MSG_EDRIVER, 0, 0), 0);
  hooks->pfnUseVirtualClock(0, 0);
  return g_failures == 0 ? 0 : 1;
}
