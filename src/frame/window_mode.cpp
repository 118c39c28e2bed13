// Opening and switching the display: the mode, then what is built on it (the title, the icon,
// the focus and close button reports), the picture kept across a switch.
#include "frame/window_mode.h"

#include <allegro.h>

#include "frame/screen_mode.h"
#include "frame/test_seams.h"
#include "platform/close_request.h"
#include "platform/display.h"
#include "platform/end_signals.h"
#include "platform/focus.h"
#include "platform/window_identity.h"
#include "settings/game_settings.h"
#include "support/crash_handler.h"
#include "support/version.h"

namespace {

const window_icon* shown_icon = nullptr;
bool opened = false;   // a run without the game's display (a test's) switches nothing
bool windowed_now = false;

// The mode as asked: at the desktop's size where it is known, else a plain 640x480 one.
bool open_mode(bool windowed) {
  set_color_depth(8);
  return open_scaled_display(windowed, settings_or_defaults().scale, set_gfx_mode) ||
         open_screen(windowed, set_gfx_mode);
}

// Everything the window has from the program; a new mode may have made a new window.
void dress_window() {
  // The library's full-screen mode puts its own SIGINT handler back (which shuts the library
  // down where the program stands, and then the program's next frame crashes): ours again.
  catch_end_signals();
  set_window_title(game_title);
  show_window_icon(shown_icon);
  watch_focus();
  watch_close_button();
  forget_focus_loss(); // the old window's going is no switch away by the player
}

// The mode switched, on the display of the game (the picture kept) or a test's stand-in; true when
// it is as asked.
bool switch_mode(bool windowed) {
  if (const auto stand_in = frame_seams().set_window_mode) {
    if (!stand_in(windowed)) return false;
    windowed_now = windowed;
    return true;
  }
  // The picture and its palette as they are: the same shows on the new display.
  PALETTE colours;
  get_palette(colours);
  BITMAP* kept = screen ? create_bitmap_ex(8, screen->w, screen->h) : nullptr;
  if (kept) blit(screen, kept, 0, 0, 0, 0, kept->w, kept->h);
  close_display();
  const bool switched = open_mode(windowed);
  if (!switched && !open_mode(!windowed)) fatal_error("Screen mode not supported");
  set_palette(colours);
  if (kept) {
    blit(kept, screen, 0, 0, 0, 0, kept->w, kept->h);
    destroy_bitmap(kept);
  }
  dress_window();
  present_display();
  windowed_now = is_windowed_mode() != 0;
  return switched && windowed_now == windowed;
}

}  // namespace

void open_game_display(bool windowed, const window_icon* icon) {
  shown_icon = icon;
  if (!open_mode(windowed)) fatal_error("Screen mode not supported");
  dress_window();
  opened = true;
  windowed_now = is_windowed_mode() != 0; // the fallback may have given the other
  set_window_mode_toggle(switch_window_mode);
}

bool display_windowed() { return windowed_now; }

void switch_window_mode() { set_window_mode(!windowed_now); }

bool set_window_mode(bool windowed) {
  if ((!opened && !frame_seams().set_window_mode) || windowed == windowed_now) return true;
  if (!switch_mode(windowed)) return false;
  if (settings) {
    settings->windowed = windowed;
    settings->show_in_menu("windowed");
    settings->save();
  }
  return true;
}
