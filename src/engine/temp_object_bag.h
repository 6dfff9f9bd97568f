// The per-call owner of every object the host returns (and of temporaries that
// must live until the call ends). The first kInline objects are held in the
// bag itself, in the calling frame, with no allocation; further objects go
// into chunks of kChunk, one allocation a chunk (a menu of collection-member
// entries holds three host objects an entry). Objects are deleted newest
// first when the bag ends, on every way out.
#pragma once

#include <cstddef>

#include "platform/ddlib/persistent.h"

namespace ddm {

class TempObjectBag {
public:
    static constexpr std::size_t kInline = 16;
    static constexpr std::size_t kChunk = 16;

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
        if (!further_ || further_->held == kChunk) {
            try {
                further_ = new Chunk{further_};
            } catch (...) {
                delete object;  // handed over: owned even when the bag cannot grow
                throw;
            }
        }
        further_->objects[further_->held++] = object;
        return object;
    }

private:
    struct Chunk {
        Chunk* next;
        std::size_t held = 0;
        CDDPersistent* objects[kChunk] = {};
    };

    void release() {
        for (Chunk* chunk = further_; chunk;) {
            Chunk* older = chunk->next;
            while (chunk->held > 0) delete chunk->objects[--chunk->held];
            delete chunk;
            chunk = older;
        }
        while (held_ > 0) delete inline_[--held_];
    }

    CDDPersistent* inline_[kInline];  // the first held_ of them are set
    std::size_t held_ = 0;
    Chunk* further_ = nullptr;
};

}  // namespace ddm
