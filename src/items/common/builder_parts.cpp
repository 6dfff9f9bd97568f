/*
 * Puts a row's text through a setter, recognising kOnlyEmpty by its address, not its characters.
 */
#include "items/common/builder_parts.h"

namespace ddm::items {

void putText(CDDTexts& object, void (CDDTexts::*put)(const CStrPP&), const char* text) {
    if (!text) return;
    (object.*put)(CStrPP());
    if (text != kOnlyEmpty) (object.*put)(CStrPP::Constant(text));
}

}  // namespace ddm::items
