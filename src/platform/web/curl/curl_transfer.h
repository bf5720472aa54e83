#pragma once
// One request through libcurl with every limit of DownloadOptions, no
// redirects and http/https only.
#include <memory>

#include "platform/web/web_backend.h"

namespace platform::web {

std::unique_ptr<Transfer> StartCurlTransfer(const TransferRequest& request);

}  // namespace platform::web
