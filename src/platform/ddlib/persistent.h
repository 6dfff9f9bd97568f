/// \file
/// Root of every class of the description-object library.
#pragma once

#include <memory>
#include <utility>

/// The root of every class of the library: objects that copy themselves whole through
/// clone().
class CDDPersistent {
public:
    CDDPersistent() = default;
    /// A copy of another.
    CDDPersistent(const CDDPersistent&) = default;
    /// Takes another's values.
    CDDPersistent& operator=(const CDDPersistent&) = default;
    virtual ~CDDPersistent() = default;

    /// A deep copy of the object, of its own class.
    virtual CDDPersistent* clone() const = 0;
};

/// Declares Class's clone(): a new copy of the object, made with new, of the caller's.
#define DD_CLONEABLE(Class) \
    Class* clone() const override { return new Class(*this); }

namespace ddlib {

/// An owned part that is copied with its owner: what a set operation hands over
/// by pointer and what a getter exposes.
template <class T>
class Owned {
public:
    Owned() = default;
    /// Takes p, made with new (null: no part).
    explicit Owned(T* p) : p_(p) {}
    /// A clone of other's part, or no part.
    Owned(const Owned& other) : p_(other.p_ ? static_cast<T*>(other.p_->clone()) : nullptr) {}
    /// Takes other's part.
    Owned(Owned&&) noexcept = default;
    /// Frees the part and takes a clone of other's, or no part.
    Owned& operator=(const Owned& other) {
        if (this != &other) p_.reset(other.p_ ? static_cast<T*>(other.p_->clone()) : nullptr);
        return *this;
    }
    /// Frees the part and takes other's.
    Owned& operator=(Owned&&) noexcept = default;

    /// Frees the part and takes p (null: no part).
    void reset(T* p = nullptr) { p_.reset(p); }
    /// The part, still owned here; null when there is none.
    T* get() const { return p_.get(); }
    /// The part, still owned here.
    T* operator->() const { return p_.get(); }
    /// The part; there must be one.
    T& operator*() const { return *p_; }
    /// Whether there is a part.
    explicit operator bool() const { return p_ != nullptr; }

private:
    std::unique_ptr<T> p_;
};

}  // namespace ddlib
