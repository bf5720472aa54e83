#pragma once
// One file fetched over the network on a worker thread. The frame never
// waits for it: the owner polls for the result from the main thread. The
// body is kept in memory up to its size cap and written to the target (temp
// file, then rename) only when the whole answer has arrived with a 2xx
// status; a failed or cancelled download leaves the target as it was.
// Redirects are not followed.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace platform::web {

struct DownloadOptions {
  size_t maxBytes = 64 * 1024;     // the download fails as soon as more arrive
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 120000;
  // A transfer slower than lowSpeedBytes per second for lowSpeedSeconds is
  // given up (a server that stalls mid-body).
  long lowSpeedBytes = 64;
  long lowSpeedSeconds = 15;
};

struct DownloadResult {
  bool ok = false;
  std::string error;   // why it failed, for a log line; empty when ok
  long httpStatus = 0; // 0 when no answer came
  uint64_t bytes = 0;  // body bytes received
};

class Transfer;
class WebModule;

class Download {
 public:
  // Starts at once. An address the game may not use (see url.h) fails
  // without any request.
  Download(std::string url, std::filesystem::path target, DownloadOptions options = {});
  // Cancels a running transfer and waits for the worker, which stops within
  // a fraction of a second.
  ~Download();
  Download(const Download&) = delete;
  Download& operator=(const Download&) = delete;

  bool Done() const { return done_.load(std::memory_order_acquire); }
  // The result once, when done; nullopt while running and after it was taken.
  std::optional<DownloadResult> Poll();

  const std::string& Url() const { return url_; }
  const std::filesystem::path& Target() const { return target_; }

 private:
  void Run();

  std::string url_;
  std::filesystem::path target_;
  DownloadOptions options_;
  // Declared first, so the transfer is gone before the module that made it.
  std::shared_ptr<const WebModule> module_;
  std::unique_ptr<Transfer> transfer_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> done_{false};
  DownloadResult result_;  // written by the worker before done_, read after
  bool taken_ = false;
  std::thread worker_;
};

}  // namespace platform::web
