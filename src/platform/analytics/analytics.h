#pragma once
// Game events for analytics. The default sink appends one JSON line per
// event to analytics.jsonl in the data folder and starts a new file (the
// old one kept as analytics.jsonl.1) once it passes 1 MiB.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::analytics {

using Fields = std::vector<std::pair<std::string, std::string>>;

class Sink {
 public:
  virtual ~Sink() = default;
  virtual void Event(std::string_view name, const Fields& fields) = 0;
};

class JsonLinesSink : public Sink {
 public:
  static constexpr uintmax_t kRotateBytes = 1u << 20;
  // An empty path means analytics.jsonl in the data folder of the moment.
  explicit JsonLinesSink(std::filesystem::path file = {}) : file_(std::move(file)) {}
  void Event(std::string_view name, const Fields& fields) override;

 private:
  std::filesystem::path file_;
};

// The sink the game reports to; a JSON-lines file in the data folder
// unless replaced (tests, other services).
Sink& Current();
void SetSink(std::unique_ptr<Sink> sink);

// {"event":"game_start","level":"3","time":1766489...}: names and values
// are escaped, so nothing a caller passes can break a line.
std::string FormatLine(std::string_view name, const Fields& fields, int64_t unixSeconds);

}  // namespace platform::analytics
