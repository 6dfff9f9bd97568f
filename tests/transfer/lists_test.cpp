// The transfer lists, the placeholder records, the local limits, their
// shadows and flag, and the local limits' method items as the host gets them.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/item_fixture.h"
#include "transfer/tables.h"

namespace ddm::transfer {
namespace {

using namespace item;
using test::ItemTest;

// Adds to the item fixture what the list tests share: reading a menu's ids in order, joining
// tables into an expected list, and setting the three values that decide the upload list's guarded
// blocks.
class TransferItems : public ItemTest {
protected:
    // Returns the ids in menu order and keeps repeats, since some variables stand twice in a list
    // on purpose. It also checks on the way that no entry carries qualifications.
    std::vector<DDLong> entriesOf(const CDDMenu& menu) const {
        std::vector<DDLong> ids;
        for (const CDDMenuItem& e : menu.getMenuItems()->items()) {
            EXPECT_EQ(e.qualifications(), 0u) << e.getDefinition().getID();
            ids.push_back(e.getDefinition().getID());
        }
        return ids;
    }
    // Joins the tables in the order given without sorting or dropping repeats, so the result can
    // be compared directly with entriesOf().
    static std::vector<DDLong> ids(std::initializer_list<items::Span<DDLong>> lists) {
        std::vector<DDLong> out;
        for (items::Span<DDLong> list : lists) out.insert(out.end(), list.begin(), list.end());
        return out;
    }
    // The values are raw setting codes and stay set until changed, so call this before describe().
    void setLines(int line1, int line2, int lowFlow) {
        set("HMIASSIGNLINE", line1);
        set("HMIASSIGNLINE2", line2);
        set("PROCPARAASSIGNLOWFLOW", lowFlow);
    }
};

// The guarded blocks follow the display lines and the low-flow assignment,
// each test read anew, in the order format, line 1 scale, low flow, line 2
// scale; a block holds exactly while the variables it adds are valid.
TEST_F(TransferItems, TheUploadListFollowsTheDisplayAndLowFlowSettings) {
    struct Case {
        int line1, line2, lowFlow;
        std::vector<DDLong> appended;
        std::size_t reads;
    };
    // clang-format off
    const Case cases[] = {
        {61440, 61440, 61440, {}, 20},
        {61457, 61440, 61440, {HMIFORMAT}, 12},
        {61959, 61456, 61440, {HMIFORMAT, HMIHUNDREDPERCENTVAL}, 14},
        {61440, 61983, 61440, {HMIHUNDREDPERCENTVALMULTMAIN}, 20},
        {61440, 61983, 61457, {PROCPARALOWFLOWCUTHYST, trans1_low_flow_cutoff_vh, HMIHUNDREDPERCENTVALMULTMAIN}, 20},
        {61964, 61440, 61440, {}, 20},  // the bar graphs count for line 2 only
        {61440, 61440, 0, {PROCPARALOWFLOWCUTHYST, trans1_low_flow_cutoff_vh}, 20},
        {61456, 61959, 61457,
         {HMIFORMAT, PROCPARALOWFLOWCUTHYST, trans1_low_flow_cutoff_vh, HMIHUNDREDPERCENTVALMULTMAIN}, 6},
    };
    // clang-format on
    const std::vector<DDLong> guarded = {HMIFORMAT, HMIHUNDREDPERCENTVAL, PROCPARALOWFLOWCUTHYST,
                                         trans1_low_flow_cutoff_vh, HMIHUNDREDPERCENTVALMULTMAIN};
    for (const Case& c : cases) {
        // Adds the three settings to any failure message, as the checks below do not print them.
        SCOPED_TRACE(std::to_string(c.line1) + " " + std::to_string(c.line2) + " " + std::to_string(c.lowFlow));
        setLines(c.line1, c.line2, c.lowFlow);
        const auto menu = describe<CDDMenu>(upload_variables);
        // Counted straight after describe(), before the validity checks further down can ask the
        // host for anything.
        EXPECT_EQ(host.reads().size(), c.reads);
        // The fixed entries come first, then the case's own. For 61959, 61456, 61440 the list must
        // end with HMIFORMAT and HMIHUNDREDPERCENTVAL, in that order.
        std::vector<DDLong> expected = ids({kUploadFixedEntries});
        expected.insert(expected.end(), c.appended.begin(), c.appended.end());
        EXPECT_EQ(entriesOf(*menu), expected);
        // Checks the five guarded variables both ways. In the case 61457, 61440, 61440, HMIFORMAT
        // must be valid and the other four invalid, so a menu entry and its variable's validity
        // cannot drift apart.
        for (DDLong id : guarded) {
            const bool listed = std::find(c.appended.begin(), c.appended.end(), id) != c.appended.end();
            EXPECT_EQ(variableValid(id), listed) << id;
        }
    }
}

TEST_F(TransferItems, TheUploadListCarriesItsWriteActions) {
    const auto menu = describe<CDDMenu>(upload_variables);
    EXPECT_EQ(menu->getAccess(), 1);
    EXPECT_EQ(menu->label()->str(), "Upload variables");
    EXPECT_FALSE(menu->help());
    // The comparison is by order: the upload's own action comes first, then the one that writes
    // the limits.
    EXPECT_EQ(actions(menu->getPreWriteActions()),
              (std::vector<DDLong>{uploadVariablesPreWriteActions, meth_write_limits}));
    EXPECT_EQ(actions(menu->getPostWriteActions()), std::vector<DDLong>{uploadVariablesPostWriteActions});
    // An action list that was not described is a null pointer, not an empty list.
    EXPECT_EQ(menu->getPreReadActions(), nullptr);
    EXPECT_EQ(menu->getPostReadActions(), nullptr);
    EXPECT_TRUE(menu->getAttributesAvailable());
    EXPECT_TRUE(calc.calculateMenuValidity(kContext, menu.get()));
}

// The same 197 entries in every state, read actions only, no value read.
TEST_F(TransferItems, TheDownloadListIsTheSameInEveryState) {
    for (int state : {61954, 61955, 61956}) {
        set("HMISTATELOCKING", state);
        // These settings would change the upload list: 61456, 61959, 61457 adds four variables
        // there, and a low-flow value of 61440 takes two of them away again. The download list
        // must show no such difference.
        setLines(61456, 61959, state == 61955 ? 61440 : 61457);
        const auto menu = describe<CDDMenu>(download_variables);
        // With no value read, the list cannot depend on the settings made above.
        EXPECT_TRUE(host.reads().empty());
        EXPECT_EQ(entriesOf(*menu), ids({kDownloadEntries}));
        EXPECT_EQ(menu->getAccess(), 1);
        EXPECT_EQ(menu->label()->str(), texts::kDownloadVariablesLabel);
        EXPECT_FALSE(menu->help());
        // The mirror image of the upload list: here the read actions are set and both write lists
        // stay null.
        EXPECT_EQ(actions(menu->getPreReadActions()), std::vector<DDLong>{downloadVariablesPreReadActions});
        EXPECT_EQ(actions(menu->getPostReadActions()), std::vector<DDLong>{meth_read_limits});
        EXPECT_EQ(menu->getPreWriteActions(), nullptr);
        EXPECT_EQ(menu->getPostWriteActions(), nullptr);
        EXPECT_TRUE(menu->getAttributesAvailable());
    }
}

// Each placeholder is the same one-byte integer "STAB" with class 12; what it
// does not describe (help, handling, other class bits) stays as it came.
TEST_F(TransferItems, PlaceholderRecordsAreOneByteIntegersLabelledStab) {
    for (DDLong id : kPlaceholderRecords) {
        // The record starts with earlier contents, such as the help "old help", so the test can
        // tell what is overwritten from what is left alone.
        auto object = used(id);
        auto& before = dynamic_cast<CDDVariable&>(*object);
        // Set before the record is handed over: ownership moves into describe() below, and the
        // reference is not used after that.
        before.getClass()->putClassInfo(3, true);
        before.getClass()->putClassInfo(14, true);
        const auto v = describe<CDDVariable>(id, std::move(object));
        EXPECT_TRUE(host.calls().empty()) << id;
        const CDDType& type = *v->getTypeInfo();
        EXPECT_EQ(type.getType(), DD_TYPE_INTEGER) << id;
        EXPECT_EQ(type.size(), 1) << id;
        EXPECT_EQ(type.scalingFactor(), 1.0) << id;
        EXPECT_EQ(type.displayFormat()->str(), "%d") << id;
        EXPECT_EQ(type.editFormat()->str(), "%d") << id;
        EXPECT_EQ(type.maxRangeNo(), -1) << id;
        EXPECT_FALSE(type.defaultValue()) << id;
        EXPECT_EQ(v->label()->str(), "STAB") << id;
        EXPECT_EQ(v->help()->str(), "old help") << id;
        // Class 12 is added, bit 3 survives and bit 14, also set beforehand, must be gone: 4096 +
        // 8 = 4104.
        EXPECT_EQ(v->classes().mask(), (1u << 12) | (1u << 3)) << id;
        EXPECT_TRUE(v->getHandling(DD_HANDLING_READ) && v->getHandling(DD_HANDLING_WRITE)) << id;
        EXPECT_EQ(v->getPostEditActions(), nullptr) << id;
        EXPECT_TRUE(v->getAttributesAvailable()) << id;
    }
}

// The display format follows the decimal point; the edit format stays "%G".
TEST_F(TransferItems, LocalLimitsAndShadowsShowTheDecimalPointsFormat) {
    struct Case {
        int decimalPoint;
        const char* format;
    };
    // 0 and 7 are taken over as the number of digits, while 8, 255 and -1 fall back to ".4e", the
    // same text that a real 4 gives.
    const Case cases[] = {{0, ".0e"}, {7, ".7e"}, {4, ".4e"}, {8, ".4e"}, {255, ".4e"}, {-1, ".4e"}};
    for (const LocalLimit& limit : kLocalLimits) {
        for (DDLong id : {DDLong(limit.local), DDLong(limit.shadow)}) {
            for (const Case& c : cases) {
                set("func1_AI_out_decimal_point", c.decimalPoint);
                const auto v = describe<CDDVariable>(id);
                // One read, of the decimal point alone; the format depends on no other host value.
                EXPECT_EQ(host.reads(), std::vector<std::string>{"func1_AI_out_decimal_point"}) << id;
                EXPECT_EQ(v->getTypeInfo()->displayFormat()->str(), c.format) << id << " " << c.decimalPoint;
                EXPECT_EQ(v->getTypeInfo()->editFormat()->str(), "%G") << id;
            }
        }
    }
}

// A local limit and its shadow carry the block limit's label and help (the
// device's wording) and default; only the local limits have actions, the
// lower alarm limit's alone a pre-edit action.
TEST_F(TransferItems, LocalLimitsCheckAfterAnEditAndShadowsDoNothing) {
    for (const LocalLimit& limit : kLocalLimits) {
        for (bool isShadow : {false, true}) {
            const DDLong id = isShadow ? limit.shadow : limit.local;
            // Starting from a used record shows that old class bits are cleared: the mask below
            // must be class 12 and nothing else.
            const auto v = describe<CDDVariable>(id, used(id));
            EXPECT_EQ(v->label()->str(), limit.label) << id;
            EXPECT_EQ(v->help()->str(), limit.help) << id;
            EXPECT_EQ(v->classes().mask(), 1u << 12) << id;
            const CDDType& type = *v->getTypeInfo();
            EXPECT_EQ(type.getType(), DD_TYPE_FLOAT) << id;
            EXPECT_FALSE(type.size()) << id;
            EXPECT_EQ(type.maxRangeNo(), -1) << id;
            // The kind is checked as well as the number, because -3.4e38 stored as a float would
            // no longer equal the double in the table.
            EXPECT_EQ(type.defaultValue()->kind(), CDDCommonVariant::Double) << id;
            EXPECT_EQ(type.defaultValue()->toDouble(), limit.defaultValue.real) << id;
            EXPECT_TRUE(v->getHandling(DD_HANDLING_READ) && v->getHandling(DD_HANDLING_WRITE)) << id;
            // The order check runs before the hysteresis check, and the list must keep that order.
            // A shadow has neither.
            const std::vector<DDLong> postEdit =
                isShadow ? std::vector<DDLong>{} : std::vector<DDLong>{limit.orderCheck, kLocalLimitHysteresisCheck};
            // The action that synchronizes the shadows hangs on func1_AI_lo_lo_lim_local alone;
            // the other three local limits expect an empty list.
            const std::vector<DDLong> preEdit = !isShadow && id == func1_AI_lo_lo_lim_local
                                                    ? std::vector<DDLong>{kLocalLimitShadowCopy}
                                                    : std::vector<DDLong>{};
            EXPECT_EQ(actions(v->getPostEditActions()), postEdit) << id;
            EXPECT_EQ(actions(v->getPreEditActions()), preEdit) << id;
            EXPECT_EQ(v->getPostReadActions(), nullptr) << id;
            EXPECT_EQ(v->getPostWriteActions(), nullptr) << id;
        }
    }
}

// The flag has a label but no help, and makes no handling call at all.
TEST_F(TransferItems, TheLimitErrorFlagKeepsTheHandlingItCameWith) {
    // Both settings are tried because one alone could not tell handling that was kept from
    // handling that was set to the same value.
    for (bool granted : {false, true}) {
        auto object = fresh(loc_limit_error);
        auto& before = dynamic_cast<CDDVariable&>(*object);
        before.putHandling(DD_HANDLING_READ, granted);
        before.putHandling(DD_HANDLING_WRITE, granted);
        const auto v = describe<CDDVariable>(loc_limit_error, std::move(object));
        EXPECT_EQ(v->label()->str(), "Local limit error");
        EXPECT_FALSE(v->help());
        EXPECT_EQ(v->classes().mask(), 1u << 12);
        EXPECT_EQ(v->getTypeInfo()->getType(), DD_TYPE_INTEGER);
        EXPECT_EQ(v->getTypeInfo()->size(), 1);
        EXPECT_EQ(v->getTypeInfo()->displayFormat()->str(), "%d");
        EXPECT_EQ(v->getTypeInfo()->defaultValue()->kind(), CDDCommonVariant::Int);
        // A new flag starts with the value for limits in order, so no error is shown before a
        // check has run.
        EXPECT_EQ(v->getTypeInfo()->defaultValue()->toInt(), kLocalLimitsInOrder);
        EXPECT_EQ(v->getHandling(DD_HANDLING_READ), granted);
        EXPECT_EQ(v->getHandling(DD_HANDLING_WRITE), granted);
        EXPECT_TRUE(host.calls().empty());
    }
}

// The two methods that the transfer lists name as actions, meth_write_limits and meth_read_limits,
// have access 0; the other seven have access 1.
TEST_F(TransferItems, TheLocalLimitsMethodItems) {
    struct Case {
        DDLong id;
        int access, methodClass;
    };
    // clang-format off
    const Case cases[] = {
        {meth_check_lokal_limits_local, 1, 14},
        {meth_write_limits, 0, 14},
        {meth_read_limits, 0, 14},
        {meth_synchronize_func1_AI_X_X_lim_local_shadow, 1, 14},
        {method_check_func1_AI_alarm_hys_local, 1, 2},
        {check_lo_lim_local, 1, 14},
        {check_lo_lo_lim_local, 1, 14},
        {check_hi_lim_local, 1, 14},
        {check_hi_hi_lim_local, 1, 14},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto m = describe<CDDMethod>(c.id);
        // The label is present but empty, whereas the help is absent altogether.
        EXPECT_EQ(m->label()->str(), "") << c.id;
        EXPECT_FALSE(m->help()) << c.id;
        EXPECT_EQ(m->getAccess(), c.access) << c.id;
        // One class bit exactly: class 14 gives 16384, and class 2, used by the hysteresis check
        // alone, gives 4.
        EXPECT_EQ(m->classes().mask(), 1u << c.methodClass) << c.id;
        EXPECT_EQ(m->getValidity(), true) << c.id;
        EXPECT_TRUE(m->getAttributesAvailable()) << c.id;
    }
}

TEST_F(TransferItems, AFailureAtAnyHostCallLeavesNothingBehind) {
    // With these settings the upload list takes in three of its four guarded blocks, so host
    // failures are tried while those blocks apply.
    setLines(61456, 61959, 61457);
    // Both loops walk consecutive ids with the two ends included, so they rely on the catalogue's
    // numbering: an item placed between the ends is tested too, one placed outside them is not.
    for (DDLong id = upload_variables; id <= download_variables; ++id) expectEveryHostFailurePassesOut(id);
    for (DDLong id = func1_AI_lo_lo_lim_local; id <= check_hi_hi_lim_local; ++id) expectEveryHostFailurePassesOut(id);
}

}  // namespace
}  // namespace ddm::transfer
