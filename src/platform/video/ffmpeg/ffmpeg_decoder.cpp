/*
 * Decodes one video file into RGBA pictures with FFmpeg. Opening builds the demuxer, codec and
 * buffers in a local state object and installs it only once every step has succeeded, so a null
 * state means closed. Reading pulls pictures from the codec, feeds it packets of the chosen stream
 * when it runs dry, then converts the picture and works out its time. Rewinding seeks and resets
 * the decoding flags, or opens the remembered path again when seeking fails.
 */
#include "platform/video/ffmpeg/ffmpeg_decoder.h"

#include <mutex>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "platform/log/log.h"

namespace platform::video {
namespace {

// The library takes the address of the pointer in order to null it. Here that is the deleter's own
// copy, which is harmless because the unique_ptr is already letting go of it.
struct FormatCloser {
  void operator()(AVFormatContext* p) const { avformat_close_input(&p); }
};
struct CodecCloser {
  void operator()(AVCodecContext* p) const { avcodec_free_context(&p); }
};
struct FrameFree {
  void operator()(AVFrame* p) const { av_frame_free(&p); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsFree {
  void operator()(SwsContext* p) const { sws_freeContext(p); }
};
// Options left over after an open (or on its failure) are ours to free.
struct Dictionary {
  AVDictionary* d = nullptr;
  ~Dictionary() { av_dict_free(&d); }
};

using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using SwsPtr = std::unique_ptr<SwsContext, SwsFree>;

// A damaged stream gets this many bad packets in a row before we give up on it.
constexpr int kMaxBadPackets = 32;

std::string ErrorText(int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, buf, sizeof buf);
  return buf;
}

void QuietLibraryLog() {
  // Our own warnings say what failed; the library's lines would only repeat
  // it, once per damaged packet.
  static std::once_flag once;
  // The log level is global to the library, so setting it once serves every decoder.
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// With both sides within the limit, an RGBA picture takes at most 4096 * 4096 * 4 = 67,108,864
// bytes.
bool SizeOk(int w, int h) { return w > 0 && h > 0 && w <= Decoder::kMaxFrameSize && h <= Decoder::kMaxFrameSize; }

}  // namespace

// Exists only while a file is open. Members are destroyed in reverse order, so the codec goes
// before the demuxer.
struct FfmpegDecoder::State {
  FormatPtr format;
  CodecPtr codec;
  FramePtr frame;
  PacketPtr packet;
  SwsPtr sws;
  int stream = -1;
  AVRational timeBase{1, 1};
  int64_t startPts = AV_NOPTS_VALUE;
  // Negative means that no picture has been delivered since the open or the last rewind.
  double lastTime = -1;
  // Seconds between pictures, used where a stamp is missing or runs backwards; this value stays
  // when no frame rate can be guessed.
  double frameStep = 1.0 / 25.0;
  bool draining = false;
  bool ended = false;
};

FfmpegDecoder::FfmpegDecoder() { QuietLibraryLog(); }
FfmpegDecoder::~FfmpegDecoder() = default;

bool FfmpegDecoder::IsOpen() const { return s_ != nullptr; }
void FfmpegDecoder::Close() { s_.reset(); }

int FfmpegDecoder::Width() const { return s_ ? s_->codec->width : 0; }
int FfmpegDecoder::Height() const { return s_ ? s_->codec->height : 0; }

double FfmpegDecoder::Duration() const {
  if (!s_) return 0;
  const AVStream* st = s_->format->streams[s_->stream];
  // The stream counts in its own time base: 270000 units of 1/90000 s are 3 s. The container's
  // duration, used next, counts in units of AV_TIME_BASE per second.
  if (st->duration != AV_NOPTS_VALUE && st->duration > 0) return st->duration * av_q2d(st->time_base);
  if (s_->format->duration != AV_NOPTS_VALUE && s_->format->duration > 0)
    return static_cast<double>(s_->format->duration) / AV_TIME_BASE;
  return 0;
}

bool FfmpegDecoder::Open(const std::filesystem::path& file) {
  // The old file is closed first, so any failure below leaves the decoder closed.
  Close();
  file_ = file;
  const std::string name = file.string();
  auto fail = [&](const std::string& why) {
    log::Warning("cannot play video " + name + ": " + why);
    return false;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return fail("no such file");

  auto s = std::make_unique<State>();
  Dictionary options;
  av_dict_set(&options.d, "protocol_whitelist", "file", 0);
  av_dict_set(&options.d, "format_whitelist", kFormats, 0);
  AVFormatContext* raw = nullptr;
  // "file:" keeps a name with a colon in it from naming another protocol.
  int r = avformat_open_input(&raw, ("file:" + name).c_str(), nullptr, &options.d);
  if (r < 0) return fail(ErrorText(r));
  s->format.reset(raw);
  if ((r = avformat_find_stream_info(s->format.get(), nullptr)) < 0) return fail(ErrorText(r));

  const AVCodec* codec = nullptr;
  s->stream = av_find_best_stream(s->format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (s->stream < 0 || !codec) return fail("no video stream we can decode");
  AVStream* st = s->format->streams[s->stream];
  // Checked before the codec is set up. This is the size the container declares; ReadFrame checks
  // each decoded picture again.
  if (!SizeOk(st->codecpar->width, st->codecpar->height))
    return fail("picture size " + std::to_string(st->codecpar->width) + "x" +
                std::to_string(st->codecpar->height) + " out of range");

  s->codec.reset(avcodec_alloc_context3(codec));
  if (!s->codec) return fail("out of memory");
  if ((r = avcodec_parameters_to_context(s->codec.get(), st->codecpar)) < 0) return fail(ErrorText(r));
  s->codec->thread_count = 1;
  if ((r = avcodec_open2(s->codec.get(), codec, nullptr)) < 0) return fail(ErrorText(r));

  s->frame.reset(av_frame_alloc());
  s->packet.reset(av_packet_alloc());
  if (!s->frame || !s->packet) return fail("out of memory");
  s->timeBase = st->time_base;
  s->startPts = st->start_time;
  const AVRational rate = av_guess_frame_rate(s->format.get(), st, nullptr);
  // The step is the inverse of the rate: 30000/1001 frames per second gives about 0.0334 s.
  if (rate.num > 0 && rate.den > 0) s->frameStep = av_q2d(av_inv_q(rate));
  s_ = std::move(s);
  return true;
}

bool FfmpegDecoder::ReadFrame(Frame& out) {
  if (!s_ || s_->ended) return false;
  State& s = *s_;
  auto end = [&](const std::string& why) {
    if (!why.empty()) log::Warning("video " + file_.string() + " is damaged, stopped early: " + why);
    s.ended = true;
    return false;
  };
  int badPackets = 0;
  for (;;) {
    // Asked before any packet is sent, since one packet may yield no picture or several. EAGAIN
    // means that the codec needs more input.
    int r = avcodec_receive_frame(s.codec.get(), s.frame.get());
    if (r == 0) break;
    if (r == AVERROR_EOF) return end("");
    if (r != AVERROR(EAGAIN)) return end(ErrorText(r));
    if (s.draining) return end("");

    r = av_read_frame(s.format.get(), s.packet.get());
    if (r < 0) {
      // End of the file (or a read error): let the decoder give up what it holds.
      avcodec_send_packet(s.codec.get(), nullptr);
      // The null packet tells the codec that no input follows. From here the loop only collects
      // the pictures still held, until the codec reports the end.
      s.draining = true;
      continue;
    }
    const bool ours = s.packet->stream_index == s.stream;
    if (ours) r = avcodec_send_packet(s.codec.get(), s.packet.get());
    // Packets of other streams hold a reference too, so this comes before they are skipped.
    av_packet_unref(s.packet.get());
    if (!ours) continue;
    if (r < 0 && r != AVERROR(EAGAIN)) {
      // The 33rd refused packet in a row ends the stream. Packets of other streams leave the count
      // alone, and each call starts again from 0.
      if (++badPackets > kMaxBadPackets) return end(ErrorText(r));
    } else {
      badPackets = 0;
    }
  }

  AVFrame& f = *s.frame;
  if (!SizeOk(f.width, f.height)) {
    av_frame_unref(&f);
    return end("picture size out of range");
  }
  // The call either returns the old context or frees it and makes a new one, so ownership must be
  // released first; otherwise it could be freed twice.
  s.sws.reset(sws_getCachedContext(s.sws.release(), f.width, f.height, static_cast<AVPixelFormat>(f.format), f.width,
                                   f.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!s.sws) {
    av_frame_unref(&f);
    return end("unsupported pixel format");
  }
  out.width = f.width;
  out.height = f.height;
  out.rgba.resize(static_cast<size_t>(f.width) * f.height * 4);
  uint8_t* dst[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
  int dstStride[4] = {f.width * 4, 0, 0, 0};
  sws_scale(s.sws.get(), f.data, f.linesize, 0, f.height, dst, dstStride);

  int64_t pts = f.best_effort_timestamp;
  double time;
  if (pts == AV_NOPTS_VALUE) {
    time = s.lastTime < 0 ? 0 : s.lastTime + s.frameStep;
  } else {
    if (s.startPts == AV_NOPTS_VALUE) s.startPts = pts;
    // With a time base of 1/90000 and a start of 9000, a stamp of 12600 is due at 0.04 s.
    time = static_cast<double>(pts - s.startPts) * av_q2d(s.timeBase);
  }
  // Stamps never run backwards for the player.
  if (time < s.lastTime) time = s.lastTime + s.frameStep;
  s.lastTime = time;
  out.time = time;
  av_frame_unref(&f);
  return true;
}

bool FfmpegDecoder::Rewind() {
  if (!s_) return false;
  State& s = *s_;
  const int64_t target = s.format->streams[s.stream]->start_time == AV_NOPTS_VALUE
                             ? 0
                             : s.format->streams[s.stream]->start_time;
  if (av_seek_frame(s.format.get(), s.stream, target, AVSEEK_FLAG_BACKWARD) >= 0) {
    // Drops pictures and references from before the seek and lets a drained codec take packets
    // again.
    avcodec_flush_buffers(s.codec.get());
    s.draining = s.ended = false;
    // Without this reset the first picture's time would count as running backwards and be moved
    // past the last one shown.
    s.lastTime = -1;
    return true;
  }
  // Some files cannot seek: read them again from the top.
  const std::filesystem::path file = file_;
  // Open destroys the current state, so `s` must not be used after this call.
  return Open(file);
}

}  // namespace platform::video
