// The transfer lists' texts and tables: the bytes of the texts that are easy
// to get wrong, the entries of both lists at their seams and repeats, the
// placeholder records among the download entries, and the local limits tied
// to the catalogue's names.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/catalogue.h"
#include "items/transducer/texts.h"
#include "support/item_fixture.h"
#include "transfer/tables.h"
#include "transfer/texts.h"

namespace ddm::transfer {
namespace {

using ddm::test::languages;

std::vector<DDLong> idsOf(items::Span<DDLong> list) { return {list.begin(), list.end()}; }

std::string nameOf(DDLong id) { return catalogueEntry(id).name; }

// The positions (from 1) at which a list names an item.
std::vector<std::size_t> positionsOf(items::Span<DDLong> list, DDLong id) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == id) found.push_back(i + 1);
    }
    return found;
}

std::size_t distinctCount(items::Span<DDLong> list) {
    std::vector<DDLong> ids = idsOf(list);
    std::sort(ids.begin(), ids.end());
    return static_cast<std::size_t>(std::unique(ids.begin(), ids.end()) - ids.begin());
}

// A variable a list names more than once, at each of its positions.
struct Repeat {
    DDLong id;
    std::vector<std::size_t> positions;
};

TEST(TransferTexts, KeepTheDevicesBytes) {
    // One language and no markers for the written list and the flag.
    EXPECT_STREQ(texts::kUploadVariablesLabel, "Upload variables");
    EXPECT_STREQ(texts::kLocalLimitErrorLabel, "Local limit error");
    // The read list carries the upload menu's label; "ü" and "ú" are one byte each.
    EXPECT_STREQ(texts::kDownloadVariablesLabel,
                 "&Upload Menu  |de|&Uploadmen\xFC  |fr|Menu &Upload  |it|Menu Cari&ca  |es|&Men\xFA Cargar");
    EXPECT_EQ(std::strlen(texts::kDownloadVariablesLabel), 83u);

    // The local limits' helps, as the device words them: only the French part
    // closes with a stop; three blanks before "est" in the warning limits'
    // French parts; the upper warning limit's Spanish part begins with a small
    // letter.
    for (const LocalLimit& limit : kLocalLimits) {
        const std::string text = limit.help;
        EXPECT_EQ(languages(text), "de fr it es") << text;
        EXPECT_EQ(text.back(), 'r') << text;
        EXPECT_NE(text.find(".  |it|"), std::string::npos) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '.'), 1) << text;
    }
    EXPECT_NE(std::strstr(kLocalLimits[1].help, "inf\xE9rieur   est g\xE9n\xE9r\xE9."), nullptr);
    EXPECT_NE(std::strstr(kLocalLimits[2].help, "sup\xE9rieur   est g\xE9n\xE9r\xE9."), nullptr);
    EXPECT_NE(std::strstr(kLocalLimits[2].help, "|es|valor de salida"), nullptr);
    EXPECT_NE(std::strstr(kLocalLimits[1].help, "|es|Valor de salida"), nullptr);
    EXPECT_NE(std::strstr(kLocalLimits[3].help,
                          "une alarme sup\xE9rieure est g\xE9n\xE9r\xE9"
                          "e."),
              nullptr);

    // The placeholder records' label is the transducer's "STAB" constant.
    EXPECT_STREQ(items::transducer::texts::kStabLabel, "STAB");
}

TEST(TransferLists, UploadEntriesAtTheirSeams) {
    const items::Span<DDLong> fixed = kUploadFixedEntries;
    EXPECT_EQ(fixed[0], trans1_nominal_size);
    EXPECT_EQ(fixed[15], PROCPARAASSIGNLOWFLOW);
    EXPECT_EQ(fixed[23], func2_TOT_channel_vh);
    EXPECT_EQ(fixed[44], func2_TOT_unit_tot);
    EXPECT_EQ(fixed[57], phys_tag_desc);

    // Three variables stand twice, as separate entries; all others once.
    // clang-format off
    const Repeat repeats[] = {
        {trans1_nominal_size, {1, 17}},
        {func1_AI_channel, {25, 32}},
        {func1_AI_out_decimal_point, {26, 44}},
    };
    // clang-format on
    for (const Repeat& r : repeats) EXPECT_EQ(positionsOf(fixed, r.id), r.positions) << nameOf(r.id);
    EXPECT_EQ(distinctCount(fixed), fixed.size() - std::size(repeats));

    // The guarded blocks add what no fixed entry holds, in their order.
    EXPECT_EQ(idsOf(kUploadFormatEntries), std::vector<DDLong>{HMIFORMAT});
    EXPECT_EQ(idsOf(kUploadLine1ScaleEntries), std::vector<DDLong>{HMIHUNDREDPERCENTVAL});
    EXPECT_EQ(idsOf(kUploadLowFlowEntries), (std::vector<DDLong>{PROCPARALOWFLOWCUTHYST, trans1_low_flow_cutoff_vh}));
    EXPECT_EQ(idsOf(kUploadLine2ScaleEntries), std::vector<DDLong>{HMIHUNDREDPERCENTVALMULTMAIN});
    for (DDLong guarded : {HMIFORMAT, HMIHUNDREDPERCENTVAL, PROCPARALOWFLOWCUTHYST, trans1_low_flow_cutoff_vh,
                           HMIHUNDREDPERCENTVALMULTMAIN}) {
        EXPECT_TRUE(positionsOf(fixed, guarded).empty()) << nameOf(guarded);
    }
    // The block's limits are written by the pre-write action, not as entries;
    // the local limits and the saved access state are no entries either.
    for (const LocalLimit& limit : kLocalLimits) {
        EXPECT_TRUE(positionsOf(fixed, limit.block).empty()) << nameOf(limit.block);
        EXPECT_TRUE(positionsOf(fixed, limit.local).empty()) << nameOf(limit.local);
    }
    EXPECT_TRUE(positionsOf(fixed, HMISTATELOCKING_BACKUP).empty());
}

TEST(TransferLists, DownloadEntriesAtTheirSeams) {
    const items::Span<DDLong> entries = kDownloadEntries;
    struct At {
        std::size_t position;
        DDLong id;
    };
    // clang-format off
    const At seams[] = {
        {1, CHECK_CFG},
        {6, func1_AI_pv_upper_range_value},
        {7, func1_AI_alarm},
        {42, func1_AI_target_mode},
        {43, func2_TOT_alarm},
        {71, func2_TOT_unit_tot},
        {72, func2_TOT_channel_vh},
        {80, HMIASSIGNLINE},
        {88, HMISTATELOCKING},
        {91, phys_alert_key},
        {113, phys_tag_desc},
        {114, PROCPARAASSIGNLOWFLOW},
        {156, SYSUNITTEMPERATURE},
        {157, trans1_calibration_factor_vh},
        {181, trans1_volume_flow_value_vh},
        {182, VERSIONINFOAMPHWID},
        {194, VERSIONINFOSENSTYPE},
        // The codes and the tag close the list.
        {195, HMIACCESSCODE},
        {196, HMIPRIVATECODE},
        {197, phys_tag_desc},
    };
    // clang-format on
    for (const At& at : seams) EXPECT_EQ(entries[at.position - 1], at.id) << at.position;

    // Eleven variables stand twice, each at both its positions.
    // clang-format off
    const Repeat repeats[] = {
        {func1_AI_channel, {4, 15}},     {func1_AI_out_decimal_point, {5, 29}}, {func2_TOT_alarm_hys, {44, 79}},
        {func2_TOT_hi_hi_lim, {55, 78}}, {func2_TOT_hi_lim, {56, 77}},          {func2_TOT_lo_lim, {58, 76}},
        {func2_TOT_lo_lo_lim, {60, 75}}, {func2_TOT_preset_tot, {63, 73}},      {phys_hardware_rev, {90, 103}},
        {phys_tag_desc, {113, 197}},     {trans1_nominal_size, {169, 176}},
    };
    // clang-format on
    std::size_t repeated = 0;
    for (const Repeat& r : repeats) {
        EXPECT_EQ(positionsOf(entries, r.id), r.positions) << nameOf(r.id);
        repeated += r.positions.size() - 1;
    }
    EXPECT_EQ(distinctCount(entries), 186u);
    EXPECT_EQ(distinctCount(entries), entries.size() - repeated);

    // Read whatever the display and low-flow settings: the upload's guarded
    // variables are plain entries here.
    for (DDLong id : {HMIFORMAT, HMIHUNDREDPERCENTVAL, HMIHUNDREDPERCENTVALMULTMAIN, PROCPARALOWFLOWCUTHYST,
                      trans1_low_flow_cutoff_vh}) {
        EXPECT_EQ(positionsOf(entries, id).size(), 1u) << nameOf(id);
    }
    EXPECT_TRUE(positionsOf(entries, HMISTATELOCKING_BACKUP).empty());
    for (const LocalLimit& limit : kLocalLimits) {
        EXPECT_EQ(positionsOf(entries, limit.block).size(), 1u) << nameOf(limit.block);
        EXPECT_TRUE(positionsOf(entries, limit.local).empty()) << nameOf(limit.local);
        EXPECT_TRUE(positionsOf(entries, limit.shadow).empty()) << nameOf(limit.shadow);
    }
    EXPECT_TRUE(positionsOf(entries, loc_limit_error).empty());
}

TEST(TransferLists, PlaceholderRecordsAmongTheDownloadEntries) {
    // The 24 ids from 989 on, each named once by the download list, in id order.
    std::vector<DDLong> expected;
    for (DDLong id = func1_AI_alarm; id <= trans1_volume_flow_vh; ++id) expected.push_back(id);
    EXPECT_EQ(idsOf(kPlaceholderRecords), expected);
    EXPECT_EQ(nameOf(kPlaceholderRecords[0]), "func1_AI_alarm");
    EXPECT_EQ(nameOf(kPlaceholderRecords[23]), "trans1_volume_flow_vh");

    std::vector<std::size_t> positions;
    std::vector<DDLong> named;
    for (std::size_t i = 0; i < std::size(kDownloadEntries); ++i) {
        const DDLong id = kDownloadEntries[i];
        if (id >= func1_AI_alarm && id <= trans1_volume_flow_vh) {
            positions.push_back(i + 1);
            named.push_back(id);
        }
    }
    EXPECT_EQ(positions, (std::vector<std::size_t>{7,  10, 14, 18, 19, 23, 25, 27, 28, 31,  35,  38,
                                                   43, 47, 51, 53, 54, 57, 59, 61, 69, 168, 171, 177}));
    EXPECT_EQ(named, expected);
    for (DDLong id : kPlaceholderRecords) {
        const CatalogueEntry& e = catalogueEntry(id);
        EXPECT_EQ(e.kind, DD_OBJECT_VARIABLE) << e.name;
        EXPECT_EQ(e.type, DD_TYPE_INTEGER) << e.name;
        EXPECT_EQ(e.classes, classMask({12})) << e.name;
        EXPECT_TRUE(positionsOf(kUploadFixedEntries, id).empty()) << e.name;
    }
}

TEST(TransferLists, EntriesAreVariables) {
    const items::Span<DDLong> lists[] = {kUploadFixedEntries,   kUploadFormatEntries,     kUploadLine1ScaleEntries,
                                         kUploadLowFlowEntries, kUploadLine2ScaleEntries, kDownloadEntries};
    for (items::Span<DDLong> list : lists) {
        for (DDLong id : list) EXPECT_EQ(catalogueEntry(id).kind, DD_OBJECT_VARIABLE) << id;
    }
}

TEST(LocalLimits, TiedToTheBlocksLimitsByName) {
    const char* const labels[] = {
        items::profile::texts::kLowerAlarmLimitLabel, items::profile::texts::kLowerWarningLimitLabel,
        items::profile::texts::kUpperWarningLimitLabel, items::profile::texts::kUpperAlarmLimitLabel};
    const char* const limitNames[] = {"lo_lo", "lo", "hi", "hi_hi"};
    ASSERT_EQ(std::size(kLocalLimits), 4u);
    for (std::size_t i = 0; i < std::size(kLocalLimits); ++i) {
        const LocalLimit& limit = kLocalLimits[i];
        const std::string block = nameOf(limit.block);
        EXPECT_EQ(block, std::string("func1_AI_") + limitNames[i] + "_lim");
        EXPECT_EQ(nameOf(limit.local), block + "_local");
        EXPECT_EQ(nameOf(limit.shadow), block + "_local_shadow");
        EXPECT_EQ(nameOf(limit.read), "read_" + block);
        EXPECT_EQ(nameOf(limit.write), "write_" + block);
        EXPECT_EQ(nameOf(limit.orderCheck), std::string("check_") + limitNames[i] + "_lim_local");
        EXPECT_EQ(limit.label, labels[i]);
        // Lower limits default to -3.4e38, upper ones to +3.4e38 (a double, not
        // the largest float).
        EXPECT_EQ(limit.defaultValue.kind, items::Value::Double);
        EXPECT_EQ(limit.defaultValue.real, i < 2 ? -3.4e38 : 3.4e38);
        for (DDLong variable : {limit.local, limit.shadow}) {
            const CatalogueEntry& e = catalogueEntry(variable);
            EXPECT_EQ(e.type, DD_TYPE_FLOAT) << e.name;
            EXPECT_EQ(e.classes, classMask({12})) << e.name;
        }
    }
    EXPECT_EQ(kLocalLimits[0].help, items::profile::device_texts::kLowerAlarmLimitHelp);
    EXPECT_EQ(kLocalLimits[3].help, items::profile::device_texts::kUpperAlarmLimitHelp);
    EXPECT_EQ(nameOf(kLocalLimitHysteresisCheck), "method_check_func1_AI_alarm_hys_local");
    EXPECT_EQ(nameOf(kLocalLimitShadowCopy), "meth_synchronize_func1_AI_X_X_lim_local_shadow");
    EXPECT_EQ(catalogueEntry(loc_limit_error).type, DD_TYPE_INTEGER);
}

}  // namespace
}  // namespace ddm::transfer
