// The skinned painter: a frame cut from a picture into nine slices, with an optional decoration.
#include "gui/m_skinframe.h"

#include "gui/dialog.h"
#include "support/blender.h"
#include "support/image.h"

namespace {

// Can this sprite be drawn onto this bitmap at all? Mismatched depths would read garbage.
bool drawable(BITMAP* bmp, BITMAP* sprite) {
  const int target = bitmap_color_depth(bmp);
  const int source = bitmap_color_depth(sprite);
  // An 8-bit target takes only 8-bit sprites. A deeper one takes its own depth, 32-bit or 8-bit,
  // so a 24-bit sprite is refused on a 16-bit target.
  if (target == 8) return source == 8;
  return source == target || source == 32 || source == 8;
}

// Opaque with the mask colour on an 8-bit target, otherwise blended three to one over what
// is there (the caller has installed the blender).
void draw_slice(BITMAP* bmp, BITMAP* sprite, int x, int y) {
  if (!drawable(bmp, sprite)) return;
  // An 8-bit sprite is drawn opaque on deeper targets too, without the blender.
  if (bitmap_color_depth(bmp) == 8 || bitmap_color_depth(sprite) == 8)
    draw_sprite(bmp, sprite, x, y);
  else
    draw_trans_sprite(bmp, sprite, x, y);
}

// Repeats sprite over the area (x, y, w, h), clipped to it and to the bitmap's own clip.
void tile(BITMAP* bmp, BITMAP* sprite, int x, int y, int w, int h) {
  // A sprite of zero width or height would leave the loops below with a step of 0, and they would
  // never end.
  if (!sprite || w <= 0 || h <= 0 || sprite->w <= 0 || sprite->h <= 0) return;
  clip_saver saved(bmp);
  // The last column and row may overhang the area and are cut off here: a 30-pixel sprite over a
  // width of 100 starts at 0, 30, 60 and 90, and the last copy shows 10 pixels.
  saved.clip_to_box(x, y, w, h);
  for (int ty = 0; ty < h; ty += sprite->h)
    for (int tx = 0; tx < w; tx += sprite->w) draw_slice(bmp, sprite, x + tx, y + ty);
  saved.restore();
}

// One axis of the decoration's place: code from the alignment nibble, then the offset.
int deco_axis(int code, int low, int high, int inset_low, int inset_high, int size) {
  switch (code) {
  case m_skinframe::DECO_CENTRE: return low + (high - low + 1 - size) / 2;
  case m_skinframe::DECO_FAR: return high + 1 - size;
  case m_skinframe::DECO_INSIDE:
    return low + inset_low + (high - low + 1 - inset_low - inset_high - size) / 2;
  default: return low; // DECO_NEAR, and any code without a meaning
  }
}

} // namespace

m_skinframe::~m_skinframe() {
  free_slices();
  free_decoration();
}

void m_skinframe::free_slices() {
  // Pointers are cleared as well as freed, so this can run again and paint() sees that there is no
  // skin.
  for (BITMAP*& s : slices) {
    if (s) destroy_bitmap(s);
    s = nullptr;
  }
}

void m_skinframe::free_decoration() {
  if (decoration) destroy_bitmap(decoration);
  if (scratch) destroy_bitmap(scratch);
  decoration = scratch = nullptr;
}

// Takes the slice sizes first, then the insets, each as left, right, top, bottom. They are stored
// before the picture is loaded, so if loading fails the new insets still count in layout and only
// the drawing of the slices is missing.
void m_skinframe::set_skin(const char* file, int sl, int sr, int st, int sb, int left, int right,
                           int top, int bottom) {
  free_slices();
  slice_left = sl;
  slice_right = sr;
  slice_top = st;
  slice_bottom = sb;
  inset_left = left;
  inset_right = right;
  inset_top = top;
  inset_bottom = bottom;

  BITMAP* picture = load_image_for_screen(file);
  if (!picture) return;
  const int middle_w = picture->w - sl - sr;
  const int middle_h = picture->h - st - sb;
  // The middle needs at least one pixel each way, because paint() takes a non-null centre slice as
  // the sign of a usable skin.
  if (sl < 0 || sr < 0 || st < 0 || sb < 0 || middle_w < 1 || middle_h < 1) {
    destroy_bitmap(picture);
    return;
  }

  // Source columns and rows of the cuts: a picture 32 wide with sl 10 and sr 8 has a middle of 14,
  // so its columns start at 0, 10 and 24.
  const int xs[3] = {0, sl, sl + middle_w};
  const int ws[3] = {sl, middle_w, sr};
  const int ys[3] = {0, st, st + middle_h};
  const int hs[3] = {st, middle_h, sb};
  bool complete = true;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (ws[col] == 0 || hs[row] == 0) continue; // a corner or edge of no size stays null
      BITMAP* s = create_bitmap_ex(bitmap_color_depth(picture), ws[col], hs[row]);
      if (!s) {
        complete = false;
        continue;
      }
      blit(picture, s, xs[col], ys[row], 0, 0, ws[col], hs[row]);
      // Slices are stored row by row from the top left; the index names used in paint() must keep
      // to this order.
      slices[row * 3 + col] = s;
    }
  }
  destroy_bitmap(picture);
  // All or nothing: one slice that could not be created drops the rest, so a frame with holes is
  // never painted.
  if (!complete) free_slices();
}

void m_skinframe::set_decoration(const char* file, int dx, int dy, int align) {
  free_decoration();
  deco_dx = dx;
  deco_dy = dy;
  deco_align = align;
  decoration = load_image_for_screen(file);
  if (!decoration) return;
  scratch = create_bitmap_ex(bitmap_color_depth(decoration), decoration->w, decoration->h);
  // paint() reads the depth of scratch whenever there is a decoration, so the two exist only
  // together.
  if (!scratch) free_decoration();
}

void m_skinframe::decoration_position(int x1, int y1, int x2, int y2, int* dx, int* dy) const {
  const int w = decoration ? decoration->w : 0;
  const int h = decoration ? decoration->h : 0;
  *dx = deco_axis(deco_align & 15, x1, x2, inset_left, inset_right, w) + deco_dx;
  *dy = deco_axis((deco_align >> 4) & 15, y1, y2, inset_top, inset_bottom, h) + deco_dy;
}

void m_skinframe::paint(BITMAP* bmp, int x1, int y1, int x2, int y2) {
  // The blender is global library state. It is installed on each paint because draw_slice()
  // depends on it, and it replaces whatever the caller had set.
  if (bitmap_color_depth(bmp) != 8) set_quarter_blender(0, 0, 0);

  int deco_x = 0, deco_y = 0;
  if (decoration) {
    decoration_position(x1, y1, x2, y2, &deco_x, &deco_y);
    // Copied before any slice is drawn, so scratch receives the background as it was without the
    // frame.
    if (bitmap_color_depth(scratch) == bitmap_color_depth(bmp))
      blit(bmp, scratch, deco_x, deco_y, 0, 0, scratch->w, scratch->h);
  }

  if (slices[centre]) {
    const int inner_x = x1 + slice_left, inner_y = y1 + slice_top;
    // x2 and y2 are the last pixels inside the box. For x1 0, x2 99 and side slices of 10 and 8,
    // inner_x is 10 and inner_w is 82, which adds up to 100. In a box smaller than its slices this
    // is zero or less, and tile() draws nothing.
    const int inner_w = x2 - slice_right + 1 - inner_x;
    const int inner_h = y2 - slice_bottom + 1 - inner_y;
    // A corner is null when one of its slice sizes is 0; tile() makes the same test for the edges.
    if (slices[top_left]) draw_slice(bmp, slices[top_left], x1, y1);
    if (slices[top_right]) draw_slice(bmp, slices[top_right], x2 - slice_right + 1, y1);
    if (slices[bottom_left]) draw_slice(bmp, slices[bottom_left], x1, y2 - slice_bottom + 1);
    if (slices[bottom_right])
      draw_slice(bmp, slices[bottom_right], x2 - slice_right + 1, y2 - slice_bottom + 1);
    tile(bmp, slices[top], inner_x, y1, inner_w, slice_top);
    tile(bmp, slices[bottom], inner_x, y2 - slice_bottom + 1, inner_w, slice_bottom);
    tile(bmp, slices[left], x1, inner_y, slice_left, inner_h);
    tile(bmp, slices[right], x2 - slice_right + 1, inner_y, slice_right, inner_h);
    tile(bmp, slices[centre], inner_x, inner_y, inner_w, inner_h);
  }

  // Drawn last to lie over the frame, and drawn even when no skin is loaded.
  if (decoration) draw_slice(bmp, decoration, deco_x, deco_y);
}

// All four states paint the same picture, so the frame alone does not show focus, a press or a
// disabled gadget.
void m_skinframe::paint_normal(BITMAP* bmp, int x1, int y1, int x2, int y2) {
  paint(bmp, x1, y1, x2, y2);
}

void m_skinframe::paint_focused(BITMAP* bmp, int x1, int y1, int x2, int y2) {
  paint(bmp, x1, y1, x2, y2);
}

void m_skinframe::paint_pressed(BITMAP* bmp, int x1, int y1, int x2, int y2) {
  paint(bmp, x1, y1, x2, y2);
}

void m_skinframe::paint_disabled(BITMAP* bmp, int x1, int y1, int x2, int y2) {
  paint(bmp, x1, y1, x2, y2);
}
