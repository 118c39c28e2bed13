// Gives an Xvfb screen a refresh rate: Xvfb's own mode has no pixel clock, so none is known.
// Usage: set_refresh_rate HZ   (on $DISPLAY: a mode of the screen's size at HZ, on its first
// output and monitor). Exit status 0 when the server took it.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const double hz = argc > 1 ? std::atof(argv[1]) : 0;
  Display* display = XOpenDisplay(nullptr);
  if (!display || hz <= 0) return 2;
  const Window root = DefaultRootWindow(display);
  XRRScreenResources* screen = XRRGetScreenResourcesCurrent(display, root);
  if (!screen || screen->noutput < 1 || screen->ncrtc < 1) return 1;
  XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, screen, screen->crtcs[0]);
  if (!crtc) return 1;
  char name[] = "morli-test";
  XRRModeInfo* mode = XRRAllocModeInfo(name, sizeof name - 1);
  mode->width = crtc->width;
  mode->height = crtc->height;
  mode->hSyncStart = mode->width + 88;
  mode->hSyncEnd = mode->width + 132;
  mode->hTotal = mode->width + 280; // blanking as a 1920x1080 mode has
  mode->vSyncStart = mode->height + 4;
  mode->vSyncEnd = mode->height + 9;
  mode->vTotal = mode->height + 45;
  mode->dotClock = static_cast<unsigned long>(hz * mode->hTotal * mode->vTotal + 0.5);
  const RRMode id = XRRCreateMode(display, root, mode);
  XRRAddOutputMode(display, screen->outputs[0], id);
  const Status set = XRRSetCrtcConfig(display, screen, screen->crtcs[0], CurrentTime, crtc->x,
                                      crtc->y, id, crtc->rotation, crtc->outputs, crtc->noutput);
  XSync(display, False);
  std::printf("%.3f Hz\n", static_cast<double>(mode->dotClock) / (mode->hTotal * mode->vTotal));
  return set == RRSetConfigSuccess ? 0 : 1;
}
