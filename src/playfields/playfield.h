// playfield: the base of every surface the worm crawls on, with its display mesh.
#pragma once

#include "geometry/point3.h"

class mt_generator;

struct mesh_edge {
  int a = 0, b = 0; // indices into points
};

struct screen_point {
  int x = 0, y = 0, shade = -1; // filled by the view's drawing every frame; shade -1: not drawn
};

// The mesh a surface is prepared with: how fine ("Detail level:") and whether it is lines or
// dots ("Look:"). The caller chooses from the options; a surface never reads them itself.
struct mesh_choice {
  int detail = 2; // index into the density table; values outside it are clamped to it
  bool dots = false;
};
inline bool operator==(const mesh_choice& a, const mesh_choice& b) {
  return a.detail == b.detail && a.dots == b.dots;
}
inline bool operator!=(const mesh_choice& a, const mesh_choice& b) { return !(a == b); }

constexpr int density_table[] = {4, 6, 8, 10, 12, 16};
constexpr int density_table_size = sizeof(density_table) / sizeof(density_table[0]);
int density_for_level(int detaillevel);

// What point cloud ("Dots") builds per density: n * n * this many points.
constexpr int cloud_points_per_density_square = 128;
constexpr int cloud_progress_every = 128; // points between two steps of the progress bar

class playfield {
 public:
  playfield();

  // The operations of every surface family (drawing is the view's: view/surface_picture.h).
  // Builds the mesh for `choice`; again only when the choice differs from the one it has.
  void prepare(const mesh_choice& choice);
  bool prepared_for(const mesh_choice& choice) const { return prepared && mesh == choice; }
  virtual void build_mesh(); // the point cloud
  virtual void release();
  virtual void settle(point3& pos, point3& dir, point3& normal, point3& params);
  // Random places draw from the generator given: a game's own, or the shared one for meshes.
  virtual void place_random(mt_generator& random, point3& pos, point3& dir, point3& normal,
                            point3& params);
  virtual void project(point3& pos, point3& normal, point3& params);
  virtual void random_point(mt_generator& random, point3& pos, point3& normal, point3& params);

  virtual ~playfield();

  void allocate_mesh(); // from point_count and edge_count; old arrays must be freed
  void progress_begin();
  void progress_step(int done, int total);

  playfield(const playfield&) = delete;
  playfield& operator=(const playfield&) = delete;

  const char* name = "Unnamed";
  const char* key = nullptr;     // names it in the score book and recordings; null: keeps none
  int twist = 0;                 // 0 plain seam, 1 half turn, 2 mirrored; nonzero: two-sided
  bool prepared = false;
  mesh_choice mesh;              // what the mesh was (or will be) built for
  int edge_count = 0;
  int point_count = 0;
  point3* points = nullptr;
  point3* normals = nullptr;
  mesh_edge* edges = nullptr;
  screen_point* screen = nullptr; // where the view projects the points, sized with the mesh

 protected:
  // The base build_mesh, callable by every family's prepare. A family may do the same work
  // faster, giving the same points and normals from the same random numbers.
  virtual void build_point_cloud();
  virtual void prepare_mesh(); // a family's own preparation; ends with finish_prepare
  void finish_prepare();    // the common tail of prepare: cloud or family mesh, then prepared
  int mesh_density() const { return density_for_level(mesh.detail); } // n of the chosen detail
};

// A unit vector along the part of dir perpendicular to the unit normal; when dir has no such
// part (parallel to the normal, zero or not a number) any unit tangent is returned instead.
point3 unit_tangent(point3 dir, point3 normal);

// v scaled to length 1, or fallback when v has no usable length.
point3 normalise_or(point3 v, point3 fallback);

bool finite_point(point3 p);
