// The per-call owner of every object the host returns (and of temporaries that
// must live until the call ends). The first kInline objects are held in the
// bag itself, in the calling frame, with no allocation; each further object
// takes one small node. Objects are deleted newest first when the bag ends,
// on every way out.
#pragma once

#include <cstddef>

#include "platform/ddlib/persistent.h"

namespace ddm {

class TempObjectBag {
public:
    static constexpr std::size_t kInline = 4;

    TempObjectBag() = default;
    TempObjectBag(const TempObjectBag&) = delete;
    TempObjectBag& operator=(const TempObjectBag&) = delete;
    ~TempObjectBag() { release(); }

    // Takes ownership and returns the same pointer; null is accepted.
    template <class T>
    T* add(T* object) {
        if (held_ < kInline) {
            inline_[held_++] = object;
            return object;
        }
        try {
            further_ = new Node{further_, object};
        } catch (...) {
            delete object;  // handed over: owned even when the bag cannot grow
            throw;
        }
        return object;
    }

private:
    struct Node {
        Node* next;
        CDDPersistent* object;
    };

    void release() {
        for (Node* node = further_; node;) {
            Node* older = node->next;
            delete node->object;
            delete node;
            node = older;
        }
        while (held_ > 0) delete inline_[--held_];
    }

    CDDPersistent* inline_[kInline] = {};
    std::size_t held_ = 0;
    Node* further_ = nullptr;
};

}  // namespace ddm
