/*
 * Answers the host's questions about the module from constant texts, the two stored paths and
 * small tables. Menu and item names are searched by index, information values by name, and a
 * search without a match ends in an empty string, not an error. The two information functions take
 * their table as an argument, so they work on any table that ends with an empty name.
 */
#include "module/module_information.h"

#include <algorithm>
#include <iterator>

#include "module/module_state.h"

namespace ddm {
namespace {

// The indexes have gaps, so a row is found by its index and not by its position: menu index 4
// stands in the fourth row, at position 3.
struct IndexedName {
    int index;
    const char* name;
};

// The menus a host asks for by index; every other index names none.
// clang-format off
constexpr IndexedName kMenuNames[] = {
    {0, "download_variables"},
    {1, "upload_variables"},
    {2, "DTM_online_menu"},
    {4, "DTM_offline_menu"},
    {6, "DTM_observetrend_menu"},
    {8, "DTM_simulation_menu"},
    {9, "DTM_diagnosis_menu"},
    {14, "DTM_observetrend_menu"},
    {15, "__QGN__CommunicationMenu"},
    {10003, "DTM_reset_menu"},
    {10004, "DTM_write_locking"},
    {10007, "DTM_observetrend_menu"},
};
// clang-format on

// The items a host asks for by index.
// clang-format off
constexpr IndexedName kSpecialItemNames[] = {
    {0, "__QGN__CommunicationMenu"},
    {1, "__QGN__BusAddress"},
    {2, "phys_tag_desc"},
};
// clang-format on

// The module's information names: none.
constexpr InformationEntry kInformation[] = {
    {"", ""},
};

template <std::size_t N>
CStrPP nameOfIndex(const IndexedName (&table)[N], int index) {
    // The name starts empty and stays so without a match. Menu index 3 has no row and gives an
    // empty string, while 6, 14 and 10007 all give "DTM_observetrend_menu". If an index stood in
    // two rows, the first would win.
    CStrPP name;
    const auto row =
        std::find_if(std::begin(table), std::end(table), [&](const IndexedName& r) { return r.index == index; });
    if (row != std::end(table)) name = row->name;
    return name;
}

bool textDiffers(const CStrPP& string, const char* text) { return CStrPP::strCompare(string.ptr(), text) != 0; }
bool textEquals(const char* text, const CStrPP& string) { return CStrPP::strCompare(text, string.ptr()) == 0; }

}  // namespace

CStrPP informationNameList(const InformationEntry* table) {
    CStrPP list;
    // No length is passed, so the entry with the empty name is the only thing that stops the walk;
    // a table without it would be read past its end.
    for (const InformationEntry* entry = table; *entry->name != '\0'; ++entry) {
        if (*entry->value == '\0') continue;
        // The comma depends on what the list already holds, not on the entry's position, so
        // skipped entries leave no stray commas: values "1", "" and "3" under the names a, b and c
        // give "a,c".
        if (textDiffers(list, "")) list.AddStr(",");
        list.AddStr(entry->name);
    }
    return list;
}

CStrPP informationValue(const InformationEntry* table, const CStrPP& name) {
    CStrPP value;
    for (const InformationEntry* entry = table; *entry->name != '\0'; ++entry) {
        if (textEquals(entry->name, name)) {
            // An entry with an empty value is found here although the name list leaves it out, so
            // the caller cannot tell it from an unknown name.
            value = entry->value;
            break;
        }
    }
    return value;
}

CStrPP ModuleInformation::getMakerName() const { return kMakerName; }
CStrPP ModuleInformation::getDeviceName() const { return kDeviceName; }
CStrPP ModuleInformation::getDeviceTypeText() const { return kDeviceTypeText; }
CStrPP ModuleInformation::getHelpFileName() const { return kHelpFileName; }
CStrPP ModuleInformation::getMenuName(int index) const { return nameOfIndex(kMenuNames, index); }
CStrPP ModuleInformation::getNameList() const { return informationNameList(kInformation); }
CStrPP ModuleInformation::getValueByName(const CStrPP& name) const { return informationValue(kInformation, name); }
CStrPP ModuleInformation::getSpecialItemName(int index) const { return nameOfIndex(kSpecialItemNames, index); }
CStrPP ModuleInformation::getModuleBasePath() const { return moduleBasePath; }
CStrPP ModuleInformation::getModulePath() const { return modulePath; }
CStrPP ModuleInformation::getVersionLabel() const { return kVersionLabel; }
CStrPP ModuleInformation::getFileVersion() const { return kFileVersion; }
CStrPP ModuleInformation::getSecondVersion() const { return kSecondVersion; }
CStrPP ModuleInformation::getTechnicalDescription() const { return kTechnicalDescription; }
CStrPP ModuleInformation::getBuildDate() const { return kBuildDate; }

}  // namespace ddm
