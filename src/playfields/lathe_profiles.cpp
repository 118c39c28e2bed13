// The twelve profile curves of the surfaces of revolution: height z(t) and radius r(t).
#include <cmath>

#include "geometry/pi.h"
#include "playfields/lathe.h"

namespace {

constexpr double half_pi = pi / 2;
constexpr double ten_pi = 10 * pi;
constexpr double bowl_k = 10 * pi / 9; // a quarter circle over t in 0..0.45

} // namespace

para::para() {
  name = "Paralemon";
  key = "paralemon";
}
double para::height(double t) const { return 2 * t - 1; }
double para::radius(double t) const { return (0.25 - (t - 0.5) * (t - 0.5)) * 4; }

peanut::peanut() {
  name = "Peanut";
  key = "peanut";
}
double peanut::height(double t) const { return -std::cos(pi * t); }
// The last term makes w vanish at both poles.
double peanut::radius(double t) const {
  double z = -std::cos(pi * t);
  double w = (1 - z * z) - 1.57 / std::exp(z * z) + 1.57 / std::exp(1.0);
  return w >= 0 ? 2 * std::sqrt(w) : 0;
}

// A shell 0.2 thick: outer quarter circle, a half circle over the rim, inner quarter circle.
bowl::bowl() {
  name = "Bowl";
  key = "bowl";
}
double bowl::height(double t) const {
  if (t <= 0.45) return -std::cos(bowl_k * t);
  if (t <= 0.55) return 0.1 * std::cos(half_pi - ten_pi * (t - 0.45));
  return -0.8 * std::cos(bowl_k * (1 - t));
}
double bowl::radius(double t) const {
  if (t <= 0.45) return std::sin(bowl_k * t);
  if (t <= 0.55) return 0.1 * std::sin(half_pi - ten_pi * (t - 0.45)) + 0.9;
  return 0.8 * std::sin(bowl_k * (1 - t));
}

lsphere::lsphere() {
  name = "Sphere (Alt)";
  key = "lsphere";
}
double lsphere::height(double t) const { return -std::cos(pi * t); }
double lsphere::radius(double t) const { return std::sin(pi * t); }

ltorus::ltorus() {
  name = "Torus (Alt)";
  key = "ltorus";
}
double ltorus::height(double t) const { return -0.4 * std::cos(2 * pi * t); }
double ltorus::radius(double t) const { return 0.4 * std::sin(2 * pi * t) + 0.6; }

// The tan terms pull the profile in between the four axis directions.
ufo::ufo() {
  name = "UFO";
  key = "ufo";
}
double ufo::height(double t) const {
  return -0.4 * std::tan(1.3 * std::cos(2 * pi * t)) / std::tan(1.3);
}
double ufo::radius(double t) const {
  return 0.4 * std::tan(1.3 * std::sin(2 * pi * t)) / std::tan(1.3) + 0.6;
}

top::top() {
  name = "Top";
  key = "top";
}
double top::height(double t) const { return -std::tan(1.3 * std::cos(pi * t)) / std::tan(1.3); }
double top::radius(double t) const { return std::tan(1.3 * std::sin(pi * t)) / std::tan(1.3); }

barrel::barrel() {
  name = "Barrel";
  key = "barrel";
}
double barrel::height(double t) const { return -0.7 * std::cos(2 * pi * t); }
double barrel::radius(double t) const { return 0.15 * std::sin(2 * pi * t) + 0.55; }

// Open at both ends, off the axis: two free rims.
spiral::spiral() {
  name = "Spiral";
  key = "spiral";
}
double spiral::height(double t) const { return -0.4 * t * std::cos(4 * pi * t); }
double spiral::radius(double t) const { return 0.4 * t * std::sin(4 * pi * t) + 0.6; }

spool::spool() {
  name = "Spool";
  key = "spool";
}
double spool::height(double t) const { return -0.7 * std::cos(pi * t); }
double spool::radius(double t) const {
  return 0.35 * std::sin(3 * pi * t) + 0.5 * std::sin(pi * t) + 0.1 * std::sin(5 * pi * t);
}

bread::bread() {
  name = "Bread";
  key = "bread";
}
double bread::height(double t) const { return -0.1 * std::cos(2 * pi * t); }
double bread::radius(double t) const { return 0.4 * std::sin(2 * pi * t) + 0.6; }

test::test() { name = "Test"; }
double test::height(double t) const { return -0.1 * std::cos(2 * pi * t); }
double test::radius(double t) const { return 0.4 * std::sin(2 * pi * t) + 0.6; }
