#pragma once
// A list's buffer kept from frame to frame, for the walks that go over a copy of a list (its
// handlers may change the original) without taking the heap every frame. Borrow() lends the
// buffer out, empty, until the lease ends; a nested walk meanwhile finds none to borrow and
// grows a buffer of its own. The lease clears what it holds when it ends, so that no object is
// held on to until the next frame.

#include <utility>
#include <vector>

namespace engine {

template <class T>
class ScratchList {
public:
    class Lease {
    public:
        explicit Lease(ScratchList& owner) : owner_(owner), list_(std::exchange(owner.kept_, {})) {}
        template <class Range>
        Lease(ScratchList& owner, const Range& from) : Lease(owner) {
            list_.assign(from.begin(), from.end());
        }
        ~Lease() {
            list_.clear();
            if (list_.capacity() >= owner_.kept_.capacity()) owner_.kept_ = std::move(list_);
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() { return list_; }
        std::vector<T>* operator->() { return &list_; }

    private:
        ScratchList& owner_;
        std::vector<T> list_;
    };

    Lease Borrow() { return Lease(*this); }
    // A lease over a copy of `from`.
    template <class Range>
    Lease Copy(const Range& from) {
        return Lease(*this, from);
    }

private:
    std::vector<T> kept_;
};

}  // namespace engine
