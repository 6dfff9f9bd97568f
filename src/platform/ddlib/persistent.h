// Root of every class of the description-object library.
#pragma once

#include <memory>
#include <optional>
#include <typeinfo>
#include <utility>

class CDDPersistent {
public:
    CDDPersistent() = default;
    CDDPersistent(const CDDPersistent&) = default;
    CDDPersistent& operator=(const CDDPersistent&) = default;
    virtual ~CDDPersistent() = default;

    // A deep copy of the object, of its own class.
    virtual CDDPersistent* clone() const = 0;
};

#define DD_CLONEABLE(Class) \
    Class* clone() const override { return new Class(*this); }

namespace ddlib {

// An owned part that is copied with its owner: what a set operation hands over
// by pointer and what a getter exposes.
template <class T>
class Owned {
public:
    Owned() = default;
    explicit Owned(T* p) : p_(p) {}
    Owned(const Owned& other) : p_(other.p_ ? static_cast<T*>(other.p_->clone()) : nullptr) {}
    Owned(Owned&&) noexcept = default;
    Owned& operator=(const Owned& other) {
        if (this != &other) p_.reset(other.p_ ? static_cast<T*>(other.p_->clone()) : nullptr);
        return *this;
    }
    Owned& operator=(Owned&&) noexcept = default;

    void reset(T* p = nullptr) { p_.reset(p); }
    T* get() const { return p_.get(); }
    T* operator->() const { return p_.get(); }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    std::unique_ptr<T> p_;
};

// An owned part as Owned holds it, but a copy the owner takes itself (when
// it is copied, or of a part handed over by reference) is kept in place, in
// the owner, when the part is of exactly class T: copying the owner then
// takes no allocation for it. A part handed over by pointer (reset) stays
// where it was made; a part of a class derived from T is cloned, as Owned
// clones it. What get() returns is valid until the part is replaced or the
// owner destroyed, wherever the part is kept.
template <class T>
class OwnedInPlace {
public:
    OwnedInPlace() = default;
    OwnedInPlace(const OwnedInPlace& other) { copyOf(other.get()); }
    OwnedInPlace& operator=(const OwnedInPlace& other) {
        if (this != &other) keepCopyOf(other.get());
        return *this;
    }

    // Takes over a part made with new (null: none).
    void reset(T* p = nullptr) {
        inPlace_.reset();
        elsewhere_.reset(p);
    }
    // Keeps a copy of the part, which may be the one held.
    void keepCopy(const T& part) {
        if (&part != get()) keepCopyOf(&part);
    }
    T* get() const { return inPlace_ ? &*inPlace_ : elsewhere_.get(); }

private:
    void copyOf(const T* part) {
        if (!part) return;
        if (typeid(*part) == typeid(T)) {
            inPlace_.emplace(*part);
        } else {
            elsewhere_.reset(static_cast<T*>(part->clone()));
        }
    }
    // The copy is made first: what is held stays when it fails (when nothing
    // is held, it is made where it stays).
    void keepCopyOf(const T* part) {
        if (!get()) {
            copyOf(part);
            return;
        }
        OwnedInPlace copy;
        copy.copyOf(part);
        inPlace_.reset();
        elsewhere_ = std::move(copy.elsewhere_);
        if (copy.inPlace_) inPlace_.emplace(std::move(*copy.inPlace_));
    }

    mutable std::optional<T> inPlace_;  // get() hands out the part to be changed, as Owned does
    std::unique_ptr<T> elsewhere_;
};

}  // namespace ddlib
