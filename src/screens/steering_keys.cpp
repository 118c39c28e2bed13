// The steering keys of the settings and the joystick: read, and waited for.
#include "screens/steering_keys.h"

#include <allegro.h>

#include "gui/input.h"
#include "platform/keys.h"
#include "settings/game_settings.h"

namespace {

bool joystick_in_use(const setting_values& s) {
  return s.joystick && num_joysticks > 0 && !(joy[0].flags & JOYFLAG_CALIBRATE);
}

int clamped_stick(int pos) {
  if (pos < -stick_limit) return -stick_limit;
  return pos > stick_limit ? stick_limit : pos;
}

} // namespace

steering_input read_steering() {
  const setting_values& s = settings_or_defaults();
  steering_input in;
  if (joystick_in_use(s)) {
    poll_joystick();
    const JOYSTICK_INFO& stick = joy[0];
    in.by_stick = true;
    in.stick = clamped_stick(stick.stick[0].axis[0].pos);
    for (int b = 0; b < stick.num_buttons && b < MAX_JOYSTICK_BUTTONS; ++b)
      in.stick_button = in.stick_button || stick.button[b].b;
    return in;
  }
  in.left = key_down(s.key_left);
  in.right = key_down(s.key_right);
  in.accelerate = key_down(s.key_up);
  in.fast_turn = key_down(s.key_down);
  return in;
}

bool is_steering_key(int code) {
  const setting_values& s = settings_or_defaults();
  return code == s.key_left || code == s.key_right || code == s.key_up || code == s.key_down;
}

bool steering_key_held() {
  const setting_values& s = settings_or_defaults();
  return key_down(s.key_left) || key_down(s.key_right) || key_down(s.key_up) ||
         key_down(s.key_down);
}

void wait_for_steering_release() {
  while (steering_key_held()) rest(1);
  current_gui_input().clear_keys();
}
