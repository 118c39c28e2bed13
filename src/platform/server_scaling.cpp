// Server scaling on the library's X connection. The library's input thread reads the same
// connection, so every call here holds the library's lock; the one that repaints an uncovered
// window runs on that thread, from the library's own repaint hook.
#include "platform/server_scaling.h"

#include <xalleg.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/display.h"
#include "platform/x_lock.h"

namespace {

struct server_state {
  bool open = false;
  Display* display = nullptr;
  Window window = 0;
  int k = 1, left = 0, top = 0;
  XImage* image = nullptr;       // the picture in the window's pixels
  XShmSegmentInfo shared{};      // when `shared_memory`
  bool shared_memory = false;
  unsigned long sent_serial = 0; // the request that last read the shared image
  Pixmap pixmap = 0;             // the server's copy of the picture, 640x480
  GC gc = nullptr;
  Picture source = 0;            // that copy, seen scaled by k
  Picture target = 0;            // the window
  bool anything_sent = false;    // the copy holds a picture (else an uncovered window is black)
  int red_shift = 0, green_shift = 0, blue_shift = 0;
  void (*library_repaint)(int, int, int, int) = nullptr;
};

server_state state;
const char* refusal = "it was not tried"; // why the last open failed

// A refusal from the server while setting up: noted, not fatal (the library's own path stays).
bool refused = false;
int note_refusal(Display*, XErrorEvent*) {
  refused = true;
  return 0;
}

// Where an 8-bit channel goes in a pixel of `mask`: its lowest bit, when the mask is 8 bits
// wide; -1 otherwise.
int channel_shift(unsigned long mask) {
  int shift = 0;
  while (shift < 32 && !((mask >> shift) & 1)) ++shift;
  return shift <= 24 && (mask >> shift) == 0xFF ? shift : -1;
}

const XRenderColor black{0, 0, 0, 0xFFFF};

// Repaints the part (x, y, w, h) of the window: the picture where it lies, black around it.
void paint(int x, int y, int w, int h) {
  const server_state& s = state;
  const int pw = picture_width * s.k, ph = picture_height * s.k;
  const int x1 = x + w, y1 = y + h;
  const int il = std::max(x, s.left), it = std::max(y, s.top);
  const int ir = std::min(x1, s.left + pw), ib = std::min(y1, s.top + ph);
  if (il >= ir || it >= ib || !s.anything_sent) {
    XRenderFillRectangle(s.display, PictOpSrc, s.target, &black, x, y, w, h);
    return;
  }
  // Above, below, then beside the picture.
  if (y < it) XRenderFillRectangle(s.display, PictOpSrc, s.target, &black, x, y, w, it - y);
  if (ib < y1) XRenderFillRectangle(s.display, PictOpSrc, s.target, &black, x, ib, w, y1 - ib);
  if (x < il) XRenderFillRectangle(s.display, PictOpSrc, s.target, &black, x, it, il - x, ib - it);
  if (ir < x1)
    XRenderFillRectangle(s.display, PictOpSrc, s.target, &black, ir, it, x1 - ir, ib - it);
  // The source is seen through its scaling, so its origin is in the window's pixels too.
  XRenderComposite(s.display, PictOpSrc, s.source, 0, s.target, il - s.left, it - s.top, 0, 0, il,
                   it, ir - il, ib - it);
}

// The library's hook for an uncovered part of its window: its own copy of the screen is not
// what is shown.
void repaint_uncovered(int x, int y, int w, int h) {
  const x_lock lock;
  if (!state.open) return;
  paint(x, y, w, h);
  XFlush(state.display);
}

void drop_image(server_state& s) {
  if (!s.image) return;
  if (s.shared_memory) {
    XShmDetach(s.display, &s.shared);
    XSync(s.display, False);
    shmdt(s.shared.shmaddr);
    s.image->data = nullptr; // not the library's to free
  }
  XDestroyImage(s.image);
  s.image = nullptr;
  s.shared_memory = false;
}

// The picture's image in shared memory; false (nothing kept) where the server cannot share it.
bool share_image(server_state& s, Visual* visual, int depth) {
  if (!XShmQueryExtension(s.display)) return false;
  s.image = XShmCreateImage(s.display, visual, depth, ZPixmap, nullptr, &s.shared, picture_width,
                            picture_height);
  if (!s.image) return false;
  s.shared.shmid = shmget(IPC_PRIVATE, std::size_t(s.image->bytes_per_line) * picture_height,
                          IPC_CREAT | 0600);
  void* memory = s.shared.shmid >= 0 ? shmat(s.shared.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
  if (memory == reinterpret_cast<void*>(-1)) {
    if (s.shared.shmid >= 0) shmctl(s.shared.shmid, IPC_RMID, nullptr);
    XDestroyImage(s.image);
    s.image = nullptr;
    return false;
  }
  s.shared.shmaddr = s.image->data = static_cast<char*>(memory);
  s.shared.readOnly = True;
  refused = false;
  const bool attached = XShmAttach(s.display, &s.shared);
  XSync(s.display, False);
  // Gone once both sides let go, however the program ends.
  shmctl(s.shared.shmid, IPC_RMID, nullptr);
  if (!attached || refused) { // a server on another machine, say
    shmdt(memory);
    s.image->data = nullptr;
    XDestroyImage(s.image);
    s.image = nullptr;
    return false;
  }
  s.shared_memory = true;
  return true;
}

bool copied_image(server_state& s, Visual* visual, int depth) {
  s.image = XCreateImage(s.display, visual, depth, ZPixmap, 0, nullptr, picture_width,
                         picture_height, 32, 0);
  if (!s.image) return false;
  s.image->data = static_cast<char*>(std::malloc(std::size_t(s.image->bytes_per_line) * picture_height));
  if (!s.image->data) {
    XDestroyImage(s.image);
    s.image = nullptr;
    return false;
  }
  // Written as this machine's words; the library turns them round for a server that differs.
  const std::uint32_t probe = 1;
  s.image->byte_order = *reinterpret_cast<const unsigned char*>(&probe) == 1 ? LSBFirst : MSBFirst;
  return true;
}

void drop_all(server_state& s) {
  if (s.target) XRenderFreePicture(s.display, s.target);
  if (s.source) XRenderFreePicture(s.display, s.source);
  if (s.gc) XFreeGC(s.display, s.gc);
  if (s.pixmap) XFreePixmap(s.display, s.pixmap);
  drop_image(s);
  s.target = s.source = 0;
  s.gc = nullptr;
  s.pixmap = 0;
}

// Everything the server needs, under the library's lock. False, with nothing kept, on any refusal.
bool set_up(server_state& s, bool shared) {
  int event_base = 0, error_base = 0;
  refusal = "the X server has no RENDER";
  if (!XRenderQueryExtension(s.display, &event_base, &error_base)) return false;
  refusal = "the window's pixels are not 8-bit red, green and blue";
  XWindowAttributes window{};
  if (!XGetWindowAttributes(s.display, s.window, &window)) return false;
  Visual* visual = window.visual;
  if (visual->c_class != TrueColor) return false;
  s.red_shift = channel_shift(visual->red_mask);
  s.green_shift = channel_shift(visual->green_mask);
  s.blue_shift = channel_shift(visual->blue_mask);
  if (s.red_shift < 0 || s.green_shift < 0 || s.blue_shift < 0) return false;
  XRenderPictFormat* format = XRenderFindVisualFormat(s.display, visual);
  if (!format) return false;

  int (*library_errors)(Display*, XErrorEvent*) = XSetErrorHandler(note_refusal);
  refused = false;
  bool ok = shared && share_image(s, visual, window.depth);
  refused = false; // a refused shared image still leaves the connection
  ok = ok || copied_image(s, visual, window.depth);
  refusal = "the window's pixels are not 32 bits wide";
  ok = ok && s.image->bits_per_pixel == 32;
  if (ok) {
    refusal = "the X server refused to scale";
    s.pixmap = XCreatePixmap(s.display, s.window, picture_width, picture_height, window.depth);
    s.gc = XCreateGC(s.display, s.pixmap, 0, nullptr);
    s.source = XRenderCreatePicture(s.display, s.pixmap, format, 0, nullptr);
    s.target = XRenderCreatePicture(s.display, s.window, format, 0, nullptr);
    const XFixed one = XDoubleToFixed(1), shrink = XDoubleToFixed(1.0 / s.k);
    // The server maps each window pixel back to the picture's pixel under it.
    XTransform scale{{{shrink, 0, 0}, {0, shrink, 0}, {0, 0, one}}};
    XRenderSetPictureTransform(s.display, s.source, &scale);
    XRenderSetPictureFilter(s.display, s.source, FilterNearest, nullptr, 0);
    XSync(s.display, False);
    ok = !refused;
  }
  XSetErrorHandler(library_errors);
  if (!ok) drop_all(s);
  return ok;
}

}  // namespace

bool open_server_scaling(int k, int left, int top, bool shared) {
  close_server_scaling();
  refusal = "the library has no X window";
  if (!_xwin.display || _xwin.window == 0) return false;
  server_state& s = state;
  const x_lock lock;
  s.display = _xwin.display;
  s.window = _xwin.window;
  s.k = k;
  s.left = left;
  s.top = top;
  s.anything_sent = false;
  s.sent_serial = 0;
  const bool ok = set_up(s, shared);
  if (ok) {
    s.open = true;
    s.library_repaint = _xwin_window_redrawer;
    _xwin_window_redrawer = repaint_uncovered;
    XWindowAttributes window{};
    XGetWindowAttributes(s.display, s.window, &window);
    paint(0, 0, window.width, window.height);
    XFlush(s.display);
  }
  return ok;
}

void close_server_scaling() {
  server_state& s = state;
  if (!s.open) return;
  const x_lock lock;
  s.open = false;
  _xwin_window_redrawer = s.library_repaint;
  drop_all(s);
}

const char* server_scaling_refusal() { return refusal; }

const char* server_scaling_transport() {
  return state.shared_memory ? "shared memory" : "the X connection";
}

void server_scaling_show(const BITMAP* picture, const std::uint32_t* rgb, picture_area changed) {
  server_state& s = state;
  if (!s.open || changed.empty()) return;
  std::uint32_t pixels[PAL_SIZE];
  for (int i = 0; i < PAL_SIZE; ++i)
    pixels[i] = ((rgb[i] >> 16 & 0xFF) << s.red_shift) | ((rgb[i] >> 8 & 0xFF) << s.green_shift) |
                ((rgb[i] & 0xFF) << s.blue_shift);
  if (s.shared_memory) { // the server may still be reading the last picture
    const x_lock lock;
    if (XLastKnownRequestProcessed(s.display) < s.sent_serial) XSync(s.display, False);
  }
  const picture_area& c = changed;
  for (int y = c.y; y < c.y + c.h; ++y) {
    const unsigned char* from = picture->line[y];
    auto* to = reinterpret_cast<std::uint32_t*>(s.image->data + std::size_t(y) * s.image->bytes_per_line);
    for (int x = c.x; x < c.x + c.w; ++x) to[x] = pixels[from[x]];
  }
  const x_lock lock;
  if (s.shared_memory) {
    s.sent_serial = NextRequest(s.display);
    XShmPutImage(s.display, s.pixmap, s.gc, s.image, c.x, c.y, c.x, c.y, c.w, c.h, False);
  } else {
    XPutImage(s.display, s.pixmap, s.gc, s.image, c.x, c.y, c.x, c.y, c.w, c.h);
  }
  s.anything_sent = true;
  paint(s.left + c.x * s.k, s.top + c.y * s.k, c.w * s.k, c.h * s.k);
  XFlush(s.display);
}
