#pragma once
// A structural check of a binary plist's object graph, run before libplist parses it:
// libplist follows object references recursively and copies shared objects, so a small file
// whose arrays refer to one another can exhaust the stack or expand to billions of nodes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

struct BinaryPlistLimits {
    int maxDepth = 256;
    std::size_t maxNodes = 1u << 20;  // objects in the table and nodes after expansion
};

// Empty when the trailer, offset table and container references are consistent, no container
// reaches itself, nesting stays within maxDepth and the expanded tree within maxNodes;
// otherwise a short reason for the log.
std::string CheckBinaryPlistShape(std::span<const uint8_t> bytes, const BinaryPlistLimits& limits);

}  // namespace platform
