// Grid groups: children fill columns and rows in the order added; surplus space goes to the
// narrowest columns and lowest rows first.
#pragma once

#include <vector>

#include "gui/group.h"

class g_gridgroup : public g_group {
public:
  int hgap = 2;       // pixels between two columns
  int vgap = 2;       // pixels between two rows
  bool by_rows;       // the constructor's count is the number of rows (else of columns)
  bool column_major;  // fill down first (else across first)
  int n = 0;          // children at the last measure
  int cols = 0, rows = 0;
  std::vector<int> col_min, col_max, col_size; // per column; rebuilt by every measure
  std::vector<int> row_min, row_max, row_size; // per row

  // count must be at least 1; a smaller count is taken as 1.
  g_gridgroup(int count, bool by_rows, bool column_major);

  virtual void distribute(int width, int height); // sets col_size and row_size

  void measure() override;
  void arrange(int width, int height) override;
};

// Shares extra pixels out over count entries starting from their minimum sizes: the smallest
// grow first, none past its maximum; a single entry takes all of extra regardless of its max.
void share(int count, int extra, const int* min, const int* max, int* size);
