// A view of its own numbers.
#include "view/view_state.h"

void start_own_view(view_state& v, std::uint32_t seed) {
  v.own_random = true;
  v.random.seed(seed);
  fill_sky(v.stars, v.random);
  v.sparkle = 0;
  v.camera.snaps = true;
}
