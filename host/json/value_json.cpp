#include "host/json/value_json.h"

#include "host/text.h"

namespace ddm::host {

Json taggedJson(const CDDCommonVariant& v) {
    switch (v.kind()) {
        case CDDCommonVariant::Bool: return Json{{"bool", v.toBool()}};
        case CDDCommonVariant::Int: return Json{{"int", v.toInt()}};
        case CDDCommonVariant::Long: return Json{{"long", v.toLong()}};
        case CDDCommonVariant::Unsigned: return Json{{"unsigned", v.toUnsigned()}};
        case CDDCommonVariant::Float: return Json{{"float", v.toDouble()}};
        case CDDCommonVariant::Double: return Json{{"double", v.toDouble()}};
        case CDDCommonVariant::Text: return Json{{"text", latin1ToUtf8(v.toText().str())}};
        case CDDCommonVariant::IdList: return Json{{"ids", v.idList()}};
        case CDDCommonVariant::Empty: break;
    }
    return nullptr;
}

Json plainJson(const CDDCommonVariant& v) {
    switch (v.kind()) {
        case CDDCommonVariant::Text: return latin1ToUtf8(v.toText().str());
        case CDDCommonVariant::Bool: return v.toBool();
        case CDDCommonVariant::Float:
        case CDDCommonVariant::Double: return v.toDouble();
        case CDDCommonVariant::IdList: return v.idList();
        case CDDCommonVariant::Empty: return nullptr;
        default: return v.integer();
    }
}

}  // namespace ddm::host
