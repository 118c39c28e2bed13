// What tests put in place of the playfields' failure report: the game itself never sets it. A
// null entry means the real thing.
#pragma once

// Called when no grid square meets the surface with the alert's two lines (the second may be
// null); the real one shows the alert box and ends the program with exit code 666.
using mesh_failure_handler = void (*)(const char* line1, const char* line2);

struct playfields_test_seams {
  mesh_failure_handler mesh_failure = nullptr; // build_mesh leaves an empty mesh if it returns
};

inline playfields_test_seams& playfields_seams() {
  static playfields_test_seams seams;
  return seams;
}
