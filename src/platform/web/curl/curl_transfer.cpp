/*
 * Runs one request as the only easy handle in a curl multi handle, so that another thread can
 * interrupt the wait through Wake. Begin sets the limits and Run drives the transfer; meanwhile
 * the static callbacks gather the body and note why they stopped it. Run turns those notes into
 * one error text or hands the body over. The cancel flag belongs to the caller and must outlive
 * the transfer.
 */
#include "platform/web/curl/curl_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>
#include <utility>

namespace platform::web {
namespace {

bool Is2xx(long code) { return code >= 200 && code <= 299; }

// Headers are not kept, but an endless stream of them is still refused.
constexpr size_t kMaxHeaderBytes = 64 * 1024;

class CurlTransfer final : public Transfer {
 public:
  explicit CurlTransfer(const TransferRequest& request)
      : url_(request.url), options_(request.options), cancel_(request.cancel), maxBytes_(request.options.maxBytes) {}

  // The easy handle leaves the multi handle before either is freed, the order libcurl asks for.
  // The tests cover a Begin that got only one of the two.
  ~CurlTransfer() override {
    if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
    if (easy_) curl_easy_cleanup(easy_);
    if (multi_) curl_multi_cleanup(multi_);
  }

  // Returns false when curl gives no handle; the destructor then frees whichever one was made.
  bool Begin(bool direct) {
    multi_ = curl_multi_init();
    easy_ = curl_easy_init();
    if (!multi_ || !easy_) return false;
    CURL* e = easy_;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect could lead to an address the caller has not checked, so it ends as an error
    // status in Run.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, which do not suit a worker thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // curl keeps this pointer, and `this` below, for the whole transfer, so the object must stay
    // where it is.
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, options_.lowSpeedBytes);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, options_.lowSpeedSeconds);
    // Turns down an answer whose declared length is too large; OnBody counts the bytes for answers
    // that declare none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Emberfall/" EMBERFALL_VERSION);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    // This machine is reached directly, whatever proxy the environment names.
    if (direct) curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_multi_add_handle(multi_, e);
    return true;
  }

  // curl_multi_wakeup may be called from another thread while Run is polling. The cancel flag must
  // be set first, or Run just goes on.
  void Wake() override { curl_multi_wakeup(multi_); }

  TransferOutcome Run() override {
    TransferOutcome out;
    DownloadResult& r = out.result;
    int running = 1;
    CURLMcode mc = CURLM_OK;
    // Relaxed order is enough, since the flag only says stop and no other data is read on the
    // strength of it.
    while (running && !cancel_->load(std::memory_order_relaxed)) {
      mc = curl_multi_perform(multi_, &running);
      if (mc != CURLM_OK || !running) break;
      // Sleeps until there is network activity, a Wake or 200 ms have passed. A wakeup sent just
      // before the poll is not lost: the poll then returns at once.
      mc = curl_multi_poll(multi_, nullptr, 0, 200, nullptr);
      if (mc != CURLM_OK) break;
    }
    CURLcode code = CURLE_OK;
    bool finished = false;
    int left = 0;
    // The transfer's own result arrives as a message; curl_multi_perform reports only trouble with
    // the multi handle.
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg == CURLMSG_DONE) {
        code = msg->data.result;
        finished = true;
      }
    }
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &r.httpStatus);
    r.bytes = body_.size();
    // The order matters. A callback that returns 0 makes curl report a plain write error, so
    // cancellation and the noted reasons are tested before `code`, which would hide them.
    if (cancel_->load(std::memory_order_relaxed)) {
      r.error = "cancelled";
    } else if (mc != CURLM_OK) {
      r.error = curl_multi_strerror(mc);
    } else if (headersTooLarge_) {
      r.error = "the answer's headers are larger than " + std::to_string(kMaxHeaderBytes) + " bytes";
    } else if (!finished) {
      r.error = "the request did not complete";
    } else if (badStatus_ != 0 || (r.httpStatus != 0 && !Is2xx(r.httpStatus))) {
      // An answer without a body never reaches OnBody, so the status is tested here too. A bare
      // 302 ends as "HTTP status 302 (redirects are not followed)".
      r.error = "HTTP status " + std::to_string(r.httpStatus);
      if (r.httpStatus >= 300 && r.httpStatus <= 399) r.error += " (redirects are not followed)";
    } else if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
      r.error = "the answer is larger than " + std::to_string(options_.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
      r.error = errorText_[0] ? std::string(errorText_) : std::string(curl_easy_strerror(code));
    } else {
      out.body = std::move(body_);
    }
    // An unwanted body is not kept while the owner waits.
    std::vector<uint8_t>().swap(body_);
    return out;
  }

 private:
  // Returning a count other than the one offered makes curl abort the transfer; the flag tells Run
  // why.
  static size_t OnHeader(char*, size_t size, size_t count, void* user) {
    CurlTransfer& t = *static_cast<CurlTransfer*>(user);
    const size_t len = size * count;
    t.headerBytes_ += len;
    if (t.headerBytes_ > kMaxHeaderBytes) {
      t.headersTooLarge_ = true;
      return 0;
    }
    return len;
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    CurlTransfer& t = *static_cast<CurlTransfer*>(user);
    const size_t len = size * count;
    if (t.cancel_->load(std::memory_order_relaxed)) return 0;
    if (!t.statusChecked_) {
      // Only a 2xx body is worth keeping; stop before reading an error page.
      t.statusChecked_ = true;
      long code = 0;
      // The status is known by now, because the headers come before the first body byte.
      curl_easy_getinfo(t.easy_, CURLINFO_RESPONSE_CODE, &code);
      if (!Is2xx(code)) {
        t.badStatus_ = code;
        return 0;
      }
    }
    // body_ never exceeds maxBytes_, so this subtraction cannot wrap, while a sum with `len`
    // might. With a limit of 100 and 90 held, 10 more bytes pass and 11 are refused.
    if (len > t.maxBytes_ - t.body_.size()) {
      t.tooLarge_ = true;
      return 0;
    }
    // Capacity doubles from at least 16384 but stops at the limit. With a limit of 50000 and
    // 16384-byte pieces it goes 16384, 32768, then 50000 in place of 65536. The check above
    // ensures the capped size still holds the new piece.
    if (t.body_.size() + len > t.body_.capacity())
      t.body_.reserve(
          std::min(t.maxBytes_, std::max({t.body_.capacity() * 2, t.body_.size() + len, size_t{16384}})));
    t.body_.insert(t.body_.end(), data, data + len);
    return len;
  }

  const std::string url_;
  const DownloadOptions options_;
  const std::atomic<bool>* cancel_;
  const size_t maxBytes_;
  CURLM* multi_ = nullptr;
  CURL* easy_ = nullptr;
  char errorText_[CURL_ERROR_SIZE] = {};
  std::vector<uint8_t> body_;
  bool statusChecked_ = false;
  long badStatus_ = 0;
  bool tooLarge_ = false;
  size_t headerBytes_ = 0;
  bool headersTooLarge_ = false;
};

}  // namespace

// Null when curl gives no handles; otherwise the transfer is ready and Run does the work.
std::unique_ptr<Transfer> StartCurlTransfer(const TransferRequest& request) {
  auto transfer = std::make_unique<CurlTransfer>(request);
  if (!transfer->Begin(request.direct)) return nullptr;
  return transfer;
}

}  // namespace platform::web
