/// \file
/// Rows of an answer (a JSON array of objects, as params gives them) as a
/// table a person opens: CSV for a spreadsheet, or a Markdown table.
#pragma once

#include <string>
#include <vector>

#include "host/json/value_json.h"
#include "host/language.h"

namespace ddm::host {

/// The forms of a table: CSV or a Markdown table.
enum class TableFormat { Csv, Markdown };

/// The rows' members named by the columns, one line a row under a header of
/// the column names. A cell shows a text as it is, a number as JSON writes
/// it, true and false, a list as its members joined by "; ", null as
/// nothing.
/// - CSV as spreadsheets read it: UTF-8 with a byte order mark (by which a
///   spreadsheet knows the encoding), lines ended by CR LF, cells separated
///   by a comma, or by a semicolon where the language writes a decimal comma
///   (as a spreadsheet in that language expects), a cell quoted (quotes
///   doubled) when it holds the separator, a quote, a line break or blanks
///   at either end. A cell that begins with =, +, -, @, a tab or a CR and is
///   no number gets a ' before it, so that no spreadsheet takes a text for a
///   formula.
/// - Markdown: a table whose cells have their |, \, *, `, [, ], < escaped and
///   their line breaks as <br>.
std::string tableText(const Json& rows, const std::vector<std::string>& columns, TableFormat format,
                      Language language = Language::AsGiven);

}  // namespace ddm::host
