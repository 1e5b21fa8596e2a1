/*
 * Turns plist bytes into a PlistValue tree and back, with libplist's node tree as the step in
 * between. Reading goes from Load through Parse and DetectFormat to a limit check and then
 * FromNode, which copies the values out so that the libplist tree can be freed at once. Writing
 * goes from Save through Write and ToNode to one of libplist's encoders. The limit check comes
 * before libplist's parser for binary input, but after it for XML, where WithinLimits walks the
 * finished tree. A conversion that fails hands up a reason text, which Parse or Write turns into
 * the warning.
 */
#include "platform/plist/property_list.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "platform/plist/binary_plist_shape.h"

namespace platform {
namespace {

// Plist dates count from 2001-01-01T00:00:00Z.
constexpr double kAppleEpochInUnixSeconds = 978307200.0;

// Strings are kept valid UTF-8 both ways: libplist copies stray bytes of a binary plist's
// strings as they are, and its binary writer turns invalid UTF-8 into a file it cannot read
// back. Each byte that starts no valid sequence becomes U+FFFD.
std::string ValidUtf8(std::string_view in) {
    std::string out;
    // Enough for valid input, which is copied unchanged; a replaced byte grows from one byte to
    // three.
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const auto c = static_cast<uint8_t>(in[i]);
        std::size_t length = 0;
        uint8_t low = 0x80;
        uint8_t high = 0xBF;  // range of the second byte
        // The lead byte fixes the sequence length. Continuation bytes (80-BF), C0, C1 and F5-FF
        // match no branch, so length stays 0 and they are replaced.
        if (c < 0x80) {
            length = 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            // E0 9F BF would spell U+07FF, which already fits in two bytes as DF BF, so after E0
            // the second byte has to start at A0.
            if (c == 0xE0) low = 0xA0;   // overlong
            if (c == 0xED) high = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;   // overlong
            if (c == 0xF4) high = 0x8F;  // beyond U+10FFFF
        }
        // A sequence cut off by the end of the input fails here, and the loop below then reads
        // nothing past the end.
        bool valid = length > 0 && i + length <= in.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto b = static_cast<uint8_t>(in[i + k]);
            valid = k == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
        }
        if (valid) {
            out.append(in.substr(i, length));
            i += length;
        } else {
            out.append("\xEF\xBF\xBD");
            // Steps over the bad byte alone, so whatever follows gets its own chance: E2 82 41
            // gives U+FFFD twice and then a plain "A".
            ++i;
        }
    }
    return out;
}

// libplist hands out malloc'd keys and iterators.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using CString = std::unique_ptr<char, FreeDeleter>;

// Walks the children of an array or a dictionary in order.
class ChildIterator {
public:
    // For a node that is no container iter_ stays null, and Next reports the end straight away.
    explicit ChildIterator(plist_t node) : node_(node), type_(plist_get_node_type(node)) {
        if (type_ == PLIST_ARRAY) {
            plist_array_new_iter(node_, &iter_);
        } else if (type_ == PLIST_DICT) {
            plist_dict_new_iter(node_, &iter_);
        }
    }
    ~ChildIterator() { std::free(iter_); }
    // Owns the malloc'd iter_; a copy would free it a second time.
    ChildIterator(const ChildIterator&) = delete;
    ChildIterator& operator=(const ChildIterator&) = delete;

    // The next child (and its key in a dictionary), or null at the end.
    plist_t Next(CString* key = nullptr) {
        if (iter_ == nullptr) return nullptr;
        plist_t item = nullptr;
        if (type_ == PLIST_ARRAY) {
            plist_array_next_item(node_, iter_, &item);
        } else {
            char* k = nullptr;
            plist_dict_next_item(node_, iter_, &k, &item);
            // The key is taken over even when the caller did not ask for it, since libplist
            // allocates one per item. At the end k is still null, so the caller's key becomes null
            // too.
            CString owned(k);
            if (key != nullptr) *key = std::move(owned);
        }
        return item;
    }

private:
    plist_t node_;
    plist_type type_;
    plist_dict_iter iter_ = nullptr;
};

bool IsContainer(plist_t node) {
    const plist_type type = plist_get_node_type(node);
    return type == PLIST_ARRAY || type == PLIST_DICT;
}

// Container depth and node count of a parsed tree without recursion; stops counting once
// either passes its limit.
bool WithinLimits(plist_t root, std::string& reason) {
    // ChildIterator can be neither copied nor moved, so the vector holds it through a pointer.
    struct Open {
        std::unique_ptr<ChildIterator> children;
    };
    std::vector<Open> stack;
    // The root counts as the first value. Dictionary keys are not counted.
    std::size_t count = 1;
    if (IsContainer(root)) stack.push_back({std::make_unique<ChildIterator>(root)});
    while (!stack.empty()) {
        // Depth first: the innermost open container is read on until it runs out, then its parent
        // continues where its own iterator stopped.
        plist_t child = stack.back().children->Next();
        if (child == nullptr) {
            stack.pop_back();
            continue;
        }
        if (++count > PropertyList::kMaxNodes) {
            reason = "holds more than " + std::to_string(PropertyList::kMaxNodes) + " values";
            return false;
        }
        if (!IsContainer(child)) continue;
        // The stack holds one entry per open container, so its size is the current depth. With a
        // limit of 256, the 256th nested container is pushed while the size is 255, and a 257th is
        // refused. Scalars never reach this test.
        if (static_cast<int>(stack.size()) >= PropertyList::kMaxDepth) {
            reason = "nests deeper than " + std::to_string(PropertyList::kMaxDepth) + " levels";
            return false;
        }
        stack.push_back({std::make_unique<ChildIterator>(child)});
    }
    return true;
}

// plist_free recurses once per level; a tree too deep for it is taken apart from the leaves
// up instead. Arrays lose their last item (cheap), dictionaries their first key (found first).
void FreeDeepTree(plist_t root) {
    plist_t node = root;
    while (node != nullptr) {
        plist_t child = nullptr;
        if (plist_get_node_type(node) == PLIST_ARRAY) {
            const uint32_t size = plist_array_get_size(node);
            if (size > 0) child = plist_array_get_item(node, size - 1);
        } else if (plist_get_node_type(node) == PLIST_DICT) {
            // The temporary iterator is gone by the end of this statement, before the dictionary
            // is changed. The child stays valid because the tree owns it.
            child = ChildIterator(node).Next();
        }
        if (child != nullptr) {
            node = child;
            continue;
        }
        // Has to be read before the removal below, which frees node.
        plist_t parent = plist_get_parent(node);
        if (parent == nullptr) {
            plist_free(node);
            return;
        }
        if (plist_get_node_type(parent) == PLIST_ARRAY) {
            // The way down picked the last item, so the last index is node itself.
            plist_array_remove_item(parent, plist_array_get_size(parent) - 1);
        } else {
            char* k = nullptr;
            plist_dict_get_item_key(node, &k);
            CString key(k);
            if (key == nullptr) {
                plist_free(root);  // cannot happen for a tree libplist built; do not loop
                return;
            }
            plist_dict_remove_item(parent, key.get());
        }
        node = parent;
    }
}

double DateToUnix(plist_t node) {
    int32_t sec = 0;
    int32_t usec = 0;
    plist_get_date_val(node, &sec, &usec);
    // libplist splits a negative date into truncated seconds and a positive fraction.
    const double fraction = static_cast<double>(usec) / 1e6;
    // For 1.25 seconds before 2001 libplist gives sec -1 and usec 250000. Subtracting the fraction
    // yields -1.25, where adding it would yield -0.75.
    const double apple = sec < 0 ? sec - std::fabs(fraction) : sec + fraction;
    return apple + kAppleEpochInUnixSeconds;
}

// Depth is bounded by WithinLimits or the binary shape check before this runs.
std::optional<PlistValue> FromNode(plist_t node, std::string& reason) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t v = 0;
            plist_get_bool_val(node, &v);
            return PlistValue::Bool(v != 0);
        }
        case PLIST_UINT: {
            uint64_t v = 0;
            plist_get_uint_val(node, &v);
            // Keeps the bit pattern, as the opposite cast in ToNode does: -5 goes out as
            // 18446744073709551611 and this cast turns that back into -5.
            return PlistValue::Integer(static_cast<int64_t>(v));
        }
        case PLIST_UID: {
            uint64_t v = 0;
            plist_get_uid_val(node, &v);
            return PlistValue::Integer(static_cast<int64_t>(v));
        }
        case PLIST_REAL: {
            double v = 0.0;
            plist_get_real_val(node, &v);
            return PlistValue::Real(v);
        }
        case PLIST_STRING: {
            uint64_t length = 0;
            const char* p = plist_get_string_ptr(node, &length);
            // The pointer leads into the node's own memory, so the text is copied before the tree
            // is freed. A null pointer reads as an empty string.
            return PlistValue::String(p ? ValidUtf8(std::string_view(p, length)) : std::string());
        }
        case PLIST_DATA: {
            uint64_t length = 0;
            const char* p = plist_get_data_ptr(node, &length);
            const auto* bytes = reinterpret_cast<const uint8_t*>(p);
            return PlistValue::Data(p ? PlistValue::Bytes(bytes, bytes + length)
                                      : PlistValue::Bytes());
        }
        case PLIST_DATE:
            return PlistValue::Date(DateToUnix(node));
        case PLIST_ARRAY: {
            PlistValue::Array items;
            items.reserve(plist_array_get_size(node));
            ChildIterator children(node);
            while (plist_t child = children.Next()) {
                auto item = FromNode(child, reason);
                if (!item) return std::nullopt;
                items.push_back(std::move(*item));
            }
            return PlistValue::MakeArray(std::move(items));
        }
        case PLIST_DICT: {
            PlistValue::Dictionary entries;
            entries.reserve(plist_dict_get_size(node));
            ChildIterator children(node);
            // Reused for each entry; Next replaces it, which frees the key before.
            CString key;
            while (plist_t child = children.Next(&key)) {
                auto item = FromNode(child, reason);
                if (!item) return std::nullopt;
                entries.emplace_back(key ? ValidUtf8(key.get()) : std::string(), std::move(*item));
            }
            return PlistValue::MakeDictionary(std::move(entries));
        }
        default:
            reason = "holds a value of unknown type";
            return std::nullopt;
    }
}

// plist_t is a plain void pointer, hence a unique_ptr to void. On an early return from ToNode this
// deleter frees the part of the tree built so far.
struct NodeDeleter {
    void operator()(void* p) const { plist_free(p); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// Our tree as a libplist tree; null with `reason` (naming the path) when it cannot be written.
Node ToNode(const PlistValue& value, int depth, std::string& reason) {
    using Type = PlistValue::Type;
    switch (value.type()) {
        case Type::Null:
            reason = "a null value, which plists cannot hold";
            return nullptr;
        case Type::Bool:
            return Node(plist_new_bool(value.AsBool() ? 1 : 0));
        case Type::Integer:
            return Node(plist_new_uint(static_cast<uint64_t>(value.AsInteger())));
        case Type::Real:
            return Node(plist_new_real(value.AsReal()));
        case Type::String: {
            const std::string& s = value.AsString();
            // plist_new_string takes a C string and would silently drop everything after the NUL.
            if (s.find('\0') != std::string::npos) {
                reason = "a string with a NUL byte";
                return nullptr;
            }
            return Node(plist_new_string(ValidUtf8(s).c_str()));
        }
        case Type::Data: {
            const auto& bytes = value.AsData();
            return Node(plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        }
        case Type::Date: {
            const double apple = value.AsDate() - kAppleEpochInUnixSeconds;
            // Rounding down rather than towards zero keeps the microseconds from going negative:
            // -1.25 becomes sec -2 and usec 750000.
            double sec = std::floor(apple);
            double usec = std::round((apple - sec) * 1e6);
            // Rounding can reach a full second: 10.9999997 gives sec 10 and usec 1000000, which is
            // carried over to sec 11 and usec 0.
            if (usec >= 1e6) {
                sec += 1.0;
                usec = 0.0;
            }
            // Must come before the casts below, since converting a NaN or an out-of-range double
            // to int32_t is undefined behaviour.
            if (!std::isfinite(apple) || sec < std::numeric_limits<int32_t>::min() ||
                sec > std::numeric_limits<int32_t>::max()) {
                reason = "a date out of the plist range";
                return nullptr;
            }
            return Node(plist_new_date(static_cast<int32_t>(sec), static_cast<int32_t>(usec)));
        }
        case Type::Array:
        case Type::Dictionary:
            break;
    }
    // Only containers get this far, so a scalar inside the 256th container is still written. The
    // root is at depth 0, so the container refused is the 257th, the same bound as in
    // WithinLimits.
    if (depth >= PropertyList::kMaxDepth) {
        reason = "nesting deeper than " + std::to_string(PropertyList::kMaxDepth) + " levels";
        return nullptr;
    }
    if (value.IsArray()) {
        Node array(plist_new_array());
        const auto& items = value.AsArray();
        for (std::size_t i = 0; i < items.size(); ++i) {
            Node child = ToNode(items[i], depth + 1, reason);
            if (!child) {
                // The path grows from the inside out, one step per enclosing container. A null at
                // index 1 of an array under key "a" ends up as "a/1/a null value, which plists
                // cannot hold".
                reason = std::to_string(i) + "/" + reason;
                return nullptr;
            }
            // The array owns the child from here on, so release() is needed to keep it from being
            // freed twice.
            plist_array_append_item(array.get(), child.release());
        }
        return array;
    }
    Node dict(plist_new_dict());
    for (const auto& [key, item] : value.AsDictionary()) {
        if (key.find('\0') != std::string::npos) {
            reason = "a key with a NUL byte";
            return nullptr;
        }
        Node child = ToNode(item, depth + 1, reason);
        if (!child) {
            reason = key + "/" + reason;
            return nullptr;
        }
        // libplist copies the key, so the temporary string may die after the call; the child's
        // ownership passes to the dictionary.
        plist_dict_set_item(dict.get(), ValidUtf8(key).c_str(), child.release());
    }
    return dict;
}

}  // namespace

// Looks at the opening bytes alone, so a result does not mean that the document will parse.
std::optional<PlistFormat> PropertyList::DetectFormat(std::span<const uint8_t> bytes) {
    static constexpr char kBinaryMagic[] = "bplist";
    if (bytes.size() >= 6 && std::memcmp(bytes.data(), kBinaryMagic, 6) == 0)
        return PlistFormat::Binary;
    std::size_t i = 0;
    // A UTF-8 byte order mark and blanks may stand before the "<": EF BB BF 0A 3C is taken for
    // XML. The binary magic, in contrast, has to be at offset 0.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) i = 3;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    if (i < bytes.size() && bytes[i] == '<') return PlistFormat::Xml;
    return std::nullopt;
}

std::optional<PlistValue> PropertyList::Parse(std::span<const uint8_t> bytes,
                                              std::string_view what) {
    const std::string source(what);
    // Logs the warning and returns nullopt, so that each check below can reject the input in a
    // single statement.
    auto refuse = [&source](const std::string& reason) {
        engine::Debug::LogWarning("Property list " + source + " " + reason + "; ignored");
        return std::nullopt;
    };
    if (bytes.empty()) return refuse("is empty");
    if (bytes.size() > kMaxBytes) {
        return refuse("is " + std::to_string(bytes.size()) + " bytes, more than the limit of " +
                      std::to_string(kMaxBytes));
    }
    const auto format = DetectFormat(bytes);
    if (!format) return refuse("is neither an XML nor a binary plist");

    const char* data = reinterpret_cast<const char*>(bytes.data());
    // Cannot cut the size short, because anything above kMaxBytes (16 MiB) has been refused by
    // now.
    const auto length = static_cast<uint32_t>(bytes.size());
    plist_t root = nullptr;
    if (*format == PlistFormat::Binary) {
        // Has to run before plist_from_bin, whose recursion it bounds; an empty string means that
        // the shape was accepted.
        const std::string shape =
            CheckBinaryPlistShape(bytes, BinaryPlistLimits{kMaxDepth, kMaxNodes});
        if (!shape.empty()) return refuse("is damaged: " + shape);
        plist_from_bin(data, length, &root);
        if (root == nullptr) return refuse("is not a valid binary plist");
    } else {
        // XML has no NUL characters; libplist would cut keys short at one.
        if (std::memchr(data, 0, length) != nullptr) return refuse("holds a NUL byte");
        plist_from_xml(data, length, &root);
        if (root == nullptr) return refuse("is not a valid XML plist");
        std::string reason;
        if (!WithinLimits(root, reason)) {
            // Used for both refusals: a tree rejected for its number of values may also be too
            // deep in a part that was not walked yet.
            FreeDeepTree(root);
            return refuse(reason);
        }
    }
    std::string reason;
    std::optional<PlistValue> value = FromNode(root, reason);
    // FromNode returns copies, so the tree can go before the result is looked at, on success and
    // failure alike.
    plist_free(root);
    if (!value) return refuse(reason);
    return value;
}

std::optional<PlistValue> PropertyList::Parse(std::string_view bytes, std::string_view what) {
    // The span has the element type of the other overload, so this call goes there and not back to
    // itself.
    return Parse(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), what);
}

std::optional<PlistValue> PropertyList::Load(const std::filesystem::path& path) {
    const std::string source = path.string();
    std::error_code ec;
    // The error_code overload reports a missing file through ec instead of throwing.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        engine::Debug::LogWarning("Property list " + source + " cannot be read: " + ec.message());
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxBytes) {
        engine::Debug::LogWarning("Property list " + source + " is " + std::to_string(size) +
                                  " bytes, more than the limit of " + std::to_string(kMaxBytes) +
                                  "; ignored");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    // A file that shrank since its size was taken gives a short read, which counts as a failure.
    if (!in ||
        !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        engine::Debug::LogWarning("Property list " + source + " cannot be read");
        return std::nullopt;
    }
    return Parse(std::span<const uint8_t>(bytes), source);
}

std::vector<uint8_t> PropertyList::Write(const PlistValue& value, PlistFormat format) {
    std::string reason;
    Node root = ToNode(value, 0, reason);
    if (!root) {
        engine::Debug::LogWarning("Property list cannot be written: it holds " + reason);
        return {};
    }
    // libplist writes nothing unless the output pointer starts out null.
    char* out = nullptr;
    uint32_t length = 0;
    if (format == PlistFormat::Xml) {
        plist_to_xml(root.get(), &out, &length);
    } else {
        plist_to_bin(root.get(), &out, &length);
    }
    if (out == nullptr) {
        engine::Debug::LogWarning("Property list could not be encoded");
        return {};
    }
    // Copied into a vector because the encoder's buffer has to go back through libplist's own free
    // function for the same format.
    std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(out),
                               reinterpret_cast<const uint8_t*>(out) + length);
    if (format == PlistFormat::Xml) {
        plist_to_xml_free(out);
    } else {
        plist_to_bin_free(out);
    }
    return bytes;
}

bool PropertyList::Save(const PlistValue& value, const std::filesystem::path& path,
                        PlistFormat format) {
    const std::vector<uint8_t> bytes = Write(value, format);
    // Write has logged the cause already. The file is opened only after this test, so a tree that
    // cannot be encoded leaves an existing file as it was.
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<std::streamsize>(bytes.size()))) {
        engine::Debug::LogWarning("Property list " + path.string() + " cannot be written");
        return false;
    }
    return true;
}

}  // namespace platform
