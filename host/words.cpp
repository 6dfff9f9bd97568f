/*
 * Turns the rows of host/words.def into constant tables, compile-time checks, switch cases and
 * comparisons. The file is included repeatedly, each time after defining the row macro wanted at
 * that place, so a new row reaches its users without further edits here. The name lists are built
 * from the tables on first call and handed out by reference from then on.
 */
#include "host/words.h"

#include <algorithm>
#include <iterator>

#include "host/session/refusal_faces.h"

namespace ddm::host {
namespace {

// The library's codes as the table writes them.
#define DDM_KIND(code, symbol, name, validity) static_assert(DD_OBJECT_##symbol == (code), name);
// With the macro above, this makes each kind and type row a check: a code that differs from the
// library's enumerator stops the build, with the row's name as the message.
#define DDM_TYPE(code, symbol, name) static_assert(DD_TYPE_##symbol == (code), name);
#include "host/words.def"

// Both switchKindNames() and hasValidity() read the validity field, so the names offered and the
// kinds accepted agree.
struct KindRow {
    enumDDObjectKind kind;
    const char* name;
    bool validity;
};
// clang-format off
constexpr KindRow kKindWords[] = {
#define DDM_KIND(code, symbol, name, validity) {DD_OBJECT_##symbol, name, validity},
#include "host/words.def"
};

// The code is held in a field called name because names() reads row.name from whichever row type
// it gets.
struct LanguageRow {
    Language language;
    const char* name;  // the code
    bool decimalComma;
};
constexpr LanguageRow kLanguageWords[] = {
#define DDM_LANGUAGE(symbol, code, name, decimalComma) {Language::symbol, code, decimalComma},
#include "host/words.def"
};

struct NameRow {
    const char* name;
};
constexpr NameRow kDirectionWords[] = {
#define DDM_DIRECTION(symbol, name) {name},
#include "host/words.def"
};
constexpr NameRow kStartWords[] = {
#define DDM_START(symbol, name) {name},
#include "host/words.def"
};
// clang-format on

template <class Row, std::size_t N>
std::vector<std::string> names(const Row (&rows)[N], bool (*taken)(const Row&) = nullptr) {
    // Keeps the table's order; without a filter each row is taken.
    std::vector<std::string> out;
    for (const Row& row : rows) {
        if (!taken || taken(row)) out.emplace_back(row.name);
    }
    return out;
}

}  // namespace

const std::vector<std::string>& switchKindNames() {
    // The plus turns the lambda into a plain function pointer; without it the template could not
    // deduce Row from this argument.
    static const std::vector<std::string> kinds = names(
        kKindWords, +[](const KindRow& row) { return row.validity; });
    return kinds;
}

bool hasValidity(enumDDObjectKind kind) {
    // A kind that has no row answers false.
    return std::any_of(std::begin(kKindWords), std::end(kKindWords),
                       [&](const KindRow& row) { return row.kind == kind && row.validity; });
}

const std::vector<std::string>& directionNames() {
    static const std::vector<std::string> directions = names(kDirectionWords);
    return directions;
}

const std::vector<std::string>& languageCodes() {
    static const std::vector<std::string> codes = names(kLanguageWords);
    return codes;
}

bool writesDecimalComma(Language language) {
    return std::any_of(std::begin(kLanguageWords), std::end(kLanguageWords),
                       [&](const LanguageRow& row) { return row.language == language && row.decimalComma; });
}

const std::vector<std::string>& startNames() {
    static const std::vector<std::string> starts = names(kStartWords);
    return starts;
}

std::string orList(const std::vector<std::string>& names) {
    std::string out;
    // The first name gets no separator, even when it is also the last: one name stands alone, two
    // give "a or b", none an empty text.
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return out;
}

// Each case keeps its face in a static, so the returned reference stays valid after the call.
const RefusalFace& refusalFace(Refusal::Kind kind) {
    switch (kind) {
#define DDM_REFUSAL(kind, code, exitStatus, httpStatus, exception)                                        \
    case Refusal::Kind::kind: {                                                                           \
        static const RefusalFace face{code, exitStatus, httpStatus, RefusalFace::PythonError::exception}; \
        return face;                                                                                      \
    }
#include "host/words.def"
    }
    // Relies on the table having a row for Failed; without one this call would repeat itself
    // endlessly.
    return refusalFace(Refusal::Kind::Failed);  // no kind comes here: the switch names each
}

#define DDM_API_CODE(symbol, code, httpStatus) const ApiCode k##symbol{code, httpStatus};
#include "host/words.def"

// The first matching row wins, and refusal rows come before the API's own codes. A status found in
// both therefore gives the refusal's code.
const char* apiCodeFor(int httpStatus) {
#define DDM_REFUSAL(kind, code, exitStatus, httpStatus_, exception) \
    if (httpStatus == httpStatus_) return code;
#include "host/words.def"
    // A run going on (409) is said where it is met: its status is not-now's.
#define DDM_API_CODE(symbol, code, httpStatus_) \
    if (httpStatus == httpStatus_ && &k##symbol != &kBusy) return code;
#include "host/words.def"
    return refusalFace(Refusal::Kind::Failed).code;
}

}  // namespace ddm::host
