// The method-item builder: fills a CDDMethod (the attribute part of a method;
// its body runs through executeMethod) from one MethodItemRow.
//
//   methodItem(item::phys_tag_desc_post_edit).access(1).classes(14),
//   methodItem(item::method_phys_factory_reset_warm)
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

enum class MethodItemStep : std::uint8_t { Label, Help, Access, Classes };

using MethodItemSteps = Span<MethodItemStep>;

inline constexpr MethodItemStep kLabelAccessClass[] = {MethodItemStep::Label, MethodItemStep::Access,
                                                       MethodItemStep::Classes};
inline constexpr MethodItemStep kLabelClassAccess[] = {MethodItemStep::Label, MethodItemStep::Classes,
                                                       MethodItemStep::Access};
inline constexpr MethodItemStep kClassAccessLabel[] = {MethodItemStep::Classes, MethodItemStep::Access,
                                                       MethodItemStep::Label};
inline constexpr MethodItemStep kAccessClassLabel[] = {MethodItemStep::Access, MethodItemStep::Classes,
                                                       MethodItemStep::Help, MethodItemStep::Label};

class MethodItemRow {
public:
    constexpr explicit MethodItemRow(item::Id item) : id(item) {}
    constexpr bool head() const { return true; }
    static constexpr enumDDObjectKind headKind() { return DD_OBJECT_METHOD; }

    constexpr MethodItemRow label(const char* text) const {
        MethodItemRow r = *this;
        r.label_ = text;
        return r;
    }
    constexpr MethodItemRow help(const char* text) const {
        MethodItemRow r = *this;
        r.help_ = text;
        return r;
    }
    constexpr MethodItemRow access(int code) const {
        MethodItemRow r = *this;
        r.access_ = code;
        return r;
    }
    constexpr MethodItemRow classes(int a) const {
        MethodItemRow r = *this;
        r.classes_ = classCodes(a);
        return r;
    }
    constexpr MethodItemRow order(MethodItemSteps steps) const {
        MethodItemRow r = *this;
        r.order_ = steps;
        return r;
    }

    item::Id id;
    const char* label_ = "";
    const char* help_ = nullptr;
    int access_ = 1;
    ClassCodes classes_ = classCodes(14);
    MethodItemSteps order_{kLabelAccessClass};
};

constexpr MethodItemRow methodItem(item::Id id) { return MethodItemRow(id); }

CDDObject* fillRow(Call& call, CDDObject* object, const MethodItemRow* row, const MethodItemRow* end);

}  // namespace ddm::items
