/*
 * Turns a module variant into JSON in two forms. The tagged form is written once, as tape parts,
 * and the Json version is read back from that tape, so the two cannot differ. The plain form
 * builds its Json directly and drops the kind. Both share one spelling for floats that are not
 * finite.
 */
#include "host/json/value_json.h"

#include "host/json/json.h"
#include "host/text.h"

#include <cmath>
#include <limits>

namespace ddm::host {

const char* nonFiniteSpelling(double number) {
    if (std::isnan(number)) return kNotANumber;
    if (std::isinf(number)) return number < 0 ? kMinusInfinity : kInfinity;
    return nullptr;
}

// The match is exact: "nan" or "+Infinity" gives nullopt. A NaN's sign and payload are not kept,
// since every NaN is spelt "NaN".
std::optional<double> nonFiniteNamed(std::string_view text) {
    if (text == kInfinity) return std::numeric_limits<double>::infinity();
    if (text == kMinusInfinity) return -std::numeric_limits<double>::infinity();
    if (text == kNotANumber) return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

namespace {

// A float or double: the number, or the spelling of one that is not finite.
template <class Out>
void writeReal(Out& out, double number) {
    if (const char* spelling = nonFiniteSpelling(number))
        out.value(spelling);
    else
        out.value(number);
}

}  // namespace

void writeTagged(JsonTape& out, const CDDCommonVariant& v) {
    // Returns before the object is begun, so an empty value is a bare null, not {}.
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
        case CDDCommonVariant::Float:
            out.key("float");
            writeReal(out, v.toDouble());
            break;
        case CDDCommonVariant::Double:
            out.key("double");
            writeReal(out, v.toDouble());
            break;
        // Latin1 only refers to the text; member copies the bytes into the tape before this
        // expression ends.
        case CDDCommonVariant::Text: out.member("text", Latin1(v.toText())); break;
        case CDDCommonVariant::IdList:
            out.key("ids");
            // An empty list still gives {"ids": []}, distinct from null.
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

// Not reversible: a Double NaN and the text "NaN" both become the string "NaN".
Json plainJson(const CDDCommonVariant& v) {
    switch (v.kind()) {
        case CDDCommonVariant::Text: return latin1ToUtf8(v.toText().str());
        case CDDCommonVariant::Bool: return v.toBool();
        case CDDCommonVariant::Float:
        case CDDCommonVariant::Double:
            if (const char* spelling = nonFiniteSpelling(v.toDouble())) return spelling;
            return v.toDouble();
        case CDDCommonVariant::IdList: return v.idList();
        case CDDCommonVariant::Empty: return nullptr;
        // Int, Long and Unsigned come here.
        default: return v.integer();
    }
}

}  // namespace ddm::host
