#include "host/json/json_tape.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ostream>
#include <vector>

#include "host/json/json.h"
#include "host/json/json_parse.h"
#include "host/text.h"

namespace ddm::host {

void JsonTape::putText(Part part, Encoding encoding, std::string_view text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    char* at = grow(2 + sizeof size + text.size());
    at[0] = static_cast<char>(part);
    at[1] = static_cast<char>(encoding);
    std::memcpy(at + 2, &size, sizeof size);
    if (size > 0) std::memcpy(at + 2 + sizeof size, text.data(), text.size());
}

void JsonTape::value(const Json& json) {
    switch (json.type()) {
        case Json::value_t::object:
            beginObject();
            for (const auto& [name, member] : json.items()) {
                key(name);
                value(member);
            }
            endObject();
            return;
        case Json::value_t::array:
            beginArray();
            for (const Json& element : json) value(element);
            endArray();
            return;
        case Json::value_t::string: value(json.get_ref<const std::string&>()); return;
        case Json::value_t::boolean: value(json.get<bool>()); return;
        case Json::value_t::number_integer: value(json.get<std::int64_t>()); return;
        case Json::value_t::number_unsigned: value(json.get<std::uint64_t>()); return;
        case Json::value_t::number_float: value(json.get<double>()); return;
        case Json::value_t::binary:
            // A number kept as written (json_parse.h): its text, never a
            // number it was not.
            if (const auto written = numberAsWritten(json)) {
                value(*written);
                return;
            }
            value(nullptr);
            return;
        default: value(nullptr); return;
    }
}

JsonTape::Piece JsonTape::Reader::next() {
    Piece piece;
    piece.part = static_cast<Part>(*at_++);
    switch (piece.part) {
        case Part::Integer: piece.integer = take<std::int64_t>(); break;
        case Part::Unsigned: piece.unsignedInteger = take<std::uint64_t>(); break;
        case Part::Real: piece.real = take<double>(); break;
        case Part::Key:
        case Part::Text: {
            piece.encoding = static_cast<Encoding>(*at_++);
            const auto size = take<std::uint32_t>();
            piece.text = std::string_view(at_, size);
            at_ += size;
            break;
        }
        default: break;
    }
    return piece;
}

namespace {

std::string utf8Of(const JsonTape::Piece& piece) {
    return piece.encoding == JsonTape::Encoding::Latin1 ? latin1ToUtf8(piece.text) : std::string(piece.text);
}

// A scalar's Json value.
Json scalarJson(const JsonTape::Piece& piece) {
    switch (piece.part) {
        case JsonTape::Part::False: return false;
        case JsonTape::Part::True: return true;
        case JsonTape::Part::Integer: return piece.integer;
        case JsonTape::Part::Unsigned: return piece.unsignedInteger;
        case JsonTape::Part::Real: return piece.real;
        case JsonTape::Part::Text: return utf8Of(piece);
        default: return nullptr;
    }
}

}  // namespace

Json toJson(const JsonTape& tape) {
    Json out;
    // The objects and arrays begun and not yet ended, outermost first; each
    // lies in the one before it, the last being the only one changed.
    std::vector<Json*> open;
    std::string name;
    JsonTape::Reader read(tape);
    while (!read.done()) {
        const JsonTape::Piece piece = read.next();
        if (piece.part == JsonTape::Part::Key) {
            name = utf8Of(piece);
            continue;
        }
        if (piece.part == JsonTape::Part::EndObject || piece.part == JsonTape::Part::EndArray) {
            open.pop_back();
            continue;
        }
        Json made = piece.part == JsonTape::Part::BeginObject  ? Json::object()
                    : piece.part == JsonTape::Part::BeginArray ? Json::array()
                                                               : scalarJson(piece);
        Json* placed = &out;
        if (open.empty()) {
            out = std::move(made);
        } else if (open.back()->is_array()) {
            placed = &open.back()->emplace_back(std::move(made));
        } else {
            // Each key comes once: no need to look for it among the others.
            using Members = Json::object_t::Container;
            auto& members = static_cast<Members&>(open.back()->get_ref<Json::object_t&>());
            members.emplace_back(std::move(name), std::move(made));
            placed = &members.back().second;
        }
        if (piece.part == JsonTape::Part::BeginObject || piece.part == JsonTape::Part::BeginArray) {
            open.push_back(placed);
        }
    }
    return out;
}

// --- text

namespace {

// Text appended to a string through a pointer: the string is made larger
// ahead of what is written and cut to it at the end. Or text written to a
// stream: a piece at a time through a string of bounded length.
class TextOut {
public:
    explicit TextOut(std::string& out) : out_(out), used_(out.size()) { out_.resize(used_ + 4096); }
    explicit TextOut(std::ostream& stream) : out_(own_), used_(0), stream_(&stream) { out_.resize(2 * kPiece); }
    ~TextOut() { out_.resize(used_); }
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    // Where `size` more characters go; commit() says how many were put.
    char* room(std::size_t size) {
        if (stream_ && used_ >= kPiece) flush();
        if (out_.size() - used_ < size) out_.resize(std::max(2 * out_.size(), used_ + size));
        return &out_[used_];
    }
    void commit(const char* end) { used_ = static_cast<std::size_t>(end - &out_[0]); }

    void put(char c) { *room(1) = c, ++used_; }
    void put(std::string_view text) {
        std::memcpy(room(text.size()), text.data(), text.size());
        used_ += text.size();
    }
    void spaces(std::size_t count) {
        std::memset(room(count), ' ', count);
        used_ += count;
    }

    // What a stream has not been given yet, given.
    void flush() {
        if (!stream_) return;
        stream_->write(out_.data(), static_cast<std::streamsize>(used_));
        used_ = 0;
    }

private:
    static constexpr std::size_t kPiece = 64 * 1024;

    std::string own_;
    std::string& out_;
    std::size_t used_;
    std::ostream* stream_ = nullptr;
};

constexpr char kHex[] = "0123456789abcdef";

// What a byte of a text needs when it is written out: nothing, an escape,
// or, beyond ASCII, its UTF-8 (a Latin-1 text's) or a check of the whole
// text (a UTF-8 text's, once).
enum Need : std::uint8_t { kPlain, kEscape, kBeyondAscii };
constexpr std::array<Need, 256> kNeeds = [] {
    std::array<Need, 256> needs{};
    for (int c = 0; c < 0x20; ++c) needs[c] = kEscape;
    needs['"'] = needs['\\'] = kEscape;
    for (int c = 0x80; c < 0x100; ++c) needs[c] = kBeyondAscii;
    return needs;
}();

char* putEscaped(char* at, unsigned char c) {
    *at++ = '\\';
    switch (c) {
        case '"': *at++ = '"'; break;
        case '\\': *at++ = '\\'; break;
        case '\b': *at++ = 'b'; break;
        case '\f': *at++ = 'f'; break;
        case '\n': *at++ = 'n'; break;
        case '\r': *at++ = 'r'; break;
        case '\t': *at++ = 't'; break;
        default:
            *at++ = 'u', *at++ = '0', *at++ = '0';
            *at++ = kHex[c >> 4], *at++ = kHex[c & 15];
            break;
    }
    return at;
}

// The text in quotation marks, as the JSON library writes it: the quotation
// mark, the backslash and the control characters escaped, every other
// character as it is (a Latin-1 one in UTF-8).
void putQuoted(TextOut& out, std::string_view text, JsonTape::Encoding encoding) {
    const bool latin1 = encoding == JsonTape::Encoding::Latin1;
    bool checked = latin1;                     // a UTF-8 text is checked at its first byte beyond ASCII
    char* at = out.room(2 + 6 * text.size());  // each character 6 at most ("\u001f")
    *at++ = '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const Need need = kNeeds[byte];
        if (need == kPlain) {
            *at++ = c;
        } else if (need == kEscape) {
            at = putEscaped(at, byte);
        } else if (latin1) {
            *at++ = static_cast<char>(0xC0 | (byte >> 6));
            *at++ = static_cast<char>(0x80 | (byte & 0x3F));
        } else {
            if (!checked && !isUtf8(text)) {
                // What the library makes of malformed UTF-8, left to it, in
                // place of what was put so far.
                out.put(Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace));
                return;
            }
            checked = true;
            *at++ = c;
        }
    }
    *at++ = '"';
    out.commit(at);
}

void putNumber(TextOut& out, const JsonTape::Piece& piece) {
    constexpr std::size_t kLongest = 64;
    char* at = out.room(kLongest);
    switch (piece.part) {
        case JsonTape::Part::Integer: at = std::to_chars(at, at + kLongest, piece.integer).ptr; break;
        case JsonTape::Part::Unsigned: at = std::to_chars(at, at + kLongest, piece.unsignedInteger).ptr; break;
        default:
            if (!std::isfinite(piece.real)) {
                out.put("null");
                return;
            }
            // The library's own shortest form ("1.0", "3.4e+38").
            at = nlohmann::detail::to_chars(at, at + kLongest, piece.real);
            break;
    }
    out.commit(at);
}

class TextWriter {
public:
    template <class Out>
    TextWriter(Out& out, JsonLayout layout) : out_(out), layout_(layout) {}

    void write(const JsonTape& tape) {
        JsonTape::Reader read(tape);
        while (!read.done()) write(read.next());
        out_.flush();
    }

    void write(const JsonTape::Piece& piece) {
        switch (piece.part) {
            case JsonTape::Part::Key:
                startMember();
                putQuoted(out_, piece.text, piece.encoding);
                out_.put(open_.back().opened ? ": " : ":");
                keyed_ = true;
                return;
            case JsonTape::Part::BeginObject:
            case JsonTape::Part::BeginArray: {
                const bool array = piece.part == JsonTape::Part::BeginArray;
                const bool inOpened = open_.empty() || open_.back().opened;
                startValue();
                out_.put(array ? '[' : '{');
                const bool opened = layout_ == JsonLayout::Indented ||
                                    (layout_ == JsonLayout::OneItemALine && (open_.empty() || (array && inOpened)));
                open_.push_back({opened, 0});
                return;
            }
            case JsonTape::Part::EndObject:
            case JsonTape::Part::EndArray: {
                const Container ended = open_.back();
                open_.pop_back();
                if (ended.members > 0 && ended.opened) newLine();
                out_.put(piece.part == JsonTape::Part::EndArray ? ']' : '}');
                return;
            }
            case JsonTape::Part::Null: startValue(), out_.put("null"); return;
            case JsonTape::Part::False: startValue(), out_.put("false"); return;
            case JsonTape::Part::True: startValue(), out_.put("true"); return;
            case JsonTape::Part::Text: startValue(), putQuoted(out_, piece.text, piece.encoding); return;
            default: startValue(), putNumber(out_, piece); return;
        }
    }

private:
    struct Container {
        bool opened;  // one member a line
        std::size_t members;
    };

    void newLine() {
        out_.put('\n');
        out_.spaces(2 * open_.size());
    }

    // Before an object's key, or an array's element.
    void startMember() {
        Container& in = open_.back();
        if (in.members++ > 0) out_.put(',');
        if (in.opened) newLine();
    }

    // Before a value: an array's element starts a member; an object's member
    // started with its key.
    void startValue() {
        if (keyed_)
            keyed_ = false;
        else if (!open_.empty())
            startMember();
    }

    TextOut out_;
    JsonLayout layout_;
    std::vector<Container> open_;
    bool keyed_ = false;  // a key was written: its value comes next
};

}  // namespace

void appendJsonText(std::string& out, const JsonTape& tape, JsonLayout layout) { TextWriter(out, layout).write(tape); }

void writeJsonText(std::ostream& out, const JsonTape& tape, JsonLayout layout) { TextWriter(out, layout).write(tape); }

}  // namespace ddm::host
