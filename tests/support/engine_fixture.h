// A calculation object attached to the reference host (with the faults a
// test injects), the catalogue registered, and helpers to ask it about one item.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/attribute_calculation.h"
#include "engine/call.h"
#include "module/assembly.h"
#include "support/faulty_host.h"

namespace ddm::test {

class EngineTest : public ::testing::Test {
protected:
    // The device's assembly, or one a test widens (a stand-in for an item
    // another block builds, for instance).
    explicit EngineTest(const Assembly& assembly = deviceAssembly()) : calc{assembly} {}

    void SetUp() override {
        host.serve(&calc);
        calc.attachHost(&host);
        calc.registerItems();
        host.clearCalls();
    }

    // A fresh object of the item's registered kind.
    std::unique_ptr<CDDObject> fresh(DDLong id) const {
        return std::unique_ptr<CDDObject>(newObjectOfKind(calc.definition(id)));
    }

    // An object carrying a definition of the given id and name (of any kind).
    static std::unique_ptr<CDDObject> carrying(DDLong id, const char* name = "probe",
                                               enumDDObjectKind kind = DD_OBJECT_VARIABLE) {
        return std::make_unique<CDDVariable>(CDDDefinition(id, name, kind));
    }

    bool variableValid(DDLong id) { return calc.calculateVariableValidity(kContext, fresh(id).get()); }

    void set(const std::string& variable, int value) { host.setValue(variable, CDDCommonVariant(value)); }

    static constexpr Context kContext = 7;
    FaultyHost host;
    AttributeCalculation calc{deviceAssembly()};
};

}  // namespace ddm::test
