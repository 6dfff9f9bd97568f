/*
 * Builds, extends and cuts texts, choosing between room inside the object and a counted heap
 * buffer. The constructors and append() get their room from allocate(), which expects an empty
 * text because it frees nothing. append() writes in place only where no other holder could see the
 * change; otherwise it builds a new text and moves it in.
 */
#include "platform/ddlib/cstrpp.h"

#include <limits>
#include <new>
#include <stdexcept>

CStrPP::CompareFunction CStrPP::strCompare = &std::strcmp;

CStrPP::CStrPP(const char* text) : CStrPP() {
    if (!text) return;
    const std::size_t size = std::strlen(text);
    allocate(text, size, size);
}

CStrPP::CStrPP(const std::string& text) : CStrPP() { allocate(text.data(), text.size(), text.size()); }

CStrPP::CStrPP(const char* text, std::size_t size) : CStrPP() { allocate(text, size, size); }

CStrPP& CStrPP::operator=(const char* text) {
    CStrPP copy(text);  // text may be this object's own
    return *this = std::move(copy);
}

CStrPP& CStrPP::AddStr(const char* text) {
    if (text) append(text, std::strlen(text));
    return *this;
}

CStrPP& CStrPP::AddStr(const CStrPP& text) {
    append(text.ptr(), text.size());
    return *this;
}

DDLong CStrPP::FindLast(char c) const {
    const char* text = ptr();
    for (std::size_t i = size(); i > 0; --i) {
        if (text[i - 1] == c) return static_cast<DDLong>(i - 1);
    }
    return -1;
}

CStrPP CStrPP::Left(DDLong n) const {
    // Tested before the cast below, which would turn a negative n into a huge length and return
    // the whole text.
    if (n <= 0) return CStrPP();
    if (static_cast<std::size_t>(n) >= size()) return *this;
    return CStrPP(ptr(), static_cast<std::size_t>(n));
}

// ------------------------------------------------------------- holding

char* CStrPP::allocate(const char* text, std::size_t size, std::size_t capacity) {
    if (capacity > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("text too long");
    char* at = held_.inside;
    if (capacity > kShortLength) {
        // One block holds the head, the characters and their zero; buffer() finds the head by
        // stepping back from the text.
        auto* b = static_cast<Buffer*>(::operator new(sizeof(Buffer) + capacity + 1));
        new (b) Buffer{{1}, static_cast<std::uint32_t>(capacity)};
        at = b->text();
        held_.elsewhere = at;
        form_ = Shared;
    }
    if (text) std::memcpy(at, text, size);
    at[size] = '\0';
    size_ = static_cast<std::uint32_t>(size);
    return at;
}

void CStrPP::append(const char* text, std::size_t size) {
    if (size == 0) return;
    const std::size_t own = this->size();
    const std::size_t total = own + size;
    char* at = const_cast<char*>(ptr());
    // A referred text is never written to, and a shared buffer only when this is its sole holder
    // and it has the room.
    const bool inPlace = form_ == Short ? total <= kShortLength
                                        : form_ == Shared && buffer()->copies.load(std::memory_order_acquire) == 1 &&
                                              total <= buffer()->capacity;
    if (inPlace) {
        // text may be this text itself: its characters stay where they are.
        std::memmove(at + own, text, size);
        at[total] = '\0';
        size_ = static_cast<std::uint32_t>(total);
        return;
    }
    CStrPP joined;
    // Half as much again is reserved for later appends: 10 characters plus 6 make 16, with room
    // for 24. The old text is released only after both copies, since text may point into it.
    char* to = joined.allocate(nullptr, total, total + total / 2);
    std::memcpy(to, at, own);
    std::memcpy(to + own, text, size);
    *this = std::move(joined);
}

// Only for the holder that dropped the last count; the head was placed in raw memory, so it is
// destroyed and freed in two steps.
void CStrPP::freeBuffer() noexcept {
    Buffer* b = buffer();
    b->~Buffer();
    ::operator delete(b);
}

bool operator<(const CStrPP& a, const CStrPP& b) { return CStrPP::strCompare(a.ptr(), b.ptr()) < 0; }

// The copy shares left's buffer if it has one, so the append sees a second holder and leaves left
// unchanged.
CStrPP operator+(const CStrPP& left, const CStrPP& right) { return CStrPP(left).AddStr(right); }
CStrPP operator+(const CStrPP& left, const char* right) { return CStrPP(left).AddStr(right); }
CStrPP operator+(const char* left, const CStrPP& right) { return CStrPP(left).AddStr(right); }
