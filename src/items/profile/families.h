// The standard function-block pieces as families of rows: a block's header,
// standard parameters, target mode and mode record, alarm summaries, batch
// record and alarm records are written by the profile once and take the
// block's first id (the others follow in record order) and the texts and
// tables the block gives; a member left out takes the profile's. Each family
// returns a std::array of rows in id order, which the block binds like any
// table of its own:
//
//   constexpr auto kStandardParameters = profile::standardParameters(phys_st_rev);
//   constexpr auto kModes = profile::modes(phys_target_mode, profile::allModes(kModeCodeTable));
//   ... bindRows<kStandardParameters>(table); bindRows<kModes>(table);
//
// A block whose record departs in one field replaces that row of the array
// (an own help: set the member of the texts; an own field: assign the row).
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "items/common/access_rules.h"
#include "items/common/variable_builder.h"
#include "items/profile/tables.h"
#include "items/profile/texts.h"

namespace ddm::items::profile {

// What an enumerated field offers: its table, its highest index, its default
// (none unless given).
struct Enumeration {
    EnumTable table;
    DDLong maxIndex = 0;
    Value defaultValue{};
};

// --------------------------------------------------------------- block header

// The block header's first four fields: reserve, block object, parent class,
// class. The three enumerations are the block's; the helps default to a
// function block's.
struct HeaderIdentity {
    Enumeration object;
    Enumeration parentClass;
    Enumeration blockClass;
    const char* parentClassHelp = texts::kFunctionBlockParentClassHelp;
    const char* classHelp = texts::kFunctionBlockClassHelp;
    const char* reserveHelp = texts::kReservedParameterHelp;
    const char* objectHelp = texts::kBlockObjectHelp;
};

// The header's eight further fields: DD reference, DD revision, profile,
// profile revision, execution time, number of parameters, index of view 1,
// number of view lists.
struct HeaderRevisions {
    Enumeration profile{kProfileCodeTable, kLargestProfileCode};
    Enumeration profileRevision{kProfileRevisionTable, 0, intValue(kProfileRevision30)};
    const char* ddReferenceHelp = texts::kDdReferenceHelp;
    const char* ddRevisionHelp = texts::kDdRevisionHelp;
    const char* profileHelp = texts::kProfileHelp;
    const char* profileRevisionHelp = texts::kProfileRevisionHelp;
    const char* executionTimeHelp = texts::kExecutionTimeHelp;
    const char* numParametersHelp = texts::kNumParametersHelp;
    const char* indexView1Help = texts::kIndexView1Help;
    const char* numViewListsHelp = texts::kNumViewListsHelp;
};

// A read-only header field: class 14.
constexpr VariableRow headerField(DDLong id, const char* label, const char* help) {
    return variable(static_cast<item::Id>(id)).label(label).help(help).classes(14).readOnly();
}
constexpr VariableRow enumeratedHeaderField(DDLong id, const char* label, const char* help, DDLong size,
                                            const Enumeration& e) {
    return headerField(id, label, help).enumerated(size, e.maxIndex).defaultValue(e.defaultValue).enumerators(e.table);
}

constexpr std::array<VariableRow, 4> headerIdentity(item::Id first, const HeaderIdentity& h) {
    using namespace texts;
    return {
        headerField(first, kReservedParameterLabel, h.reserveHelp).unsignedInt(1),
        enumeratedHeaderField(first + 1, kBlockObjectLabel, h.objectHelp, 1, h.object),
        enumeratedHeaderField(first + 2, kParentClassLabel, h.parentClassHelp, 1, h.parentClass),
        enumeratedHeaderField(first + 3, kClassLabel, h.classHelp, 1, h.blockClass),
    };
}

constexpr std::array<VariableRow, 8> headerRevisions(item::Id first, const HeaderRevisions& h = {}) {
    using namespace texts;
    return {
        headerField(first, kDdReferenceLabel, h.ddReferenceHelp).unsignedInt(4),
        headerField(first + 1, kDdRevisionLabel, h.ddRevisionHelp).unsignedInt(2),
        enumeratedHeaderField(first + 2, kProfileLabel, h.profileHelp, 2, h.profile),
        enumeratedHeaderField(first + 3, kProfileRevisionLabel, h.profileRevisionHelp, 2, h.profileRevision),
        headerField(first + 4, kExecutionTimeLabel, h.executionTimeHelp).unsignedInt(1),
        headerField(first + 5, kNumParametersLabel, h.numParametersHelp).unsignedInt(2),
        headerField(first + 6, kIndexView1Label, h.indexView1Help).unsignedInt(2),
        headerField(first + 7, kNumViewListsLabel, h.numViewListsHelp).unsignedInt(1),
    };
}

// --------------------------------------------------------------- standard parameters

// Static revision, tag, strategy, alert key. The tag is written while write
// locking is off and names the tag's post-edit method.
struct StandardParameters {
    const char* staticRevisionHelp = texts::kStaticRevisionHelp;
    const char* tagHelp = texts::kTagHelp;
    const char* strategyHelp = texts::kStrategyHelp;
    const char* alertKeyHelp = texts::kAlertKeyHelp;
};

constexpr std::array<VariableRow, 4> standardParameters(item::Id first, const StandardParameters& s = {}) {
    using namespace texts;
    const auto at = [first](DDLong offset) { return variable(static_cast<item::Id>(first + offset)); };
    return {
        at(0).label(kStaticRevisionLabel).help(s.staticRevisionHelp).classes(14).unsignedInt(2).defaultInt(0).readOnly(),
        at(1).label(kTagLabel).help(s.tagHelp).classes(14).string(32).writeUnder(kWriteLockingAccess)
            .postEdit(item::phys_tag_desc_post_edit),
        at(2).label(kStrategyLabel).help(s.strategyHelp).classes(14).unsignedInt(2).defaultInt(0).readWrite(),
        at(3).label(kAlertKeyLabel).help(s.alertKeyHelp).classes(14).unsignedInt(1).defaultInt(0).readWrite(),
    };
}

// --------------------------------------------------------------- modes

// The target mode (read and written) and the mode record (actual, permitted,
// normal; read only), each mode with the codes it offers, its highest index
// and its default. The permitted mode offers its codes as bits.
struct Modes {
    Enumeration target;
    Enumeration actual;
    Enumeration permitted;
    Enumeration normal;
    const char* targetHelp = texts::kTargetModeHelp;
    const char* actualHelp = texts::kActualModeHelp;
    const char* permittedHelp = texts::kPermittedModeHelp;
    const char* normalHelp = texts::kNormalModeHelp;
};

// Every mode offering the same codes, highest index 0, default AUTO.
constexpr Modes allModes(EnumTable codes) {
    const Enumeration each{codes, 0, intValue(kModeAuto)};
    return Modes{each, each, each, each};
}

constexpr VariableRow targetMode(item::Id id, const Modes& m) {
    return variable(id).label(texts::kTargetModeLabel).help(m.targetHelp).classes(14)
        .enumerated(1, m.target.maxIndex).defaultValue(m.target.defaultValue).enumerators(m.target.table).readWrite();
}

constexpr std::array<VariableRow, 3> modeRecord(item::Id first, const Modes& m) {
    using namespace texts;
    const auto at = [first](DDLong offset) { return variable(static_cast<item::Id>(first + offset)); };
    return {
        at(0).label(kActualModeLabel).help(m.actualHelp).classes(9, 14).enumerated(1, m.actual.maxIndex)
            .defaultValue(m.actual.defaultValue).enumerators(m.actual.table).readOnly(),
        at(1).label(kPermittedModeLabel).help(m.permittedHelp).classes(14).bitEnumerated(1, m.permitted.maxIndex)
            .defaultValue(m.permitted.defaultValue).enumerators(m.permitted.table).readOnly(),
        at(2).label(kNormalModeLabel).help(m.normalHelp).classes(14).enumerated(1, m.normal.maxIndex)
            .defaultValue(m.normal.defaultValue).enumerators(m.normal.table).readOnly(),
    };
}

// The target mode and the mode record in consecutive ids.
constexpr std::array<VariableRow, 4> modes(item::Id first, const Modes& m) {
    const auto record = modeRecord(static_cast<item::Id>(first + 1), m);
    return {targetMode(first, m), record[0], record[1], record[2]};
}

// --------------------------------------------------------------- alarm summaries

// The alarm summary record: current, unacknowledged, unreported and disabled
// alarm sums, bit-enumerated (2 bytes), classes 9 and 14, read only. A
// function block's summaries first put an empty label and class 14 alone, and
// then run the whole fill (labelEmptyAndClassFourteen, kRepeatedSummarySteps).
struct AlarmSummaries {
    Enumeration bits;
    bool firstStepsTwice;
    const char* currentHelp = texts::kCurrentAlarmSumHelp;
    const char* unacknowledgedHelp = texts::kUnacknowledgedAlarmSumHelp;
    const char* unreportedHelp = texts::kUnreportedAlarmSumHelp;
    const char* disabledHelp = texts::kDisabledAlarmSumHelp;
};

// The physical block's: the two-bit form, highest index 0, default 0.
inline constexpr AlarmSummaries kTwoBitAlarmSummaries{{kAlarmSummaryTwoBits, 0, intValue(0)}, false};
// A function block's: one bit per limit and the modification, highest index
// its largest bit, no default.
inline constexpr AlarmSummaries kFunctionBlockAlarmSummaries{{kAlarmSummaryBits, kLargestAlarmSummaryBit}, true};

// A function block's alarm summary is first labelled empty and classed 14
// alone; the fill that follows puts its texts and classes 9 and 14.
void labelEmptyAndClassFourteen(Call& call, CDDVariable& variable);
inline constexpr Step kRepeatedSummarySteps[] = {
    Step::Hook, Step::Label, Step::Help,     Step::Classes,     Step::Type,
    Step::Size, Step::MaxIndex, Step::Default, Step::Enumerators, Step::Handling,
};

constexpr std::array<VariableRow, 4> alarmSummaries(item::Id first, const AlarmSummaries& a) {
    using namespace texts;
    const auto summary = [&a, first](DDLong offset, const char* label, const char* help) {
        const VariableRow row = variable(static_cast<item::Id>(first + offset)).label(label).help(help)
                                    .classes(9, 14).bitEnumerated(2, a.bits.maxIndex)
                                    .defaultValue(a.bits.defaultValue).enumerators(a.bits.table).readOnly();
        return a.firstStepsTwice ? row.hook(&labelEmptyAndClassFourteen).order(kRepeatedSummarySteps) : row;
    };
    return {
        summary(0, kCurrentAlarmSumLabel, a.currentHelp),
        summary(1, kUnacknowledgedAlarmSumLabel, a.unacknowledgedHelp),
        summary(2, kUnreportedAlarmSumLabel, a.unreportedHelp),
        summary(3, kDisabledAlarmSumLabel, a.disabledHelp),
    };
}

// --------------------------------------------------------------- batch

// The batch record (10 bytes): batch id (4), unit, operation, phase (2 each),
// read and written, default 0.
struct Batch {
    const char* idHelp = texts::kBatchIdHelp;
    const char* unitHelp = texts::kBatchUnitHelp;
    const char* operationHelp = texts::kBatchOperationHelp;
    const char* phaseHelp = texts::kBatchPhaseHelp;
};

constexpr std::array<VariableRow, 4> batchParameters(item::Id first, const Batch& b = {}) {
    using namespace texts;
    const auto field = [first](DDLong offset, const char* label, const char* help, DDLong size) {
        return variable(static_cast<item::Id>(first + offset)).label(label).help(help).classes(14).unsignedInt(size)
            .defaultInt(0).readWrite();
    };
    return {
        field(0, kBatchIdLabel, b.idHelp, 4),
        field(1, kBatchUnitLabel, b.unitHelp, 2),
        field(2, kBatchOperationLabel, b.operationHelp, 2),
        field(3, kBatchPhaseLabel, b.phaseHelp, 2),
    };
}

// --------------------------------------------------------------- alarm records

// The four alarm records of a function block's limits, in the order upper
// alarm, upper warning, lower warning, lower alarm, each of five read-only
// fields (classes 9 and 14) in consecutive ids: unacknowledged (unsigned 1),
// state (enumerated 1, highest index 0, default 0: no event, or the limit's
// alarm-summary bit), time stamp (nothing after the type), subcode (unsigned
// 2), value (float). On the device a record is 16 bytes. What a block gives of
// each record: the helps of its state and cause (subcode), and of its value
// where it is not the profile's.
struct AlarmRecordTexts {
    const char* stateHelp;
    const char* causeHelp;
    const char* valueHelp = nullptr;  // null: the profile's
};

enum AlarmRecordField : DDLong { kUnacknowledgedField, kStateField, kTimeStampField, kSubcodeField, kValueField };
constexpr DDLong kAlarmRecordFields = 5;

// The two states of each record: no event (0) and the limit's event (1),
// whose text is the limit's alarm-summary bit.
inline constexpr Enumerator kUpperAlarmStates[] = {{0, texts::kNoAlarm}, {1, kAlarmSummaryBits[kHighHighBit].description}};
inline constexpr Enumerator kUpperWarningStates[] = {{0, texts::kNoWarning}, {1, kAlarmSummaryBits[kHighBit].description}};
inline constexpr Enumerator kLowerWarningStates[] = {{0, texts::kNoWarning}, {1, kAlarmSummaryBits[kLowBit].description}};
inline constexpr Enumerator kLowerAlarmStates[] = {{0, texts::kNoAlarm}, {1, kAlarmSummaryBits[kLowLowBit].description}};

// What the profile gives each record, in record order.
struct AlarmRecordKind {
    const char* unacknowledgedLabel;
    const char* stateLabel;
    const char* valueLabel;
    const char* valueHelp;
    EnumTable states;
};
inline constexpr AlarmRecordKind kAlarmRecordKinds[] = {
    {texts::kUnacknowledgedAlarmsLabel, texts::kUpperAlarmStateLabel, texts::kAlarmOutputValueLabel,
     texts::kUpperAlarmValueHelp, kUpperAlarmStates},
    {texts::kUnacknowledgedWarningsLabel, texts::kUpperWarningStateLabel, texts::kWarningOutputValueLabel,
     texts::kUpperWarningValueHelp, kUpperWarningStates},
    {texts::kUnacknowledgedWarningsLabel, texts::kLowerWarningStateLabel, texts::kWarningOutputValueLabel,
     texts::kLowerWarningValueHelp, kLowerWarningStates},
    {texts::kUnacknowledgedAlarmsLabel, texts::kLowerAlarmStateLabel, texts::kAlarmOutputValueLabel,
     texts::kLowerAlarmValueHelp, kLowerAlarmStates},
};

constexpr VariableRow alarmRecordField(item::Id id, const AlarmRecordKind& kind, const AlarmRecordTexts& record,
                                       AlarmRecordField field) {
    using namespace texts;
    const VariableRow row = variable(id).classes(9, 14).readOnly();
    switch (field) {
        case kUnacknowledgedField: return row.label(kind.unacknowledgedLabel).help(kUnacknowledgedHelp).unsignedInt(1);
        case kStateField:
            return row.label(kind.stateLabel).help(record.stateHelp).enumerated(1, 0).defaultInt(0)
                .enumerators(kind.states);
        case kTimeStampField: return row.label(kTimeStampLabel).help(kTimeStampHelp).timeStamp();
        case kSubcodeField: return row.label(kSubcodeLabel).help(record.causeHelp).unsignedInt(2);
        case kValueField:
            return row.label(kind.valueLabel).help(record.valueHelp ? record.valueHelp : kind.valueHelp).floating();
    }
    throw std::logic_error("no such field of an alarm record");
}

template <std::size_t... Row>
constexpr std::array<VariableRow, sizeof...(Row)> alarmRecordRows(item::Id first, const AlarmRecordTexts (&records)[4],
                                                                   std::index_sequence<Row...>) {
    return {alarmRecordField(static_cast<item::Id>(first + static_cast<DDLong>(Row)), kAlarmRecordKinds[Row / 5],
                             records[Row / 5], static_cast<AlarmRecordField>(Row % 5))...};
}

constexpr std::array<VariableRow, 20> alarmRecords(item::Id first, const AlarmRecordTexts (&records)[4]) {
    return alarmRecordRows(first, records, std::make_index_sequence<20>());
}

}  // namespace ddm::items::profile
