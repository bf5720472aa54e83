/*
 * Writes analytics events as JSON lines and holds the process-wide sink that receives them. Event
 * opens the file anew for each call, rotates it if it has grown too large, then formats and
 * appends one line. Failures end in a logged warning and never reach the caller.
 */
#include "platform/analytics/analytics.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "platform/files/data_dir.h"
#include "platform/files/open_file.h"
#include "platform/log/log.h"

namespace platform::analytics {
namespace {

void AppendEscaped(std::string& out, std::string_view s) {
  out += '"';
  // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and do not fall into the control
  // character branch.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

// A local static is built on first use, whatever the order in which other statics are initialised.
std::unique_ptr<Sink>& Slot() {
  static std::unique_ptr<Sink> sink;
  return sink;
}

}  // namespace

std::string FormatLine(std::string_view name, const Fields& fields, int64_t unixSeconds) {
  std::string line = "{\"event\":";
  AppendEscaped(line, name);
  for (const auto& [key, value] : fields) {
    line += ',';
    AppendEscaped(line, key);
    line += ':';
    AppendEscaped(line, value);
  }
  line += ",\"time\":" + std::to_string(unixSeconds) + "}";
  return line;
}

void JsonLinesSink::Event(std::string_view name, const Fields& fields) {
  const std::filesystem::path file = file_.empty() ? DataDir() / "analytics.jsonl" : file_;
  OpenedFile out = OpenRegularFile(file, OpenFor::Append);
  struct stat st{};
  // The size is tested before the write, so a file may end up past the limit by its last line.
  if (out && ::fstat(out.fd.get(), &st) == 0 && st.st_size >= static_cast<off_t>(kRotateBytes)) {
    std::filesystem::path old = file;
    old += ".1";
    std::error_code ec;
    std::filesystem::rename(file, old, ec);
    // The open descriptor follows the renamed file, so the path must be opened again to start a
    // new one. If the rename failed, the line still goes to the old file.
    if (!ec) out = OpenRegularFile(file, OpenFor::Append);
  }
  const int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string line = FormatLine(name, fields, now) + "\n";
  std::string problem = out.problem;
  if (out) {
    // One write of the whole line, so that an appended line is never split.
    const ssize_t n = ::write(out.fd.get(), line.data(), line.size());
    if (n < 0) problem = ErrorText(errno);
    else if (static_cast<size_t>(n) != line.size()) problem = "only part of the line was written";
  }
  if (!problem.empty()) log::Warning("analytics event not written to " + file.string() + ": " + problem);
}

Sink& Current() {
  auto& s = Slot();
  // SetSink with null therefore brings the default back at the next call. A reference obtained
  // here dies when the sink is replaced.
  if (!s) s = std::make_unique<JsonLinesSink>();
  return *s;
}

void SetSink(std::unique_ptr<Sink> sink) { Slot() = std::move(sink); }

}  // namespace platform::analytics
