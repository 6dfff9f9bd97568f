// Asking the calculation object about one item as a host does: a fresh object
// of the item's kind, filled through the entry point of its kind; and the
// checks every block's items share.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/frame.h"
#include "support/engine_fixture.h"

namespace ddm::testing {

class ItemTest : public EngineTest {
protected:
    // Fills a fresh object of the item's kind; the host's calls are those of this fill.
    std::unique_ptr<CDDObject> describe(DDLong id) {
        auto object = fresh(id);
        host.clearCalls();
        EXPECT_EQ(refhost::calculateByKind(calc, kContext, object.get()), object.get()) << id;
        return object;
    }
    template <class T>
    std::unique_ptr<T> describeAs(DDLong id) {
        auto object = describe(id);
        auto* typed = dynamic_cast<T*>(object.get());
        EXPECT_NE(typed, nullptr) << id;
        if (!typed) return nullptr;
        object.release();
        return std::unique_ptr<T>(typed);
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
            EXPECT_THROW(refhost::calculateByKind(calc, kContext, object.get()), refhost::HostFailure) << id << "/" << k;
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

    // The values of a type's enumerators, or of its bit enumerators.
    static std::vector<DDLong> values(const CDDType& t) {
        std::vector<DDLong> out;
        for (const auto& e : t.enumerators().items()) out.push_back(e.getValue().toLong());
        for (const auto& e : t.bitEnumerators().items()) out.push_back(e.getValue().toLong());
        return out;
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

}  // namespace ddm::testing
