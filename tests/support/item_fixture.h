// Asking the calculation object about one item as a host does: a fresh object
// of the item's kind, filled through the entry point of its kind; and the
// checks every block's items share.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/call.h"
#include "host/reference_host.h"
#include "support/engine_fixture.h"
#include "support/variable_case.h"

namespace ddm::test {

class ItemTest : public EngineTest {
protected:
    using EngineTest::EngineTest;

    // Fills the object (a fresh one of the item's kind unless given), the
    // host's calls cleared first, so they are those of this fill.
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
    template <class T>
    std::unique_ptr<T> describeAs(DDLong id) {
        return describe<T>(id);
    }

    // The item is filled through its kind's entry point and finished; a
    // variable is built with the type and class codes the catalogue registers,
    // or with the type builtOtherwise names for it.
    void expectFilledAsCatalogued(DDLong id, const std::map<DDLong, int>& builtOtherwise = {}) {
        ASSERT_NE(calc.attributeFunction(id), nullptr) << id;
        const auto object = describe(id);
        EXPECT_TRUE(object->getAttributesAvailable()) << id;
        if (const auto* v = dynamic_cast<const CDDVariable*>(object.get())) {
            const auto other = builtOtherwise.find(id);
            const int type = other == builtOtherwise.end() ? catalogueEntry(id).type : other->second;
            EXPECT_EQ(v->getTypeInfo()->getType(), type) << id;
            EXPECT_EQ(v->classes().mask(), catalogueEntry(id).classes) << id;
        }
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

    // A host failure at each of the fill's host calls passes out and leaves the
    // object unfinished; a host that answers null is a contract error. What the
    // fill held is released on the way (the sanitizer build sees any leak).
    void expectEveryHostFailurePassesOut(DDLong id) {
        describe(id);
        const std::size_t calls = host.calls().size();
        for (std::size_t k = 1; k <= calls; ++k) {
            auto object = fresh(id);
            host.failAtCall(k);
            EXPECT_THROW(refhost::calculateByKind(calc, kContext, object.get()), refhost::HostFailure)
                << id << "/" << k;
            EXPECT_FALSE(object->getAttributesAvailable()) << id;
            host.failAtCall(0);
        }
        if (calls > 0) {
            auto object = fresh(id);
            host.answerNull(true);
            EXPECT_THROW(refhost::calculateByKind(calc, kContext, object.get()), HostContractError) << id;
            host.answerNull(false);
        }
    }
    void expectHostFailuresLeaveNothing(DDLong first, DDLong last) {
        for (DDLong id = first; id <= last; ++id) expectEveryHostFailurePassesOut(id);
    }
    // The ids of an action list (none for no list).
    static std::vector<DDLong> actions(const CDDDefinitionList* list) {
        std::vector<DDLong> out;
        if (list) {
            for (const auto& d : list->items()) out.push_back(d.getID());
        }
        return out;
    }
};

}  // namespace ddm::test
