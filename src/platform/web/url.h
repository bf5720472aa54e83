#pragma once
// Web addresses the game is willing to use: parsed with the same parser the
// downloads use, so a check and the request can never read an address
// differently. That parser is in the web module (web_module.h): without
// it no address parses, so every check refuses.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::web {

struct Url {
  std::string scheme;  // lower case: "https" or "http"
  std::string host;    // lower case; IPv6 in brackets ("[::1]")
  int port = 0;        // the scheme's default when none is written
  std::string path;    // "/" at least
};

// An absolute http or https address without user or password; nullopt for
// anything else.
std::optional<Url> ParseUrl(std::string_view text);

// "localhost", 127.x.x.x or [::1].
bool IsLoopbackHost(std::string_view host);

// Empty when the game may download from the address (https, or plain http
// to a loopback host); otherwise why not, for a log line.
std::string DownloadUrlProblem(std::string_view text);

// Both addresses parse and name the same host.
bool SameHost(std::string_view a, std::string_view b);

// An https address on one of the hosts (compared without case).
bool IsHttpsOnHost(std::string_view text, std::span<const std::string_view> hosts);

}  // namespace platform::web
