// The unit sphere and the three tori: surfaces with an exact nearest point.
#pragma once

#include "playfields/playfield.h"

class sphere : public playfield {
 public:
  sphere();
  void build_mesh() override;
  void project(point3& pos, point3& normal, point3& params) override;
  void random_point(mt_generator& random, point3& pos, point3& normal, point3& params) override;
};

// Axis z, centre at the origin; the radii come from the variants.
class torus : public playfield {
 public:
  void build_mesh() override;
  void project(point3& pos, point3& normal, point3& params) override;
  void random_point(mt_generator& random, point3& pos, point3& normal, point3& params) override;

  double major_radius = 0;
  double minor_radius = 0;

 protected:
  torus() = default;
  point3 surface_point(double alpha, double beta, point3& normal) const;
};

class normtorus : public torus {
 public:
  normtorus();
};

class thicktorus : public torus {
 public:
  thicktorus();
};

class thintorus : public torus {
 public:
  thintorus();
};
