/// \file
/// The module information object as the host sees it: a virtual destructor and
/// 23 getters in a fixed slot order. The host calls them through the virtual
/// table, so the order below must never change.
#pragma once

#include "platform/ddlib/cstrpp.h"

/// The module information object (made by GetInformation): the module's identity, names
/// and versions. Every getter returns a new string of the caller's.
class ModuleInformationInterface {
public:
    /// An information object.
    ModuleInformationInterface() = default;
    /// A copy of another.
    ModuleInformationInterface(const ModuleInformationInterface&) = default;
    /// Takes another's values.
    ModuleInformationInterface& operator=(const ModuleInformationInterface&) = default;
    virtual ~ModuleInformationInterface() = default;  // 0
    /// The first of the module's identifying codes (1).
    virtual int getFirstCode() const = 0;  // 1
    /// The maker's id (17).
    virtual int getManufacturerId() const = 0;  // 2
    /// The third of the module's identifying codes (101).
    virtual int getThirdCode() const = 0;  // 3
    /// The resource id of the maker's logo.
    virtual int getLogoBitmapId() const = 0;  // 4
    /// The maker's name.
    virtual CStrPP getMakerName() const = 0;  // 5
    /// The device's ident number (0x153B).
    virtual int getIdentNumber() const = 0;  // 6
    /// The resource id of the device's icon.
    virtual int getIconId() const = 0;  // 7
    /// The resource id of the device's picture.
    virtual int getDeviceBitmapId() const = 0;  // 8
    /// The device's name (also the name of its registry key).
    virtual CStrPP getDeviceName() const = 0;  // 9
    /// The text that names the device's type.
    virtual CStrPP getDeviceTypeText() const = 0;  // 10
    /// The eleventh of the module's identifying codes (11).
    virtual int getEleventhCode() const = 0;  // 11
    /// The name of the device's help file.
    virtual CStrPP getHelpFileName() const = 0;  // 12
    /// The name of the menu the host asks for by index; empty for an index that names none.
    virtual CStrPP getMenuName(int index) const = 0;  // 13
    /// The names of the module's information values, separated by commas; empty when it has none.
    virtual CStrPP getNameList() const = 0;  // 14
    /// The information value of that name; empty for a name the module does not know.
    virtual CStrPP getValueByName(const CStrPP& name) const = 0;  // 15
    /// The name of the item the host asks for by index; empty for an index that names none.
    virtual CStrPP getSpecialItemName(int index) const = 0;  // 16
    /// The module file's path without its extension; empty when it could not be worked out.
    virtual CStrPP getModuleBasePath() const = 0;  // 17
    /// The module file's path, in its long form; empty when it could not be worked out.
    virtual CStrPP getModulePath() const = 0;  // 18
    /// The label shown before the version ("Version:").
    virtual CStrPP getVersionLabel() const = 0;  // 19
    /// The module file's version, the project's ("1.5.153.348" form).
    virtual CStrPP getFileVersion() const = 0;  // 20
    /// The module's second version text ("1.0.1").
    virtual CStrPP getSecondVersion() const = 0;  // 21
    /// The module's technical description ("1:17;5435,1,1").
    virtual CStrPP getTechnicalDescription() const = 0;  // 22
    /// The build date the module states: a fixed text, not this build's.
    virtual CStrPP getBuildDate() const = 0;  // 23
};
