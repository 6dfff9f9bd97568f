// Fuzz target: the fill and the validity of one item, in a state the input
// sets, on a host that may fail.
//
// The input (fuzz_support.h) names the item, the host's values (of any kind:
// the variable's own or another, huge, negative, NaN, infinities, empty and
// long texts, any bytes), the object's class and the typed entry point it is
// sent to, the validity switches to ask, and a host call that throws (an
// exception or an int) or answers null.
//
// Invariants, checked on every input:
// - no crash, leak or sanitizer report (the sanitizers and libFuzzer see them);
// - a typed entry point returns the object it was given;
// - an exception passes out only as the host contract allows: a host failure
//   or an int once the host failed, ddm::HostContractError once the front
//   answered null, ddm::RequestError only for an object whose class does not
//   fit its item's kind; nothing else ever;
// - a fill an exception ended leaves the object unfinished; a fill that
//   returned, of an item with an attribute function and an object of its
//   kind's class, finishes it;
// - no error report holds the service code.
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/catalogue.h"
#include "fuzz/fuzz_support.h"

namespace ddm::fuzz {
namespace {

using Fill = CDDObject* (AttributeCalculationInterface::*)(Context, CDDObject*);
constexpr Fill kEntryPoints[] = {
    &AttributeCalculationInterface::calculateVariableAttributes,
    &AttributeCalculationInterface::calculateCommandAttributes,
    &AttributeCalculationInterface::calculateMenuAttributes,
    &AttributeCalculationInterface::calculateEditDisplayAttributes,
    &AttributeCalculationInterface::calculateMethodAttributes,
    &AttributeCalculationInterface::calculateRefreshAttributes,
    &AttributeCalculationInterface::calculateUnitAttributes,
    &AttributeCalculationInterface::calculateWriteAsOneAttributes,
    &AttributeCalculationInterface::calculateArrayAttributes,
    &AttributeCalculationInterface::calculateCollectionAttributes,
    &AttributeCalculationInterface::calculateItemArrayAttributes,
    &AttributeCalculationInterface::calculateConnectionAttributes,
    &AttributeCalculationInterface::calculateBlockAttributes,
    &AttributeCalculationInterface::calculateRecordAttributes,
    &AttributeCalculationInterface::calculateVariableListAttributes,
    &AttributeCalculationInterface::calculateResponseCodesAttributes,
    &AttributeCalculationInterface::calculateReservedAttributes25,
    &AttributeCalculationInterface::calculateReservedAttributes26,
};

using Validity = bool (AttributeCalculationInterface::*)(Context, CDDObject*);
Validity validitySwitch(const std::string& name) {
    if (name == "menu") return &AttributeCalculationInterface::calculateMenuValidity;
    if (name == "method") return &AttributeCalculationInterface::calculateMethodValidity;
    return &AttributeCalculationInterface::calculateVariableValidity;
}

// The object the host sends: of the item's own kind's class unless the input
// gives another kind code; null where no class belongs to the kind.
std::unique_ptr<CDDObject> objectFor(const Bench& bench, const Script& script) {
    const bool known = isItemId(script.item);
    CDDDefinition definition =
        known ? bench.calc.definition(script.item) : CDDDefinition(script.item, "probe", DD_OBJECT_VARIABLE);
    if (script.kind >= 0 && script.kind < 32) {
        definition =
            CDDDefinition(definition.getID(), definition.name().ptr(), static_cast<enumDDObjectKind>(script.kind));
    }
    return std::unique_ptr<CDDObject>(newObjectOfKind(definition));
}

}  // namespace
}  // namespace ddm::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ddm::fuzz;
    Bench& bench = Bench::get();
    const Script script = parseScript(data, size);
    const Bench::Round round(bench, script);
    const DDLong id = script.item;
    const bool known = ddm::isItemId(id);

    auto object = objectFor(bench, script);
    if (!object) return 0;
    bool mismatch = false;
    if (known) {
        const std::unique_ptr<CDDObject> own = bench.fresh(id);
        const CDDObject& ownClass = *own;
        const CDDObject& sentClass = *object;
        mismatch = typeid(ownClass) != typeid(sentClass);
    }
    const std::string what = "fill of item " + std::to_string(id);
    CDDObject* returned = nullptr;
    const Outcome thrown = outcomeOf([&] {
        if (script.entry >= 0 && static_cast<std::size_t>(script.entry) < std::size(kEntryPoints)) {
            returned = (bench.calc.*kEntryPoints[script.entry])(script.context, object.get());
        } else {
            returned = refhost::calculateByKind(bench.calc, script.context, object.get());
        }
    });
    bench.requireAllowed(thrown, mismatch, what);
    if (thrown == Outcome::returned) {
        require(returned == object.get(), what + ": the entry point returned another object");
        if (known && !mismatch && bench.calc.attributeFunction(id)) {
            require(object->getAttributesAvailable(), what + ": returned without finishing the object");
        }
    } else {
        require(!object->getAttributesAvailable(), what + ": " + outcomeName(thrown) + " left the object finished");
    }

    for (const std::string& name : script.validity) {
        auto probe = known ? bench.fresh(id) : std::unique_ptr<CDDObject>(objectFor(bench, script));
        const Outcome t = outcomeOf([&] { (bench.calc.*validitySwitch(name))(script.context, probe.get()); });
        bench.requireAllowed(t, false, name + " validity of item " + std::to_string(id));
    }
    bench.requireNoServiceCode(script, what);
    return 0;
}
