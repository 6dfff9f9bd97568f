/// \file
/// Text type of the description-object library: every name, label, help and
/// message passes through it. Texts are single-byte strings; the library does
/// not interpret their encoding.
///
/// A text is held in one of three ways, none of which its users see:
/// - constant text that outlives every copy (a literal, a text of the module's
///   tables) is referred to, not copied: CStrPP::Constant(text). Copies refer
///   to it too. What the module hands to the library is such text, valid while
///   the module is loaded;
/// - a short text (up to kShortLength characters) is kept inside the object;
/// - a longer one is kept in a buffer of its own on the heap, which copies
///   share; the buffer is freed with the last of them. Changing a text never
///   changes its copies.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>

/// The library's "long": a signed 32-bit integer.
using DDLong = std::int32_t;  // the library's "long": always 32 bits

/// A text of the library: a single-byte, zero-terminated string (see the file's notes on
/// how it is held).
class CStrPP {
public:
    /// Replaceable text comparison (0 when equal); every CStrPP comparison goes
    /// through it.
    using CompareFunction = int (*)(const char*, const char*);
    /// The comparison every CStrPP comparison uses; std::strcmp unless replaced.
    static CompareFunction strCompare;

    /// The longest text kept inside the object itself.
    static constexpr std::uint32_t kShortLength = 15;

    /// An empty text.
    CStrPP() noexcept { clear(); }
    /// A copy of text; null gives an empty text.
    CStrPP(const char* text);  // NOLINT: implicit by design; copies the text (null: empty)
    /// A copy of text.
    explicit CStrPP(const std::string& text);
    /// A copy of other; a shared buffer is shared, not copied.
    CStrPP(const CStrPP& other) noexcept {
        take(other);
        if (form_ == Shared) buffer()->copies.fetch_add(1, std::memory_order_relaxed);
    }
    /// Takes other's text; other is left empty.
    CStrPP(CStrPP&& other) noexcept {
        take(other);
        other.clear();
    }
    /// Takes a copy of other, as the copy constructor does.
    CStrPP& operator=(const CStrPP& other) noexcept {
        if (other.form_ == Shared) other.buffer()->copies.fetch_add(1, std::memory_order_relaxed);
        release();
        take(other);
        return *this;
    }
    /// Takes other's text; other is left empty.
    CStrPP& operator=(CStrPP&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
            other.clear();
        }
        return *this;
    }
    /// Takes a copy of text (null: empty); text may be this text's own.
    CStrPP& operator=(const char* text);
    ~CStrPP() { release(); }

    /// A text that refers to constant text without copying it; the text must
    /// outlive the result and every copy of it (null: empty). The text is not
    /// read here: a module hands over thousands of texts, most never read.
    static CStrPP Constant(const char* text) noexcept {
        CStrPP referring;
        if (text) {
            referring.held_.elsewhere = text;
            referring.form_ = Referred;
        }
        return referring;
    }

    /// Appends text (null: nothing) and returns this text.
    CStrPP& AddStr(const char* text);
    /// Appends text and returns this text.
    CStrPP& AddStr(const CStrPP& text);

    /// The characters, zero-terminated; never null. Valid until the text is changed or
    /// destroyed.
    const char* ptr() const { return form_ == Short ? held_.inside : held_.elsewhere; }
    /// The number of characters.
    DDLong Length() const { return static_cast<DDLong>(size()); }
    /// Whether the text has no characters.
    bool isEmpty() const { return ptr()[0] == '\0' && size() == 0; }
    /// Position of the last occurrence of c, or -1.
    DDLong FindLast(char c) const;
    /// The first n characters (all of them when n exceeds the length, none when n < 0).
    CStrPP Left(DDLong n) const;

    /// A copy of the text as a standard string.
    std::string str() const { return std::string(ptr(), size()); }

private:
    enum Form : std::uint8_t { Short, Referred, Shared };

    /// The head of a shared buffer; the characters and their terminating zero
    /// follow it.
    struct Buffer {
        std::atomic<std::uint32_t> copies;
        std::uint32_t capacity;  // characters the buffer holds, its zero not counted
        char* text() { return reinterpret_cast<char*>(this + 1); }
    };

    CStrPP(const char* text, std::size_t size);
    /// The length; a referred text's is not kept, it is counted when asked.
    std::size_t size() const { return form_ == Referred ? std::strlen(held_.elsewhere) : size_; }
    Buffer* buffer() const { return reinterpret_cast<Buffer*>(const_cast<char*>(held_.elsewhere)) - 1; }
    void clear() noexcept {
        held_.inside[0] = '\0';
        size_ = 0;
        form_ = Short;
    }
    /// Takes other's text as other holds it, its copies not counted: a referred
    /// or shared text by its address, a short one by no more characters than
    /// it has. A text is mostly copied just after it was made; reading back
    /// only what was written spares the processor a stall on each copy.
    void take(const CStrPP& other) noexcept {
        form_ = other.form_;
        size_ = other.size_;
        if (form_ != Short) {
            held_.elsewhere = other.held_.elsewhere;
        } else if (size_ == 0) {
            held_.inside[0] = '\0';
        } else {
            held_ = other.held_;
        }
    }
    /// Makes this empty text hold size characters from text (uninitialised
    /// when text is null) in room for capacity; returns where they are.
    char* allocate(const char* text, std::size_t size, std::size_t capacity);
    void append(const char* text, std::size_t size);
    void release() noexcept {
        if (form_ == Shared && buffer()->copies.fetch_sub(1, std::memory_order_acq_rel) == 1) freeBuffer();
    }
    void freeBuffer() noexcept;

    union Held {
        const char* elsewhere;  // Referred: the constant text; Shared: the buffer's text
        char inside[kShortLength + 1];
    } held_;
    std::uint32_t size_;  // the length, but of a referred text
    Form form_;
};

/// Whether a and b are equal by CStrPP::strCompare. With the standard comparison, the
/// same address is the same text and different first characters are different texts,
/// told with no call: a member is found by its name compared with each member's in turn
/// (inline, so that the search makes no call for those).
inline bool operator==(const CStrPP& a, const CStrPP& b) {
    const char* x = a.ptr();
    const char* y = b.ptr();
    if (CStrPP::strCompare != &std::strcmp) return CStrPP::strCompare(x, y) == 0;
    return x == y || (*x == *y && std::strcmp(x, y) == 0);
}
/// Whether a and b differ by CStrPP::strCompare.
inline bool operator!=(const CStrPP& a, const CStrPP& b) { return !(a == b); }
/// Whether a orders before b by CStrPP::strCompare.
bool operator<(const CStrPP& a, const CStrPP& b);

/// A new text: left followed by right.
CStrPP operator+(const CStrPP& left, const CStrPP& right);
/// A new text: left followed by right (null: nothing).
CStrPP operator+(const CStrPP& left, const char* right);
/// A new text: left (null: nothing) followed by right.
CStrPP operator+(const char* left, const CStrPP& right);
