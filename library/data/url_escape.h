#pragma once
// Percent-encoding for the parts of a link we build from text: the mail link's subject and body,
// and the package name in a store page's query. Everything but A-Z a-z 0-9 - _ . ~ is encoded
// as %XX with upper-case hex; a space becomes "%20", never "+".

#include <string>
#include <string_view>

namespace tarnwick {

std::string EscapeUrlPart(std::string_view text);

}  // namespace tarnwick
