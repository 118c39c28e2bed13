// Placeholder until the toolkit's shared defaults exist.
void gui_static_init() {}
