#include <curl/curl.h>

#include <new>

#include "platform/web/curl/curl_transfer.h"
#include "platform/web/curl/curl_url.h"

namespace platform::web {
namespace {

// Lives as long as the module: curl is set up on load and torn down on
// unload, when no transfer is left.
class CurlBackend final : public WebBackend {
 public:
  CurlBackend() { ok_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }
  ~CurlBackend() override {
    if (ok_) curl_global_cleanup();
  }
  std::optional<UrlParts> SplitUrl(const std::string& text) const override { return CurlSplitUrl(text); }
  std::unique_ptr<Transfer> Start(const TransferRequest& request) const override { return StartCurlTransfer(request); }

 private:
  bool ok_ = false;
};

}  // namespace
}  // namespace platform::web

// The module is built with hidden symbols; this is the one it shows.
extern "C" __attribute__((visibility("default"))) const platform::web::WebBackend* emberfall_web_curl_create(
    int interfaceVersion) {
  if (interfaceVersion != platform::web::kWebInterfaceVersion) return nullptr;
  static const platform::web::CurlBackend backend;
  return &backend;
}
