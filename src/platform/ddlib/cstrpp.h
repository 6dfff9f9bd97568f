// Text type of the description-object library: every name, label, help and
// message passes through it. Texts are single-byte strings; the library does
// not interpret their encoding.
#pragma once

#include <cstdint>
#include <string>

using DDLong = std::int32_t;  // the library's "long": always 32 bits

class CStrPP {
public:
    // Replaceable text comparison (0 when equal); every CStrPP comparison goes
    // through it.
    using CompareFunction = int (*)(const char*, const char*);
    static CompareFunction strCompare;

    CStrPP() = default;
    CStrPP(const char* text) : text_(text ? text : "") {}  // NOLINT: implicit by design
    explicit CStrPP(std::string text) : text_(std::move(text)) {}
    CStrPP(const CStrPP&) = default;
    CStrPP(CStrPP&&) noexcept = default;
    CStrPP& operator=(const CStrPP&) = default;
    CStrPP& operator=(CStrPP&&) noexcept = default;
    CStrPP& operator=(const char* text);
    ~CStrPP() = default;

    CStrPP& AddStr(const char* text);
    CStrPP& AddStr(const CStrPP& text) { return AddStr(text.ptr()); }

    const char* ptr() const { return text_.c_str(); }
    DDLong Length() const { return static_cast<DDLong>(text_.size()); }
    bool isEmpty() const { return text_.empty(); }
    // Position of the last occurrence of c, or -1.
    DDLong FindLast(char c) const;
    // The first n characters (all of them when n exceeds the length, none when n < 0).
    CStrPP Left(DDLong n) const;

    const std::string& str() const { return text_; }

private:
    std::string text_;
};

bool operator==(const CStrPP& a, const CStrPP& b);
bool operator!=(const CStrPP& a, const CStrPP& b);
bool operator<(const CStrPP& a, const CStrPP& b);

CStrPP operator+(const CStrPP& left, const CStrPP& right);
CStrPP operator+(const CStrPP& left, const char* right);
CStrPP operator+(const char* left, const CStrPP& right);
