# Makes the page's module js/words.js from the word table host/words.def, so
# that the page takes the kind and type codes, the switch kinds, the
# directions, the languages, the access states and the refusal codes from the
# rows the C++ reads:
#   cmake -DTABLE=host/words.def -DOUTPUT=words.js -P words.cmake
file(STRINGS "${TABLE}" rows ENCODING UTF-8 REGEX "^DDM_[A-Z_]+\\(")
set(kinds "")
set(switchKinds "")
set(types "")
set(directions "")
set(languages "")
set(starts "")
set(states "")
set(refusals "")
set(codes "")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^DDM_([A-Z_]+)\\((.*)\\)[ \t]*$" whole "${row}")
  if(NOT whole)
    message(FATAL_ERROR "words.cmake: a row it cannot read: ${row}")
  endif()
  set(macro "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "[ \t]*,[ \t]*" ";" fields "${CMAKE_MATCH_2}")
  string(STRIP "${fields}" fields)
  if(macro STREQUAL "KIND")
    list(GET fields 0 code)
    list(GET fields 2 name)
    list(GET fields 3 validity)
    string(STRIP "${code}" code)
    string(APPEND kinds "  ${name}: ${code},\n")
    if(validity STREQUAL "true")
      string(APPEND switchKinds "${name}, ")
    endif()
  elseif(macro STREQUAL "TYPE")
    list(GET fields 0 code)
    list(GET fields 2 name)
    string(STRIP "${code}" code)
    string(APPEND types "  ${name}: ${code},\n")
  elseif(macro STREQUAL "DIRECTION")
    list(GET fields 1 name)
    string(REPLACE "\"" "" key "${name}")
    string(APPEND directions "  ${key}: ${name},\n")
  elseif(macro STREQUAL "LANGUAGE")
    list(GET fields 1 code)
    list(GET fields 2 name)
    list(GET fields 3 comma)
    string(APPEND languages "  [${code}, ${name}, ${comma}],\n")
  elseif(macro STREQUAL "START")
    list(GET fields 1 name)
    string(APPEND starts "${name}, ")
  elseif(macro STREQUAL "ACCESS_STATE")
    list(GET fields 0 value)
    list(GET fields 2 name)
    string(APPEND states "  ${name}: ${value},\n")
  elseif(macro STREQUAL "REFUSAL")
    list(GET fields 1 code)
    list(GET fields 3 status)
    string(APPEND refusals "  ${code}: ${status},\n")
  elseif(macro STREQUAL "API_CODE")
    list(GET fields 0 symbol)
    list(GET fields 1 code)
    string(TOLOWER "${symbol}" symbol)
    string(APPEND codes "  ${symbol}: ${code},\n")
  else()
    message(FATAL_ERROR "words.cmake: no list for DDM_${macro}")
  endif()
endforeach()
foreach(list switchKinds starts)
  string(REGEX REPLACE ", $" "" ${list} "${${list}}")
endforeach()
file(WRITE "${OUTPUT}.new" "// Made by web/words.cmake from host/words.def when ddhost is built: edit
// that table, not this. The words the page shares with the server.

// The item kinds' codes by name (an answer's \"kind\" and \"kindName\").
export const KIND = Object.freeze({
${kinds}});
// The kinds whose validity switch may be asked (\"switch\").
export const SWITCH_KINDS = Object.freeze([${switchKinds}]);
// The variable types' codes by name (a type's \"code\" and \"codeName\").
export const TYPE = Object.freeze({
${types}});
// A transfer's directions, by name.
export const DIRECTION = Object.freeze({
${directions}});
// The languages a person may choose: [code, name in itself, decimal comma].
export const LANGUAGES = Object.freeze([
${languages}]);
// Where a device's values may start.
export const STARTS = Object.freeze([${starts}]);
// The access states by name, as the access-state variable holds them.
export const ACCESS_STATE = Object.freeze({
${states}});
// The HTTP status of each kind of refusal, by the code an answer carries.
export const REFUSAL = Object.freeze({
${refusals}});
// The codes of the API's refusals the page acts on (an answer's \"code\").
export const API_CODE = Object.freeze({
${codes}});
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
