// The whole screen, kept while something else is drawn over it and put back afterwards: a dialog
// gives back only the part it covered.
#pragma once

#include <allegro.h>

class screen_keeper {
 public:
  screen_keeper();  // copies the dialogs' screen as it is now
  ~screen_keeper(); // puts the copy back
  screen_keeper(const screen_keeper&) = delete;
  screen_keeper& operator=(const screen_keeper&) = delete;

 private:
  BITMAP* copy_;
};
