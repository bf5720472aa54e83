#include "platform/web/download.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "platform/files/file_io.h"
#include "platform/web/url.h"

namespace platform::web {
namespace {

void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool Is2xx(long code) { return code >= 200 && code <= 299; }

// Headers are not kept, but an endless stream of them is still refused.
constexpr size_t kMaxHeaderBytes = 64 * 1024;

}  // namespace

struct Download::Transfer {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  std::vector<uint8_t> body;
  size_t maxBytes = 0;
  const std::atomic<bool>* cancel = nullptr;
  bool statusChecked = false;
  long badStatus = 0;
  bool tooLarge = false;
  size_t headerBytes = 0;
  bool headersTooLarge = false;

  ~Transfer() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
  }

  static size_t OnHeader(char*, size_t size, size_t count, void* user) {
    Transfer& t = *static_cast<Transfer*>(user);
    const size_t len = size * count;
    t.headerBytes += len;
    if (t.headerBytes > kMaxHeaderBytes) {
      t.headersTooLarge = true;
      return 0;
    }
    return len;
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    Transfer& t = *static_cast<Transfer*>(user);
    const size_t len = size * count;
    if (t.cancel->load(std::memory_order_relaxed)) return 0;
    if (!t.statusChecked) {
      // Only a 2xx body is worth keeping; stop before reading an error page.
      t.statusChecked = true;
      long code = 0;
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
      if (!Is2xx(code)) {
        t.badStatus = code;
        return 0;
      }
    }
    if (len > t.maxBytes - t.body.size()) {
      t.tooLarge = true;
      return 0;
    }
    if (t.body.size() + len > t.body.capacity())
      t.body.reserve(std::min(t.maxBytes, std::max({t.body.capacity() * 2, t.body.size() + len, size_t{16384}})));
    t.body.insert(t.body.end(), data, data + len);
    return len;
  }
};

Download::Download(std::string url, std::filesystem::path target, DownloadOptions options)
    : url_(std::move(url)), target_(std::move(target)), options_(options) {
  const std::string problem = DownloadUrlProblem(url_);
  if (!problem.empty()) {
    result_.error = "refused address " + url_ + ": " + problem;
    done_.store(true, std::memory_order_release);
    return;
  }
  GlobalInitOnce();
  transfer_ = std::make_unique<Transfer>();
  Transfer& t = *transfer_;
  t.multi = curl_multi_init();
  t.easy = curl_easy_init();
  if (!t.multi || !t.easy) {
    result_.error = "cannot start a web request";
    transfer_.reset();
    done_.store(true, std::memory_order_release);
    return;
  }
  t.maxBytes = options_.maxBytes;
  t.cancel = &cancel_;
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, options_.lowSpeedBytes);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, options_.lowSpeedSeconds);
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Emberfall/" EMBERFALL_VERSION);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  // This machine is reached directly, whatever proxy the environment names.
  if (std::optional<web::Url> u = ParseUrl(url_); u && IsLoopbackHost(u->host)) curl_easy_setopt(e, CURLOPT_PROXY, "");
  curl_multi_add_handle(t.multi, e);
  worker_ = std::thread([this] { Run(); });
}

Download::~Download() {
  cancel_.store(true, std::memory_order_relaxed);
  if (transfer_ && transfer_->multi) curl_multi_wakeup(transfer_->multi);
  if (worker_.joinable()) worker_.join();
}

std::optional<DownloadResult> Download::Poll() {
  if (taken_ || !Done()) return std::nullopt;
  taken_ = true;
  return std::move(result_);
}

void Download::Run() {
  Transfer& t = *transfer_;
  DownloadResult r;
  int running = 1;
  CURLMcode mc = CURLM_OK;
  while (running && !cancel_.load(std::memory_order_relaxed)) {
    mc = curl_multi_perform(t.multi, &running);
    if (mc != CURLM_OK || !running) break;
    mc = curl_multi_poll(t.multi, nullptr, 0, 200, nullptr);
    if (mc != CURLM_OK) break;
  }
  CURLcode code = CURLE_OK;
  bool finished = false;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(t.multi, &left)) {
    if (msg->msg == CURLMSG_DONE) {
      code = msg->data.result;
      finished = true;
    }
  }
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.httpStatus);
  r.bytes = t.body.size();
  if (cancel_.load(std::memory_order_relaxed)) {
    r.error = "cancelled";
  } else if (mc != CURLM_OK) {
    r.error = curl_multi_strerror(mc);
  } else if (t.headersTooLarge) {
    r.error = "the answer's headers are larger than " + std::to_string(kMaxHeaderBytes) + " bytes";
  } else if (!finished) {
    r.error = "the request did not complete";
  } else if (t.badStatus != 0 || (r.httpStatus != 0 && !Is2xx(r.httpStatus))) {
    r.error = "HTTP status " + std::to_string(r.httpStatus);
    if (r.httpStatus >= 300 && r.httpStatus <= 399) r.error += " (redirects are not followed)";
  } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "the answer is larger than " + std::to_string(options_.maxBytes) + " bytes";
  } else if (code != CURLE_OK) {
    r.error = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
  } else if (!WriteFileAtomic(target_, std::span<const uint8_t>(t.body.data(), t.body.size()))) {
    r.error = "cannot write " + target_.string();
  } else {
    r.ok = true;
  }
  // The body is on disk (or unwanted); do not keep it while the owner waits.
  std::vector<uint8_t>().swap(t.body);
  result_ = std::move(r);
  done_.store(true, std::memory_order_release);
}

}  // namespace platform::web
