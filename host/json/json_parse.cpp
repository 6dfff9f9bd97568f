#include "host/json/json_parse.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/json/json.h"
#include "host/session/values.h"

namespace ddm::host {
namespace {

// A name as a refusal shows it: its first 40 bytes, cut before a character,
// not inside one.
std::string shortened(const std::string& name) {
    constexpr std::size_t kShown = 40;
    if (name.size() <= kShown) return name;
    std::size_t end = kShown;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end) + "…";
}

// The JSON library's events made into a Json. An object's members are
// gathered in a list of their own (a name found by hash) and moved into the
// object once it ends: the object's own list keeps its names const, so it
// would copy every one each time it grows.
class Builder : public nlohmann::json_sax<Json> {
public:
    Json result;

    bool null() override { return put(Json(nullptr)); }
    bool boolean(bool value) override { return put(Json(value)); }
    bool number_integer(number_integer_t value) override { return put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return put(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return put(Json(value)); }
    bool string(string_t& value) override { return put(Json(std::move(value))); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& name) override {
        key_ = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) override {
        errorAt_ = at;
        return false;
    }

    // Why the text was refused.
    JsonFault fault() const {
        JsonFault out;
        if (tooDeep_) {
            out.kind = JsonFault::Kind::TooDeep;
        } else if (twiceFound_) {
            out.kind = JsonFault::Kind::NameTwice;
            out.name = shortened(twice_);
        } else {
            out.at = errorAt_;
        }
        return out;
    }

private:
    using Members = std::vector<std::pair<std::string, Json>>;
    struct Open {
        Json* value;
        Members members;                                      // an object's, until it ends
        std::unordered_map<std::string, std::size_t> places;  // their places by name, from kIndexedFrom members
    };
    // Below this many members a name given twice is looked for among them,
    // from it in an index made then: most objects are small (a tagged value
    // has one member), and an index made for each cost more than the search.
    static constexpr std::size_t kIndexedFrom = 16;

    // Whether the open object has a member of that name (else, once it is
    // indexed, the name is noted at the place the next member takes).
    static bool named(Open& in, const std::string& name) {
        if (in.members.size() < kIndexedFrom) {
            return std::any_of(in.members.begin(), in.members.end(),
                               [&name](const auto& member) { return member.first == name; });
        }
        if (in.places.empty()) {
            for (std::size_t at = 0; at < in.members.size(); ++at) in.places.emplace(in.members[at].first, at);
        }
        return !in.places.emplace(name, in.members.size()).second;
    }

    // The value in the innermost open array or object (or as the result).
    // Nothing is put in a container while one inside it is open, so the
    // value's place holds until it ends.
    Json* place(Json&& value) {
        if (open_.empty()) {
            result = std::move(value);
            return &result;
        }
        Open& in = open_.back();
        if (in.value->is_array()) {
            in.value->get_ref<Json::array_t&>().push_back(std::move(value));
            return &in.value->back();
        }
        if (named(in, key_)) {
            twice_ = std::move(key_);
            twiceFound_ = true;
            return nullptr;
        }
        in.members.emplace_back(std::move(key_), std::move(value));
        return &in.members.back().second;
    }
    bool put(Json&& value) { return place(std::move(value)) != nullptr; }
    bool open(Json&& empty) {
        if (open_.size() >= kJsonDepthLimit) {
            tooDeep_ = true;
            return false;
        }
        Json* const value = place(std::move(empty));
        if (!value) return false;
        open_.push_back({value, {}, {}});
        return true;
    }
    bool close() {
        Open& done = open_.back();
        if (done.value->is_object()) {
            auto& object = static_cast<Json::object_t::Container&>(done.value->get_ref<Json::object_t&>());
            object.reserve(done.members.size());
            for (auto& [name, value] : done.members) object.emplace_back(std::move(name), std::move(value));
        }
        open_.pop_back();
        return true;
    }

    std::vector<Open> open_;
    std::string key_;
    std::string twice_;  // a name given twice in one object
    bool twiceFound_ = false;
    bool tooDeep_ = false;
    std::size_t errorAt_ = 0;
};

}  // namespace

std::optional<Json> parseJson(std::string_view text, JsonFault* fault) {
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (fault) *fault = JsonFault{JsonFault::Kind::Nul, nul + 1, {}};
        return std::nullopt;
    }
    Builder builder;
    if (!Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true, false)) {
        if (fault) *fault = builder.fault();
        return std::nullopt;
    }
    return std::move(builder.result);
}

std::optional<Json> parseJson(std::string_view text, std::string* why) {
    JsonFault fault;
    std::optional<Json> parsed = parseJson(text, &fault);
    if (!parsed && why) *why = jsonFaultText(fault, Language::AsGiven);
    return parsed;
}

std::string jsonFaultText(const JsonFault& fault, Language language) {
    switch (fault.kind) {
        case JsonFault::Kind::Nul: return refusalText(RefusalText::JsonNul, language, {std::to_string(fault.at)});
        case JsonFault::Kind::NameTwice:
            return refusalText(RefusalText::JsonNameTwice, language, {'"' + fault.name + '"'});
        case JsonFault::Kind::TooDeep:
            return refusalText(RefusalText::JsonTooDeep, language, {std::to_string(kJsonDepthLimit)});
        case JsonFault::Kind::Syntax: break;
    }
    return refusalText(RefusalText::JsonSyntax, language, {std::to_string(fault.at)});
}

}  // namespace ddm::host
