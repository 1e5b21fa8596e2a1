#include "platform/plist/binary_plist_shape.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kHeaderSize = 8;  // "bplist00"
constexpr std::size_t kTrailerSize = 32;

uint64_t ReadBigEndian(const uint8_t* p, std::size_t n) {
    uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    return v;
}

// The object graph as the trailer describes it, with bounds checked once.
class ObjectTable {
public:
    explicit ObjectTable(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    std::string ReadTrailer(std::size_t maxObjects) {
        if (bytes_.size() < kHeaderSize + kTrailerSize) return "too short for a binary plist";
        if (std::memcmp(bytes_.data(), "bplist00", kHeaderSize) != 0) return "no bplist00 header";
        const uint8_t* t = bytes_.data() + bytes_.size() - kTrailerSize;
        offsetSize_ = t[6];
        refSize_ = t[7];
        objectCount_ = ReadBigEndian(t + 8, 8);
        top_ = ReadBigEndian(t + 16, 8);
        tableStart_ = ReadBigEndian(t + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8)
            return "bad offset or reference size in the trailer";
        if (objectCount_ == 0 || top_ >= objectCount_) return "bad object count in the trailer";
        if (objectCount_ > maxObjects) return "more objects than the limit";
        const uint64_t end = bytes_.size() - kTrailerSize;
        if (tableStart_ < kHeaderSize || tableStart_ > end ||
            objectCount_ * offsetSize_ > end - tableStart_)
            return "offset table out of range";
        return {};
    }

    uint64_t objectCount() const { return objectCount_; }
    uint64_t top() const { return top_; }

    // Where the references of object `index` start and how many there are (0 for scalars).
    struct Children {
        uint64_t refsAt = 0;
        uint64_t count = 0;
        bool container = false;
        bool dictionary = false;  // the first half of the references are keys
    };

    // False when the object's header or reference list lies outside the object area.
    bool ReadChildren(uint64_t index, Children& out) const {
        const uint64_t at = ReadBigEndian(Table() + index * offsetSize_, offsetSize_);
        if (at < kHeaderSize || at >= tableStart_) return false;
        const uint8_t marker = bytes_[at];
        const uint8_t kind = marker >> 4;
        out = Children{};
        if (kind != 0xA && kind != 0xC && kind != 0xD) return true;  // array, set, dictionary
        out.container = true;
        out.dictionary = kind == 0xD;
        uint64_t count = 0;
        uint64_t pos = 0;
        if (!ReadCount(at, count, pos)) return false;
        const uint64_t room = (tableStart_ - pos) / refSize_;
        if (count > room || (kind == 0xD && count > room / 2)) return false;
        out.refsAt = pos;
        out.count = kind == 0xD ? count * 2 : count;  // keys, then values
        return true;
    }

    // libplist aborts on a dictionary key with a NUL character, so such keys are refused here.
    bool KeyHasNul(uint64_t index) const {
        const uint64_t at = ReadBigEndian(Table() + index * offsetSize_, offsetSize_);
        if (at < kHeaderSize || at >= tableStart_) return false;  // libplist refuses it anyway
        const uint8_t kind = bytes_[at] >> 4;
        const uint64_t unit = kind == 0x6 ? 2 : 1;  // UTF-16 or single bytes
        if (kind != 0x5 && kind != 0x6 && kind != 0x7) return false;
        uint64_t count = 0;
        uint64_t pos = 0;
        if (!ReadCount(at, count, pos) || count > (tableStart_ - pos) / unit) return false;
        for (uint64_t i = 0; i < count; ++i) {
            const uint8_t* c = bytes_.data() + pos + i * unit;
            if (c[0] == 0 && (unit == 1 || c[1] == 0)) return true;
        }
        return false;
    }

    // The object `child` of a container refers to; objectCount() when out of range.
    uint64_t Ref(const Children& c, uint64_t child) const {
        const uint64_t ref = ReadBigEndian(bytes_.data() + c.refsAt + child * refSize_, refSize_);
        return ref < objectCount_ ? ref : objectCount_;
    }

private:
    // The element count of the object at `at` and where its contents start.
    bool ReadCount(uint64_t at, uint64_t& count, uint64_t& pos) const {
        count = bytes_[at] & 0x0F;
        pos = at + 1;
        if (count != 0x0F) return true;
        // The count follows as an integer object of 1, 2, 4 or 8 bytes.
        if (pos >= tableStart_ || (bytes_[pos] >> 4) != 0x1) return false;
        const uint64_t width = uint64_t{1} << (bytes_[pos] & 0x0F);
        if (width > 8 || tableStart_ - pos - 1 < width) return false;
        count = ReadBigEndian(bytes_.data() + pos + 1, width);
        pos += 1 + width;
        return true;
    }

    const uint8_t* Table() const { return bytes_.data() + tableStart_; }

    std::span<const uint8_t> bytes_;
    uint64_t offsetSize_ = 0;
    uint64_t refSize_ = 0;
    uint64_t objectCount_ = 0;
    uint64_t top_ = 0;
    uint64_t tableStart_ = 0;
};

}  // namespace

std::string CheckBinaryPlistShape(std::span<const uint8_t> bytes, const BinaryPlistLimits& limits) {
    ObjectTable table(bytes);
    if (std::string error = table.ReadTrailer(limits.maxNodes); !error.empty()) return error;

    // Depth-first over the graph with memoised subtree sizes: shared objects are measured
    // once, and an object met again while it is still open contains itself.
    enum : uint8_t { kNew, kOpen, kDone };
    const auto count = static_cast<std::size_t>(table.objectCount());
    std::vector<uint8_t> state(count, kNew);
    std::vector<uint32_t> nodes(count, 0);   // expanded size, saturating above maxNodes
    std::vector<uint16_t> height(count, 0);  // containers on the deepest path, self included
    const auto cap = static_cast<uint64_t>(limits.maxNodes) + 1;

    struct Frame {
        uint64_t object;
        ObjectTable::Children children;
        uint64_t next = 0;
        uint64_t nodes = 1;
        uint32_t height = 1;
    };
    std::vector<Frame> stack;

    // Opens `object` (or records it as a leaf); the reason on malformed input.
    auto enter = [&](uint64_t object, bool& leaf) -> std::string {
        ObjectTable::Children children;
        if (!table.ReadChildren(object, children)) return "object out of range";
        if (!children.container) {
            state[object] = kDone;
            nodes[object] = 1;
            height[object] = 0;
            leaf = true;
            return {};
        }
        if (static_cast<int>(stack.size()) >= limits.maxDepth)
            return "nests deeper than " + std::to_string(limits.maxDepth) + " levels";
        state[object] = kOpen;
        stack.push_back(Frame{object, children});
        leaf = false;
        return {};
    };
    auto addChild = [&](Frame& parent, uint64_t child) {
        parent.nodes = std::min(cap, parent.nodes + nodes[child]);
        parent.height = std::max<uint32_t>(parent.height, height[child] + 1u);
    };

    bool leaf = false;
    if (std::string error = enter(table.top(), leaf); !error.empty()) return error;
    while (!stack.empty()) {
        const std::size_t at = stack.size() - 1;
        if (stack[at].next < stack[at].children.count) {
            const ObjectTable::Children& children = stack[at].children;
            const bool isKey = children.dictionary && stack[at].next < children.count / 2;
            const uint64_t child = table.Ref(children, stack[at].next++);
            if (child >= table.objectCount()) return "reference out of range";
            if (isKey && table.KeyHasNul(child)) return "a key holds a NUL character";
            if (state[child] == kOpen) return "an object contains itself";
            if (state[child] == kNew) {
                if (std::string error = enter(child, leaf); !error.empty()) return error;
                if (!leaf) continue;
            }
            addChild(stack[at], child);
            if (stack[at].nodes >= cap) break;
            continue;
        }
        const Frame done = stack[at];
        stack.pop_back();
        state[done.object] = kDone;
        nodes[done.object] = static_cast<uint32_t>(done.nodes);
        height[done.object] = static_cast<uint16_t>(done.height);
        if (!stack.empty()) {
            addChild(stack.back(), done.object);
            if (stack.back().nodes >= cap) break;
        }
    }
    if (!stack.empty() || nodes[table.top()] >= cap)
        return "expands to more than " + std::to_string(limits.maxNodes) + " values";
    return {};
}

}  // namespace platform
