// C++ gives no order between files' static objects, so the order is spelled out here: the
// toolkit's defaults first, then the shared generator past the first sky's numbers (the star
// field always drew them first, so every mesh takes the numbers it always took), then the
// catalog, whatever the link order.
#include "frame/static_init.h"

#include "geometry/random.h"
#include "gui/static_defaults.h"
#include "playfields/catalog.h"
#include "view/stars.h"

void run_static_initialisers() {
  gui_static_init();
  pass_over_first_sky(shared_random());
  catalog_init();
}
