/*
 * Checks what the module answers about itself to a host: numbers, texts, menu names by index,
 * look-ups by name and its own path. The fixture loads the built module and takes one information
 * object from it; tables of rows pair a getter with its expected answer, and loops call the
 * getters through member pointers. The last two tests need no loaded module: they pass small
 * tables straight to the name list and look-up functions.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/catalogue.h"
#include "host/module_loader.h"
#include "module/module_information.h"
#include "module/version.h"
#include "support/built_files.h"

namespace ddm {
namespace {

using InformationPointer = std::unique_ptr<ModuleInformationInterface>;

// The module as a host loads it, and one information object from it.
class ModuleInformationTest : public ::testing::Test {
protected:
    // Declared before info because members are built in this order and destroyed in reverse: info
    // comes from the module and must be deleted while the module is still there.
    refhost::LoadedModule module{test::builtModule()};
    InformationPointer info{module.getInformation()};
};

// One getter with its answer. The name is kept as text beside the member pointer, since the
// pointer could not tell a failure message which row was wrong.
struct NumberAnswer {
    const char* getter;
    int (ModuleInformationInterface::*get)() const;
    int expected;
};

// clang-format off
constexpr NumberAnswer kNumbers[] = {
    {"getFirstCode", &ModuleInformationInterface::getFirstCode, 1},
    {"getManufacturerId", &ModuleInformationInterface::getManufacturerId, 17},
    {"getThirdCode", &ModuleInformationInterface::getThirdCode, 101},
    {"getLogoBitmapId", &ModuleInformationInterface::getLogoBitmapId, 103},
    {"getIdentNumber", &ModuleInformationInterface::getIdentNumber, 5435},
    {"getIconId", &ModuleInformationInterface::getIconId, 102},
    {"getDeviceBitmapId", &ModuleInformationInterface::getDeviceBitmapId, 104},
    {"getEleventhCode", &ModuleInformationInterface::getEleventhCode, 11},
};
// clang-format on

struct TextAnswer {
    const char* getter;
    CStrPP (ModuleInformationInterface::*get)() const;
    const char* expected;
};

// clang-format off
constexpr TextAnswer kTexts[] = {
    {"getMakerName", &ModuleInformationInterface::getMakerName, "Varnholt"},
    {"getDeviceName", &ModuleInformationInterface::getDeviceName, "Kestrum / 31 / PA / V1.00.00...V1.01.00"},
    {"getDeviceTypeText", &ModuleInformationInterface::getDeviceTypeText, "Flow (Vortex)"},
    {"getHelpFileName", &ModuleInformationInterface::getHelpFileName, "QGNVHPB153B0101.html"},
    {"getNameList", &ModuleInformationInterface::getNameList, ""},
    {"getVersionLabel", &ModuleInformationInterface::getVersionLabel, "Version:"},
    {"getFileVersion", &ModuleInformationInterface::getFileVersion, DDM_VERSION_TEXT},  // the project's
    {"getSecondVersion", &ModuleInformationInterface::getSecondVersion, "1.0.1"},
    {"getTechnicalDescription", &ModuleInformationInterface::getTechnicalDescription, "1:17;5435,1,1"},
    {"getBuildDate", &ModuleInformationInterface::getBuildDate, "Wed Oct 21 19:49:32 2015"},
};
// clang-format on

TEST_F(ModuleInformationTest, AnswersEveryConstant) {
    ASSERT_TRUE(info);
    for (const auto& row : kNumbers) EXPECT_EQ(((*info).*row.get)(), row.expected) << row.getter;
    for (const auto& row : kTexts) EXPECT_STREQ(((*info).*row.get)().ptr(), row.expected) << row.getter;
}

// An index and its text, tied to the catalogue where item is not 0. Several indexes may give one
// menu: 6, 14 and 10007 answer DTM_observetrend_menu. Gaps and indexes out of range, such as 3 and
// -1, answer with an empty text and not with an error.
struct IndexedAnswer {
    int index;
    const char* expected;
    DDLong item;  // the catalogue item of that name; 0 for none
};

// clang-format off
constexpr IndexedAnswer kMenuNames[] = {
    {-1, "", 0},
    {0, "download_variables", item::download_variables},
    {1, "upload_variables", item::upload_variables},
    {2, "DTM_online_menu", item::DTM_online_menu},
    {3, "", 0},
    {4, "DTM_offline_menu", item::DTM_offline_menu},
    {5, "", 0},
    {6, "DTM_observetrend_menu", item::DTM_observetrend_menu},
    {7, "", 0},
    {8, "DTM_simulation_menu", item::DTM_simulation_menu},
    {9, "DTM_diagnosis_menu", item::DTM_diagnosis_menu},
    {10, "", 0},
    {14, "DTM_observetrend_menu", item::DTM_observetrend_menu},
    {15, "__QGN__CommunicationMenu", 0},
    {16, "", 0},
    {10000, "", 0},
    {10001, "", 0},
    {10003, "DTM_reset_menu", item::DTM_reset_menu},
    {10004, "DTM_write_locking", item::DTM_write_locking},
    {10007, "DTM_observetrend_menu", item::DTM_observetrend_menu},
    {10008, "", 0},
};
// clang-format on

// clang-format off
constexpr IndexedAnswer kSpecialItemNames[] = {
    {-1, "", 0},
    {0, "__QGN__CommunicationMenu", 0},
    {1, "__QGN__BusAddress", 0},
    {2, "phys_tag_desc", item::phys_tag_desc},
    {3, "", 0},
};
// clang-format on

template <std::size_t N>
void expectIndexedAnswers(const IndexedAnswer (&table)[N], CStrPP (ModuleInformationInterface::*get)(int) const,
                          const ModuleInformationInterface& info) {
    for (const auto& row : table) {
        EXPECT_STREQ((info.*get)(row.index).ptr(), row.expected) << row.index;
        if (row.item != 0) {
            // The literal is also compared with the catalogue's name for the item, so renaming an
            // item there without changing the module's answer, or the other way round, fails here.
            EXPECT_STREQ(catalogueEntry(row.item).name, row.expected) << row.index;
        }
    }
}

TEST_F(ModuleInformationTest, NamesMenusAndSpecialItemsByIndex) {
    ASSERT_TRUE(info);
    expectIndexedAnswers(kMenuNames, &ModuleInformationInterface::getMenuName, *info);
    expectIndexedAnswers(kSpecialItemNames, &ModuleInformationInterface::getSpecialItemName, *info);
}

TEST_F(ModuleInformationTest, HasNoInformationNames) {
    ASSERT_TRUE(info);
    for (const char* name : {"", "DLLPATH", "Description", "Varnholt"}) {
        EXPECT_STREQ(info->getValueByName(CStrPP(name)).ptr(), "") << name;
    }
}

TEST_F(ModuleInformationTest, ReportsTheModulesOwnPathWithAndWithoutItsExtension) {
    ASSERT_TRUE(info);
    const std::string path = test::builtModule();
    EXPECT_EQ(info->getModulePath().str(), path);
    // Cuts at the last dot, so a dot in a folder name stays: a.b/m.dll would give a.b/m.
    EXPECT_EQ(info->getModuleBasePath().str(), path.substr(0, path.rfind('.')));
}

TEST_F(ModuleInformationTest, EveryTextIsTheCallersOwnCopy) {
    ASSERT_TRUE(info);
    CStrPP first = info->getDeviceName();
    // The returned texts are changed, one by appending and one by assigning, before the module is
    // asked again; a getter that handed out shared storage would then answer with the changed
    // text.
    first.AddStr(" changed");
    CStrPP menu = info->getMenuName(0);
    menu = "changed";
    EXPECT_STREQ(info->getDeviceName().ptr(), "Kestrum / 31 / PA / V1.00.00...V1.01.00");
    EXPECT_STREQ(info->getMenuName(0).ptr(), "download_variables");
}

TEST_F(ModuleInformationTest, EachCallMakesAnObjectOfItsOwn) {
    InformationPointer second(module.getInformation());
    ASSERT_TRUE(info && second);
    EXPECT_NE(info.get(), second.get());
    // The first object is deleted before the second is asked, which shows that the second does not
    // lean on it.
    info.reset();
    EXPECT_EQ(second->getIdentNumber(), 5435);
    EXPECT_STREQ(second->getMakerName().ptr(), "Varnholt");
}

// Name lists and look-ups work on any table, not only the module's empty one.
// clang-format off
constexpr InformationEntry kThreeNames[] = {
    {"Alpha", "1"},
    {"Beta", ""},
    {"Gamma", "3"},
    {"Alpha", "later"},
    {"", "after the end"},
    {"Delta", "4"},
};
// clang-format on

constexpr InformationEntry kOnlyEmptyValues[] = {{"Alpha", ""}, {"Beta", ""}, {"", ""}};

struct LookUp {
    const char* name;
    const char* expected;
};

// The entry with the empty name ends the table, so Delta behind it is neither listed nor found.
// The list leaves out Beta, which has no value, yet keeps both Alpha entries; the look-up stops at
// the first of them and gives 1, not later. An unknown name answers like one without a value, and
// alpha does not match Alpha.
TEST(InformationTable, ListsTheNamesWithAValueAndLooksUpTheFirstMatch) {
    EXPECT_STREQ(informationNameList(kThreeNames).ptr(), "Alpha,Gamma,Alpha");
    EXPECT_STREQ(informationNameList(kOnlyEmptyValues).ptr(), "");
    constexpr LookUp kLookUps[] = {
        {"Alpha", "1"}, {"Beta", ""}, {"Gamma", "3"}, {"Delta", ""}, {"", ""}, {"alpha", ""},
    };
    for (const auto& row : kLookUps) {
        EXPECT_STREQ(informationValue(kThreeNames, CStrPP(row.name)).ptr(), row.expected) << row.name;
    }
}

TEST(InformationTable, ComparesNamesThroughTheLibrarysComparison) {
    // strCompare is a static pointer shared by the whole program, so it is put back right after
    // the look-up; otherwise later tests would compare without regard to case.
    const auto saved = CStrPP::strCompare;
    CStrPP::strCompare = [](const char* a, const char* b) {
        while (*a && *b && (*a | 0x20) == (*b | 0x20)) ++a, ++b;
        // Or-ing in 0x20 folds ASCII capitals to small letters: G (0x47) and g (0x67) both become
        // 0x67. When both names have ended the result is 0x20 - 0x20 = 0, a match; Gam against
        // Gamma gives 0x20 - 0x6D, no match.
        return (*a | 0x20) - (*b | 0x20);
    };
    const CStrPP value = informationValue(kThreeNames, CStrPP("GAMMA"));
    CStrPP::strCompare = saved;
    EXPECT_STREQ(value.ptr(), "3");
}

}  // namespace
}  // namespace ddm
