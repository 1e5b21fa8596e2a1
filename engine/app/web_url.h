#pragma once
// Reading the parts of a URL that decide whether the web layer may fetch it: the scheme and the
// host. The reader is strict on purpose: anything it cannot read the one way libcurl reads it
// (several '@', backslashes, percent-encoded or bracketless IPv6 hosts, spaces) is refused, so a
// host check can never be fooled by a URL that two parsers would read differently.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WebUrl {
    std::string scheme;  // lower case
    std::string host;    // lower case; an IPv6 address without its brackets
    bool ipv6 = false;
    int port = 0;  // 0 when the URL names none
};

// Parses an absolute URL; on failure `whyNot` (when given) says what is wrong with it.
std::optional<WebUrl> ParseWebUrl(std::string_view url, std::string* whyNot = nullptr);

// "localhost", an IPv4 address in 127.0.0.0/8 (dotted quad) or the IPv6 loopback address.
bool IsLoopbackHost(std::string_view host);

// Why `url` may not be fetched (not http or https, unreadable, or a host outside the loopback
// address when `loopbackOnly`); empty when it may.
std::string CheckWebUrl(std::string_view url, bool loopbackOnly);

// The URL as logs may show it: scheme, host, port and path, without user info, query or fragment
// (they can carry keys that are never logged).
std::string RedactUrl(std::string_view url);

}  // namespace engine
