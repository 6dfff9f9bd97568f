// What the identification tests ask of the module: an item filled through
// its kind's entry point, as the host asks for it, and the parts of a
// multi-language text.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "host/reference_host.h"
#include "support/engine_fixture.h"

namespace ddm::testing {

class ItemTest : public EngineTest {
protected:
    // Fills the object (a fresh one of the item's kind unless given) with the
    // host's calls cleared first.
    template <class T = CDDObject>
    std::unique_ptr<T> describe(DDLong id, std::unique_ptr<CDDObject> object = nullptr) {
        if (!object) object = fresh(id);
        host.clearCalls();
        EXPECT_EQ(refhost::calculateByKind(calc, kContext, object.get()), object.get()) << id;
        auto* typed = dynamic_cast<T*>(object.get());
        EXPECT_NE(typed, nullptr) << id;
        if (typed) object.release();
        return std::unique_ptr<T>(typed);
    }

    // A variable of the item that arrives with labels, help and both
    // permissions already set.
    std::unique_ptr<CDDObject> used(DDLong id) const {
        auto object = fresh(id);
        auto& v = dynamic_cast<CDDVariable&>(*object);
        v.putLabel(CStrPP("old label"));
        v.putHelp(CStrPP("old help"));
        v.putHandling(DD_HANDLING_READ, true);
        v.putHandling(DD_HANDLING_WRITE, true);
        return object;
    }
};

// The English part of a multi-language text.
inline std::string english(const std::string& text) { return text.substr(0, text.find("  |")); }

// The language markers of a text in their order ("de fr it es"); each must
// follow two blanks.
inline std::string languages(const std::string& text) {
    std::string found;
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 4)) {
        EXPECT_TRUE(at >= 2 && text.compare(at - 2, 2, "  ") == 0) << text;
        if (!found.empty()) found += ' ';
        found += text.substr(at + 1, 2);
    }
    return found;
}

}  // namespace ddm::testing
