#include "engine/attribute_calculation.h"

namespace ddm {

namespace {

// Every report of a request the switches cannot serve starts with this.
constexpr const char* kReportPrefix = ":   0,  0 : ";

DDLong idOf(const CDDObject& object) { return object.getcDefinition()->getID(); }

}  // namespace

AttributeCalculation::AttributeCalculation(const Assembly& assembly) : assembly_(assembly) {}

AttributeCalculation::~AttributeCalculation() {
    definitions_.reset();  // every kept definition
    services_.host = nullptr;
}

void AttributeCalculation::attachHost(CalculationHost* host) {
    services_.host = host;
    attributeFunctions_ = AttributeTable{};  // a host attached again: each id is bound once
    assembly_.bindAttributes(attributeFunctions_);
    assembly_.bindMethods(methodFunctions_);
}

AttributeFunction AttributeCalculation::attributeFunction(DDLong id) const {
    return isItemId(id) ? attributeFunctions_[static_cast<std::size_t>(id)] : nullptr;
}

// ------------------------------------------------------------- registration

// The definitions go into a table of their own, which replaces the kept one
// whole once every item is registered: a repeated registration gives every
// item a new definition and deletes the ones it replaces (nothing in the
// module refers to them any more, and the host holds copies); one that fails
// on the way leaves the kept table as it was.
void AttributeCalculation::registerItems() {
    if (!services_.host) return;  // nothing to register with
    registered_ = false;
    auto table = std::make_unique<DefinitionTable>();
    for (enumDDObjectKind kind :
         {DD_OBJECT_VARIABLE_LIST, DD_OBJECT_BLOCK, DD_OBJECT_CONNECTION, DD_OBJECT_ITEM_ARRAY, DD_OBJECT_ARRAY,
          DD_OBJECT_RECORD, DD_OBJECT_VARIABLE, DD_OBJECT_COMMAND, DD_OBJECT_MENU, DD_OBJECT_METHOD,
          DD_OBJECT_COLLECTION, DD_OBJECT_UNIT, DD_OBJECT_RESPONSE_CODES}) {
        registerKind(*table, kind);
    }
    definitions_ = std::move(table);
    services_.definitions = definitions_.get();
    registered_ = true;
    assembly_.registerRelations(*services_.host, *definitions_);
}

void AttributeCalculation::registerKind(DefinitionTable& table, enumDDObjectKind kind) {
    CDDVariable variable{CDDDefinition()};  // handed over for each variable in turn
    for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) {
        const CatalogueEntry& entry = catalogueEntry(id);
        if (entry.kind != kind) continue;
        if (kind == DD_OBJECT_VARIABLE) {
            addVariableItem(table, entry, variable);
        } else {
            addCatalogueItem(table, entry);
        }
    }
}

// The object handed to the host lives only for the call: the host copies
// what it keeps. Names are the catalogue's constants, never copied.
void AttributeCalculation::addCatalogueItem(DefinitionTable& table, const CatalogueEntry& entry) {
    auto& kept = table[static_cast<std::size_t>(entry.id)];
    kept.emplace(entry.id, CStrPP::Constant(entry.name), entry.kind);
    ddlib::visitClassOfKind(
        entry.kind,
        [&](auto of) {
            typename decltype(of)::type object(*kept);
            registryOf(*services_.host).addObject(&object);
        },
        [&] { registryOf(*services_.host).addObject(nullptr); });
}

// The host copies what it keeps of the variable during the call, so one
// object, with one type, serves every variable: each call finds it as a new
// object would be, with the variable's definition, type and class codes
// (every code put, set or clear).
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12, compiling this file alone, takes the copy of the fresh type's
// formats (std::optional<CStrPP>, empty) for a read of uninitialised
// memory: its known false alarm on an optional's payload.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
void AttributeCalculation::addVariableItem(DefinitionTable& table, const CatalogueEntry& entry, CDDVariable& variable) {
    auto& kept = table[static_cast<std::size_t>(entry.id)];
    kept.emplace(entry.id, CStrPP::Constant(entry.name), DD_OBJECT_VARIABLE);
    *variable.getDefinition() = *kept;
    if (CDDType* type = variable.getTypeInfo()) {
        const CDDType fresh(entry.type);
        *type = fresh;
    } else {
        variable.setTypeInfo(new CDDType(entry.type));
    }
    for (int code = 0; code < DD_CLASS_CODE_COUNT; ++code) {
        variable.getClass()->putClassInfo(code, (entry.classes >> code) & 1u);
    }
    registryOf(*services_.host).addObject(&variable);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// ------------------------------------------------------------- dispatch

CDDObject* AttributeCalculation::calculate(Context context, CDDObject* object) {
    if (!object) return nullptr;
    const DDLong id = idOf(*object);
    if (!isItemId(id) || !ready()) return object;
    const AttributeFunction fill = attributeFunctions_[static_cast<std::size_t>(id)];
    if (!fill) return object;
    Call call(services_, context, id);
    return fill(call, object);
}

// ------------------------------------------------------------- methods

int AttributeCalculation::executeMethod(Context context, CDDObject* method, DDLong argument, bool flag) {
    if (!method || !ready()) return -1;
    const DDLong id = idOf(*method);
    if (id < 0) return -1;
    const MethodFunction body = isItemId(id) && registered_ && catalogueEntry(id).kind == DD_OBJECT_METHOD
                                    ? methodFunctions_[static_cast<std::size_t>(id)]
                                    : nullptr;
    if (!body) {
        const CStrPP text(":   0,  0 : illegal method ID (execute)");
        report(text);
        return -1;
    }
    Call call(services_, context, id);
    return body(call, *method, argument, flag);
}

void AttributeCalculation::report(const CStrPP& text) {
    ErrorNotice* notice = services_.host->reportError(text);
    if (!notice) throw HostContractError("host returned no error notice");
    notice->issue();
}

// ------------------------------------------------------------- validity

bool AttributeCalculation::calculateVariableValidity(Context context, CDDObject* object) {
    return validity(context, object, DD_OBJECT_VARIABLE, "illegal object ID (calculate Variable validity) for object ");
}

bool AttributeCalculation::calculateMenuValidity(Context context, CDDObject* object) {
    return validity(context, object, DD_OBJECT_MENU, "illegal object ID (calculate Menu validity) for object ");
}

bool AttributeCalculation::calculateMethodValidity(Context context, CDDObject* object) {
    return validity(context, object, DD_OBJECT_METHOD, "illegal object ID (calculate Method validity) for object ");
}

bool AttributeCalculation::validity(Context context, CDDObject* object, enumDDObjectKind kind, const char* message) {
    if (!object) return false;
    const DDLong id = idOf(*object);
    if (id < 0 || !ready()) return false;
    if (isItemId(id) && catalogueEntry(id).kind == kind) {
        Call call(services_, context, id);
        return holds((*assembly_.validity)[static_cast<std::size_t>(id)], call);
    }
    report(CStrPP(kReportPrefix) + CStrPP(message) + object->getcDefinition()->getName());
    return false;
}

}  // namespace ddm
