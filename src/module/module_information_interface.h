/// \file
/// The module information object as the host sees it: a virtual destructor and
/// 23 getters in a fixed slot order. The host calls them through the virtual
/// table, so the order below must never change.
#pragma once

#include "platform/ddlib/cstrpp.h"

class ModuleInformationInterface {
public:
    ModuleInformationInterface() = default;
    ModuleInformationInterface(const ModuleInformationInterface&) = default;
    ModuleInformationInterface& operator=(const ModuleInformationInterface&) = default;
    virtual ~ModuleInformationInterface() = default;              // 0
    virtual int getFirstCode() const = 0;                         // 1
    virtual int getManufacturerId() const = 0;                    // 2
    virtual int getThirdCode() const = 0;                         // 3
    virtual int getLogoBitmapId() const = 0;                      // 4
    virtual CStrPP getMakerName() const = 0;                      // 5
    virtual int getIdentNumber() const = 0;                       // 6
    virtual int getIconId() const = 0;                            // 7
    virtual int getDeviceBitmapId() const = 0;                    // 8
    virtual CStrPP getDeviceName() const = 0;                     // 9
    virtual CStrPP getDeviceTypeText() const = 0;                 // 10
    virtual int getEleventhCode() const = 0;                      // 11
    virtual CStrPP getHelpFileName() const = 0;                   // 12
    virtual CStrPP getMenuName(int index) const = 0;              // 13
    virtual CStrPP getNameList() const = 0;                       // 14
    virtual CStrPP getValueByName(const CStrPP& name) const = 0;  // 15
    virtual CStrPP getSpecialItemName(int index) const = 0;       // 16
    virtual CStrPP getModuleBasePath() const = 0;                 // 17
    virtual CStrPP getModulePath() const = 0;                     // 18
    virtual CStrPP getVersionLabel() const = 0;                   // 19
    virtual CStrPP getFileVersion() const = 0;                    // 20
    virtual CStrPP getSecondVersion() const = 0;                  // 21
    virtual CStrPP getTechnicalDescription() const = 0;           // 22
    virtual CStrPP getBuildDate() const = 0;                      // 23
};
