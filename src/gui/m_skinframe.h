// The skinned painter: a frame cut from a picture into nine slices, with an optional decoration.
#pragma once

#include "gui/frame.h"

class m_skinframe : public g_frame {
public:
  // The nine slices, row by row: corners keep their size, edges and centre are tiled.
  enum slice { top_left, top, top_right, left, centre, right, bottom_left, bottom, bottom_right };
  static constexpr int slice_count = 9;

  BITMAP* slices[slice_count] = {}; // owned; all null without a skin
  int slice_left = 0, slice_right = 0, slice_top = 0, slice_bottom = 0;

  BITMAP* decoration = nullptr; // owned; drawn last, over the slices
  BITMAP* scratch = nullptr;    // owned; the area the decoration covers, saved before painting
  int deco_dx = 0, deco_dy = 0; // moved by this after alignment
  int deco_align = 0;           // low nibble horizontal, high nibble vertical (codes below)

  // Decoration alignment codes, the same for both axes.
  static constexpr int DECO_CENTRE = 0; // centred in the rectangle
  static constexpr int DECO_NEAR = 1;   // at its left (top) edge
  static constexpr int DECO_FAR = 2;    // at its right (bottom) edge
  static constexpr int DECO_INSIDE = 5; // centred within the insets

  m_skinframe() = default;
  ~m_skinframe() override;
  m_skinframe(const m_skinframe&) = delete;
  m_skinframe& operator=(const m_skinframe&) = delete;

  // Loads the picture base name `file` (see load_image_for_screen) and cuts it with corners of
  // slice_left or slice_right by slice_top or slice_bottom pixels; the insets become left,
  // right, top, bottom. A picture that does not load, or is too small to leave edges and a
  // centre, leaves the painter without slices.
  void set_skin(const char* file, int slice_left, int slice_right, int slice_top,
                int slice_bottom, int left, int right, int top, int bottom);

  // Loads the decoration picture; a file that does not load leaves no decoration.
  void set_decoration(const char* file, int dx, int dy, int align);

  // Every look is the same picture.
  void paint_normal(BITMAP* bmp, int x1, int y1, int x2, int y2) override;
  void paint_focused(BITMAP* bmp, int x1, int y1, int x2, int y2) override;
  void paint_pressed(BITMAP* bmp, int x1, int y1, int x2, int y2) override;
  void paint_disabled(BITMAP* bmp, int x1, int y1, int x2, int y2) override;

  // Where the decoration's top-left corner goes for the rectangle (x1, y1)-(x2, y2).
  void decoration_position(int x1, int y1, int x2, int y2, int* dx, int* dy) const;

private:
  void paint(BITMAP* bmp, int x1, int y1, int x2, int y2);
  void free_slices();
  void free_decoration();
};
