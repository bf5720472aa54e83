#pragma once
// Addresses split with curl's own parser, the one its requests use.
#include <optional>
#include <string>

#include "platform/web/web_backend.h"

namespace platform::web {

std::optional<UrlParts> CurlSplitUrl(const std::string& text);

}  // namespace platform::web
