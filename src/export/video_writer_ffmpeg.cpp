// The video writer (FFmpeg's libraries): the scaled picture turned into the codec's pixels
// (BT.709 4:2:0 for H.264 and VP9, RGB as it is for FFV1) from its palette, the track into the
// codec's samples, both encoded and interleaved into the container at a constant 60 frames a
// second. Uses only the parts of the libraries' interface that FFmpeg 5.1 (Debian 12) and later
// share, and only libavformat, libavcodec and libavutil: the conversions are exact lookups.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include <algorithm>

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <vector>

#include "export/export_writer.h"
#include "export/picture_scale.h"
#include "export/sound_track.h"

namespace {

// What each format is made of.
struct codec_choice {
  export_format format;
  const char* container; // the muxer's short name
  const char* video;
  const char* audio;
  AVPixelFormat pixels;
  std::int64_t audio_bit_rate;
};
constexpr codec_choice choices[] = {
    {export_format::mp4, "mp4", "libx264", "aac", AV_PIX_FMT_YUV420P, 160000},
    {export_format::webm, "webm", "libvpx-vp9", "libopus", AV_PIX_FMT_YUV420P, 128000},
    {export_format::mkv, "matroska", "ffv1", "flac", AV_PIX_FMT_BGR0, 0},
};

const codec_choice* choice_of(export_format f) {
  for (const codec_choice& c : choices)
    if (c.format == f) return &c;
  return nullptr;
}

// The last error the libraries logged (their own words, often more than the code says), kept
// instead of printed: the export tells it once, in its message.
char logged[256] = "";

void keep_logged_error(void* object, int level, const char* format, va_list args) {
  if (level > AV_LOG_ERROR) return;
  int prefix = 1;
  av_log_format_line(object, level, format, args, logged, sizeof logged, &prefix);
  std::size_t n = std::strlen(logged);
  while (n > 0 && (logged[n - 1] == '\n' || logged[n - 1] == ' ')) logged[--n] = '\0';
}

std::string library_words(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = "";
  av_strerror(code, text, sizeof text);
  std::string words = text;
  if (logged[0]) words += std::string(" (") + logged + ")";
  logged[0] = '\0';
  return words;
}

// The sample format the track is given to the codec in: the ones converted to (planar and
// interleaved float, 16 bits), the codec's first of those.
AVSampleFormat codec_sample_format(const AVCodec* codec) {
  if (codec->sample_fmts)
    for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
      if (*f == AV_SAMPLE_FMT_FLTP || *f == AV_SAMPLE_FMT_FLT || *f == AV_SAMPLE_FMT_S16) return *f;
  return AV_SAMPLE_FMT_S16;
}

// The encoder's settings: sharp lines on black want a high quality; the speed keeps a long game
// well under its length on two cores.
void set_video_options(const codec_choice& c, AVCodecContext* v, AVDictionary** options) {
  if (c.format == export_format::mp4) {
    av_dict_set(options, "preset", "veryfast", 0);
    av_dict_set(options, "crf", "18", 0);
    // The colours of thin lines and stars keep up with their brightness (mean PSNR over 40 dB in
    // Y, U and V at scale 2 with every star shown).
    av_dict_set(options, "x264-params", "chroma-qp-offset=-2", 0);
    av_dict_set(options, "profile", "high", 0);
    v->gop_size = 2 * video_frame_rate;
  } else if (c.format == export_format::webm) {
    av_dict_set(options, "deadline", "realtime", 0); // "good" takes eight times as long
    av_dict_set(options, "cpu-used", "8", 0);
    av_dict_set(options, "crf", "28", 0);
    av_dict_set(options, "row-mt", "1", 0);
    v->bit_rate = 0;
    v->gop_size = 2 * video_frame_rate;
  } else {
    av_dict_set(options, "level", "3", 0);
    av_dict_set(options, "slices", "4", 0);
    av_dict_set(options, "slicecrc", "1", 0);
    v->gop_size = 1; // every frame on its own, for editing
  }
}

class ffmpeg_writer : public export_writer {
 public:
  explicit ffmpeg_writer(const writer_setup& setup) : setup_(setup) {}
  ~ffmpeg_writer() override {
    if (format_ && opened_file_) avio_closep(&format_->pb);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    av_frame_free(&picture_);
    av_frame_free(&samples_);
    av_packet_free(&packet_);
    if (fifo_) av_audio_fifo_free(fifo_);
    avformat_free_context(format_);
  }

  bool begin(const std::string& path) {
    const codec_choice* c = choice_of(setup_.format);
    if (!c) return fail("no video format", AVERROR(EINVAL));
    choice_ = c;
    const std::string url = "file:" + path; // a ':' in the name is no protocol
    int r = avformat_alloc_output_context2(&format_, nullptr, c->container, url.c_str());
    if (r < 0) return fail(choice_->container, r);
    if (!open_video() || (setup_.sound && !open_audio())) return false;
    r = avio_open(&format_->pb, url.c_str(), AVIO_FLAG_WRITE);
    if (r < 0) return fail(nullptr, r);
    opened_file_ = true;
    AVDictionary* options = nullptr;
    if (setup_.format == export_format::mp4) av_dict_set(&options, "movflags", "+faststart", 0);
    r = avformat_write_header(format_, &options);
    av_dict_free(&options);
    if (r < 0) return fail(nullptr, r);
    packet_ = av_packet_alloc();
    if (!packet_) return fail(nullptr, AVERROR(ENOMEM));
    return true;
  }

  bool add_picture(const BITMAP* picture, const RGB* palette) override {
    std::uint32_t colours[256];
    palette_colours(palette, colours);
    const int r = av_frame_make_writable(picture_);
    if (r < 0) return fail("encoding", r);
    if (choice_->pixels == AV_PIX_FMT_BGR0) {
      scale_colours(picture, colours, setup_.scale,
                    reinterpret_cast<std::uint32_t*>(picture_->data[0]), picture_->linesize[0] / 4);
    } else {
      palette_yuv yuv;
      palette_to_yuv(colours, yuv);
      if (setup_.scale == 2) { // the default: the shortest way
        picture_to_yuv420_at_2(picture, yuv, picture_->data[0], picture_->linesize[0],
                               picture_->data[1], picture_->linesize[1], picture_->data[2],
                               picture_->linesize[2]);
      } else {
        scale_indices(picture, setup_.scale, indices_.data());
        indices_to_yuv420(indices_.data(), picture_->width, picture_->height, yuv,
                          picture_->data[0], picture_->linesize[0], picture_->data[1],
                          picture_->linesize[1], picture_->data[2], picture_->linesize[2]);
      }
    }
    picture_->pts = frames_++;
    return encode(video_, video_stream_, picture_);
  }

  bool add_sound(const float* stereo, int count) override {
    if (!audio_ || count <= 0) return true;
    void* data[1] = {const_cast<float*>(stereo)};
    const int r = av_audio_fifo_write(fifo_, data, count);
    if (r < 0) return fail("encoding", r);
    while (av_audio_fifo_size(fifo_) >= audio_->frame_size)
      if (!encode_samples(audio_->frame_size)) return false;
    return true;
  }

  bool finish() override {
    if (audio_) {
      const int left = av_audio_fifo_size(fifo_);
      if (left > 0 && !encode_samples(left)) return false;
      if (!encode(audio_, audio_stream_, nullptr)) return false;
    }
    if (!encode(video_, video_stream_, nullptr)) return false;
    int r = av_write_trailer(format_);
    if (r < 0) return fail(nullptr, r);
    opened_file_ = false;
    r = avio_closep(&format_->pb);
    if (r < 0) return fail(nullptr, r);
    return true;
  }

 private:
  // The library's words, after what failed unless it was the writing itself.
  bool fail(const char* what, int code) {
    error_ = (what ? std::string(what) + ": " : std::string()) + library_words(code);
    return false;
  }

  // The encoder called `name` and a stream of the file for it.
  bool new_stream(const char* name, const AVCodec*& codec, AVStream*& stream,
                  AVCodecContext*& context) {
    codec = avcodec_find_encoder_by_name(name);
    if (!codec) return fail(name, AVERROR_ENCODER_NOT_FOUND);
    stream = avformat_new_stream(format_, nullptr);
    context = avcodec_alloc_context3(codec);
    if (!stream || !context) return fail(name, AVERROR(ENOMEM));
    return true;
  }

  bool open_video() {
    const AVCodec* codec = nullptr;
    if (!new_stream(choice_->video, codec, video_stream_, video_)) return false;
    const int w = setup_.width * setup_.scale, h = setup_.height * setup_.scale;
    video_->width = w;
    video_->height = h;
    video_->pix_fmt = choice_->pixels;
    video_->time_base = AVRational{1, video_frame_rate};
    video_->framerate = AVRational{video_frame_rate, 1};
    video_->sample_aspect_ratio = AVRational{1, 1};
    // As many threads as the machine has; FFV1 in one, as its slice threads in FFmpeg 5.1 write
    // to one buffer together (ThreadSanitizer sees it), and lossless is the point of an MKV.
    video_->thread_count = choice_->format == export_format::mkv ? 1 : 0;
    video_->color_primaries = AVCOL_PRI_BT709;
    if (choice_->pixels == AV_PIX_FMT_BGR0) {
      video_->color_trc = AVCOL_TRC_IEC61966_2_1;
      video_->colorspace = AVCOL_SPC_RGB;
      video_->color_range = AVCOL_RANGE_JPEG;
    } else {
      video_->color_trc = AVCOL_TRC_BT709;
      video_->colorspace = AVCOL_SPC_BT709;
      video_->color_range = AVCOL_RANGE_MPEG;
      video_->chroma_sample_location = AVCHROMA_LOC_CENTER; // each chroma sample a 2x2 mean
    }
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    set_video_options(*choice_, video_, &options);
    int r = avcodec_open2(video_, codec, &options);
    av_dict_free(&options);
    if (r < 0) return fail(choice_->video, r);
    r = avcodec_parameters_from_context(video_stream_->codecpar, video_);
    if (r < 0) return fail(choice_->video, r);
    video_stream_->time_base = video_->time_base;
    video_stream_->avg_frame_rate = video_->framerate;
    video_stream_->r_frame_rate = video_->framerate;

    picture_ = av_frame_alloc();
    if (!picture_) return fail(choice_->video, AVERROR(ENOMEM));
    picture_->format = video_->pix_fmt;
    picture_->width = w;
    picture_->height = h;
    picture_->color_primaries = video_->color_primaries;
    picture_->color_trc = video_->color_trc;
    picture_->colorspace = video_->colorspace;
    picture_->color_range = video_->color_range;
    r = av_frame_get_buffer(picture_, 0);
    if (r < 0) return fail(choice_->video, r);
    if (choice_->pixels != AV_PIX_FMT_BGR0 && setup_.scale != 2)
      indices_.resize(static_cast<std::size_t>(w) * h);
    return true;
  }

  bool open_audio() {
    const AVCodec* codec = nullptr;
    if (!new_stream(choice_->audio, codec, audio_stream_, audio_)) return false;
    audio_->sample_rate = track_rate;
    av_channel_layout_default(&audio_->ch_layout, track_channels);
    // The codec's first sample format that it lists: planar float for AAC, float or 16 bits.
    audio_->sample_fmt = codec_sample_format(codec);
    audio_->bit_rate = choice_->audio_bit_rate;
    audio_->time_base = AVRational{1, track_rate};
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int r = avcodec_open2(audio_, codec, nullptr);
    if (r < 0) return fail(choice_->audio, r);
    if (audio_->frame_size <= 0) audio_->frame_size = 4096; // a codec that takes any length
    r = avcodec_parameters_from_context(audio_stream_->codecpar, audio_);
    if (r < 0) return fail(choice_->audio, r);
    audio_stream_->time_base = audio_->time_base;

    fifo_ = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLT, track_channels, audio_->frame_size * 4);
    samples_ = av_frame_alloc();
    if (!fifo_ || !samples_) return fail(choice_->audio, AVERROR(ENOMEM));
    samples_->format = audio_->sample_fmt;
    samples_->nb_samples = audio_->frame_size;
    samples_->sample_rate = track_rate;
    r = av_channel_layout_copy(&samples_->ch_layout, &audio_->ch_layout);
    if (r >= 0) r = av_frame_get_buffer(samples_, 0);
    if (r < 0) return fail(choice_->audio, r);
    stereo_.resize(static_cast<std::size_t>(audio_->frame_size) * track_channels);
    return true;
  }

  // The track's samples in the codec's format, into the queue of samples to encode.
  // `count` samples from the queue into the codec's frame, in its format, and encoded.
  bool encode_samples(int count) {
    int r = av_frame_make_writable(samples_);
    if (r < 0) return fail("encoding", r);
    const bool short_last = count < audio_->frame_size;
    const bool padded =
        short_last && !(audio_->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME);
    samples_->nb_samples = padded ? audio_->frame_size : count;
    void* data[1] = {stereo_.data()};
    r = av_audio_fifo_read(fifo_, data, count);
    if (r < 0) return fail("encoding", r);
    std::fill(stereo_.begin() + static_cast<std::ptrdiff_t>(count) * track_channels, stereo_.end(),
              0.0f);
    to_codec_samples(samples_->nb_samples);
    samples_->pts = samples_sent_;
    samples_sent_ += samples_->nb_samples;
    const bool ok = encode(audio_, audio_stream_, samples_);
    samples_->nb_samples = audio_->frame_size;
    return ok;
  }

  // stereo_ (interleaved float) into samples_ in the codec's sample format.
  void to_codec_samples(int count) {
    const float* in = stereo_.data();
    switch (audio_->sample_fmt) {
      case AV_SAMPLE_FMT_FLTP: {
        auto* l = reinterpret_cast<float*>(samples_->data[0]);
        auto* r = reinterpret_cast<float*>(samples_->data[1]);
        for (int i = 0; i < count; ++i) {
          l[i] = in[2 * i];
          r[i] = in[2 * i + 1];
        }
        break;
      }
      case AV_SAMPLE_FMT_FLT:
        std::copy(in, in + count * track_channels, reinterpret_cast<float*>(samples_->data[0]));
        break;
      default: { // AV_SAMPLE_FMT_S16, as open_audio asks of every other codec
        auto* o = reinterpret_cast<std::int16_t*>(samples_->data[0]);
        for (int i = 0; i < count * track_channels; ++i)
          o[i] = static_cast<std::int16_t>(std::lround(std::clamp(in[i], -1.0f, 1.0f) * 32767));
        break;
      }
    }
  }

  // Sends a frame (null: the end) and writes every packet the encoder gives back.
  bool encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    int r = avcodec_send_frame(codec, frame);
    if (r < 0) return fail("encoding", r);
    for (;;) {
      r = avcodec_receive_packet(codec, packet_);
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return fail("encoding", r);
      av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
      packet_->stream_index = stream->index;
      r = av_interleaved_write_frame(format_, packet_);
      if (r < 0) return fail(nullptr, r);
    }
  }

  writer_setup setup_;
  const codec_choice* choice_ = nullptr;
  AVFormatContext* format_ = nullptr;
  bool opened_file_ = false;
  AVStream* video_stream_ = nullptr;
  AVStream* audio_stream_ = nullptr;
  AVCodecContext* video_ = nullptr;
  AVCodecContext* audio_ = nullptr;
  AVFrame* picture_ = nullptr;
  AVFrame* samples_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVAudioFifo* fifo_ = nullptr;         // the track's samples not yet encoded, as float
  std::vector<float> stereo_;           // one codec frame of them
  std::vector<std::uint8_t> indices_;   // the scaled picture, before conversion
  std::int64_t frames_ = 0;
  std::int64_t samples_sent_ = 0;
};

}  // namespace

std::unique_ptr<export_writer> open_video_writer(const std::string& path, const writer_setup& setup,
                                                 std::string& error) {
  av_log_set_callback(keep_logged_error); // errors come back in the message, not on the terminal
  logged[0] = '\0';
  auto w = std::make_unique<ffmpeg_writer>(setup);
  if (!w->begin(path)) {
    error = w->error();
    return nullptr;
  }
  return w;
}
