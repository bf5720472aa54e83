#pragma once
// Writes small test clips with FFmpeg's own encoders, so the video tests
// need no file from outside: frame i is filled with ClipColor(i).
#include <cstdint>
#include <filesystem>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

namespace video_test {

struct Rgb {
  int r, g, b;
};

// Far apart, so a lossy codec cannot blur one into another.
inline Rgb ClipColor(int i) {
  static const Rgb colors[] = {{230, 30, 30}, {30, 200, 40}, {40, 60, 230}, {230, 230, 40}, {220, 40, 220}, {40, 220, 220}};
  return colors[i % 6];
}

// `codec` is "mpeg4" (in .mp4) or "mjpeg" (in .avi); the container follows
// the file's extension. False when anything fails.
inline bool WriteClip(const std::filesystem::path& file, int frames, int width, int height, int fps,
                      AVCodecID codecId = AV_CODEC_ID_MPEG4) {
  AVFormatContext* fmt = nullptr;
  if (avformat_alloc_output_context2(&fmt, nullptr, nullptr, file.c_str()) < 0 || !fmt) return false;
  const AVCodec* codec = avcodec_find_encoder(codecId);
  AVStream* st = codec ? avformat_new_stream(fmt, nullptr) : nullptr;
  AVCodecContext* c = codec ? avcodec_alloc_context3(codec) : nullptr;
  AVFrame* frame = av_frame_alloc();
  AVPacket* pkt = av_packet_alloc();
  bool ok = st && c && frame && pkt;
  if (ok) {
    c->width = width;
    c->height = height;
    c->time_base = AVRational{1, fps};
    c->framerate = AVRational{fps, 1};
    c->pix_fmt = codecId == AV_CODEC_ID_MJPEG ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    c->gop_size = 4;
    c->max_b_frames = 0;
    c->bit_rate = 400000;
    c->flags |= AV_CODEC_FLAG_QSCALE;
    c->global_quality = FF_QP2LAMBDA * 2;
    if (fmt->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ok = avcodec_open2(c, codec, nullptr) >= 0 && avcodec_parameters_from_context(st->codecpar, c) >= 0;
    st->time_base = c->time_base;
  }
  if (ok) ok = avio_open(&fmt->pb, file.c_str(), AVIO_FLAG_WRITE) >= 0;
  if (ok) ok = avformat_write_header(fmt, nullptr) >= 0;
  frame->format = c ? c->pix_fmt : 0;
  frame->width = width;
  frame->height = height;
  if (ok) ok = av_frame_get_buffer(frame, 0) >= 0;
  auto drain = [&] {
    while (avcodec_receive_packet(c, pkt) == 0) {
      // Without a duration the mp4 muxer cuts the last frame off its edit list.
      pkt->duration = 1;
      av_packet_rescale_ts(pkt, c->time_base, st->time_base);
      pkt->stream_index = st->index;
      if (av_interleaved_write_frame(fmt, pkt) < 0) ok = false;
    }
  };
  for (int i = 0; ok && i < frames; ++i) {
    if (av_frame_make_writable(frame) < 0) { ok = false; break; }
    const Rgb k = ClipColor(i);
    const int y = (66 * k.r + 129 * k.g + 25 * k.b + 128) / 256 + 16;
    const int u = (-38 * k.r - 74 * k.g + 112 * k.b + 128) / 256 + 128;
    const int v = (112 * k.r - 94 * k.g - 18 * k.b + 128) / 256 + 128;
    for (int row = 0; row < height; ++row)
      for (int x = 0; x < width; ++x) frame->data[0][row * frame->linesize[0] + x] = static_cast<uint8_t>(y);
    for (int row = 0; row < height / 2; ++row)
      for (int x = 0; x < width / 2; ++x) {
        frame->data[1][row * frame->linesize[1] + x] = static_cast<uint8_t>(u);
        frame->data[2][row * frame->linesize[2] + x] = static_cast<uint8_t>(v);
      }
    frame->pts = i;
    if (avcodec_send_frame(c, frame) < 0) ok = false;
    drain();
  }
  if (ok && avcodec_send_frame(c, nullptr) >= 0) drain();
  if (ok) ok = av_write_trailer(fmt) >= 0;
  if (fmt->pb) avio_closep(&fmt->pb);
  av_packet_free(&pkt);
  av_frame_free(&frame);
  avcodec_free_context(&c);
  avformat_free_context(fmt);
  return ok;
}

}  // namespace video_test
