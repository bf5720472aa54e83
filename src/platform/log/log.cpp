/*
 * Writes each message as one line to stderr, the log file and the sinks, all held in one State
 * behind a mutex. Write builds the prefixed, escaped line first, does the stream output under the
 * lock and calls the sinks after releasing it. Capture and FirstError are sinks bound to an
 * object's lifetime: the constructor registers a lambda holding `this`, the destructor removes it
 * by id.
 */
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

// Built on the first call, so logging already works from the static initialisers of other source
// files.
State& state() {
  static State s;
  return s;
}

// U+0080 to U+009F are the bytes C2 80 to C2 9F in UTF-8. An é, C3 A9, is no match and stays text.
bool IsC1(std::string_view text, size_t i) {
  return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
         static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

bool NeedsEscape(std::string_view text, size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  return c < 0x20 || c == 0x7F || IsC1(text, i);
}

// A log line is one line, and a terminal shows it as text: control
// characters (a newline in an address from the network, an escape
// sequence) are written as \n, \r, \t, \xNN or \u00NN; all else as given.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    char buf[8];
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else if (IsC1(text, i)) {
      std::snprintf(buf, sizeof buf, "\\u00%02x", static_cast<unsigned char>(text[++i]));
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string_view Prefix(Level level) {
  switch (level) {
    case Level::Warning: return "WARNING: ";
    case Level::Error: return "ERROR: ";
    case Level::Info: break;
  }
  return "";
}

}  // namespace

void Write(Level level, std::string_view message) {
  std::string line(Prefix(level));
  bool escape = false;
  // Stops at the first character that needs escaping; without one the message is appended directly
  // and no escaped copy is built.
  for (size_t i = 0; i < message.size() && !escape; ++i) escape = NeedsEscape(message, i);
  if (escape) line += Escape(message);
  else line += message;
  const std::string_view text = line;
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
      // Flushed per line, so the lines before a crash are already out of the process.
      std::fflush(s.file);
    }
    // The mutex is not recursive: a sink that logs, adds or removes sinks would deadlock if called
    // under it. The copy also keeps the loop's iterators valid.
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
    // From here fclose closes the descriptor, so `opened` must give it up or it would be closed
    // twice.
    if (file) opened.fd.Release();
    else refused = opened ? ErrorText(errno) : opened.problem;
  }
  {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = file;
  }
  // Waits until the lock is gone, because Warning ends in Write, which takes the same mutex.
  if (!refused.empty()) Warning("log file " + path.string() + " not used: " + refused);
}

void SetStderr(bool enabled) {
  std::lock_guard lock(state().mutex);
  state().toStderr = enabled;
}

int AddSink(Sink sink) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // Ids only grow, so removing an old id twice cannot hit a newer sink, and the map calls sinks in
  // the order they were added.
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

// Counts lines, not occurrences: a line holding the text twice adds one.
size_t Capture::Count(std::string_view text) const {
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

FirstError::FirstError()
    : id_(AddSink([this](Level level, std::string_view text) {
        // An empty text_ means no error yet; an error line is never empty, since it arrives with
        // its prefix.
        if (level == Level::Error && text_.empty()) text_ = text;
      })) {}

FirstError::~FirstError() { RemoveSink(id_); }

std::string FirstError::Reason() const {
  const std::string_view prefix = Prefix(Level::Error);
  if (text_.empty()) return "unknown error";
  return text_.starts_with(prefix) ? text_.substr(prefix.size()) : text_;
}

}  // namespace platform::log
