#pragma once
// What follows from an object's dynamic type alone (the result of its casts, say), worked out
// once per type and then looked up by the type's record: a failed dynamic_cast walks the whole
// class tree, on paths that ask for the same few types thousands of times.

#include <typeinfo>
#include <unordered_map>

namespace engine {

template <class V>
class TypeCache {
public:
    // The value for `object`'s dynamic type, made by `make()` the first time the type is met.
    // (A type met through two records is only worked out twice.)
    template <class T, class Make>
    const V& Of(const T& object, Make make) {
        const std::type_info* type = &typeid(object);
        auto it = values_.find(type);
        if (it == values_.end()) it = values_.emplace(type, make()).first;
        return it->second;
    }

private:
    std::unordered_map<const std::type_info*, V> values_;
};

}  // namespace engine
