#pragma once
// What the web module does for download.cpp and url.cpp. It is the one
// piece that calls libcurl, built as a module of its own (web_module.h) so
// that a game without a newsfeed never maps libcurl. It exports one factory.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/web/download.h"

namespace platform::web {

// Raised whenever anything below changes: a module from another build is
// then refused instead of called through a different table.
inline constexpr int kWebInterfaceVersion = 1;
inline constexpr const char* kCurlFactoryName = "emberfall_web_curl_create";

// An address as curl's parser splits it; a part it lacks is nullopt.
struct UrlParts {
  std::optional<std::string> scheme, host, port, path;  // port: the scheme's default when none is written
  bool credentials = false;                             // a user or a password
};

struct TransferRequest {
  std::string url;  // already accepted by DownloadUrlProblem
  DownloadOptions options;
  bool direct = false;  // a loopback host: no proxy, whatever the environment names
  const std::atomic<bool>* cancel = nullptr;
};

struct TransferOutcome {
  DownloadResult result;      // never ok: writing the body is the caller's
  std::vector<uint8_t> body;  // the whole 2xx answer when result.error is empty
};

class Transfer {
 public:
  virtual ~Transfer() = default;
  // Runs the request to its end on the calling thread.
  virtual TransferOutcome Run() = 0;
  // From another thread once *cancel is set: Run returns soon after.
  virtual void Wake() = 0;
};

class WebBackend {
 public:
  virtual ~WebBackend() = default;
  virtual std::optional<UrlParts> SplitUrl(const std::string& text) const = 0;
  // Null when no request can be made.
  virtual std::unique_ptr<Transfer> Start(const TransferRequest& request) const = 0;
};

using WebFactory = const WebBackend* (*)(int interfaceVersion);

}  // namespace platform::web

// The module's backend, alive while the module is loaded; null when the
// caller expects another interface version.
extern "C" const platform::web::WebBackend* emberfall_web_curl_create(int interfaceVersion);
