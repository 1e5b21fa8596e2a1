/*
 * Splits a URL into scheme, host and port and decides whether it may be fetched. CheckWebUrl is
 * the gate: it calls ParseWebUrl, tests the scheme and, when asked to, passes the host to
 * IsLoopbackHost. ParseWebUrl refuses a malformed URL rather than repairing it and reports the
 * first problem through Fail. RedactUrl does not use the parser but searches the text, so it also
 * gives a result for URLs that do not parse.
 */
#include "engine/app/web_url.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

namespace engine {
namespace {

// ASCII only and independent of the locale, so bytes from 0x80 up pass through unchanged.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerCopy(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = Lower(c);
    return out;
}

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Letters, digits, '-', '.', '_' and the bytes of international names. Everything else ('%',
// '@', '\\', ':' outside brackets...) is a trick or a mistake in a host.
bool IsHostChar(char c) {
    // Where char is signed, bytes from 0x80 up would compare as negative without this cast.
    auto u = static_cast<unsigned char>(c);
    return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || u >= 0x80;
}

std::optional<WebUrl> Fail(std::string* whyNot, std::string reason) {
    if (whyNot) *whyNot = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<WebUrl> ParseWebUrl(std::string_view url, std::string* whyNot) {
    // Runs over the whole URL before any splitting. It also refuses a NUL byte, so the c_str()
    // given to inet_pton below covers the complete host text.
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F)
            return Fail(whyNot, "URL contains spaces or control characters");
        if (c == '\\') return Fail(whyNot, "URL contains a backslash");
    }
    WebUrl out;
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsAlpha(url[0]))
        return Fail(whyNot, "URL has no scheme");
    for (size_t i = 1; i < colon; ++i) {
        char c = url[i];
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.')
            return Fail(whyNot, "URL has no scheme");
    }
    out.scheme = LowerCopy(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return Fail(whyNot, "URL has no host");
    rest.remove_prefix(2);

    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    size_t at = authority.find('@');
    if (at != std::string_view::npos) {
        if (authority.find('@', at + 1) != std::string_view::npos)
            return Fail(whyNot, "URL has more than one '@' before its host");
        // Drops the user info before the port is looked for: "me:pw@host:80" leaves "host:80", so
        // the first colon is not taken for the port separator.
        authority.remove_prefix(at + 1);
    }

    std::string_view portText;
    bool hasPort = false;
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return Fail(whyNot, "URL has an unclosed '['");
        // For "[::1]:8080" close is 4, inside is "::1" and the text after the bracket is ":8080".
        std::string inside(authority.substr(1, close - 1));
        in6_addr addr{};
        if (inside.empty() || ::inet_pton(AF_INET6, inside.c_str(), &addr) != 1)
            return Fail(whyNot, "URL has a malformed IPv6 host");
        out.host = LowerCopy(inside);
        out.ipv6 = true;
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return Fail(whyNot, "URL has characters after its IPv6 host");
            hasPort = true;
            portText = after.substr(1);
        }
    } else {
        // An IPv6 address without brackets is cut at its first colon and refused: "::1" leaves an
        // empty host, and "fe80::1" leaves the port text ":1", which is not a number.
        size_t portColon = authority.find(':');
        std::string_view host = authority.substr(0, portColon);
        if (portColon != std::string_view::npos) {
            hasPort = true;
            portText = authority.substr(portColon + 1);
        }
        if (host.empty()) return Fail(whyNot, "URL has no host");
        for (char c : host) {
            if (!IsHostChar(c)) return Fail(whyNot, "URL has a malformed host");
        }
        out.host = LowerCopy(host);
    }
    if (hasPort) {
        // At most five digits keep the sum within int: the largest is 99999, which the range test
        // then refuses. Leading zeros pass, so "00080" gives 80.
        if (portText.empty() || portText.size() > 5)
            return Fail(whyNot, "URL has a malformed port");
        int port = 0;
        for (char c : portText) {
            if (!IsDigit(c)) return Fail(whyNot, "URL has a malformed port");
            port = port * 10 + (c - '0');
        }
        if (port < 1 || port > 65535) return Fail(whyNot, "URL has a malformed port");
        out.port = port;
    }
    return out;
}

bool IsLoopbackHost(std::string_view host) {
    std::string h = LowerCopy(host);
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    if (h == "localhost") return true;
    in_addr v4{};
    // inet_pton takes only the plain dotted quad: no "127.1", no octal, no single number.
    if (::inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (::inet_pton(AF_INET6, h.c_str(), &v6) == 1)
        return std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
    return false;
}

std::string CheckWebUrl(std::string_view url, bool loopbackOnly) {
    std::string why;
    std::optional<WebUrl> parsed = ParseWebUrl(url, &why);
    // The scheme is read before the rest so "file:" or "javascript:" get the clearer answer.
    size_t colon = url.find(':');
    // Matters only after a failed parse: "file:/x" lacks the "//" and would otherwise be reported
    // as having no host.
    if (!parsed && colon != std::string_view::npos && colon > 0 && IsAlpha(url[0])) {
        std::string scheme = LowerCopy(url.substr(0, colon));
        bool schemeChars = true;
        for (char c : scheme)
            schemeChars =
                schemeChars && (IsAlpha(c) || IsDigit(c) || c == '+' || c == '-' || c == '.');
        if (schemeChars && scheme != "http" && scheme != "https")
            return "Unsupported URL scheme '" + scheme + "' (only http and https)";
    }
    if (!parsed) return "Malformed URL: " + why;
    if (parsed->scheme != "http" && parsed->scheme != "https")
        return "Unsupported URL scheme '" + parsed->scheme + "' (only http and https)";
    if (loopbackOnly && !IsLoopbackHost(parsed->host))
        return "Host '" + parsed->host + "' refused: only the loopback address is allowed here";
    return {};
}

std::string RedactUrl(std::string_view url) {
    std::string_view cut = url.substr(0, url.find_first_of("?#"));
    size_t start = cut.find("://");
    if (start == std::string_view::npos) return std::string(cut);
    start += 3;
    size_t end = cut.find('/', start);
    std::string_view authority =
        cut.substr(start, end == std::string_view::npos ? end : end - start);
    size_t at = authority.rfind('@');
    std::string out(cut.substr(0, start));
    out += at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (end != std::string_view::npos) out += cut.substr(end);
    return out;
}

}  // namespace engine
