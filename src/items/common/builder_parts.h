// Small pieces the builders share: texts put in the three ways rows state them,
// and class codes set after the reset.
#pragma once

#include "items/common/row_types.h"

namespace ddm::items {

// A null text makes no call; kOnlyEmpty puts "" once; any other text puts ""
// and then the text. Texts are the rows' constants, handed over without a
// copy (CStrPP::Constant), as every builder hands them.
void putText(CDDTexts& object, void (CDDTexts::*put)(const CStrPP&), const char* text);

// Sets each code in order on the class object the getter returns, fetched anew
// for every code.
template <class Object, class Codes>
void setClassCodes(Object& object, const Codes& classes) {
    for (std::uint8_t i = 0; i < classes.count; ++i) object.getClass()->putClassInfo(classes.codes[i], true);
}

}  // namespace ddm::items
