// The list builders (menus, collections, unit relations, item arrays) and the
// binding of row tables, on lines written for the test.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/common/access_rules.h"
#include "items/common/bind_rows.h"
#include "items/common/list_builder.h"
#include "support/engine_fixture.h"

namespace ddm::items {
namespace {

using namespace item;

// clang-format off
constexpr Line kLines[] = {
    itemArray(id_trans_st_rev),
        element(1, id_trans01_st_rev),
        element(2, id_trans02_st_rev, "second", "help of the second"),
    collection(func1_blank).label("Blank"),
        member("hi_alm_state", func1_AI_hi_alm_state, "Upper warning state", ""),
        member("lo_alm_state", func1_AI_lo_alm_state, "Lower warning state", "its help"),
    menu(Page_alarm_overview_func1).access(0).label("Overview").help("A help").accessAfterLabel(),
        preWriteAction(uploadVariablesPreWriteActions),
        preWriteAction(meth_write_limits),
        postWriteAction(uploadVariablesPostWriteActions),
        readOnly(func1_AI_hi_hi_lim),
        memberEntry(func1_blank, "lo_alm_state"),
        when(kServiceAccess),
            entry(HMIFORMAT),
        endWhen(),
        when(kCustomerWriteAccess),
            entry(func1_AI_hi_lim),
        orElse(),
            readOnly(func1_AI_hi_lim),
        endWhen(),
        when(kCustomerWriteAccess),
            entry(func1_AI_lo_lim),
        orElseRetest(),
            readOnly(func1_AI_lo_lim),
        endWhen(),
    menu(Page_alarm_hi_hi_alm_func1).label("Plain").accessAfterEntries(),
        entry(func1_AI_hi_hi_lim),
        qualified(func1_AI_hi_lim, 3),
    unitRelation(AI_1_OUT_SCALE_UNIT, func1_AI_out_unit),
        reread(func1_AI_out_value),
        reread(func1_AI_FSafeValue),
};
// clang-format on

// A module that answers collection requests from the test's lines, as the
// reference host asks its module when a builder asks for a collection.
class CollectionModule final : public AttributeCalculationInterface {
public:
    // Keeps a reference to the calculation, whose services each Call needs; the calculation
    // therefore has to outlive the module.
    explicit CollectionModule(AttributeCalculation& calc) : calc_(calc) {}
    void attachHost(CalculationHost*) override {}
    bool isReady() override { return true; }
    void detachHost() override {}
    void registerItems() override {}
    // Picks the row by the id of the object passed in and fills it from kLines, so a member entry
    // in the test's menu finds the texts of the test's own collection.
    CDDObject* calculateCollectionAttributes(Context context, CDDObject* object) override {
        Call call(calc_.services(), context, object->getcDefinition()->getID());
        return rowAttributes<kLines>(call, object);
    }
// The remaining kinds hand the object back untouched, which meets the interface without filling
// anything.
#define PASS(name) \
    CDDObject* name(Context, CDDObject* o) override { return o; }
    PASS(calculateVariableAttributes)
    PASS(calculateCommandAttributes)
    PASS(calculateMenuAttributes)
    PASS(calculateEditDisplayAttributes)
    PASS(calculateMethodAttributes)
    PASS(calculateRefreshAttributes)
    PASS(calculateUnitAttributes)
    PASS(calculateWriteAsOneAttributes)
    PASS(calculateArrayAttributes)
    PASS(calculateItemArrayAttributes)
    PASS(calculateConnectionAttributes)
    PASS(calculateBlockAttributes)
    PASS(calculateRecordAttributes)
    PASS(calculateVariableListAttributes)
    PASS(calculateResponseCodesAttributes)
    PASS(calculateReservedAttributes25)
    PASS(calculateReservedAttributes26)
#undef PASS
    bool calculateMenuValidity(Context, CDDObject*) override { return true; }
    bool calculateMethodValidity(Context, CDDObject*) override { return true; }
    bool calculateVariableValidity(Context, CDDObject*) override { return true; }
    int executeMethod(Context, CDDObject*, DDLong, bool) override { return 0; }

private:
    AttributeCalculation& calc_;
};

// Fills objects through a table bound from lines written for the test. The builders' requests for
// collections travel from the host to CollectionModule, which answers them from the same lines, so
// a menu entry can take its texts from a collection defined beside it.
class ListBuilder : public ddm::test::EngineTest {
protected:
    // The base set-up runs first; then the host is pointed at the test's module, so that
    // collection requests are answered from kLines.
    void SetUp() override {
        EngineTest::SetUp();
        host.serve(&module);
        bindRows<kLines>(table);
    }
    // Calls the function bound at the id's own index, so the id must be the head of a bound row.
    // The calls are cleared after the object is made, which leaves just those of the fill for the
    // tests to count.
    std::unique_ptr<CDDObject> fill(DDLong id) {
        auto object = fresh(id);
        host.clearCalls();
        Call call(calc.services(), kContext, id);
        EXPECT_EQ(table[static_cast<std::size_t>(id)](call, object.get()), object.get());
        EXPECT_TRUE(object->getAttributesAvailable());
        return object;
    }
    // Writes S for the access state and W for a read of another variable.
    std::string reads() const {
        std::string letters;
        for (const std::string& name : host.reads()) letters += name == "HMISTATELOCKING" ? "S" : "W";
        return letters;
    }

    // The calculation belongs to the base class, so it is built before this member and destroyed
    // after it.
    CollectionModule module{calc};
    // Value initialisation leaves each slot null, and a slot that is not null therefore means that
    // a row was bound to it.
    AttributeTable table{};
};

// The five heads are one item array, one collection, two menus and one unit relation; elements,
// members and entries bind nothing of their own.
TEST_F(ListBuilder, BindsEveryHeadAndNothingElse) {
    std::size_t bound = 0;
    for (auto* fn : table) bound += fn != nullptr;
    EXPECT_EQ(bound, 5u);
    EXPECT_EQ(kRowPositions<kLines>[Page_alarm_overview_func1], 7u);
    EXPECT_EQ(kRowPositions<kLines>[func1_AI_hi_lim], 0u);
}

// The reads show how often each condition is tested. With state 61956 they split into S for the
// service block, SSW for the first customer block, and SSW twice for the second, because
// orElseRetest tests again where orElse reuses the first answer. State 61955 gives S and three
// times SW, and 61954 gives S and three times SS.
TEST_F(ListBuilder, MenuEntriesFollowTheRulesAtTheMomentOfTheFill) {
    struct Case {
        int state;
        int locking;
        std::vector<std::pair<DDLong, bool>> entries;  // item, read-only
        const char* reads;
    };
    // clang-format off
    const Case cases[] = {
        {61956, 2457,
         {{func1_AI_hi_hi_lim, true}, {func1_AI_lo_alm_state, false}, {HMIFORMAT, false}, {func1_AI_hi_lim, false},
          {func1_AI_lo_lim, false}},
         "SSSWSSWSSW"},
        {61955, 2457,
         {{func1_AI_hi_hi_lim, true}, {func1_AI_lo_alm_state, false}, {func1_AI_hi_lim, false},
          {func1_AI_lo_lim, false}},
         "SSWSWSW"},
        {61954, 2457,
         {{func1_AI_hi_hi_lim, true}, {func1_AI_lo_alm_state, false}, {func1_AI_hi_lim, true}, {func1_AI_lo_lim, true}},
         "SSSSSSS"},
    };
    // clang-format on
    for (const Case& c : cases) {
        set("HMISTATELOCKING", c.state);
        set("phys_write_locking", c.locking);
        const auto object = fill(Page_alarm_overview_func1);
        const auto& m = static_cast<const CDDMenu&>(*object);
        EXPECT_EQ(reads(), c.reads) << c.state;
        // This is fatal because the loop indexes the menu's items by the expected count.
        ASSERT_EQ(m.getMenuItems()->size(), c.entries.size()) << c.state;
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            const CDDMenuItem& e = m.getMenuItems()->items()[i];
            EXPECT_EQ(e.getDefinition().getID(), c.entries[i].first) << c.state << " entry " << i;
            // Read-only is the qualification value 2; an ordinary entry has none.
            EXPECT_EQ(e.qualifications(), c.entries[i].second ? 2u : 0u) << c.state << " entry " << i;
        }
        // The member entry carries the member's texts, from the host's collection.
        const CDDMenuItem& member = m.getMenuItems()->items()[1];
        EXPECT_EQ(member.description()->str(), "Lower warning state");
        EXPECT_EQ(member.help()->str(), "its help");
        // The single member entry of this menu accounts for two collection requests and one member
        // request.
        EXPECT_EQ(host.count("getCollection"), 2u);
        EXPECT_EQ(host.count("getCollectionMember"), 1u);
    }
}

TEST_F(ListBuilder, MenuTextsAccessAndActionLists) {
    const auto overview = fill(Page_alarm_overview_func1);
    const auto& m = static_cast<const CDDMenu&>(*overview);
    EXPECT_EQ(*m.getAccess(), 0);
    EXPECT_EQ(m.label()->str(), "Overview");
    EXPECT_EQ(m.help()->str(), "A help");
    ASSERT_NE(m.getPreWriteActions(), nullptr);
    ASSERT_EQ(m.getPreWriteActions()->size(), 2u);
    EXPECT_EQ(m.getPreWriteActions()->items()[1].getID(), meth_write_limits);
    ASSERT_EQ(m.getPostWriteActions()->size(), 1u);
    // A kind of action that the lines do not mention leaves a null list, not an empty one.
    EXPECT_EQ(m.getPreReadActions(), nullptr);

    const auto plain = fill(Page_alarm_hi_hi_alm_func1);
    const auto& p = static_cast<const CDDMenu&>(*plain);
    // A menu whose row states no access gets 1, whereas the overview menu above states 0.
    EXPECT_EQ(*p.getAccess(), 1);
    EXPECT_FALSE(p.help());
    ASSERT_EQ(p.getMenuItems()->size(), 2u);
    // A plain entry carries no qualification; one of its own is put as given.
    EXPECT_EQ(p.getMenuItems()->items()[0].qualifications(), 0u);
    // The number given to qualified is a bit position, so 3 becomes the value 8.
    EXPECT_EQ(p.getMenuItems()->items()[1].qualifications(), 1u << 3);
    // A menu without conditions and member entries is filled without asking the host anything.
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(ListBuilder, CollectionsUnitRelationsAndItemArrays) {
    const auto c = fill(func1_blank);
    const auto& collection = static_cast<const CDDCollection&>(*c);
    EXPECT_EQ(collection.label()->str(), "Blank");
    ASSERT_EQ(collection.getMemberSet()->size(), 2u);
    const CDDMember& first = collection.getMemberSet()->items()[0];
    EXPECT_EQ(first.getName().str(), "hi_alm_state");
    EXPECT_EQ(first.getDefinition().getID(), func1_AI_hi_alm_state);
    EXPECT_EQ(first.getDescription().str(), "Upper warning state");

    const auto u = fill(AI_1_OUT_SCALE_UNIT);
    const auto& unit = static_cast<const CDDUnit&>(*u);
    EXPECT_EQ(unit.getUnit()->getID(), func1_AI_out_unit);
    ASSERT_EQ(unit.getReread()->size(), 2u);
    EXPECT_EQ(unit.getReread()->items()[1].getID(), func1_AI_FSafeValue);

    const auto a = fill(id_trans_st_rev);
    const auto& array = static_cast<const CDDItemArray&>(*a);
    // A row without a label still yields a text object, whose string is empty.
    EXPECT_EQ(array.label()->str(), "");
    ASSERT_EQ(array.getElementSet()->items().size(), 2u);
    // Elements are looked up by their index, not by position: at(2) finds the element declared
    // with 2, and would throw if it were absent.
    const CDDElement& second = array.getElementSet()->items().at(2);
    EXPECT_EQ(second.getValue(), 2);
    EXPECT_EQ(second.getDefinition().getID(), id_trans02_st_rev);
    EXPECT_EQ(second.getHelp().str(), "help of the second");
    EXPECT_TRUE(host.calls().empty());
}

// Lines that stand for one entry or element per id of a list, or one member
// per row of a table.
constexpr DDLong kRunIds[] = {CommError_00A0_00A0, CommError_00A1_00A1, CommError_00A2_00A2};
// A list of a single id, placed under a condition below to show that a whole run is kept or
// dropped with its block.
constexpr DDLong kServiceIds[] = {HMIFORMAT};
// clang-format off
constexpr MemberRow kRunMembers[] = {
    {"hi", func1_AI_hi_alm_state, "Upper warning state", "help of hi"},
    {"lo", func1_AI_lo_alm_state, "Lower warning state", ""},
};
// clang-format on
constexpr Line kRunLines[] = {
    itemArray(id_func_st_rev),
    elements(kRunIds),
    menu(Menu_CommError).label(" "),
    entry(CommError_0000_009F),
    entries(kRunIds),
    when(kServiceAccess),
    entries(kServiceIds),
    endWhen(),
    readOnly(CommError_00D0_00FF),
    readOnlyEntries(kRunIds),
    collection(func1_short).label("Short"),
    members(kRunMembers),
    member("last", func1_AI_out_value, "its own line", ""),
};

// Binds a second set of lines into the table that SetUp has already filled; the heads differ, so
// both sets stay usable. With state 61956 the menu has 1 + 3 + 1 + 1 + 3 = 9 entries. With 61955
// the service block drops out and 8 remain, the order of the others being unchanged.
TEST_F(ListBuilder, EntriesAndElementsOfAnIdList) {
    bindRows<kRunLines>(table);
    struct Case {
        int state;
        std::vector<std::pair<DDLong, bool>> entries;  // item, read-only
    };
    // clang-format off
    const Case cases[] = {
        {61956,
         {{CommError_0000_009F, false}, {CommError_00A0_00A0, false}, {CommError_00A1_00A1, false},
          {CommError_00A2_00A2, false}, {HMIFORMAT, false}, {CommError_00D0_00FF, true},
          {CommError_00A0_00A0, true}, {CommError_00A1_00A1, true}, {CommError_00A2_00A2, true}}},
        {61955,
         {{CommError_0000_009F, false}, {CommError_00A0_00A0, false}, {CommError_00A1_00A1, false},
          {CommError_00A2_00A2, false}, {CommError_00D0_00FF, true}, {CommError_00A0_00A0, true},
          {CommError_00A1_00A1, true}, {CommError_00A2_00A2, true}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        set("HMISTATELOCKING", c.state);
        const auto object = fill(Menu_CommError);
        const auto& m = static_cast<const CDDMenu&>(*object);
        EXPECT_EQ(m.label()->str(), " ");
        // The condition is read once for its block, and the runs of entries outside it read
        // nothing.
        EXPECT_EQ(host.reads(), std::vector<std::string>{"HMISTATELOCKING"});
        ASSERT_EQ(m.getMenuItems()->size(), c.entries.size()) << c.state;
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            const CDDMenuItem& e = m.getMenuItems()->items()[i];
            EXPECT_EQ(e.getDefinition().getID(), c.entries[i].first) << c.state << " entry " << i;
            EXPECT_EQ(e.qualifications(), c.entries[i].second ? 2u : 0u) << c.state << " entry " << i;
        }
    }

    // Element k names the k-th id, with value and index k from 1 and empty texts.
    const auto a = fill(id_func_st_rev);
    const auto& array = static_cast<const CDDItemArray&>(*a);
    ASSERT_EQ(array.getElementSet()->items().size(), std::size(kRunIds));
    DDLong k = 0;
    // The loop also checks the order: the first index visited has to be 1, the next 2, with no
    // gap, while the id list itself is read from 0.
    for (const auto& [index, element] : array.getElementSet()->items()) {
        ++k;
        EXPECT_EQ(index, k);
        EXPECT_EQ(element.getValue(), k);
        EXPECT_EQ(element.getDefinition().getID(), kRunIds[k - 1]);
        EXPECT_EQ(element.getDescription().str(), "");
        EXPECT_EQ(element.getHelp().str(), "");
    }

    // A member per row, in the table's order, before the lines that follow.
    const auto c = fill(func1_short);
    // The reference points into the collection held by c, which therefore has to stay alive until
    // the end of the test.
    const auto& members = static_cast<const CDDCollection&>(*c).getMemberSet()->items();
    // Two members come from the table's rows and the third from the single line after them.
    ASSERT_EQ(members.size(), 3u);
    const char* names[] = {"hi", "lo", "last"};
    const DDLong ids[] = {func1_AI_hi_alm_state, func1_AI_lo_alm_state, func1_AI_out_value};
    const char* descriptions[] = {"Upper warning state", "Lower warning state", "its own line"};
    const char* helps[] = {"help of hi", "", ""};
    for (std::size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].getName().str(), names[i]);
        EXPECT_EQ(members[i].getDefinition().getID(), ids[i]);
        EXPECT_EQ(members[i].getDescription().str(), descriptions[i]);
        EXPECT_EQ(members[i].getHelp().str(), helps[i]);
    }
    // Neither the array nor the collection needs the host; this sees the calls of the last fill,
    // since each fill clears the record.
    EXPECT_TRUE(host.calls().empty());
}

// Lets the host fail at its first call, then at its second, and so on to the sixth, so that the
// fill is broken off at different stages. Each time the host's exception must reach the caller and
// the menu must remain without available attributes.
TEST_F(ListBuilder, AFailingMemberQueryLeavesNothingBehind) {
    for (std::size_t k = 1; k <= 6; ++k) {
        // The object is made before the failure is armed, so the failing call is one made by the
        // fill.
        auto object = fresh(Page_alarm_overview_func1);
        host.failAtCall(k);
        Call call(calc.services(), kContext, Page_alarm_overview_func1);
        EXPECT_THROW(table[Page_alarm_overview_func1](call, object.get()), refhost::HostFailure) << k;
        EXPECT_FALSE(object->getAttributesAvailable());
        // Disarms the failure before the next round makes its new object.
        host.failAtCall(0);
    }
}

}  // namespace
}  // namespace ddm::items
