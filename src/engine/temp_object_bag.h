// The per-call owner of every object the host returns (and of temporaries that
// must live until the call ends). The head node lives in the calling frame and
// needs no allocation; each further object takes one small node. Objects are
// deleted newest first when the bag ends, on every way out.
#pragma once

#include "platform/ddlib/persistent.h"

namespace ddm {

class TempObjectBag {
public:
    TempObjectBag() = default;
    TempObjectBag(const TempObjectBag&) = delete;
    TempObjectBag& operator=(const TempObjectBag&) = delete;
    ~TempObjectBag() { release(); }

    // Takes ownership and returns the same pointer; null is accepted.
    template <class T>
    T* add(T* object) {
        if (head_.object) {
            try {
                head_.next = new Node{head_.next, head_.object};
            } catch (...) {
                delete object;  // handed over: owned even when the bag cannot grow
                throw;
            }
        }
        head_.object = object;
        return object;
    }

private:
    struct Node {
        Node* next;
        CDDPersistent* object;
    };

    void release() {
        delete head_.object;
        for (Node* node = head_.next; node;) {
            Node* older = node->next;
            delete node->object;
            delete node;
            node = older;
        }
    }

    Node head_{nullptr, nullptr};
};

}  // namespace ddm
