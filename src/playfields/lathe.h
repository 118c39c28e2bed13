// lathe: surfaces made by turning a profile curve about the z axis, and the twelve profiles.
#pragma once

#include "playfields/playfield.h"

class lathe : public playfield {
 public:
  void prepare_mesh() override;
  void build_mesh() override;
  void settle(point3& pos, point3& dir, point3& normal, point3& params) override;
  void random_point(mt_generator& random, point3& pos, point3& normal, point3& params) override;

  virtual double height(double t) const; // z of the profile at t in [0, 1]
  virtual double radius(double t) const; // distance from the axis at t

  // Works out area and closed (prepare does it; settle and random_point do it once if needed).
  void measure_profile();

  double z_at(double t) const; // height, with t wrapped into [0, 1) on a closed profile
  double r_at(double t) const;
  double z_slope(double t) const;
  double r_slope(double t) const;
  point3 surface_point(double t, double phi, point3& normal) const;

  double step = 1.0 / 128; // stride of settle's search along the profile
  bool closed = false;
  double area = 0; // the integral of r ds over the profile

  // settle's search gives up after this many strides without finding the nearest point (a
  // point at the centre of a circular profile is equally near to all of it).
  static constexpr int bracket_stride_limit = 256;
  // random_point accepts its last try after this many rejections (a profile of zero length).
  static constexpr int sample_try_limit = 10000;

 protected:
  lathe() = default;

 private:
  double wrap(double t) const;
  bool measured_ = false;
};

class para : public lathe {
 public:
  para();
  double height(double t) const override;
  double radius(double t) const override;
};

class peanut : public lathe {
 public:
  peanut();
  double height(double t) const override;
  double radius(double t) const override;
};

class bowl : public lathe {
 public:
  bowl();
  double height(double t) const override;
  double radius(double t) const override;
};

class lsphere : public lathe {
 public:
  lsphere();
  double height(double t) const override;
  double radius(double t) const override;
};

class ltorus : public lathe {
 public:
  ltorus();
  double height(double t) const override;
  double radius(double t) const override;
};

class ufo : public lathe {
 public:
  ufo();
  double height(double t) const override;
  double radius(double t) const override;
};

class top : public lathe {
 public:
  top();
  double height(double t) const override;
  double radius(double t) const override;
};

class barrel : public lathe {
 public:
  barrel();
  double height(double t) const override;
  double radius(double t) const override;
};

class spiral : public lathe {
 public:
  spiral();
  double height(double t) const override;
  double radius(double t) const override;
};

class spool : public lathe {
 public:
  spool();
  double height(double t) const override;
  double radius(double t) const override;
};

class bread : public lathe {
 public:
  bread();
  double height(double t) const override;
  double radius(double t) const override;
};

class test : public lathe {
 public:
  test();
  double height(double t) const override;
  double radius(double t) const override;
};
