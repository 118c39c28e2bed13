// The steering keys of the settings and the joystick, as an input frame has them.
#include "screens/steering_keys.h"

#include "settings/game_settings.h"

namespace {

// Turns one input frame into the steering of one step, from the stick or from the four keys the
// settings name. The settings are looked up on each call.
int clamped_stick(int pos) {
  if (pos < -stick_limit) return -stick_limit;
  return pos > stick_limit ? stick_limit : pos;
}

} // namespace

steering_input read_steering(const input_frame& in) {
  const setting_values& s = settings_or_defaults();
  steering_input steering;
  // With the stick in use the keys are not read at all.
  if (s.joystick && in.stick) {
    steering.by_stick = true;
    steering.stick = clamped_stick(in.stick_x);
    steering.stick_button = in.stick_button;
    return steering;
  }
  steering.left = in.key_down(s.key_left);
  steering.right = in.key_down(s.key_right);
  steering.accelerate = in.key_down(s.key_up);
  steering.fast_turn = in.key_down(s.key_down);
  return steering;
}

key_set steering_keys() {
  const setting_values& s = settings_or_defaults();
  key_set keys;
  // Codes outside 0 to KEY41_MAX - 1 have no place in the set; a key bound twice is set once.
  for (int code : {s.key_left, s.key_right, s.key_up, s.key_down})
    if (code >= 0 && code < KEY41_MAX) keys.set(code);
  return keys;
}
