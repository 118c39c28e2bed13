// C++ gives no order between files' static objects, so the order is spelled out here:
// star 0 must be the first random_in_ball of a fresh generator, whatever the link order.
#include "frame/static_init.h"

void gui_static_init();  // gui: default frame painter and default text style
void stars_init();       // geometry: the star field
void catalog_init();     // playfields: the 24 surfaces, none meshed yet

void run_static_initialisers() {
  gui_static_init();
  stars_init();
  catalog_init();
}
