/*
 * Turns rows of JSON into one CSV or Markdown text. tableText sends the header and then each row
 * through the same line builder, which asks a callback for one cell per column. The callback gives
 * the value to csvCell or markdownCell, and both start from the plain text cellText makes and
 * escape it for their form. Column names take the same path as data, so they are escaped alike.
 */
#include "host/session/table.h"

#include <algorithm>
#include <cstdlib>

#include "host/json/json.h"
#include "host/words.h"

namespace ddm::host {
namespace {

// Lists recurse, so nested ones come out flat: [1,[2,3]] gives "1; 2; 3".
std::string cellText(const Json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_array()) {
        std::string out;
        for (const Json& member : value) out += (out.empty() ? "" : "; ") + cellText(member);
        return out;
    }
    // Numbers and objects stay on one line; with replace, invalid UTF-8 inside an object does not
    // make dump throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A number as a spreadsheet reads one: decimal, with a point or (in the
// languages that write one) a comma, and an optional exponent.
bool isNumber(const std::string& text) {
    std::string plain = text;
    for (char& c : plain) {
        if (c == ',') c = '.';
    }
    // strtod skips leading blanks by itself, so texts with blanks are turned away first.
    if (plain.empty() || plain.find_first_of(" \t\r\n") != std::string::npos) return false;
    char* end = nullptr;
    std::strtod(plain.c_str(), &end);
    // strtod also takes hexadecimal, "nan" and "inf"; the letters x and n rule these out.
    return end == plain.c_str() + plain.size() && plain.find_first_of("xXnN") == std::string::npos;
}

std::string csvCell(const Json& value, char separator) {
    std::string text = cellText(value);
    // A spreadsheet skips blanks and control characters before a formula's
    // sign, so the sign is looked for after them, and a cell that begins with
    // a tab or a CR is guarded whatever follows.
    const auto skipped = [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7F'; };
    const auto sign = std::find_if_not(text.begin(), text.end(), skipped);
    const bool formula = sign != text.end() && std::string("=+-@").find(*sign) != std::string::npos;
    // The ' goes in before quoting is decided, so it ends up inside the quotes. "=1+2" becomes
    // "'=1+2", while "-3,5" is a number and stays.
    if (!text.empty() && (formula || text[0] == '\t' || text[0] == '\r') && !isNumber(text)) text.insert(0, "'");
    const bool quoted = text.find_first_of(std::string("\"\r\n") + separator) != std::string::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) return text;
    std::string out = "\"";
    for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + '"';
}

std::string markdownCell(const Json& value) {
    std::string out;
    const std::string text = cellText(value);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // The LF that follows writes the break, so CR LF gives one <br>.
        if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
        if (c == '\n' || c == '\r')
            out += "<br>";
        else if (c == '<')
            out += "&lt;";
        else if (std::string("|\\*`[]").find(c) != std::string::npos)
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string tableText(const Json& rows, const std::vector<std::string>& columns, TableFormat format,
                      Language language) {
    const bool csv = format == TableFormat::Csv;
    const char separator = writesDecimalComma(language) ? ';' : ',';
    const char* const end = csv ? "\r\n" : "\n";
    std::string out = csv ? "\xEF\xBB\xBF" : "";
    const auto line = [&](auto cell) {
        std::string text = csv ? "" : "|";
        for (std::size_t i = 0; i < columns.size(); ++i) {
            text += csv ? (i ? std::string(1, separator) : std::string()) + cell(i) : " " + cell(i) + " |";
        }
        out += text + end;
    };
    line([&](std::size_t i) { return csv ? csvCell(columns[i], separator) : markdownCell(columns[i]); });
    // Markdown needs this delimiter row between header and body.
    if (!csv) line([](std::size_t) { return std::string("---"); });
    for (const Json& row : rows) {
        line([&](std::size_t i) {
            // A row without the column gives null, hence an empty cell, and later cells keep their
            // place.
            const auto found = row.find(columns[i]);
            const Json& value = found == row.end() ? Json() : *found;
            return csv ? csvCell(value, separator) : markdownCell(value);
        });
    }
    return out;
}

}  // namespace ddm::host
