// The steering keys of the settings, waited for.
#include "screens/steering_keys.h"

#include <allegro.h>

#include "gui/input.h"
#include "platform/keys.h"
#include "settings/game_settings.h"

void wait_for_steering_release() {
  const setting_values& s = settings_or_defaults();
  while (key_down(s.key_left) || key_down(s.key_right) || key_down(s.key_up) ||
         key_down(s.key_down))
    rest(1);
  current_gui_input().clear_keys();
}
