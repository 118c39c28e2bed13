// Placeholder until the star field exists.
void stars_init() {}
