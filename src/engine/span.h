// A view of a constant array: the rows of a table, the choices of a
// selection, the constants of a condition, a list of ids.
#pragma once

#include <cstddef>

namespace ddm {

template <class T>
class Span {
public:
    constexpr Span() = default;
    constexpr Span(const T* data, std::size_t size) : data_(data), size_(size) {}
    template <std::size_t N>
    constexpr Span(const T (&rows)[N]) : data_(rows), size_(N) {}  // NOLINT: tables pass as spans

    constexpr const T* begin() const { return data_; }
    constexpr const T* end() const { return data_ + size_; }
    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr const T& operator[](std::size_t i) const { return data_[i]; }

private:
    const T* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace ddm
