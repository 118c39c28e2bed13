// The refresh rate from RandR 1.3's current screen resources: the monitors (CRTCs) lit, and
// the mode each shows.
#include "platform/refresh_rate.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/extensions/Xrandr.h>

#include "platform/x_lock.h"

namespace {

// Looks the mode up by id in the list that came with `screen`; an id not listed there gives 0,
// which the caller treats as an unknown rate.
double crtc_refresh_hz(const XRRScreenResources* screen, RRMode mode) {
  for (int i = 0; i < screen->nmode; ++i) {
    const XRRModeInfo& m = screen->modes[i];
    if (m.id == mode)
      return mode_refresh_hz(m.dotClock, m.hTotal, m.vTotal, (m.modeFlags & RR_DoubleScan) != 0,
                             (m.modeFlags & RR_Interlace) != 0);
  }
  return 0;
}

double refresh_under(Display* display, Window window) {
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  // The "current" resources call below arrived with RandR 1.3: it returns what the server already
  // knows, without a slow probe of the outputs.
  if (!XRRQueryExtension(display, &event_base, &error_base) ||
      !XRRQueryVersion(display, &major, &minor) || major < 1 || (major == 1 && minor < 3))
    return 0;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return 0;
  int mid_x = 0, mid_y = 0;
  Window child = 0;
  // CRTC positions are in root window coordinates, so the window's middle is translated to them
  // before the comparison.
  XTranslateCoordinates(display, window, attributes.root, attributes.width / 2,
                        attributes.height / 2, &mid_x, &mid_y, &child);
  XRRScreenResources* screen = XRRGetScreenResourcesCurrent(display, window);
  if (!screen) return 0;
  double under = 0, first = 0;
  // Stops at the first monitor that holds the middle and has a known rate; one whose rate comes
  // out 0 leaves the search going.
  for (int i = 0; i < screen->ncrtc && under == 0; ++i) {
    XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, screen, screen->crtcs[i]);
    if (!crtc) continue;
    if (crtc->mode != 0) {
      const double hz = crtc_refresh_hz(screen, crtc->mode);
      if (first == 0) first = hz;
      // The right and bottom edges are exclusive, so a point on the seam of two side-by-side
      // monitors belongs to one only.
      if (mid_x >= crtc->x && mid_x < crtc->x + int(crtc->width) && mid_y >= crtc->y &&
          mid_y < crtc->y + int(crtc->height))
        under = hz;
    }
    XRRFreeCrtcInfo(crtc);
  }
  XRRFreeScreenResources(screen);
  return under != 0 ? under : first;
}

} // namespace

double mode_refresh_hz(unsigned long dot_clock, unsigned h_total, unsigned v_total, bool doublescan,
                       bool interlace) {
  if (dot_clock == 0 || h_total == 0 || v_total == 0) return 0;
  // A double, as halving an odd count leaves a fraction: 74250000 / (2200 * 562.5) = 60 for 1125
  // interlaced lines.
  double lines = v_total;
  if (doublescan) lines *= 2;
  if (interlace) lines /= 2;
  return static_cast<double>(dot_clock) / (static_cast<double>(h_total) * lines);
}

double window_refresh_hz() {
  if (!_xwin.display || _xwin.window == 0) return 0;
  // Held until the return, over every request and reply in refresh_under, since the library's
  // input thread reads the same connection.
  const x_lock lock;
  return refresh_under(_xwin.display, _xwin.window);
}
