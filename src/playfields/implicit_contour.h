// The contour wireframe of an implicit surface, before its points are pulled onto the surface.
#pragma once

#include <vector>

#include "playfields/implicit.h"

struct contour_mesh {
  std::vector<point3> points; // grid-edge midpoints the surface crosses, in first-seen order
  std::vector<mesh_edge> edges;
};

// How a segment end finds an equal point already in the set: by comparing with every point in
// insertion order, or through a hash index. Both give the same points, order and edges.
enum class point_lookup { linear, indexed };

// Traces the crossings of the planes x, y, z = c(k) for a grid of N + 1 planes per axis, with
// progress steps after every plane when report_progress is set.
void trace_contours(const implicit& surface, int grid_n, point_lookup lookup, contour_mesh& out,
                    playfield* report_progress);
