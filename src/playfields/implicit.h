// implicit: a surface given as the zero set of a scalar field, and the nine fields.
#pragma once

#include "playfields/playfield.h"

class implicit : public playfield {
 public:
  // When no grid square meets the surface: the alert box and exit code 666 (tests catch it
  // through playfields/test_seams.h).
  void build_mesh() override;
  void project(point3& pos, point3& normal, point3& params) override;
  void random_point(mt_generator& random, point3& pos, point3& normal, point3& params) override;

  virtual double field(const point3& p) const; // < 0 inside, >= 0 outside

  // The start of a random point by seed_mode, drawing its random numbers; pos is kept as it is
  // for an unknown mode.
  void random_start(mt_generator& random, point3& pos) const;

  point3 gradient(const point3& p) const;
  point3 find_surface(point3 p) const;
  point3 outward_normal(const point3& p) const; // unit gradient, with a fallback where it vanishes

  int seed_mode = 0;

  // How far find_surface marches (in 0.01 steps) before it gives up and returns the point of
  // smallest |field| it passed: far enough to cross the whole -1..1 cube several times.
  static constexpr int march_step_limit = 1000;
  static constexpr double march_step = 0.01;
  static constexpr int bisection_steps = 10;

 protected:
  implicit() = default;
  // The point cloud with all random starts drawn first, in order, and the marches from them
  // shared between two threads: the same mesh as the base's one point after another.
  void build_point_cloud() override;

 private:
  template <class Progress>
  void march_points_in_parallel(Progress progress); // every point onto the surface, with normal
};

class dsphere : public implicit {
 public:
  dsphere();
  double field(const point3& p) const override;
};

class softcube : public implicit {
 public:
  softcube();
  double field(const point3& p) const override;
};

class metacage : public implicit {
 public:
  metacage();
  double field(const point3& p) const override;
};

class spikeball : public implicit {
 public:
  spikeball();
  double field(const point3& p) const override;
};

class fortress : public implicit {
 public:
  fortress();
  double field(const point3& p) const override;
};

class chair : public implicit {
 public:
  chair();
  double field(const point3& p) const override;
};

class sphericon : public implicit {
 public:
  sphericon();
  double field(const point3& p) const override;
};

class tritorus : public implicit {
 public:
  tritorus();
  double field(const point3& p) const override;
};

class itest : public implicit {
 public:
  itest();
  double field(const point3& p) const override;
};
