// The five parametric maps: two Moebius bands, the Klein bottle, the trefoil tube, a test band.
#include <cmath>

#include "geometry/pi.h"
#include "playfields/xplicit.h"

namespace {

constexpr double quarter_pi = pi / 4;
constexpr double three_pi = 3 * pi;
constexpr double klein_tube_end = 5 * pi / 4;
constexpr double klein_bulb_end = 9 * pi / 4;
constexpr double klein_tube2_end = 13 * pi / 4;
constexpr double klein_scale = 0.7;
constexpr double klein_tube_radius = 0.15;
constexpr double trefoil_tube_radius = 0.2;

// A circle of radius 0.15 around the spine ((sin 2s - 1) / 4, 0, -cos s).
point3 klein_tube(double s, double psi) {
  double a = std::sin(s), c = 0.5 * std::cos(2 * s);
  double k = 1 / std::sqrt(c * c + a * a);
  return {(std::sin(2 * s) - 1) * 0.5 * 0.5 + a * k * klein_tube_radius * std::cos(psi),
          klein_tube_radius * std::sin(psi), -std::cos(s) - c * k * klein_tube_radius * std::cos(psi)};
}

// A surface of revolution about z whose radius swells from 0.15 to 0.65.
point3 klein_bulb(double s, double psi) {
  double rho = (std::sin(2 * s - three_pi) + 1) * 0.5 * 0.5 + 0.15;
  return {rho * std::cos(psi), rho * std::sin(psi), -std::cos(s)};
}

} // namespace

moebius::moebius() {
  name = "M\xF6" "bius strip";
  key = "moebius";
  u_length = 2;
  v_length = 1;
  twist = 1;
}

point3 moebius::map(double u, double v) const {
  double a = 4 * pi * u, w = 2 * v - 1;
  double spread = 1 + std::cos(a / 2) * w;
  return {std::cos(a) * spread * 0.5, std::sin(a) * spread * 0.5, 0.5 * std::sin(a / 2) * w};
}

mtwist::mtwist() {
  name = "M\xF6" "bius twist";
  key = "mtwist";
  u_length = 2;
  v_length = 1;
  twist = 1;
}

point3 mtwist::map(double u, double v) const {
  double a = 4 * pi * u, w = 2 * v - 1;
  double spread = std::cos(1.5 * a) * w + 1.05;
  return {std::cos(a) * spread * 0.5, std::sin(a) * spread * 0.5, std::sin(1.5 * a) * w * 0.5};
}

klein::klein() {
  name = "Klein bottle";
  key = "klein";
  u_length = 2;
  v_length = 1;
  twist = 2;
}

// Tube and bulb alternate; switching the tube angle between phi and pi - phi makes the second
// half of u the mirror image of the first.
point3 klein::map(double u, double v) const {
  double s = 4 * pi * u + quarter_pi, phi = 2 * pi * v;
  point3 p;
  if (s < klein_tube_end)
    p = klein_tube(s, pi - phi);
  else if (s < klein_bulb_end)
    p = klein_bulb(s, phi);
  else if (s < klein_tube2_end)
    p = klein_tube(s, phi);
  else
    p = klein_bulb(s, pi - phi);
  return scale(p, klein_scale);
}

trefoil::trefoil() {
  name = "Trefoil knot";
  key = "trefoil";
  u_length = 3;
  v_length = 1;
  twist = 0;
}

point3 trefoil::map(double u, double v) const {
  double a = 4 * pi * u, phi = 2 * pi * v;
  double c = std::cos(1.5 * a), s = std::sin(1.5 * a);
  double R = 0.2 * c + 0.66;
  point3 K = {R * std::cos(a), R * std::sin(a), 0.33 * s};
  point3 F = normalise({-1.5 * 0.2 * s * std::cos(a) - K.y, -1.5 * 0.2 * s * std::sin(a) + K.x,
                        1.5 * 0.2 * c});
  point3 N = normalise(sub(K, scale(F, dot(K, F))));
  point3 Bn = cross(N, F);
  return add(K, scale(add(scale(N, std::cos(phi)), scale(Bn, std::sin(phi))), trefoil_tube_radius));
}

etest::etest() {
  name = "Explicit test";
  u_length = 4;
  v_length = 1;
  twist = 0;
}

point3 etest::map(double u, double v) const {
  double a = 8 * pi * u, w = 2 * v - 1;
  double spread = 1 + std::cos(a / 4) * w;
  return {std::cos(a) * spread * 0.5, std::sin(a) * spread * 0.5, std::sin(a / 4) * w * 0.5};
}
