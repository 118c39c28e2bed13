// Placeholder until the surface catalog exists.
void catalog_init() {}
