/// \file
/// A JSON value written once and read in each face's form. The answers'
/// builders write a JsonTape: the value's parts in order (an object begun, a
/// key, a number, a text, the object ended) in one flat buffer, with no object
/// made per value and no text copied but into the buffer. ddhost writes it out
/// as text (appendJsonText), the panel takes it as a Json value (toJson), the
/// Python module makes Python objects from it. A text of the module goes in as
/// the module gives it (ISO 8859-1) and is turned into UTF-8 where it is read.
///
///     JsonTape out;
///     out.beginObject();
///     out.member("id", 12);
///     out.member("name", Latin1(definition.name()));
///     out.key("reads");
///     out.beginArray(); ... out.endArray();
///     out.endObject();
///
/// The writer keeps the parts in the order given and checks nothing: a
/// builder writes one whole value, each key once in an object.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ddlib/ddlib.h"

namespace ddm::host {

/// Members keep the order in which they are put. Declared only here: a file
/// that builds or reads a Json value includes host/json/json.h.
using Json = nlohmann::ordered_json;

/// A text in ISO 8859-1, as the module's texts are, to be read as UTF-8. It
/// only refers to the text: hand it over in the expression that makes it.
struct Latin1 {
    /// Refers to text.
    explicit Latin1(std::string_view text) : text(text) {}
    /// Refers to the module's text.
    explicit Latin1(const CStrPP& text) : text(text.ptr(), static_cast<std::size_t>(text.Length())) {}
    /// Refers to text.
    explicit Latin1(const std::string& text) : text(text) {}
    /// The text referred to.
    std::string_view text;
};

/// A JSON value written once as its parts in order, and read in each face's form (see
/// the file's notes).
class JsonTape {
public:
    /// The parts a value is written in.
    enum class Part : std::uint8_t {
        BeginObject,
        EndObject,
        BeginArray,
        EndArray,
        Key,  ///< an object's member's name, before its value
        Null,
        False,
        True,
        Integer,
        Unsigned,
        Real,
        Text,
    };
    /// How a text or key is encoded: UTF-8, or ISO 8859-1 to be read as UTF-8.
    enum class Encoding : std::uint8_t { Utf8, Latin1 };

    // --- writing

    /// Begins an object: keys and values follow, then endObject.
    void beginObject() { put(Part::BeginObject); }
    /// Ends the object begun last.
    void endObject() { put(Part::EndObject); }
    /// Begins an array: values follow, then endArray.
    void beginArray() { put(Part::BeginArray); }
    /// Ends the array begun last.
    void endArray() { put(Part::EndArray); }
    /// An object's member's name, in UTF-8; its value follows.
    void key(std::string_view utf8) { putText(Part::Key, Encoding::Utf8, utf8); }
    /// An object's member's name, in ISO 8859-1; its value follows.
    void key(Latin1 text) { putText(Part::Key, Encoding::Latin1, text.text); }

    /// A null.
    void value(std::nullptr_t) { put(Part::Null); }
    /// A truth value.
    void value(bool b) { put(b ? Part::True : Part::False); }
    /// An integer, signed or unsigned as its type is.
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    void value(T number) {
        if constexpr (std::is_signed_v<T>)
            putNumber(Part::Integer, static_cast<std::int64_t>(number));
        else
            putNumber(Part::Unsigned, static_cast<std::uint64_t>(number));
    }
    /// A floating-point number.
    void value(double number) { putNumber(Part::Real, number); }
    /// A text in UTF-8.
    void value(const char* utf8) { value(std::string_view(utf8)); }
    /// A text in UTF-8.
    void value(const std::string& utf8) { value(std::string_view(utf8)); }
    /// A text in UTF-8.
    void value(std::string_view utf8) { putText(Part::Text, Encoding::Utf8, utf8); }
    /// A text in ISO 8859-1.
    void value(Latin1 text) { putText(Part::Text, Encoding::Latin1, text.text); }
    /// A Json value, its members in their order.
    void value(const Json& json);

    /// A key and its value.
    template <class T>
    void member(std::string_view name, const T& v) {
        key(name);
        value(v);
    }

    /// Whether nothing was written.
    bool empty() const { return used_ == 0; }
    /// Empty again, its room kept for what is written next.
    void clear() { used_ = 0; }
    /// The bytes the tape has room for, used or not.
    std::size_t room() const { return bytes_.size(); }

    // --- reading

    /// One part as read: a number's value, a text or key (its bytes are the
    /// tape's, valid while it lives).
    struct Piece {
        /// The part.
        Part part = Part::Null;
        /// Integer: its value.
        std::int64_t integer = 0;
        /// Unsigned: its value.
        std::uint64_t unsignedInteger = 0;
        /// Real: its value.
        double real = 0;
        /// Text, Key: its bytes.
        std::string_view text;
        /// Text, Key: its encoding.
        Encoding encoding = Encoding::Utf8;
    };

    /// Reads the parts in the order they were written.
    class Reader {
    public:
        /// Reads tape from its first part; the tape must outlive the reader and stay unchanged.
        explicit Reader(const JsonTape& tape) : at_(tape.bytes_.data()), end_(at_ + tape.used_) {}
        /// Whether every part was read.
        bool done() const { return at_ == end_; }
        /// The part that comes next (done() is false).
        Part peek() const { return static_cast<Part>(*at_); }
        /// The next part, which it passes (done() is false).
        Piece next();

    private:
        template <class T>
        T take() {
            T out;
            std::memcpy(&out, at_, sizeof out);
            at_ += sizeof out;
            return out;
        }

        const char* at_;
        const char* end_;
    };

private:
    void put(Part part) { *grow(1) = static_cast<char>(part); }
    /// Where `size` more bytes go, at the end.
    char* grow(std::size_t size) {
        if (bytes_.size() - used_ < size) bytes_.resize(std::max(2 * bytes_.size(), used_ + size + 256));
        char* at = bytes_.data() + used_;
        used_ += size;
        return at;
    }
    template <class T>
    void putNumber(Part part, T number) {
        char* at = grow(1 + sizeof number);
        *at = static_cast<char>(part);
        std::memcpy(at + 1, &number, sizeof number);
    }
    void putText(Part part, Encoding encoding, std::string_view text);

    std::vector<char> bytes_;  // the parts, in the first used_ bytes
    std::size_t used_ = 0;
};

/// The tape's value as a Json value.
Json toJson(const JsonTape& tape);

/// How the text of a value is laid out.
enum class JsonLayout {
    Indented,      ///< every object and array one member a line, indented by two
    OneItemALine,  ///< the outermost object and every array in an opened one one member a line; the rest on one line
    OneLine        ///< the whole value on one line, without blanks (as the JSON library's dump() writes it)
};

/// Appends the value's text to `out`: UTF-8, as the JSON library writes it
/// (no character escaped but the quotation mark, the backslash and the control
/// characters; numbers as it writes them, infinities and NaN as null;
/// malformed UTF-8 as U+FFFD).
void appendJsonText(std::string& out, const JsonTape& tape, JsonLayout layout);
/// The same text written to the stream, a piece at a time.
void writeJsonText(std::ostream& out, const JsonTape& tape, JsonLayout layout);

}  // namespace ddm::host
