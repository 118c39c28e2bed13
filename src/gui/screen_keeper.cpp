// Keeping the screen under something drawn over it.
#include "gui/screen_keeper.h"

#include "gui/dialog.h"

// Copies the dialogs' screen on construction and draws it back on destruction; with no screen or
// no copy, nothing is restored.
screen_keeper::screen_keeper() : display_(dialog_screen()) {
  copy_ = display_ ? create_bitmap(display_->w, display_->h) : nullptr;
  if (copy_) blit(display_, copy_, 0, 0, 0, 0, display_->w, display_->h);
}

screen_keeper::~screen_keeper() {
  if (!copy_) return;
  blit(copy_, display_, 0, 0, 0, 0, display_->w, display_->h);
  destroy_bitmap(copy_);
}
