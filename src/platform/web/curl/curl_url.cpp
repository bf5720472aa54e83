/*
 * Parses an address with curl's URL interface and copies its parts into strings of our own. The
 * handle and the strings curl allocates have owners that free them on early returns too. Text curl
 * cannot parse gives no result at all.
 */
#include "platform/web/curl/curl_url.h"

#include <curl/curl.h>

#include <memory>

namespace platform::web {
namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlStringDeleter {
  void operator()(char* s) const { curl_free(s); }
};
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

// A part that is absent or cannot be read gives nullopt.
std::optional<std::string> Part(CURLU* u, CURLUPart part, unsigned flags = 0) {
  char* raw = nullptr;
  if (curl_url_get(u, part, &raw, flags) != CURLUE_OK || !raw) return std::nullopt;
  CurlString owned(raw);
  return std::string(owned.get());
}

}  // namespace

std::optional<UrlParts> CurlSplitUrl(const std::string& text) {
  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u) return std::nullopt;
  // Without flags curl guesses no scheme, so "example.com/a" is refused.
  if (curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;
  UrlParts parts;
  parts.scheme = Part(u.get(), CURLUPART_SCHEME);
  parts.host = Part(u.get(), CURLUPART_HOST);
  // The flag fills in the scheme's port when none is written: https gives "443".
  parts.port = Part(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  parts.path = Part(u.get(), CURLUPART_PATH);
  parts.credentials = Part(u.get(), CURLUPART_USER) || Part(u.get(), CURLUPART_PASSWORD);
  return parts;
}

}  // namespace platform::web
