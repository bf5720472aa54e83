/*
 * Fetches one address into a file on a worker thread. The constructor checks the address and
 * starts the transfer, Run carries it out and writes the file, and Poll gives the result away
 * once. Each path stores done_ last, after result_ is complete, and a failure in the constructor
 * finishes that way without a thread.
 */
#include "platform/web/download.h"

#include <span>
#include <utility>
#include <vector>

#include "platform/files/file_io.h"
#include "platform/web/url.h"
#include "platform/web/web_module.h"

namespace platform::web {

Download::Download(std::string url, std::filesystem::path target, DownloadOptions options)
    : url_(std::move(url)), target_(std::move(target)), options_(options) {
  module_ = WebModule::Acquire();
  if (!module_) {
    result_.error = "no downloads here: the web module cannot be loaded";
    done_.store(true, std::memory_order_release);
    return;
  }
  const std::string problem = DownloadUrlProblem(url_);
  if (!problem.empty()) {
    result_.error = "refused address " + url_ + ": " + problem;
    done_.store(true, std::memory_order_release);
    return;
  }
  TransferRequest request;
  request.url = url_;
  request.options = options_;
  const std::optional<web::Url> u = ParseUrl(url_);
  request.direct = u && IsLoopbackHost(u->host);
  // The transfer keeps this pointer, so the destructor joins the worker before the members go.
  request.cancel = &cancel_;
  transfer_ = module_->Backend().Start(request);
  if (!transfer_) {
    result_.error = "cannot start a web request";
    done_.store(true, std::memory_order_release);
    return;
  }
  worker_ = std::thread([this] { Run(); });
}

Download::~Download() {
  // The flag comes before the wake, or the worker could return to its wait. The join may still
  // wait for a file write in progress.
  cancel_.store(true, std::memory_order_relaxed);
  if (transfer_) transfer_->Wake();
  if (worker_.joinable()) worker_.join();
}

std::optional<DownloadResult> Download::Poll() {
  // The result is moved out, so a second call must not reach it.
  if (taken_ || !Done()) return std::nullopt;
  taken_ = true;
  return std::move(result_);
}

void Download::Run() {
  DownloadResult r;
  {
    // The body goes with this scope: on disk or unwanted, it is not kept
    // while the owner waits.
    TransferOutcome out = transfer_->Run();
    r = std::move(out.result);
    if (r.error.empty()) {
      // Only a complete 2xx body gets here, so a failed transfer leaves the target alone.
      r.ok = WriteFileAtomic(target_, std::span<const uint8_t>(out.body.data(), out.body.size()));
      if (!r.ok) r.error = "cannot write " + target_.string();
    }
  }
  result_ = std::move(r);
  done_.store(true, std::memory_order_release);
}

}  // namespace platform::web
