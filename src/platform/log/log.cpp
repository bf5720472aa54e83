#include "platform/log/log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "platform/files/open_file.h"

namespace platform::log {
namespace {

struct State {
  std::mutex mutex;
  std::FILE* file = nullptr;
  bool toStderr = true;
  int nextSink = 1;
  std::map<int, Sink> sinks;
  ~State() {
    if (file) std::fclose(file);
  }
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void Write(Level level, std::string_view text) {
  State& s = state();
  std::map<int, Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (s.toStderr) {
      std::fwrite(text.data(), 1, text.size(), stderr);
      std::fputc('\n', stderr);
    }
    if (s.file) {
      std::fwrite(text.data(), 1, text.size(), s.file);
      std::fputc('\n', s.file);
      std::fflush(s.file);
    }
    sinks = s.sinks;
  }
  // Outside the lock, so a sink may log again.
  for (auto& [id, sink] : sinks) sink(level, text);
}

void SetFile(const std::filesystem::path& path) {
  // Never through a symbolic link, never blocking on a FIFO or device.
  std::FILE* file = nullptr;
  std::string refused;
  if (!path.empty()) {
    OpenedFile opened = OpenRegularFile(path, OpenFor::Append);
    if (opened) file = ::fdopen(opened.fd.get(), "a");
    if (file) opened.fd.Release();
    else refused = opened ? ErrorText(errno) : opened.problem;
  }
  {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = file;
  }
  if (!refused.empty()) Warning("WARNING: log file " + path.string() + " not used: " + refused);
}

void SetStderr(bool enabled) {
  std::lock_guard lock(state().mutex);
  state().toStderr = enabled;
}

int AddSink(Sink sink) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  int id = s.nextSink++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void RemoveSink(int id) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

Capture::Capture() {
  id_ = AddSink([this](Level, std::string_view text) { lines_.emplace_back(text); });
}

Capture::~Capture() { RemoveSink(id_); }

bool Capture::Contains(std::string_view text) const { return Count(text) > 0; }

size_t Capture::Count(std::string_view text) const {
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

FirstError::FirstError()
    : id_(AddSink([this](Level level, std::string_view text) {
        if (level == Level::Error && text_.empty()) text_ = text;
      })) {}

FirstError::~FirstError() { RemoveSink(id_); }

std::string FirstError::Reason() const {
  constexpr std::string_view kPrefix = "ERROR: ";
  if (text_.empty()) return "unknown error";
  return text_.rfind(kPrefix, 0) == 0 ? text_.substr(kPrefix.size()) : text_;
}

}  // namespace platform::log
