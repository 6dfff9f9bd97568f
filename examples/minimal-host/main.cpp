// minimal-host: loads the installed module, has it register its items and
// shows one item in one language: its label, its value type and its validity.
//   minimal-host [ITEM [LANG]]     ITEM: an item's name; LANG: en, de, fr, it or es
//                                  (default: phys_write_locking de)
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/language.h"
#include "host/module_loader.h"
#include "host/reference_host.h"
#include "host/text.h"

namespace {

// The answer comes from the object's type info, so the object must have been calculated first. An
// item that is not a variable, or a variable without type info, gives "none"; a type outside the
// cases gives "other".
const char* typeName(const CDDObject& object) {
    const auto* variable = dynamic_cast<const CDDVariable*>(&object);
    if (!variable || !variable->getTypeInfo()) return "none";
    switch (variable->getTypeInfo()->getType()) {
        case DD_TYPE_FLOAT: return "float";
        case DD_TYPE_INTEGER: return "integer";
        case DD_TYPE_UNSIGNED: return "unsigned";
        case DD_TYPE_ENUMERATED: return "enumerated";
        case DD_TYPE_BIT_ENUMERATED: return "bit-enumerated";
        case DD_TYPE_STRING: return "string";
        case DD_TYPE_TIME_STAMP: return "time stamp";
    }
    return "other";
}

// The definition's kind picks the calculation; every kind but menu and method takes the
// variable's.
bool validity(AttributeCalculationInterface& calculation, Context context, CDDObject& object) {
    switch (object.getcDefinition()->getKind()) {
        case DD_OBJECT_MENU: return calculation.calculateMenuValidity(context, &object);
        case DD_OBJECT_METHOD: return calculation.calculateMethodValidity(context, &object);
        default: return calculation.calculateVariableValidity(context, &object);
    }
}

// The module's calculation object, attached to a host while it lives.
struct Attached {
    Attached(const refhost::LoadedModule& module, refhost::ReferenceHost& host)
        : calculation(module.getAttributeCalculation()) {
        // Throwing here means the destructor never runs, so detachHost is not called through a
        // null pointer.
        if (!calculation) throw std::runtime_error("the module made no calculation object");
        host.serve(calculation.get());
        calculation->attachHost(&host);
    }
    // The body runs before the member is destroyed, so the calculation object still exists when it
    // is detached.
    ~Attached() { calculation->detachHost(); }
    std::unique_ptr<AttributeCalculationInterface> calculation;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string name = argc > 1 ? argv[1] : "phys_write_locking";
    const auto language = ddm::host::parseLanguage(argc > 2 ? argv[2] : "de");
    // An unknown language leaves the optional empty and ends here, so the dereference of language
    // further down always has a value.
    if (argc > 3 || !language) {
        std::cerr << "usage: minimal-host [ITEM [en|de|fr|it|es]]\n";
        return 2;
    }
    try {
        // The order of these three matters: they are destroyed in reverse, also when an exception
        // leaves the block, so the calculation is detached and deleted while the host and the
        // module still exist.
        const refhost::LoadedModule module(MINIMAL_HOST_MODULE);
        refhost::ReferenceHost host;
        Attached attached(module, host);
        attached.calculation->registerItems();

        // The module's names and texts are ISO 8859-1; the terminal speaks UTF-8.
        const CDDObject* registered = host.item(ddm::host::utf8ToLatin1(name).value_or(""));
        if (!registered) {
            std::cerr << "minimal-host: the module has no item named " << name << "\n";
            return 2;
        }
        const Context context = 1;
        // The registered object only supplies the definition; the attributes go into this fresh
        // object of the same kind, owned here.
        std::unique_ptr<CDDObject> item(newObjectOfKind(*registered->getcDefinition()));
        refhost::calculateByKind(*attached.calculation, context, item.get());
        // The cast gives null for an object that carries no texts, and the label is then printed
        // empty.
        const auto* texts = dynamic_cast<const CDDTexts*>(item.get());
        const std::string label = texts && texts->label() ? texts->label()->str() : std::string();

        std::cout << "label: " << ddm::host::latin1ToUtf8(ddm::host::inLanguage(label, *language)) << "\n"
                  << "type: " << typeName(*item) << "\n"
                  << "valid: " << (validity(*attached.calculation, context, *item) ? "yes" : "no") << "\n";
        return 0;
    } catch (const std::exception& e) {
        // Status 1 marks an exception, while 2 marks wrong arguments or an unknown item.
        std::cerr << "minimal-host: " << e.what() << "\n";
        return 1;
    }
}
