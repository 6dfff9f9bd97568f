// A calculation object attached to the reference host, with the catalogue
// registered, and helpers to ask it about one item.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/attribute_calculation.h"
#include "engine/frame.h"
#include "host/reference_host.h"

namespace ddm::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.serve(&calc);
        calc.attachHost(&host);
        calc.registerItems();
        host.clearCalls();
    }

    // A fresh object of the item's registered kind.
    std::unique_ptr<CDDObject> fresh(DDLong id) const { return std::unique_ptr<CDDObject>(newObjectOfKind(calc.definition(id))); }

    // An object carrying a definition of the given id and name (of any kind).
    static std::unique_ptr<CDDObject> carrying(DDLong id, const char* name = "probe",
                                               enumDDObjectKind kind = DD_OBJECT_VARIABLE) {
        return std::make_unique<CDDVariable>(CDDDefinition(id, name, kind));
    }

    bool variableValid(DDLong id) { return calc.calculateVariableValidity(kContext, fresh(id).get()); }

    void set(const std::string& variable, int value) { host.setValue(variable, CDDCommonVariant(value)); }

    // A type's default as "i:<int>" or "t:<text>"; "" when it has none.
    static std::string defaultOf(const CDDType& t) {
        if (!t.defaultValue()) return "";
        const CDDCommonVariant& v = *t.defaultValue();
        switch (v.kind()) {
            case CDDCommonVariant::Int: return "i:" + std::to_string(v.toInt());
            case CDDCommonVariant::Text: return "t:" + v.toText().str();
            default: return "?";
        }
    }

    // Fills each item of first..last once, then again with the host failing at
    // each call that fill made, and once more with the host answering null:
    // every failure passes out and leaves the object without its attributes
    // marked available (and, under the sanitizers, leaks nothing).
    void expectHostFailuresLeaveNothing(DDLong first, DDLong last) {
        for (DDLong id = first; id <= last; ++id) {
            auto probe = fresh(id);
            host.clearCalls();
            refhost::calculateByKind(calc, kContext, probe.get());
            const std::size_t calls = host.calls().size();
            for (std::size_t k = 1; k <= calls; ++k) {
                auto object = fresh(id);
                host.failAtCall(k);
                EXPECT_THROW(refhost::calculateByKind(calc, kContext, object.get()), refhost::HostFailure)
                    << id << "/" << k;
                EXPECT_FALSE(object->getAttributesAvailable()) << id;
            }
            if (calls > 0) {
                auto object = fresh(id);
                host.answerNull(true);
                EXPECT_THROW(refhost::calculateByKind(calc, kContext, object.get()), HostContractError) << id;
                host.answerNull(false);
            }
        }
    }

    static constexpr Context kContext = 7;
    refhost::ReferenceHost host;
    AttributeCalculation calc;
};

}  // namespace ddm::testing
