// Grid measuring, sharing of surplus space and placing of children in their cells.
#include "gui/gridgroup.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace {

// Either the fixed size or the measured one.
int pick(int fixed, int measured) { return fixed != 0 ? fixed : measured; }

// Sum of gaps and sizes, INT_MAX when any size is unbounded or the sum would not fit.
int span(const std::vector<int>& sizes, int gap, bool unbounded_is_max) {
  long long total = sizes.empty() ? 0 : static_cast<long long>(sizes.size() - 1) * gap;
  for (int s : sizes) {
    if (unbounded_is_max && s == INT_MAX) return INT_MAX;
    total += s;
  }
  return static_cast<int>(std::min<long long>(total, INT_MAX));
}

int add_clamped(int a, int b) {
  long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace

void share(int count, int extra, const int* min, const int* max, int* size) {
  if (count <= 0) return;
  if (count == 1) {
    size[0] = add_clamped(min[0], extra);
    return;
  }
  for (int i = 0; i < count; ++i) size[i] = min[i];
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return size[a] < size[b]; });

  int s = 0; // order[0..s-1] are at their maximum
  for (;;) {
    int level = size[order[s]];
    int k = s + 1;
    while (k < count && size[order[k]] == level) ++k;
    int inc;
    if (k == count) {
      inc = extra / (count - s);
    } else {
      int diff = size[order[k]] - level;
      int m = k - s;
      inc = static_cast<long long>(m) * diff > extra ? extra / m : diff;
    }
    if (inc == 0) break;
    for (int t = s; t < k; ++t) {
      int i = order[t];
      if (static_cast<long long>(size[i]) + inc > max[i]) {
        extra -= max[i] - size[i];
        size[i] = max[i];
        order[t] = order[s];
        ++s;
        if (s == count) return; // everything is at its maximum; the rest of extra goes unused
      } else {
        size[i] += inc;
        extra -= inc;
      }
    }
  }
  // Pixels that did not divide evenly: one each to the lowest entries still below their max.
  for (int t = s; t < count && extra > 0; ++t) {
    int i = order[t];
    if (size[i] < max[i]) {
      ++size[i];
      --extra;
    }
  }
}

g_gridgroup::g_gridgroup(int count, bool rows_given, bool fill_down)
    : by_rows(rows_given), column_major(fill_down) {
  if (count < 1) count = 1;
  if (by_rows) rows = count;
  else cols = count;
}

void g_gridgroup::measure() {
  g_gadget::measure();
  node_iterator<g_gadget> it(&children);
  n = 0;
  while (g_gadget* c = it.next()) {
    c->measure();
    ++n;
  }
  if (by_rows) cols = (rows + n - 1) / rows;
  else rows = (cols + n - 1) / cols;

  col_min.assign(cols, 0);
  col_max.assign(cols, INT_MAX);
  col_size.assign(cols, 0);
  row_min.assign(rows, 0);
  row_max.assign(rows, INT_MAX);
  row_size.assign(rows, 0);

  node_iterator<g_gadget> cells(&children);
  int k = 0;
  while (g_gadget* c = cells.next()) {
    int column = column_major ? k / rows : k % cols;
    int row = column_major ? k % rows : k / cols;
    col_min[column] = std::max(col_min[column], pick(c->fixed_w, c->min_w));
    row_min[row] = std::max(row_min[row], pick(c->fixed_h, c->min_h));
    col_max[column] = std::min(col_max[column], pick(c->fixed_w, c->max_w));
    row_max[row] = std::min(row_max[row], pick(c->fixed_h, c->max_h));
    ++k;
  }
  for (int i = 0; i < cols; ++i) col_max[i] = std::max(col_max[i], col_min[i]);
  for (int i = 0; i < rows; ++i) row_max[i] = std::max(row_max[i], row_min[i]);

  if (n == 0) return; // an empty grid is just its frame: no cells, so no gaps either
  min_w = add_clamped(min_w, span(col_min, hgap, false));
  min_h = add_clamped(min_h, span(row_min, vgap, false));
  int wide = span(col_max, hgap, true);
  int tall = span(row_max, vgap, true);
  max_w = wide == INT_MAX ? INT_MAX : add_clamped(max_w, wide);
  max_h = tall == INT_MAX ? INT_MAX : add_clamped(max_h, tall);
}

void g_gridgroup::distribute(int width, int height) {
  share(cols, width - min_w, col_min.data(), col_max.data(), col_size.data());
  share(rows, height - min_h, row_min.data(), row_max.data(), row_size.data());
}

void g_gridgroup::arrange(int width, int height) {
  focus = hover = nullptr;
  distribute(width, height);
  int ox = 0, oy = 0, k = 0;
  node_iterator<g_gadget> it(&children);
  while (g_gadget* c = it.next()) {
    int column = column_major ? k / rows : k % cols;
    int row = column_major ? k % rows : k / cols;
    if (column >= static_cast<int>(col_size.size()) || row >= static_cast<int>(row_size.size()))
      break; // children added after the last measure have no cell yet
    if (!column_major && column == 0 && k > 0) {
      ox = 0;
      oy += vgap + row_size[row - 1];
    } else if (column_major && row == 0 && k > 0) {
      oy = 0;
      ox += hgap + col_size[column - 1];
    }
    c->place(frame->inset_left + ox, frame->inset_top + oy, col_size[column], row_size[row]);
    if (column_major) oy += vgap + row_size[row];
    else ox += hgap + col_size[column];
    ++k;
  }
}
