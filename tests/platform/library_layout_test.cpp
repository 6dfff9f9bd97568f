// The description-object library's layout is frozen: a host compiled against
// it reads the module's objects with its own build of these classes, so a
// class that changes its size, alignment or the place of a member breaks
// every host built before (abi/baseline says what a deliberate change takes).
// The figures were taken from the compilers of the 64-bit Linux build and the
// 32-bit Windows cross build; a build of another kind has none and skips them.
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ddlib/ddlib.h"

namespace {

#if defined(__linux__) && defined(__x86_64__)
#define DDM_LAYOUT_FIGURES 64
#elif defined(_WIN32) && defined(__i386__)
#define DDM_LAYOUT_FIGURES 32
#endif

// Every class a host compiles against: size and alignment in the 64-bit
// Linux build, then in the 32-bit Windows build.
#define EACH_LIBRARY_CLASS(X)                 \
    X(CDDPersistent, 8, 8, 4, 4)              \
    X(CStrPP, 24, 8, 24, 4)                   \
    X(CDDCommonVariant, 80, 8, 64, 8)         \
    X(CDDDefinition, 48, 8, 36, 4)            \
    X(CDDDefinitionSequence, 32, 8, 16, 4)    \
    X(CDDDefinitionSet, 32, 8, 16, 4)         \
    X(CDDVariableDefinitionSet, 32, 8, 16, 4) \
    X(CDDDefinitionList, 32, 8, 16, 4)        \
    X(CVBCollection, 32, 8, 16, 4)            \
    X(CDDObject, 64, 8, 44, 4)                \
    X(CDDClassBits, 16, 8, 8, 4)              \
    X(CDDVariableClass, 16, 8, 8, 4)          \
    X(CDDMethodClass, 16, 8, 8, 4)            \
    X(CDDEnumerator, 136, 8, 120, 8)          \
    X(CDDBitEnumerator, 184, 8, 160, 8)       \
    X(CDDEnumeratorSet, 32, 8, 16, 4)         \
    X(CDDBitEnumeratorSet, 32, 8, 16, 4)      \
    X(CDDType, 464, 8, 336, 8)                \
    X(CDDActions, 48, 8, 24, 4)               \
    X(CDDTexts, 64, 8, 56, 4)                 \
    X(CDDObjectVariable, 64, 8, 44, 4)        \
    X(CDDVariable, 320, 8, 232, 8)            \
    X(CDDArray, 64, 8, 44, 4)                 \
    X(CDDBlock, 80, 8, 64, 4)                 \
    X(CDDIndex, 16, 8, 8, 4)                  \
    X(CDDSlot, 16, 8, 8, 4)                   \
    X(CDDReference, 56, 8, 40, 4)             \
    X(CDDDataItem, 80, 8, 52, 4)              \
    X(CDDDataItemList, 32, 8, 16, 4)          \
    X(CDDTransaction, 32, 8, 16, 4)           \
    X(CDDTransactionSet, 32, 8, 16, 4)        \
    X(CDDTransactionRef, 64, 8, 44, 4)        \
    X(CDDCommand, 104, 8, 68, 4)              \
    X(CDDMenuItem, 128, 8, 100, 4)            \
    X(CDDMenuItemList, 32, 8, 16, 4)          \
    X(CDDMenu, 192, 8, 136, 4)                \
    X(CDDMethod, 160, 8, 120, 4)              \
    X(CDDMember, 128, 8, 112, 4)              \
    X(CDDMemberSet, 24, 8, 12, 4)             \
    X(CDDCollection, 136, 8, 104, 4)          \
    X(CDDUnit, 128, 8, 88, 4)                 \
    X(CDDElement, 112, 8, 92, 4)              \
    X(CDDElementSet, 56, 8, 28, 4)            \
    X(CDDItemArray, 136, 8, 104, 4)           \
    X(CDDEditDisplay, 64, 8, 44, 4)           \
    X(CDDRefresh, 64, 8, 44, 4)               \
    X(CDDWriteAsOne, 64, 8, 44, 4)            \
    X(CDDConnection, 64, 8, 44, 4)            \
    X(CDDRecord, 64, 8, 44, 4)                \
    X(CDDResponseCodes, 64, 8, 44, 4)         \
    X(CDDVariableList, 64, 8, 44, 4)

#if DDM_LAYOUT_FIGURES == 64
#define DDM_FROZEN(Class, size, align, size32, align32)                              \
    static_assert(sizeof(Class) == (size), #Class " changed its size: hosts break"); \
    static_assert(alignof(Class) == (align), #Class " changed its alignment: hosts break");
#elif DDM_LAYOUT_FIGURES == 32
#define DDM_FROZEN(Class, size64, align64, size, align)                              \
    static_assert(sizeof(Class) == (size), #Class " changed its size: hosts break"); \
    static_assert(alignof(Class) == (align), #Class " changed its alignment: hosts break");
#else
#define DDM_FROZEN(...)
#endif
EACH_LIBRARY_CLASS(DDM_FROZEN)
#undef DDM_FROZEN

// Where a part lies in an object: the distance of its address from the
// object's.
template <class Object, class Part>
std::ptrdiff_t at(const Object& object, const Part& part) {
    return reinterpret_cast<const char*>(&part) - reinterpret_cast<const char*>(&object);
}

// An object made in storage whose every byte first held a pattern no
// pointer to a part holds (0xA5 in each byte: odd, where new gives aligned
// addresses): what its constructor leaves alone (padding, a member without an
// initialiser) keeps the pattern, never what the storage held before (a
// pointer an earlier test left in the stack or the heap, which may be the
// very address a part of this object gets).
template <class Object>
class Patterned {
public:
    template <class... Arguments>
    explicit Patterned(Arguments&&... arguments) {
        // Stores through volatile: kept although the constructor begins the
        // object's lifetime over them.
        volatile unsigned char* byte = storage_;
        for (std::size_t i = 0; i < sizeof storage_; ++i) byte[i] = 0xA5;
        object_ = new (storage_) Object(std::forward<Arguments>(arguments)...);
    }
    Patterned(const Patterned&) = delete;
    Patterned& operator=(const Patterned&) = delete;
    ~Patterned() { object_->~Object(); }

    Object& operator*() const { return *object_; }
    const unsigned char* bytes() const { return storage_; }

private:
    alignas(Object) unsigned char storage_[sizeof(Object)];
    Object* object_;
};

// Where an owned part's pointer lies in an object: the one place that holds
// its address; -1 where none does, -2 where more than one does.
template <class Object>
std::ptrdiff_t pointerAt(const Patterned<Object>& object, const void* part) {
    std::ptrdiff_t found = -1;
    for (std::size_t i = 0; i + sizeof part <= sizeof(Object); i += alignof(void*)) {
        if (std::memcmp(object.bytes() + i, &part, sizeof part) != 0) continue;
        if (found != -1) return -2;
        found = static_cast<std::ptrdiff_t>(i);
    }
    return found;
}

struct Place {
    const char* what;
    std::ptrdiff_t found;
    std::ptrdiff_t frozen;  // in the 64-bit Linux build
};

// The places a host's inline code reads in the module's objects: the bases of
// the classes of several bases, every member an accessor returns by
// reference, and every owned part the object points to (found by its
// address in an object made in patterned storage). A copy of a short text
// takes its whole inline buffer, the characters past its end too: the
// definition the objects copy, and its name, are patterned as well, so that
// no byte of an object searched comes from storage nobody wrote.
[[maybe_unused]] std::vector<Place> places() {
    const Patterned<CStrPP> name("d");
    const Patterned<CDDDefinition> definition(1, *name, DD_OBJECT_VARIABLE);
    const CDDDefinition& d = *definition;
    const Patterned<CDDVariable> variable(d);
    CDDVariable& v = *variable;
    v.setTypeInfo(new CDDType(DD_TYPE_INTEGER));
    v.setPreEditActions(new CDDDefinitionList);
    v.setPostWriteActions(new CDDDefinitionList);
    const CDDType& t = *v.getTypeInfo();
    const Patterned<CDDCommand> command(d);
    CDDCommand& c = *command;
    c.setBlock(new CDDBlock(d));
    c.setSlot(new CDDSlot(1));
    c.setIndex(new CDDIndex(2));
    c.setTransactionSet(new CDDTransactionSet);
    const Patterned<CDDTransaction> transaction(0);
    CDDTransaction& tr = *transaction;
    tr.setRequest(new CDDDataItemList);
    tr.setReply(new CDDDataItemList);
    const Patterned<CDDMenu> menu(d);
    CDDMenu& m = *menu;
    m.setMenuItems(new CDDMenuItemList);
    CDDMethod me(d);
    const Patterned<CDDCollection> collection(d);
    CDDCollection& co = *collection;
    co.setMemberSet(new CDDMemberSet);
    const Patterned<CDDUnit> unit(d);
    CDDUnit& u = *unit;
    u.setReread(new CDDVariableDefinitionSet);
    const Patterned<CDDItemArray> itemArray(d);
    CDDItemArray& ia = *itemArray;
    ia.setElementSet(new CDDElementSet);
    const CDDBlock b(d);
    const CDDBitEnumerator e;
    const CDDMenuItem mi;
    const CDDMember mb(CStrPP("m"));
    const CDDElement el;
    const CDDDataItem di;
    const CDDTransactionRef ref(0, d);
    const CDDCommonVariant value;
    const CDDEnumeratorSet es;
    const CDDDefinitionList dl;
    const CDDElementSet els;
    const CVBCollection vb;
    return {
        {"CDDDefinition name", at(d, d.name()), 16},
        {"CDDObject definition", at(v, *v.getcDefinition()), 8},
        {"CDDVariable CDDTexts", at(v, static_cast<const CDDTexts&>(v)), 64},
        {"CDDVariable CDDActions", at(v, static_cast<const CDDActions&>(v)), 128},
        {"CDDVariable class", at(v, v.classes()), 176},
        {"CDDVariable type", pointerAt(variable, v.getTypeInfo()), 192},
        {"CDDVariable pre-edit actions", pointerAt(variable, v.getPreEditActions()), 128},
        {"CDDVariable post-write actions", pointerAt(variable, v.getPostWriteActions()), 168},
        {"CDDVariable constant unit", at(v, v.constantUnit()), 208},
        {"CDDTexts label", at(v, *v.label()) - at(v, static_cast<const CDDTexts&>(v)), 0},
        {"CDDTexts help", at(v, v.help()) - at(v, static_cast<const CDDTexts&>(v)), 32},
        {"CDDType size", at(t, t.size()), 12},
        {"CDDType display format", at(t, t.displayFormat()), 40},
        {"CDDType least values", at(t, t.minValues()), 112},
        {"CDDType default", at(t, t.defaultValue()), 208},
        {"CDDType enumerators", at(t, t.enumerators()), 400},
        {"CDDType bit enumerators", at(t, t.bitEnumerators()), 432},
        {"CDDCommonVariant text", at(value, value.toText()), 32},
        {"CDDCommonVariant ids", at(value, value.idList()), 56},
        {"CDDBitEnumerator value", at(e, e.getValue()), 8},
        {"CDDBitEnumerator description", at(e, e.getDescription()), 88},
        {"CDDBitEnumerator method", at(e, e.getMethod()), 136},
        {"CDDBlock type", at(b, b.getType()), 60},
        {"CDDBlock number", at(b, b.getNumber()), 68},
        {"CDDCommand block", pointerAt(command, c.getBlock()), 64},
        {"CDDCommand slot", pointerAt(command, c.getSlot()), 72},
        {"CDDCommand index", pointerAt(command, c.getIndex()), 80},
        {"CDDCommand operation", at(c, c.getOperation()), 88},
        {"CDDCommand transactions", pointerAt(command, c.getTransactionSet()), 96},
        {"CDDTransaction request", pointerAt(transaction, tr.getRequest()), 16},
        {"CDDTransaction reply", pointerAt(transaction, tr.getReply()), 24},
        {"CDDTransactionRef command", at(ref, ref.getCommand()), 16},
        {"CDDDataItem reference", at(di, di.reference()), 16},
        {"CDDMenuItem definition", at(mi, mi.getDefinition()), 16},
        {"CDDMenuItem description", at(mi, mi.description()), 64},
        {"CDDMenu CDDTexts", at(m, static_cast<const CDDTexts&>(m)), 64},
        {"CDDMenu CDDActions", at(m, static_cast<const CDDActions&>(m)), 128},
        {"CDDMenu access", at(m, m.getAccess()), 176},
        {"CDDMenu entries", pointerAt(menu, m.getMenuItems()), 184},
        {"CDDMethod CDDTexts", at(me, static_cast<const CDDTexts&>(me)), 64},
        {"CDDMethod access", at(me, me.getAccess()), 128},
        {"CDDMethod class", at(me, me.classes()), 136},
        {"CDDMethod validity", at(me, me.getValidity()), 152},
        {"CDDMember name", at(mb, mb.getName()), 8},
        {"CDDMember definition", at(mb, mb.getDefinition()), 32},
        {"CDDMember description", at(mb, mb.getDescription()), 80},
        {"CDDCollection CDDTexts", at(co, static_cast<const CDDTexts&>(co)), 64},
        {"CDDCollection members", pointerAt(collection, co.getMemberSet()), 128},
        {"CDDUnit unit", at(u, u.getUnit()), 64},
        {"CDDUnit reread", pointerAt(unit, u.getReread()), 120},
        {"CDDElement definition", at(el, el.getDefinition()), 16},
        {"CDDElement description", at(el, el.getDescription()), 64},
        {"CDDItemArray CDDTexts", at(ia, static_cast<const CDDTexts&>(ia)), 64},
        {"CDDItemArray elements", pointerAt(itemArray, ia.getElementSet()), 128},
        {"CDDSequence parts", at(es, es.items()), 8},
        {"CDDDefinitionSequence definitions", at(dl, dl.items()), 8},
        {"CDDElementSet elements", at(els, els.items()), 8},
        {"CVBCollection entries", at(vb, vb.items()), 8},
    };
}

TEST(LibraryLayout, EveryPlaceAHostReadsStaysWhereItWas) {
#if DDM_LAYOUT_FIGURES == 64
    for (const Place& p : places()) EXPECT_EQ(p.found, p.frozen) << p.what << " moved: hosts break";
#else
    GTEST_SKIP() << "the places were taken in the 64-bit Linux build";
#endif
}

}  // namespace
