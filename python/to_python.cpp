#include "python/to_python.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ddpy {
namespace {

namespace py = pybind11;
using ddm::host::Json;
using ddm::host::JsonTape;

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

// A member's name: the answers use a few dozen names over and over, each
// made once as an interned str and kept until the interpreter ends (the GIL
// guards the table).
py::object key(const JsonTape::Piece& piece) {
    constexpr std::size_t kKept = 4096;
    static auto& kept = *new std::map<std::string, py::object, std::less<>>();
    if (piece.encoding == JsonTape::Encoding::Utf8) {
        const auto found = kept.find(piece.text);
        if (found != kept.end()) return found->second;
    }
    py::object made = text(piece);
    if (piece.encoding == JsonTape::Encoding::Utf8 && kept.size() < kKept) {
        PyObject* interned = made.release().ptr();
        PyUnicode_InternInPlace(&interned);
        made = py::reinterpret_steal<py::object>(interned);
        kept.emplace(std::string(piece.text), made);
    }
    return made;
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
            py::dict dict;
            for (const auto& [member, value] : json.items()) dict[py::str(member)] = toPython(value);
            return std::move(dict);
        }
        default: return py::none();
    }
}

py::object toPython(const JsonTape& tape) {
    py::object root;
    // The dicts and lists begun and not yet ended, each held by the one
    // before it (the first by root).
    struct Open {
        PyObject* container;
        bool list;
    };
    std::vector<Open> open;
    py::object name;  // the key of the member whose value comes next
    JsonTape::Reader read(tape);
    while (!read.done()) {
        const JsonTape::Piece piece = read.next();
        switch (piece.part) {
            case JsonTape::Part::Key: name = key(piece); continue;
            case JsonTape::Part::EndObject:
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
            if (PyDict_SetItem(open.back().container, name.ptr(), made.ptr()) != 0) throw py::error_already_set();
        }
        if (container) open.push_back({made.ptr(), list});
    }
    return root;
}

}  // namespace ddpy
