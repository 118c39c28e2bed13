// The GIF writer (giflib): one global colour table, frames of 4/100 s that loop forever, each
// frame only the rectangle that changed, its unchanged pixels transparent, so that the file
// stays small. A frame whose palette is not the first frame's carries its own table.
#include <gif_lib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "export/export_writer.h"

namespace {

// Encodes 8-bit pictures into an animated GIF through giflib, whose output comes back through
// write_out to a descriptor the caller owns. open_gif_writer makes the writer and runs begin,
// which must succeed before the first add_picture; finish comes last. The first picture puts the
// screen size, the shared table and the loop block ahead of what each frame has: a control block,
// an image descriptor and rows. previous_ holds the last picture's indices, which changed and
// put_rows compare with the new ones, so it is updated only once a frame's rows are out.
constexpr int colour_count = 256;
constexpr int colour_resolution = 8;
constexpr unsigned char loop_forever[] = {1, 0, 0}; // the loop sub-block: count 0 is forever

// Coordinates are unscaled picture pixels. As the edges are inclusive, the width is right - left +
// 1, and {0, 0, 0, 0} is one pixel rather than none.
struct rectangle {
  int left = 0, top = 0, right = -1, bottom = -1; // inclusive; empty while right < left
  bool empty() const { return right < left; }
};

class gif_writer : public export_writer {
 public:
  gif_writer(int fd, const writer_setup& setup)
      : fd_(fd), scale_(setup.scale), w_(setup.width), h_(setup.height) {
    previous_.resize(static_cast<std::size_t>(w_) * h_);
    line_.resize(static_cast<std::size_t>(w_) * scale_);
    // This can come back null, which a constructor cannot return, so begin checks it.
    table_ = GifMakeMapObject(colour_count, nullptr);
  }
  // Unless finish has already closed gif_ and left it null, closing it here still writes through
  // write_out, so the descriptor has to stay open until the writer is destroyed.
  ~gif_writer() override {
    if (gif_) EGifCloseFile(gif_, nullptr);
    if (table_) GifFreeMapObject(table_);
  }

  bool begin() {
    int code = 0;
    gif_ = EGifOpen(this, write_out, &code);
    if (!gif_) return failed(code);
    if (!table_) return failed(E_GIF_ERR_NOT_ENOUGH_MEM);
    EGifSetGifVersion(gif_, true);
    return true;
  }

  bool add_picture(const BITMAP* picture, const RGB* palette) override {
    GifColorType colours[colour_count];
    // Widens the 6-bit parts to 8 bits: 0 stays 0 and 63 becomes 255. The mask keeps the index
    // within the 64 entries of _rgb_scale_6.
    for (int i = 0; i < colour_count; ++i)
      colours[i] = GifColorType{static_cast<GifByteType>(_rgb_scale_6[palette[i].r & 63]),
                                static_cast<GifByteType>(_rgb_scale_6[palette[i].g & 63]),
                                static_cast<GifByteType>(_rgb_scale_6[palette[i].b & 63])};
    const bool first = frames_ == 0;
    if (first) {
      std::memcpy(table_->Colors, colours, sizeof colours);
      if (EGifPutScreenDesc(gif_, w_ * scale_, h_ * scale_, colour_resolution, 0, table_) ==
              GIF_ERROR ||
          !put_loop())
        return failed(gif_->Error);
    }
    const bool own_table = !first && std::memcmp(table_->Colors, colours, sizeof colours) != 0;
    // The first frame has nothing to build on, and under another table an equal index may be
    // another colour, so both are drawn whole and without transparency.
    rectangle r = first || own_table ? whole() : changed(picture);
    int transparent = NO_TRANSPARENT_COLOR;
    if (!first && !own_table) {
      if (r.empty()) r = rectangle{0, 0, 0, 0}; // a frame must show something: one pixel
      // An unchanged picture arrives here with one pixel: if its index is 7, 255 is free and the
      // pixel goes out as a transparent 255.
      transparent = unused_index(picture, r);
    }
    // A control block applies to the image that follows it, so it has to go out before the
    // descriptor.
    if (!put_control(transparent)) return failed(gif_->Error);
    ColorMapObject* local = nullptr;
    if (own_table) {
      local = GifMakeMapObject(colour_count, colours);
      if (!local) return failed(E_GIF_ERR_NOT_ENOUGH_MEM);
    }
    const int width = r.right - r.left + 1;
    // The scale is applied only here and in put_rows: columns 10 to 20 at scale 2 give x = 20 and
    // a width of 22. The size announced must match the rows put_rows sends.
    const bool put = EGifPutImageDesc(gif_, r.left * scale_, r.top * scale_, width * scale_,
                                      (r.bottom - r.top + 1) * scale_, false, local) != GIF_ERROR &&
                     put_rows(picture, r, transparent);
    if (local) GifFreeMapObject(local);
    if (!put) return failed(gif_->Error);
    for (int y = 0; y < h_; ++y)
      std::memcpy(&previous_[static_cast<std::size_t>(y) * w_], picture->line[y], w_);
    ++frames_;
    return true;
  }

  bool add_sound(const float*, int) override { return true; }

  bool finish() override {
    int code = 0;
    GifFileType* gif = gif_;
    // Cleared before the close so that the destructor does not close it a second time, whatever
    // the result.
    gif_ = nullptr;
    if (EGifCloseFile(gif, &code) == GIF_ERROR) return failed(code);
    return true;
  }

 private:
  // One write may take only part of the data, so the loop goes on from done. A return below length
  // tells giflib that the write failed; the errno is kept for failed() to add, and a write of 0
  // bytes, which sets none, counts as ENOSPC.
  static int write_out(GifFileType* gif, const GifByteType* data, int length) {
    auto* self = static_cast<gif_writer*>(gif->UserData);
    int done = 0;
    while (done < length) {
      const ssize_t n = ::write(self->fd_, data + done, static_cast<std::size_t>(length - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        self->write_errno_ = n < 0 ? errno : ENOSPC;
        return done;
      }
      done += static_cast<int>(n);
    }
    return done;
  }

  // giflib's words, with the system's reason when a write failed.
  bool failed(int code) {
    error_ = GifErrorString(code) ? GifErrorString(code) : "GIF error";
    if (write_errno_) error_ += std::string(" (") + std::strerror(write_errno_) + ")";
    return false;
  }

  // Belongs after the screen descriptor and before the first image. The 11 is the identifier's
  // length without its closing zero.
  bool put_loop() {
    static const char netscape[] = "NETSCAPE2.0";
    return EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
           EGifPutExtensionBlock(gif_, 11, netscape) != GIF_ERROR &&
           EGifPutExtensionBlock(gif_, sizeof loop_forever, loop_forever) != GIF_ERROR &&
           EGifPutExtensionTrailer(gif_) != GIF_ERROR;
  }

  bool put_control(int transparent) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT; // the next frame draws over this one
    control.UserInputFlag = false;
    control.DelayTime = gif_delay_centiseconds;
    control.TransparentColor = transparent;
    GifByteType bytes[4];
    const std::size_t n = EGifGCBToExtension(&control, bytes);
    return EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), bytes) != GIF_ERROR;
  }

  rectangle whole() const { return rectangle{0, 0, w_ - 1, h_ - 1}; }

  // Grows a box over the rows that differ. left starts at w_ and right at -1, so the first
  // differing row sets both; changes at (10, 5) and (20, 8) give left 10, top 5, right 20, bottom
  // 8. The two inner scans need no bounds, because memcmp has already found a difference in the
  // row.
  rectangle changed(const BITMAP* picture) const {
    rectangle r;
    r.left = w_;
    for (int y = 0; y < h_; ++y) {
      const std::uint8_t* now = picture->line[y];
      const std::uint8_t* was = &previous_[static_cast<std::size_t>(y) * w_];
      if (std::memcmp(now, was, w_) == 0) continue;
      int first = 0, last = w_ - 1;
      while (now[first] == was[first]) ++first;
      while (now[last] == was[last]) --last;
      if (r.right < r.left) r.top = y;
      r.bottom = y;
      r.left = std::min(r.left, first);
      r.right = std::max(r.right, last);
    }
    if (r.bottom < 0) return rectangle{};
    return r;
  }

  // An index the rectangle does not draw, to stand for "as before"; none when it uses them all.
  int unused_index(const BITMAP* picture, const rectangle& r) const {
    bool used[colour_count] = {};
    for (int y = r.top; y <= r.bottom; ++y)
      for (int x = r.left; x <= r.right; ++x) used[picture->line[y][x]] = true;
    // NO_TRANSPARENT_COLOR, when no index is free, makes put_rows write each pixel as it is.
    for (int i = colour_count - 1; i >= 0; --i)
      if (!used[i]) return i;
    return NO_TRANSPARENT_COLOR;
  }

  bool put_rows(const BITMAP* picture, const rectangle& r, int transparent) {
    const int width = (r.right - r.left + 1);
    for (int y = r.top; y <= r.bottom; ++y) {
      const std::uint8_t* now = picture->line[y];
      const std::uint8_t* was = &previous_[static_cast<std::size_t>(y) * w_];
      GifPixelType* o = line_.data();
      for (int x = r.left; x <= r.right; ++x) {
        const GifPixelType c =
            transparent != NO_TRANSPARENT_COLOR && now[x] == was[x] ? transparent : now[x];
        for (int k = 0; k < scale_; ++k) *o++ = c;
      }
      // The widened row is built once and sent scale_ times, which makes each pixel a square.
      for (int k = 0; k < scale_; ++k)
        if (EGifPutLine(gif_, line_.data(), width * scale_) == GIF_ERROR) return false;
    }
    return true;
  }

  int fd_;
  int scale_, w_, h_;
  GifFileType* gif_ = nullptr;
  ColorMapObject* table_ = nullptr;
  std::vector<std::uint8_t> previous_; // the last frame's picture, unscaled
  std::vector<GifPixelType> line_;     // one scaled row
  long frames_ = 0;
  int write_errno_ = 0;
};

}  // namespace

std::unique_ptr<export_writer> open_gif_writer(int fd, const writer_setup& setup,
                                               std::string& error) {
  auto w = std::make_unique<gif_writer>(fd, setup);
  if (!w->begin()) {
    error = w->error();
    return nullptr;
  }
  return w;
}
