// The method-item frame: fills a CDDMethod (the attribute part of a method;
// its body runs through executeMethod) from one MethodRow.
//
//   method(item::phys_tag_desc_post_edit).access(1).classes(14),
//   method(item::method_phys_factory_reset_warm)
//       .order(kClassAccessLabel).access(0).classes(14).label("Warm start  |de|..."),
//
// Steps, in the row's order: Label (putLabel once: the row's label, "" unless
// given; never an empty label first), Help (putHelp once, only when given),
// Access (putAccess), Classes (resetMethodClasses, then the codes in order).
// Every fill ends alike: putValidity with the calculation object's own
// calculateMethodValidity for the call's context and the method, then the
// attributes are marked available.
#pragma once

#include <cstdint>

#include "items/common/row_types.h"

namespace ddm::items {

enum class MethodStep : std::uint8_t { Label, Help, Access, Classes };

using MethodSteps = Span<MethodStep>;

inline constexpr MethodStep kLabelAccessClass[] = {MethodStep::Label, MethodStep::Access, MethodStep::Classes};
inline constexpr MethodStep kLabelClassAccess[] = {MethodStep::Label, MethodStep::Classes, MethodStep::Access};
inline constexpr MethodStep kClassAccessLabel[] = {MethodStep::Classes, MethodStep::Access, MethodStep::Label};
inline constexpr MethodStep kAccessClassLabel[] = {MethodStep::Access, MethodStep::Classes, MethodStep::Help,
                                                   MethodStep::Label};

class MethodRow {
public:
    constexpr explicit MethodRow(item::Id item) : id(item) {}
    constexpr bool head() const { return true; }

    constexpr MethodRow label(const char* text) const {
        MethodRow r = *this;
        r.label_ = text;
        return r;
    }
    constexpr MethodRow help(const char* text) const {
        MethodRow r = *this;
        r.help_ = text;
        return r;
    }
    constexpr MethodRow access(int code) const {
        MethodRow r = *this;
        r.access_ = code;
        return r;
    }
    constexpr MethodRow classes(int a) const {
        MethodRow r = *this;
        r.classes_ = classCodes(a);
        return r;
    }
    constexpr MethodRow order(MethodSteps steps) const {
        MethodRow r = *this;
        r.order_ = steps;
        return r;
    }

    item::Id id;
    const char* label_ = "";
    const char* help_ = nullptr;
    int access_ = 1;
    ClassCodes classes_ = classCodes(14);
    MethodSteps order_{kLabelAccessClass};
};

constexpr MethodRow method(item::Id id) { return MethodRow(id); }

CDDObject* fillRow(Call& call, CDDObject* object, const MethodRow* row, const MethodRow* end);

}  // namespace ddm::items
