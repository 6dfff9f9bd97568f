// The module information object: constant answers about the module, its
// device and its resources, and the module's paths.
#pragma once

#include "module/module_information_interface.h"

namespace ddm {

// One information name and its value. A table of them ends at its first
// entry with an empty name.
struct InformationEntry {
    const char* name;
    const char* value;
};

// The names of a table whose value is not empty, joined by single commas.
CStrPP informationNameList(const InformationEntry* table);
// The value of the first entry of a table with that name; empty when there is
// none.
CStrPP informationValue(const InformationEntry* table, const CStrPP& name);

class ModuleInformation final : public ModuleInformationInterface {
public:
    ~ModuleInformation() override = default;

    int getFirstCode() const override { return 1; }
    int getManufacturerId() const override { return 17; }
    int getThirdCode() const override { return 101; }
    int getLogoBitmapId() const override { return 103; }
    CStrPP getMakerName() const override;
    int getIdentNumber() const override { return 0x153B; }
    int getIconId() const override { return 102; }
    int getDeviceBitmapId() const override { return 104; }
    CStrPP getDeviceName() const override;
    CStrPP getDeviceTypeText() const override;
    int getEleventhCode() const override { return 11; }
    CStrPP getHelpFileName() const override;
    CStrPP getMenuName(int index) const override;
    CStrPP getNameList() const override;
    CStrPP getValueByName(const CStrPP& name) const override;
    CStrPP getSpecialItemName(int index) const override;
    CStrPP getModuleBasePath() const override;
    CStrPP getModulePath() const override;
    CStrPP getVersionLabel() const override;
    CStrPP getFileVersion() const override;
    CStrPP getSecondVersion() const override;
    CStrPP getTechnicalDescription() const override;
    CStrPP getBuildDate() const override;
};

}  // namespace ddm
