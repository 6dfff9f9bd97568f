#include "host/json/value_json.h"

#include "host/json/json.h"
#include "host/text.h"

namespace ddm::host {

void writeTagged(JsonTape& out, const CDDCommonVariant& v) {
    if (v.kind() == CDDCommonVariant::Empty) {
        out.value(nullptr);
        return;
    }
    out.beginObject();
    switch (v.kind()) {
        case CDDCommonVariant::Bool: out.member("bool", v.toBool()); break;
        case CDDCommonVariant::Int: out.member("int", v.toInt()); break;
        case CDDCommonVariant::Long: out.member("long", v.toLong()); break;
        case CDDCommonVariant::Unsigned: out.member("unsigned", v.toUnsigned()); break;
        case CDDCommonVariant::Float: out.member("float", v.toDouble()); break;
        case CDDCommonVariant::Double: out.member("double", v.toDouble()); break;
        case CDDCommonVariant::Text: out.member("text", Latin1(v.toText())); break;
        case CDDCommonVariant::IdList:
            out.key("ids");
            out.beginArray();
            for (const DDLong id : v.idList()) out.value(id);
            out.endArray();
            break;
        case CDDCommonVariant::Empty: break;
    }
    out.endObject();
}

Json taggedJson(const CDDCommonVariant& v) {
    JsonTape out;
    writeTagged(out, v);
    return toJson(out);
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
