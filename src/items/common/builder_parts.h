// Small pieces the builders share: texts put in the three ways rows state them,
// and class codes set after the reset.
#pragma once

#include <type_traits>

#include "items/common/row_types.h"

namespace ddm::items {

// A null text makes no call; kOnlyEmpty puts "" once; any other text puts ""
// and then the text. Texts are the rows' constants, handed over without a
// copy (CStrPP::Constant), as every builder hands them. Inline, so that a text
// known when compiling is put as a literal.
[[gnu::always_inline]] inline void putText(CDDTexts& object, void (CDDTexts::*put)(const CStrPP&), const char* text) {
    if (!text) return;
    (object.*put)(CStrPP());
    if (text != kOnlyEmpty) (object.*put)(CStrPP::Constant(text));
}

// Sets each code in order on the class object the getter returns, fetched anew
// for every code. Written out, so that the codes of a constant row are
// constants of its fill.
template <class Object, class Codes>
[[gnu::always_inline]] inline void setClassCodes(Object& object, const Codes& classes) {
    static_assert(std::extent_v<decltype(Codes::codes)> == 3, "at most three codes");
    if (classes.count > 0) object.getClass()->putClassInfo(classes.codes[0], true);
    if (classes.count > 1) object.getClass()->putClassInfo(classes.codes[1], true);
    if (classes.count > 2) object.getClass()->putClassInfo(classes.codes[2], true);
}

}  // namespace ddm::items
