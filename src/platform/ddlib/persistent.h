/// \file
/// Root of every class of the description-object library.
#pragma once

#include <memory>
#include <utility>

class CDDPersistent {
public:
    CDDPersistent() = default;
    CDDPersistent(const CDDPersistent&) = default;
    CDDPersistent& operator=(const CDDPersistent&) = default;
    virtual ~CDDPersistent() = default;

    /// A deep copy of the object, of its own class.
    virtual CDDPersistent* clone() const = 0;
};

#define DD_CLONEABLE(Class) \
    Class* clone() const override { return new Class(*this); }

namespace ddlib {

/// An owned part that is copied with its owner: what a set operation hands over
/// by pointer and what a getter exposes.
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

}  // namespace ddlib
