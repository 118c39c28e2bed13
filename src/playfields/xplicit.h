// xplicit: surfaces given as a map from the unit square of (u, v), and the five maps.
#pragma once

#include "playfields/playfield.h"

class xplicit : public playfield {
 public:
  void prepare_mesh() override;
  void build_mesh() override;
  void settle(point3& pos, point3& dir, point3& normal, point3& params) override;
  void random_point(mt_generator& random, point3& pos, point3& normal, point3& params) override;

  virtual point3 map(double u, double v) const;

  // Works out u_closed and v_closed (prepare does it; settle and random_point once if needed).
  void measure_seams();

  point3 at(double u, double v) const; // map with closed directions wrapped into [0, 1)
  point3 u_derivative(double u, double v) const;
  point3 v_derivative(double u, double v) const;
  point3 unit_normal(double u, double v) const;

  int u_length = 1;
  int v_length = 1;
  bool u_closed = false;
  bool v_closed = false;

  // settle's Gauss-Newton search stops after this many steps with the nearest point it found,
  // and a step that does not come nearer after this many halvings is dropped.
  static constexpr int settle_step_limit = 100;
  static constexpr int step_halving_limit = 60;

 protected:
  xplicit() = default;

 private:
  bool measured_ = false;
};

class moebius : public xplicit {
 public:
  moebius();
  point3 map(double u, double v) const override;
};

class mtwist : public xplicit {
 public:
  mtwist();
  point3 map(double u, double v) const override;
};

class klein : public xplicit {
 public:
  klein();
  point3 map(double u, double v) const override;
};

class trefoil : public xplicit {
 public:
  trefoil();
  point3 map(double u, double v) const override;
};

class etest : public xplicit {
 public:
  etest();
  point3 map(double u, double v) const override;
};
