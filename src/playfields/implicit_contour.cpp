// Marching squares over three families of axis-parallel planes, with an indexed point set.
#include "playfields/implicit_contour.h"

#include <cstdint>
#include <cstring>

namespace {

// One byte per corner case: up to two segments of four bits, lowest first; a segment's low two
// bits name its first edge midpoint, the next two its second; a zero nibble ends the list.
constexpr unsigned char segment_table[16] = {
    0x00, 0x04, 0x08, 0x09, 0x0D, 0x0C, 0xC9, 0x0E,
    0x0E, 0xC9, 0x0C, 0x0D, 0x09, 0x08, 0x04, 0x00,
};

// The set of mesh points, found by exact equality of all three coordinates. The linear mode is
// the plain search; the indexed mode keeps an open-addressing hash of the same points and so
// returns the same indices.
class point_set {
 public:
  point_set(point_lookup mode, std::vector<point3>& points) : mode_(mode), points_(points) {
    points_.reserve(initial_capacity);
    if (mode_ == point_lookup::indexed) slots_.assign(initial_slots, empty_slot);
  }

  int find_or_add(point3 p) {
    if (mode_ == point_lookup::linear) {
      for (size_t i = 0; i < points_.size(); i++)
        if (same(points_[i], p)) return static_cast<int>(i);
      points_.push_back(p);
      return static_cast<int>(points_.size() - 1);
    }
    size_t mask = slots_.size() - 1;
    for (size_t s = hash(p) & mask;; s = (s + 1) & mask) {
      int index = slots_[s];
      if (index == empty_slot) {
        index = static_cast<int>(points_.size());
        points_.push_back(p);
        slots_[s] = index;
        if (points_.size() * 2 > slots_.size()) grow();
        return index;
      }
      if (same(points_[index], p)) return index;
    }
  }

 private:
  static constexpr size_t initial_capacity = 1024;
  static constexpr size_t initial_slots = 4096;
  static constexpr int empty_slot = -1;

  static bool same(point3 a, point3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

  static std::uint64_t bits(double d) {
    d += 0.0; // -0 and +0 compare equal, so they must hash equal
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
  }

  static size_t hash(point3 p) {
    std::uint64_t h = bits(p.x) * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 29) ^ bits(p.y)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 31) ^ bits(p.z)) * 0x94D049BB133111EBull;
    return static_cast<size_t>(h ^ (h >> 32));
  }

  void grow() {
    slots_.assign(slots_.size() * 2, empty_slot);
    size_t mask = slots_.size() - 1;
    for (size_t i = 0; i < points_.size(); i++) {
      size_t s = hash(points_[i]) & mask;
      while (slots_[s] != empty_slot) s = (s + 1) & mask;
      slots_[s] = static_cast<int>(i);
    }
  }

  point_lookup mode_;
  std::vector<point3>& points_;
  std::vector<int> slots_;
};

// Which world axis each of the plane axis P and the in-plane axes A, B is, per pass.
struct pass_axes {
  int p, a, b; // 0 x, 1 y, 2 z
};
constexpr pass_axes passes[3] = {{2, 0, 1}, {1, 2, 0}, {0, 1, 2}};

point3 place(const pass_axes& axes, double p, double a, double b) {
  double c[3];
  c[axes.p] = p;
  c[axes.a] = a;
  c[axes.b] = b;
  return {c[0], c[1], c[2]};
}

} // namespace

void trace_contours(const implicit& surface, int grid_n, point_lookup lookup, contour_mesh& out,
                    playfield* report_progress) {
  out.points.clear();
  out.edges.clear();
  point_set set(lookup, out.points);
  out.edges.reserve(1024);

  const int N = grid_n;
  const double h = (1.0 / (N - 1)) * 2;
  const double half = h / 2;
  auto grid = [h](int i) { return (i - 0.5) * h - 1; };

  for (int pass = 0; pass < 3; pass++) {
    const pass_axes& axes = passes[pass];
    for (int k = 0; k <= N; k++) {
      double p = grid(k);
      for (int i = 0; i < N; i++) {
        double a = grid(i);
        for (int j = 0; j < N; j++) {
          double b = grid(j);
          int c = 0;
          if (surface.field(place(axes, p, a, b)) < 0) c |= 1;
          if (surface.field(place(axes, p, a + h, b)) < 0) c |= 2;
          if (surface.field(place(axes, p, a, b + h)) < 0) c |= 4;
          if (surface.field(place(axes, p, a + h, b + h)) < 0) c |= 8;
          unsigned segments = segment_table[c];
          if (!segments) continue;
          const point3 mid[4] = {
              place(axes, p, a + half, b),
              place(axes, p, a, b + half),
              place(axes, p, a + h, b + half),
              place(axes, p, a + half, b + h),
          };
          for (; segments & 0xF; segments >>= 4) {
            int first = set.find_or_add(mid[segments & 3]);
            int second = set.find_or_add(mid[(segments >> 2) & 3]);
            out.edges.push_back({first, second});
          }
        }
      }
      if (report_progress) report_progress->progress_step(k + pass * N, 4 * N);
    }
  }
}
