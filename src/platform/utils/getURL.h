#pragma once
// Hands a web address to the desktop's URL handler.
//
// Only http and https addresses of at most 2,048 bytes with no space, control
// byte or DEL are passed on; anything else is dropped with a log line. The
// backend opens the address directly (never through a shell); `target` is
// ignored, the desktop decides where the page opens.

#include <optional>
#include <string>

#include "platform/utils/URLRequest.h"

namespace platform::utils {

void getURL(const URLRequest& request, const std::string& target = "_blank");

// Why an address would be refused, or none when it would be opened.
std::optional<std::string> urlRefusal(const std::string& url);

}  // namespace platform::utils
