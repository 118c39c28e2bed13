// morli_crash_message LINE: the crash handler's message box. Shows LINE in a small window titled
// "Error", above the other windows, with an "OK" button, until the player closes it (Return,
// Escape, Space, a click on "OK" or the window's close button). Started by the game as it dies;
// talks to the X server itself, so it needs nothing of the game or its library.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* title = "Error";
constexpr const char* button_text = "OK";
constexpr int margin = 16;
constexpr int button_w = 72, button_h = 26;
constexpr int least_width = 240;

struct layout {
  int w, h;
  int text_x, text_y;        // baseline of the line
  int button_x, button_y;
  int button_text_x, button_text_y;
};

layout lay_out(XFontStruct* f, const char* line) {
  const int len = static_cast<int>(std::strlen(line));
  const int text_w = XTextWidth(f, line, len);
  const int text_h = f->ascent + f->descent;
  layout l{};
  l.w = std::max(text_w + 2 * margin, least_width);
  l.h = margin + text_h + margin + button_h + margin;
  l.text_x = (l.w - text_w) / 2;
  l.text_y = margin + f->ascent;
  l.button_x = (l.w - button_w) / 2;
  l.button_y = margin + text_h + margin;
  l.button_text_x = l.button_x + (button_w - XTextWidth(f, button_text, 2)) / 2;
  l.button_text_y = l.button_y + (button_h + f->ascent - f->descent) / 2;
  return l;
}

void set_atom_property(Display* d, Window w, const char* property, const char* value) {
  Atom v = XInternAtom(d, value, False);
  XChangeProperty(d, w, XInternAtom(d, property, False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&v), 1);
}

// A fixed-size dialog in the middle of the screen that window managers keep above the others.
void describe_window(Display* d, Window w, const layout& l, const char* program) {
  XStoreName(d, w, title);
  XSizeHints* size = XAllocSizeHints();
  if (size) {
    size->flags = PPosition | PSize | PMinSize | PMaxSize;
    size->x = (DisplayWidth(d, DefaultScreen(d)) - l.w) / 2;
    size->y = (DisplayHeight(d, DefaultScreen(d)) - l.h) / 2;
    size->width = size->min_width = size->max_width = l.w;
    size->height = size->min_height = size->max_height = l.h;
    XSetWMNormalHints(d, w, size);
    XFree(size);
  }
  XClassHint* names = XAllocClassHint();
  if (names) {
    const char* slash = std::strrchr(program, '/');
    names->res_name = const_cast<char*>(slash ? slash + 1 : program);
    names->res_class = const_cast<char*>("Morli-crash-message");
    XSetClassHint(d, w, names);
    XFree(names);
  }
  XWMHints* wm = XAllocWMHints();
  if (wm) {
    wm->flags = InputHint;
    wm->input = True;
    XSetWMHints(d, w, wm);
    XFree(wm);
  }
  long pid = getpid();
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
  set_atom_property(d, w, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
  set_atom_property(d, w, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE");
}

void draw(Display* d, Window w, GC gc, const layout& l, const char* line) {
  XClearWindow(d, w);
  XDrawString(d, w, gc, l.text_x, l.text_y, line, static_cast<int>(std::strlen(line)));
  XDrawRectangle(d, w, gc, l.button_x, l.button_y, button_w - 1, button_h - 1);
  XDrawRectangle(d, w, gc, l.button_x + 1, l.button_y + 1, button_w - 3, button_h - 3);
  XDrawString(d, w, gc, l.button_text_x, l.button_text_y, button_text, 2);
}

bool closing_key(XKeyEvent& e) {
  const KeySym k = XLookupKeysym(&e, 0);
  return k == XK_Return || k == XK_KP_Enter || k == XK_Escape || k == XK_space;
}

bool on_button(const layout& l, int x, int y) {
  return x >= l.button_x && x < l.button_x + button_w && y >= l.button_y &&
         y < l.button_y + button_h;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s LINE\n", argc > 0 ? argv[0] : "morli_crash_message");
    return 2;
  }
  const char* line = argv[1];
  Display* d = XOpenDisplay(nullptr);
  if (!d) { // the game has written the line to stderr already
    std::fprintf(stderr, "morli_crash_message: cannot open the display to show the message\n");
    return 1;
  }
  const int s = DefaultScreen(d);
  XFontStruct* f = XLoadQueryFont(d, "fixed");
  GC gc = XCreateGC(d, RootWindow(d, s), 0, nullptr);
  if (!f) f = XQueryFont(d, XGContextFromGC(gc)); // the server's default font
  if (!f) return 1;
  XSetFont(d, gc, f->fid);
  XSetForeground(d, gc, BlackPixel(d, s));
  XSetBackground(d, gc, WhitePixel(d, s));

  const layout l = lay_out(f, line);
  const Window w = XCreateSimpleWindow(d, RootWindow(d, s), (DisplayWidth(d, s) - l.w) / 2,
                                       (DisplayHeight(d, s) - l.h) / 2, l.w, l.h, 1,
                                       BlackPixel(d, s), WhitePixel(d, s));
  describe_window(d, w, l, argv[0]);
  Atom close_request = XInternAtom(d, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(d, w, &close_request, 1);
  XSelectInput(d, w, ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask);
  XMapRaised(d, w);

  bool pressed_on_button = false;
  for (;;) {
    XEvent e;
    XNextEvent(d, &e); // a lost server ends the program through Xlib's own error exit
    if (e.type == Expose && e.xexpose.count == 0) {
      draw(d, w, gc, l, line);
    } else if (e.type == KeyPress && closing_key(e.xkey)) {
      break;
    } else if (e.type == ButtonPress) {
      pressed_on_button = on_button(l, e.xbutton.x, e.xbutton.y);
    } else if (e.type == ButtonRelease && pressed_on_button) {
      if (on_button(l, e.xbutton.x, e.xbutton.y)) break;
      pressed_on_button = false;
    } else if (e.type == ClientMessage &&
               static_cast<Atom>(e.xclient.data.l[0]) == close_request) {
      break;
    }
  }
  XCloseDisplay(d);
  return 0;
}
