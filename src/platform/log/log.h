#pragma once
// Game log: every line goes to stderr and, once a file is set, to the log
// file in the data folder, and to every sink. A warning line begins
// "WARNING: ", an error line "ERROR: " (callers never write the prefix); the
// text follows exactly as given, except that control characters are shown
// escaped ("\n" as the two characters \ and n), so every call is one line
// whatever it quotes.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view text);
inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

// Appends to this file from now on; an empty path closes it. A symbolic
// link, folder, FIFO or device at the path is refused with one "WARNING: "
// line (the log then goes on to stderr only).
void SetFile(const std::filesystem::path& path);
void SetStderr(bool enabled);

// Extra receivers (tests capture lines with these).
using Sink = std::function<void(Level, std::string_view)>;
int AddSink(Sink sink);
void RemoveSink(int id);

// Captures every line written while it lives; handy in tests.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<std::string> lines_;
};

// Keeps the first "ERROR: " line written while it lives, so a failing
// operation can name its cause in its own log line.
class FirstError {
 public:
  FirstError();
  ~FirstError();
  FirstError(const FirstError&) = delete;
  FirstError& operator=(const FirstError&) = delete;
  // The line without its "ERROR: " prefix; "unknown error" when none came.
  std::string Reason() const;

 private:
  std::string text_;
  int id_;
};

}  // namespace platform::log
