#include "platform/ddlib/cstrpp.h"

#include <cstring>

CStrPP::CompareFunction CStrPP::strCompare = &std::strcmp;

CStrPP& CStrPP::operator=(const char* text) {
    text_ = text ? text : "";
    return *this;
}

CStrPP& CStrPP::AddStr(const char* text) {
    if (text) text_ += text;
    return *this;
}

DDLong CStrPP::FindLast(char c) const {
    const auto pos = text_.rfind(c);
    return pos == std::string::npos ? -1 : static_cast<DDLong>(pos);
}

CStrPP CStrPP::Left(DDLong n) const {
    if (n <= 0) return CStrPP();
    return CStrPP(text_.substr(0, static_cast<std::size_t>(n)));
}

bool operator==(const CStrPP& a, const CStrPP& b) { return CStrPP::strCompare(a.ptr(), b.ptr()) == 0; }
bool operator!=(const CStrPP& a, const CStrPP& b) { return !(a == b); }
bool operator<(const CStrPP& a, const CStrPP& b) { return CStrPP::strCompare(a.ptr(), b.ptr()) < 0; }

CStrPP operator+(const CStrPP& left, const CStrPP& right) { return CStrPP(left).AddStr(right); }
CStrPP operator+(const CStrPP& left, const char* right) { return CStrPP(left).AddStr(right); }
CStrPP operator+(const char* left, const CStrPP& right) { return CStrPP(left).AddStr(right); }
