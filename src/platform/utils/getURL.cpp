/*
 * Checks an address and either passes it to the backend or logs why it was refused. The test
 * stands apart in urlRefusal, so it can be asked without opening anything.
 */
#include "platform/utils/getURL.h"

#include <cstdio>

#include "platform/Context.h"
#include "platform/backend/Backend.h"
#include "runtime/Entry.h"

namespace platform::utils {

namespace {

constexpr std::size_t kMaxLength = 2048;

bool startsWithNoCase(const std::string& s, const char* prefix) {
  std::size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= s.size()) return false;
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The address as the log shows it: short, with odd bytes escaped, so a
// refused address cannot forge log lines.
std::string printable(const std::string& url) {
  std::string out;
  for (std::size_t i = 0; i < url.size() && i < 80; ++i) {
    auto c = static_cast<unsigned char>(url[i]);
    // A line feed becomes \x0A. The backslash is escaped too, so a literal \x0A in the address
    // cannot be mistaken for an escaped byte.
    if (c < 0x21 || c >= 0x7F || c == '\\') {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\x%02X", c);
      out += esc;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (url.size() > 80) out += "...";
  return out;
}

}  // namespace

std::optional<std::string> urlRefusal(const std::string& url) {
  if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://"))
    return "not an http or https address";
  if (url.size() > kMaxLength) return "longer than 2048 bytes";
  for (char ch : url) {
    // As a signed char, bytes from 0x80 up would be negative and count as control bytes; unsigned,
    // they pass.
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x21 || c == 0x7F) return "contains a space or a control byte";
  }
  return std::nullopt;
}

void getURL(const URLRequest& request, const std::string&) {
  if (auto why = urlRefusal(request.url)) {
    runtime::trace("getURL: not opened (" + *why + "): " + printable(request.url));
    return;
  }
  Context::backend().openURL(request.url);
}

}  // namespace platform::utils
