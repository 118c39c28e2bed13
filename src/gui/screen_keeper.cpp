// Keeping the screen under something drawn over it.
#include "gui/screen_keeper.h"

#include "gui/dialog.h"

screen_keeper::screen_keeper() {
  BITMAP* display = dialog_screen();
  copy_ = display ? create_bitmap(display->w, display->h) : nullptr;
  if (copy_) blit(display, copy_, 0, 0, 0, 0, display->w, display->h);
}

screen_keeper::~screen_keeper() {
  if (!copy_) return;
  // Into the screen as it is now: the display may have switched meanwhile (F11), with a screen
  // bitmap of its own.
  if (BITMAP* now = dialog_screen()) blit(copy_, now, 0, 0, 0, 0, copy_->w, copy_->h);
  destroy_bitmap(copy_);
}
