/// \file
/// What a data set keeps, as a device tool keeps it beside the device: the
/// names of values given together, the data set that replaces the session's
/// as a whole, and the data-set file's form. The values themselves, and how
/// two sets differ, are host/session/data_set_values.h's; what each variable
/// is to a data set (a parameter, kept by the device, a one-shot act, a
/// copy) is host/session/roles.h's, which this asks.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/json/value_json.h"
#include "host/session/data_set_values.h"
#include "host/session/roles.h"
#include "host/session/session.h"
#include "host/session/values.h"

namespace ddm::host {

/// Where the names of values given together (ddhost's --set and --text, a
/// data-set file's, Python's set and edit) are resolved to their variables:
/// each variable is given once. Two keys that name one variable, by whatever
/// spelling ("phys_tag_desc" and "177", "177" and "0177", one name twice), are
/// refused once resolved, never by their text.
class NamedOnce {
public:
    /// Keys resolved in the session; refusals in `language` (AsGiven: the
    /// session's, else English), naming the variable by label and name
    /// (`withName` false: by its label alone, as a person reads it).
    explicit NamedOnce(Session& session, Language language = Language::AsGiven, bool withName = true);
    /// The variable the key (a name or an id) names, taken; throws
    /// Refusal(Unknown) when it names no variable, and Refusal(BadValue),
    /// naming both keys, when an earlier key named the same one.
    const CDDDefinition& variable(std::string_view key);
    /// Takes the variable a key named (resolved by the caller); throws
    /// Refusal(BadValue) as variable() does.
    void take(const CDDDefinition& variable, std::string_view key);

private:
    Session& session_;
    Language language_;
    bool withName_;
    std::map<std::string, std::string> keys_;  // the key that named each variable, by its (Latin-1) name
};

// --- what a data set carries
///
/// A data set carries parameters: values a person sets (roles.h). It never
/// carries what the device keeps (deviceKeptState, roles.h) but as the
/// session holds it (its codes, its access state), and never a one-shot act,
/// which only the device performs. A copy of a variable holds its
/// variable's value, and a file names the variable alone. A value with a
/// unit goes with the variable that holds its unit: a file holds both or
/// neither.

/// Who reads a file's refusals.
enum class Reader {
    /// A program (ddhost, Python, a script): each variable by its label and
    /// its name.
    Program,
    /// A person (the panel): each variable by its label alone, in the
    /// language; the names only in the refusal's list (FileRefusal).
    Person,
};

/// A value that a data set, a save or a load leaves out, and why: a value a
/// load would refuse (a value a device reported beyond what an edit takes:
/// out of the description's range, no enumerator, not finite), a one-shot
/// act, a copy that held other than its variable, a value whose unit is
/// left out or has none.
struct LeftOut {
    std::string variable;    ///< Latin-1
    CDDCommonVariant value;  ///< the value held, or given
    std::string why;         ///< why, in the language and form of its reader
    bool refused = false;    ///< a value a load would refuse (else one a data set does not keep)
};

/// The values as a data set keeps them: no one-shot act, and each copy its
/// variable's value (none where its variable has none). `leftOut`: each
/// value of `values` lost on the way (an act; a copy that held another value
/// than its variable), its why in `language` (AsGiven: the session's, else
/// English) for the reader.
DataSet keptValues(Session& session, const DataSet& values, std::vector<LeftOut>* leftOut = nullptr,
                   Language language = Language::AsGiven, Reader reader = Reader::Program);

/// Throws Refusal(NotNow, "LABEL is an act that only the device performs: a
/// data set never keeps it") where the variable is a one-shot act (roles.h):
/// what an edit or a take into the data set asks before it sets a value. The
/// message in the language chosen (`language`, else `typedIn`, else
/// English), naming the variable by label and name for a program (typedIn
/// AsGiven), by label alone for a person (refuseUnlessWritable's words).
void refuseActInDataSet(Session& session, const CDDDefinition& variable, Language language,
                        Language typedIn = Language::AsGiven);

/// The description's defaults (Session::defaults) as a data set keeps them
/// (keptValues): the data set every face starts from when it starts from
/// the defaults.
DataSet defaultDataSet(Session& session);

/// After an edit or a take of `edited` (Latin-1) in the session: an edit of
/// a copy is one of its variable, which takes the copy's value, and every
/// copy of that variable then holds its value (none where it has none).
void followCopies(Session& session, const std::string& edited);

/// The data set that takes the place of the session's as a whole (a load,
/// the defaults again, the changes dropped): the parameters of `with` as a
/// data set keeps them (keptValues), and beside them the session's own
/// values of what the device keeps (its codes, its access state), so that
/// no replacement changes access.
DataSet replacingParameters(Session& session, const DataSet& with);

/// A value of a file that a load refuses.
struct RefusedValue {
    std::string key;       ///< the key as the file gives it (UTF-8)
    std::string variable;  ///< the variable it names (Latin-1); empty where it names none
    std::string why;       ///< why, in the refusal's language and form (Reader)
};

/// A file's values refused whole (parametersFrom): the refusal, and each
/// value it refused (every one, also beyond those its message names).
class FileRefusal : public Refusal {
public:
    /// The refusal of the values listed.
    FileRefusal(const Refusal& refusal, std::vector<RefusedValue> refused)
        : Refusal(refusal), refused_(std::move(refused)) {}
    /// Each value refused, in the file's order.
    const std::vector<RefusedValue>& refused() const { return refused_; }

private:
    std::vector<RefusedValue> refused_;
};

/// A text as a sentence of its own, as a person reads it: its first letter
/// a capital, a full stop at its end (UTF-8; a text already ended by a stop,
/// a question or an exclamation mark keeps its end).
std::string asSentence(std::string text);

/// A value a data-set file brings, before it is judged.
struct GivenParameter {
    /// The variable's name as the file writes it (UTF-8).
    std::string key;
    /// What the file gives for it.
    Given given;
    /// Why what the file gives is no value (empty: it is one).
    std::string malformed;
};

/// The data set a file's values make, to be loaded as a whole (Session::load),
/// which every face does: a data-set file is the data set. Its parameters
/// take the place of the session's: a parameter the file does not hold has
/// no value after the load (never a default or the value held before, so a
/// value a save left out never comes back as one the person did not choose);
/// and beside them stay the session's own values of what the device keeps,
/// so that loading never changes access. The result is the file's alone,
/// whatever else the session held. Each value is judged as an edit
/// (Source::Edit: the type, the description's ranges in the state the load
/// leaves, the options, the length and encoding), decided by the variable
/// the key resolves to (a name or an id), each variable once. All or nothing:
/// throws Refusal(BadValue) naming every unknown name, every value of what
/// the device keeps and every refused value (at most a few dozen, then how
/// many more), in one wording on every face: in `language` (AsGiven: the
/// session's, else English), each variable by its label and its name (for
/// a Reader::Person by its label alone); the refusal is a FileRefusal,
/// which lists every value refused. What a data set does not keep is left
/// out, not refused: a one-shot act (its value judged by its type alone), a
/// copy that gives another value than its variable, a value whose unit the
/// file does not give (where a parameter holds it); `leftOut`: each, and
/// why, in the refusals' language and form.
DataSet parametersFrom(const std::vector<GivenParameter>& given, Session& session,
                       Language language = Language::AsGiven, Reader reader = Reader::Program,
                       std::vector<LeftOut>* leftOut = nullptr);

// --- the data-set file
///
/// A JSON object, documented in the README:
///   {"format": "vortex-flowmeter-data-set", "version": 1,
///    "module": {"deviceName", "fileVersion"},
///    "values": {NAME: {"int"|"unsigned"|"float"|"text"|...: VALUE}, ...}}
/// Names and texts in UTF-8. It holds parameters only (see above).

inline constexpr char kDataSetFormat[] = "vortex-flowmeter-data-set";
/// The version of the file's form: the one written, and the only one read.
inline constexpr int kDataSetVersion = 1;

/// The file's JSON for the data set's parameters. Every value written loads
/// again (readDataSetFile, in the state the data set brings): a value a
/// load would refuse is left out of "values", and so is what a data set
/// does not keep (a one-shot act; a copy, whose variable the file holds,
/// named where it held another value; a value whose unit is left out or has
/// no value, with its unit); the file names each under "leftOut" ({NAME:
/// {"value": tagged, "why"}}), which no reader loads; so a file never
/// brings what an edit refuses, and nothing a device reported is lost
/// without a word. `leftOut`: what it leaves out, by name.
Json dataSetFile(const DataSet& values, Session& session, std::vector<LeftOut>* leftOut = nullptr);

/// What a file leaves out, as the faces answer it: [{"name", "value", "why"}].
Json leftOutJson(const std::vector<LeftOut>& leftOut);
/// What a save or a load leaves out, as one line says it: "left out N values
/// that a load would refuse: WHY; WHY" (where a load would refuse each),
/// else "left out N values: WHY; WHY" (a few dozen named, then how many
/// more), in the language (AsGiven: English).
std::string leftOutText(const std::vector<LeftOut>& leftOut, Language language = Language::AsGiven);

/// The data set a file's JSON makes (parametersFrom), every refusal in
/// `language` (AsGiven: the session's, else English), for the reader;
/// `leftOut`: what the load left out (parametersFrom).
DataSet readDataSetFile(const Json& file, Session& session, Language language = Language::AsGiven,
                        Reader reader = Reader::Program, std::vector<LeftOut>* leftOut = nullptr);

}  // namespace ddm::host
