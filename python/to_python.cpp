#include "python/to_python.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/json/json.h"

namespace ddpy {

namespace py = pybind11;
using ddm::host::Json;
using ddm::host::JsonTape;

Codes& codes() {
    static Codes* enums = new Codes();  // kept until the interpreter ends
    return *enums;
}

namespace {

py::object owned(PyObject* made) {
    if (!made) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(made);
}

py::object real(double number) { return std::isfinite(number) ? owned(PyFloat_FromDouble(number)) : py::none(); }

// Malformed UTF-8 becomes U+FFFD, as ddhost prints it.
py::object utf8(std::string_view text) {
    return owned(PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace"));
}

py::object text(const JsonTape::Piece& piece) {
    if (piece.encoding == JsonTape::Encoding::Latin1)
        return owned(PyUnicode_DecodeLatin1(piece.text.data(), static_cast<Py_ssize_t>(piece.text.size()), nullptr));
    return utf8(piece.text);
}

// The member of the IntEnum that equals the int; each made once (the GIL
// guards the table).
py::object enumMember(const py::object& type, const py::object& value) {
    static auto& made = *new std::map<std::pair<PyObject*, long long>, py::object>();
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
    if (overflow != 0 || (number == -1 && PyErr_Occurred())) {
        PyErr_Clear();
        return type(value);
    }
    const auto key = std::make_pair(type.ptr(), number);
    auto found = made.find(key);
    if (found == made.end()) found = made.emplace(key, type(value)).first;
    return found->second;
}

// The member names that say which codes an object's members are: an item's
// "kind" (an object with "id" and "kindName"), a type's "code" or a catalogue
// entry's "type" (an object with "codeName" or "typeName").
enum Role : std::uint8_t {
    kNoRole = 0,
    kId = 1 << 0,
    kKindName = 1 << 1,
    kKind = 1 << 2,
    kCodeName = 1 << 3,
    kTypeName = 1 << 4,
    kCode = 1 << 5,
    kType = 1 << 6,
};
constexpr std::uint8_t kItem = kId | kKindName;
constexpr std::uint8_t kTyped = kCodeName | kTypeName;

std::uint8_t roleOf(std::string_view name) {
    constexpr std::pair<std::string_view, Role> kRoles[] = {
        {"id", kId},     {"kindName", kKindName}, {"kind", kKind}, {"codeName", kCodeName}, {"typeName", kTypeName},
        {"code", kCode}, {"type", kType},
    };
    for (const auto& [member, role] : kRoles) {
        if (name == member) return role;
    }
    return kNoRole;
}

struct Key {
    py::object name;
    std::uint8_t role = kNoRole;
};

// A member's name: the answers use a few dozen names over and over, each
// made once as an interned str and kept until the interpreter ends (the GIL
// guards the table).
Key key(const JsonTape::Piece& piece) {
    constexpr std::size_t kKept = 4096;
    static auto& kept = *new std::map<std::string, Key, std::less<>>();
    const bool utf8 = piece.encoding == JsonTape::Encoding::Utf8;
    if (utf8) {
        const auto found = kept.find(piece.text);
        if (found != kept.end()) return found->second;
    }
    Key made{text(piece), utf8 ? roleOf(piece.text) : std::uint8_t{kNoRole}};
    if (utf8 && kept.size() < kKept) {
        PyObject* interned = made.name.release().ptr();
        PyUnicode_InternInPlace(&interned);
        made.name = py::reinterpret_steal<py::object>(interned);
        kept.emplace(std::string(piece.text), made);
    }
    return made;
}

py::object named(std::string_view name) {
    JsonTape::Piece piece;
    piece.text = name;
    return key(piece).name;
}

// An object's codes as their IntEnums, once its members are all there.
void nameCodes(PyObject* dict, std::uint8_t roles) {
    const auto replace = [dict](std::string_view member, const py::object& type, bool onlyInts) {
        const py::object name = named(member);
        PyObject* value = PyDict_GetItemWithError(dict, name.ptr());
        if (!value) {
            if (PyErr_Occurred()) throw py::error_already_set();
            return;
        }
        if (onlyInts && !PyLong_CheckExact(value)) return;
        const py::object converted = enumMember(type, py::reinterpret_borrow<py::object>(value));
        if (PyDict_SetItem(dict, name.ptr(), converted.ptr()) != 0) throw py::error_already_set();
    };
    if ((roles & kItem) == kItem && (roles & kKind)) replace("kind", codes().kind, false);
    if (roles & kTyped) {
        if (roles & kCode) replace("code", codes().type, true);
        if (roles & kType) replace("type", codes().type, true);
    }
}

py::object scalar(const JsonTape::Piece& piece) {
    switch (piece.part) {
        case JsonTape::Part::False: return py::bool_(false);
        case JsonTape::Part::True: return py::bool_(true);
        case JsonTape::Part::Integer: return owned(PyLong_FromLongLong(piece.integer));
        case JsonTape::Part::Unsigned: return owned(PyLong_FromUnsignedLongLong(piece.unsignedInteger));
        case JsonTape::Part::Real: return real(piece.real);
        case JsonTape::Part::Text: return text(piece);
        default: return py::none();
    }
}

}  // namespace

py::object toPython(const Json& json) {
    switch (json.type()) {
        case Json::value_t::boolean: return py::bool_(json.get<bool>());
        case Json::value_t::number_integer: return py::int_(json.get<std::int64_t>());
        case Json::value_t::number_unsigned: return py::int_(json.get<std::uint64_t>());
        case Json::value_t::number_float: return real(json.get<double>());
        case Json::value_t::string: return utf8(json.get_ref<const std::string&>());
        case Json::value_t::array: {
            py::list list;
            for (const Json& element : json) list.append(toPython(element));
            return std::move(list);
        }
        case Json::value_t::object: {
            // An item's kind and a type's code as the IntEnums that equal them.
            const bool item = json.contains("id") && json.contains("kindName");
            const bool typed = json.contains("codeName") || json.contains("typeName");
            py::dict dict;
            for (const auto& [member, value] : json.items()) {
                py::object converted = toPython(value);
                if (item && member == "kind")
                    converted = enumMember(codes().kind, converted);
                else if (typed && value.is_number_integer() && (member == "code" || member == "type"))
                    converted = enumMember(codes().type, converted);
                dict[py::str(member)] = std::move(converted);
            }
            return std::move(dict);
        }
        default: return py::none();
    }
}

py::object toPython(const JsonTape& tape) {
    py::object root;
    // The dicts and lists begun and not yet ended, each held by the one
    // before it (the first by root); of a dict, the roles of its members.
    struct Open {
        PyObject* container;
        bool list;
        std::uint8_t roles;
    };
    std::vector<Open> open;
    Key member;  // the key of the member whose value comes next
    JsonTape::Reader read(tape);
    while (!read.done()) {
        const JsonTape::Piece piece = read.next();
        switch (piece.part) {
            case JsonTape::Part::Key: member = key(piece); continue;
            case JsonTape::Part::EndObject: nameCodes(open.back().container, open.back().roles); [[fallthrough]];
            case JsonTape::Part::EndArray: open.pop_back(); continue;
            default: break;
        }
        const bool list = piece.part == JsonTape::Part::BeginArray;
        const bool container = list || piece.part == JsonTape::Part::BeginObject;
        const py::object made = container ? owned(list ? PyList_New(0) : PyDict_New()) : scalar(piece);
        if (open.empty()) {
            root = made;
        } else if (open.back().list) {
            if (PyList_Append(open.back().container, made.ptr()) != 0) throw py::error_already_set();
        } else {
            if (PyDict_SetItem(open.back().container, member.name.ptr(), made.ptr()) != 0)
                throw py::error_already_set();
            open.back().roles |= member.role;
        }
        if (container) open.push_back({made.ptr(), list, kNoRole});
    }
    return root;
}

}  // namespace ddpy
