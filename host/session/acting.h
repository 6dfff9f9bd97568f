/// \file
/// The writes that make the device act (host/session/acting.def): a value of
/// a variable, or a method's run. A write command that carries one leaves
/// for the device only once the person confirmed it (the panel's
/// confirmation policy, installed with ReferenceHost::GatedWrites), by a
/// question that names it: the device's tag, the act, and the device's value
/// the act uses. A method's own question is marked as leading to what cannot
/// be undone, and stands in for the panel's only where it was shown with the
/// write it confirms named (standsInFor).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/json/json_tape.h"
#include "host/language.h"
#include "host/reference_host.h"
#include "host/session/session.h"

namespace ddm::host {

/// Whether running the method (by its own name) makes the device act.
bool methodActs(std::string_view method);

/// Whether running the method sends a write that the description's offline
/// access for it does not say (DDM_WRITING_METHOD).
bool methodWrites(std::string_view method);

/// Whether writing the value of the variable (by its own name) to the device
/// makes the device act.
bool actsOnDevice(std::string_view variable, const CDDCommonVariant& value);

/// Why a write command that carries a value that would make the device act
/// cannot leave, asked or not: a variable whose value would act holds no
/// value in the session (the host would send a value no one gave), or the
/// code is none of its variable's options in the present state. None where
/// every acting value it carries may be asked about.
std::optional<refhost::HeldBack> unsendableActs(Session& session, const refhost::ReferenceDevice::Data& data);

/// A value the device holds, as a question names it: the device's tag, or
/// the value an act uses (the preset). Texts UTF-8, in the language the
/// session's messages speak (messageLanguage).
struct DeviceValue {
    std::string name;                  ///< the variable's own name (Latin-1)
    std::string label;                 ///< the variable's label
    std::optional<std::string> value;  ///< the device's value as shown; none: the device holds none
    /// Its unit as the device's own values give it (empty: none).
    std::string unit;
    /// The device's value (none: it holds none): what a confirmation holds for.
    std::optional<CDDCommonVariant> held;
};

/// A write that makes the device act, as a person is asked about it: the
/// variable by its own name (Latin-1), the code written, the variable's
/// label, the action (the value as shown: its enumerator, or for a code of
/// no enumeration the label of the method that writes it) and the value the
/// device holds that the act uses. The texts UTF-8, in the language the
/// session's messages speak (messageLanguage).
struct ActingWrite {
    std::string name;       ///< the variable's own name (Latin-1)
    std::int64_t code = 0;  ///< the value written
    std::string label;      ///< the variable's label
    std::string action;     ///< the value as shown (an enumerator)
    /// The value the device holds that the act uses (the preset); none: it uses none.
    std::optional<DeviceValue> uses;
    /// What the device does besides (a sentence; empty: nothing more).
    std::string effect;
};

/// The writes among a command's data (variable and value, as the host
/// would send them) that make the device act, in the data's order; the
/// values they use as `device` holds them (null: the device attached to the
/// session's host; without one, none holds them).
std::vector<ActingWrite> actingWrites(Session& session, const refhost::ReferenceDevice::Data& data,
                                      const refhost::ReferenceDevice* device = nullptr);

/// The device's tag as `device` holds it (null: the device attached to the
/// session's host), as a question names the device.
DeviceValue deviceTag(Session& session, const refhost::ReferenceDevice* device = nullptr);

/// The device as a question names it, in the language: "TAG “FT-101”",
/// "TAG (no value)".
std::string deviceText(const DeviceValue& tag, Language language);

/// An act as a person reads it, in the language: its variable's label and
/// the action, and the device's value it uses: "SYSTEM RESET: RESTART
/// SYSTEM", "Totalizer Value: Preset (Preset Value: 50 m³)".
std::string actText(const ActingWrite& write, Language language);

/// The writes the method's own question stands in for, as it is shown now
/// (see acting.def): the method's write where it is known before the
/// method's question (its code; the value `edited` the run carries for its
/// getEdited*Value), none where it is not (the method asks nothing, or
/// takes the value at or after its question) or the write does not act.
std::vector<ActingWrite> standsInFor(Session& session, std::string_view method,
                                     const std::optional<CDDCommonVariant>& edited);

/// Whether the writes are the same acts on the same values: each variable,
/// code and value used (as the device held it), in any order.
bool sameActs(const std::vector<ActingWrite>& a, const std::vector<ActingWrite>& b);

/// The JSON of the writes: [{"name", "code", "label", "action"}], each with
/// "uses" ({"name", "label", "value", "unit"}; value null: the device holds
/// none) where the act uses a value of the device, and "effect" where the
/// device does more besides.
Json actsJson(const std::vector<ActingWrite>& writes);

/// What the device does besides the acts, as sentences one after the other
/// (empty: nothing more).
std::string effectsText(const std::vector<ActingWrite>& writes);

/// The JSON of the device's tag: {"label", "value"} (null: none).
Json tagJson(const DeviceValue& tag);

}  // namespace ddm::host
