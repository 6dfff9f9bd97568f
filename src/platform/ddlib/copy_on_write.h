/// \file
/// A value that copies share until one of them is changed.
///
/// Copying a holder takes a count on the value, not a copy of it; a holder that
/// shares its value copies it when it is asked for the value to change, so no
/// holder ever sees another's change. The count is atomic: holders that share a
/// value may be made, changed and destroyed on different threads (each holder,
/// like any object, used by one thread at a time).
///
/// A holder hands out two kinds of access to change its value:
/// - change(): for a change made at once; a copy of the holder made afterwards
///   shares the value again;
/// - keep(): for a part of the value handed out to be changed later, through a
///   pointer; the holder never shares its value again, and its copies copy it.
///
/// What read() returns is valid until the holder is changed or destroyed.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace ddlib {

/// A value that copies share until one of them is changed (see the file's notes).
template <class T>
class CopyOnWrite {
public:
    CopyOnWrite() noexcept = default;
    /// A holder that shares other's value; a copy of it where other kept its value (keep()).
    CopyOnWrite(const CopyOnWrite& other) : block_(other.block_) {
        if (!block_) return;
        if (other.kept_) {
            block_ = new Block(other.block_->value);
        } else {
            block_->copies.fetch_add(1, std::memory_order_relaxed);
        }
    }
    /// Takes other's value; other is left empty.
    CopyOnWrite(CopyOnWrite&& other) noexcept
        : block_(std::exchange(other.block_, nullptr)), kept_(std::exchange(other.kept_, false)) {}
    /// Lets go of the value and shares other's, as the copy constructor does.
    CopyOnWrite& operator=(const CopyOnWrite& other) {
        CopyOnWrite copy(other);
        swap(copy);
        return *this;
    }
    /// Lets go of the value and takes other's; other is left empty.
    CopyOnWrite& operator=(CopyOnWrite&& other) noexcept {
        CopyOnWrite taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~CopyOnWrite() { release(); }

    /// The value, to read; an empty holder's is a default T.
    const T& read() const noexcept { return block_ ? block_->value : empty(); }

    /// The value, this holder's own, to change now.
    T& change() {
        if (!block_) {
            block_ = new Block();
        } else if (block_->copies.load(std::memory_order_acquire) != 1) {
            Block* own = new Block(block_->value);
            release();
            block_ = own;
        }
        return block_->value;
    }

    /// The value, this holder's own for good, to change through what is handed
    /// out of it.
    T& keep() {
        T& value = change();
        kept_ = true;
        return value;
    }

private:
    struct Block {
        Block() = default;
        explicit Block(const T& v) : value(v) {}
        std::atomic<std::uint32_t> copies{1};
        T value;
    };

    static const T& empty() noexcept {
        static const T none{};
        return none;
    }

    void release() noexcept {
        if (block_ && block_->copies.fetch_sub(1, std::memory_order_acq_rel) == 1) delete block_;
        block_ = nullptr;
    }
    void swap(CopyOnWrite& other) noexcept {
        std::swap(block_, other.block_);
        std::swap(kept_, other.kept_);
    }

    Block* block_ = nullptr;
    bool kept_ = false;  // a part was handed out to be changed: never shared again
};

}  // namespace ddlib
