/// \file
/// The one checker and the one formatter of the faces. Every value a person or
/// a script hands in (an edit, a method's answer, ddhost's --set, Python's
/// set, a data-set file) passes check(), which knows each type's size, sign,
/// range and encoding and never narrows a number before it has judged it;
/// every value shown passes format(), through the variable's display or edit
/// format and a formatter (printf_format.h) that takes only the conversions
/// the description uses.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/json/item_json.h"
#include "host/language.h"

namespace ddm::host {

/// The words refusals are made of, in the five languages
/// (refusal_texts.def).
enum class RefusalText {
/// One enumerator per row of the refusals' text table.
#define REFUSAL_TEXT(id, en, de, fr, it, es) id,
#include "host/session/refusal_texts.def"
#undef REFUSAL_TEXT
};

/// The language a message speaks for a language chosen: that one, English
/// where none was chosen (AsGiven). A message is in one language.
Language messageLanguage(Language chosen);

/// A number in the shortest form that reads back as the same double (as
/// the same float: asFloat), the non-finite ones spelt as the value form
/// spells them (kInfinity, kMinusInfinity, kNotANumber).
std::string shortestNumber(double number, bool asFloat = false);

/// A text of the refusals' table in the language (AsGiven: English), each
/// "{n}" replaced by the n-th parameter.
std::string refusalText(RefusalText text, Language language, const std::vector<std::string>& parameters = {});

/// Why a face's request cannot be done; each face maps the kind at its edge
/// (ddhost's exit status, an HTTP status, a Python exception). The message
/// names an item by its label and its name, never a face's option, and never
/// repeats a code's value.
class Refusal : public std::runtime_error {
public:
    /// The kinds of refusal.
    enum class Kind {
        BadValue,  ///< input the device's types or rules cannot take
        Unknown,   ///< an item, a variable or a method that is not there
        NotNow,    ///< not in the present state (read-only now, a run going on)
        Failed,    ///< the host or the module failed
    };
    /// A refusal of that kind, saying why.
    Refusal(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    /// A refusal of that kind in the words of the table: the text with its
    /// parameters in the language, and `after` (words already in it).
    Refusal(Kind kind, RefusalText text, std::vector<std::string> parameters, Language language,
            const std::string& after = {});
    /// The kind of refusal.
    Kind kind() const { return kind_; }
    /// The table's text it says, if it was made from one.
    std::optional<RefusalText> text() const { return text_; }
    /// The parameters of that text, in the language it speaks.
    const std::vector<std::string>& parameters() const { return parameters_; }

private:
    Kind kind_;
    std::optional<RefusalText> text_;
    std::vector<std::string> parameters_;
};

/// What a person or a script hands in for a variable, before it is judged.
struct Given {
    /// The forms a value is handed in.
    enum class Form {
        Text,     ///< as typed: a number, an enumerator's description, or a string variable's text
        Literal,  ///< a text meant as a text, whatever it looks like (a string variable's only)
        Whole,    ///< a whole number of any size, in decimal digits with an optional sign
        Real,     ///< a floating-point number
        Number,   ///< a number as written in JSON (a sign, digits, a fraction, an exponent), of any size
    };
    /// The form it was handed in.
    Form form = Form::Text;
    /// Text, Literal: the text, in UTF-8; Whole: the digits; Number: the
    /// number as written.
    std::string text;
    /// Real: the number.
    double real = 0;

    /// A text as typed (UTF-8).
    static Given ofText(std::string text) { return {Form::Text, std::move(text), 0}; }
    /// A text meant as a text (UTF-8).
    static Given ofLiteral(std::string text) { return {Form::Literal, std::move(text), 0}; }
    /// A whole number in decimal digits, with an optional sign.
    static Given ofWhole(std::string digits) { return {Form::Whole, std::move(digits), 0}; }
    /// A whole number.
    static Given ofWhole(long long number) { return {Form::Whole, std::to_string(number), 0}; }
    /// A floating-point number, judged as its shortest form that reads back
    /// as it (as Python writes a float).
    static Given ofReal(double number) { return {Form::Real, {}, number}; }
    /// A number as written in JSON's form, judged as written (`1e-999` is no
    /// 0, `61457.0000000000001` no whole number).
    static Given ofNumber(std::string text) { return {Form::Number, std::move(text), 0}; }
    /// A JSON string or number: an integer, a floating-point number, or a
    /// number parseJson kept as written (one that no double holds as
    /// written: numberAsWritten), judged as written; throws
    /// Refusal(BadValue) for any other JSON value, said in the language
    /// (AsGiven: English).
    static Given ofJson(const Json& json, Language language = Language::AsGiven);
};

/// Where a value comes from, which decides the rules beyond the type's own.
enum class Source {
    /// A value the host holds as a device could report it (ddhost's --set,
    /// Python's set, a data-set file): any value the type can hold, an
    /// enumeration's value whether or not it has an enumerator, NaN and the
    /// infinities for a float.
    Setting,
    /// What a person enters (an edit, a method's answer): a finite number
    /// within the description's ranges, one of an enumeration's enumerators,
    /// only the bits of a bit enumeration's enumerators.
    Edit,
};

/// How check() judges a value and speaks.
struct CheckOptions {
    /// Where the value comes from.
    Source source = Source::Setting;
    /// The language of the messages.
    Language language = Language::AsGiven;
    /// The language a person typed a number in: in de, fr, it and es its
    /// decimal separator is the comma (and a point is refused, never read as
    /// something else). AsGiven: a point, as programs write numbers.
    /// A person who types in a language also reads the messages: they name
    /// the variable by its label alone. AsGiven (programs): by label and name.
    Language typedIn = Language::AsGiven;
    /// Whether the messages name the variable by its name too, whatever
    /// language it was typed in: a script reads them (Python's edit in the
    /// device's language).
    bool withName = false;
    /// The variable's unit now (UTF-8), for the range in a message.
    std::string unit;
};

/// The value the variable takes for what was given, in the kind the host
/// keeps for its type (an int, or an unsigned above the int's range, for a
/// whole-number type; a float for a float; a Latin-1 text for a string).
/// Throws Refusal(BadValue) saying what the variable holds, quoting what was
/// given as it was written. A number is judged as written, before any
/// rounding (host/decimal.h). For every type:
/// - integers and unsigned integers by their size and sign, judged before any
///   conversion (a number of any size or form is refused, never wrapped; a
///   fraction, however small, is refused);
/// - enumerations and bit enumerations by their size, also by an
///   enumerator's description in any of the five languages (one that several
///   enumerators share is refused, naming their numbers);
/// - floats within the float's range (up to 3.4028235e+38 either side of 0,
///   none nearer 0 than 1e-45), rounded to the nearest float once judged;
/// - a parameter value within the description's ranges as a message writes
///   them (300.00001 is past at most 300);
/// - strings of at most the variable's size in Latin-1, and only characters
///   Latin-1 holds;
/// - the access and private codes: whole numbers within the description's
///   range, from every source.
CDDCommonVariant check(const CDDVariable& variable, const Given& given, const CheckOptions& options);

/// Throws Refusal(NotNow, "LABEL is read-only in the present state") unless
/// a person may write the variable (filled in the present state) now: the
/// rule of an edit, before check(). The message in the language chosen
/// (`language`, else `typedIn`, else English), naming the variable by label
/// and name for a program (typedIn AsGiven), by label alone for a person.
void refuseUnlessWritable(const CDDVariable& variable, Language language, Language typedIn = Language::AsGiven);

// --- showing values

/// A value as a person reads it: by the variable's display format (`edit`:
/// its edit format), an enumeration's value by its enumerator's
/// description, a bit enumeration's bits by theirs; in de, fr, it and es a
/// decimal comma. `problem` says why a format could not be used (the value is
/// then written in its shortest exact form).
std::string formatValue(const CDDVariable& variable, const CDDCommonVariant& value, Language language, bool edit,
                        std::string* problem = nullptr);

// --- what no face shows
//
// A code's value is masked where its value form is made, decided by the
// variable itself (the one a name or an id resolved to), never by the name
// given: no face, error line, CSV, diff or run answer can show one.

/// Whether the variable (by its own name, Latin-1) holds a code.
bool isCode(std::string_view variable);
/// A value of the variable (by its own name, Latin-1) as the faces' JSON
/// shows it: tagged, or "***" for a code's.
Json shownJson(std::string_view variable, const CDDCommonVariant& value);
/// A value of the variable as a person reads it (formatValue by the display
/// format), or "***" for a code's.
std::string shownText(const CDDVariable& variable, const CDDCommonVariant& value, Language language);

/// The variable's state as the faces show it: its value (none: never set)
/// formatted both ways, and the unit (and the unit relation that gives it).
/// A code's value is masked here: `masked` set, no value, "***" for both
/// texts.
VariableState variableState(const CDDVariable& variable, const std::optional<CDDCommonVariant>& value,
                            Language language, std::string unit = {}, std::string unitRelation = {});

/// The label of an item in the language, and its name: "Alert Key
/// (phys_alert_key)"; the name alone when it has no label. Without withName,
/// the label alone, as a person reads it (the name only where there is no
/// label).
std::string labelAndName(const CDDObject& object, Language language, bool withName = true);

}  // namespace ddm::host
