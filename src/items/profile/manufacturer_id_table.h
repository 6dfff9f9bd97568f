// ManufacturerIdTable: the manufacturer codes with their names, which the
// identification's manufacturer variables and the physical block's
// phys_device_man_id offer; and the label and help those variables share.
//
// 117 rows, ascending: 1 to 113, then 250 to 253 (the only multi-language
// rows). 17 is the device's own maker and the default of every variable that
// offers the table; "Elsag Bailey" stands at 5, 18 and 22.
#pragma once

#include "items/common/row_types.h"

namespace ddm::items {

// One string carries all five languages: the English text comes first without a marker, and each
// translation follows its own marker, |de|, |fr|, |it| or |es|. Two blanks stand before each
// marker, as in the table's translated rows, so a changed text should keep that layout. Being
// inline, the array is a single object in the whole program, however many sources include this
// header, so its address is the same everywhere.
inline constexpr char kManufacturerLabel[] = "Manufacturer  |de|Hersteller  |fr|Constructeur  |it|Costruttore  |es|Fabricante";

// The adjacent literals join into one string with no separator of their own, so the two blanks
// that open each translated piece are what parts it from the language before. Where a sentence is
// split over two lines, the blank before the closing quote keeps its words apart. The three blanks
// after "company name," and the one that ends the Spanish text belong to the string too, and
// tidying them would change its content. The accented letters depend on the file being saved in
// the encoding the compiler expects.
inline constexpr char kManufacturerHelp[] =
    "References a specific manufacturer, which is usually a company name,   that is responsible for the "
    "manufacture of this Field Device."
    "  |de|Verweist auf einen bestimmten Hersteller, in der Regel einen Firmennamen, der für die Herstellung "
    "dieses Feldgeräts verantwortlich ist."
    "  |fr|Désigne un constructeur donné, généralement un nom de société, responsable de la fabrication de cet "
    "appareil de terrain."
    "  |it|Indica un determinato costruttore, di solito il nome di un'azienda, responsabile della produzione di "
    "questo dispositivo da campo."
    "  |es|Indica un fabricante determinado, normalmente el nombre de una empresa, responsable de la fabricación "
    "de este aparato de campo. ";

// The device's own maker.
constexpr int kOwnManufacturer = 17;

// A code is the number stored in its row, not the row's position: code 1 is at index 0, 17 at
// index 16, 113 at index 112, and 250 follows directly at index 113. Find a row by comparing
// codes, never by subscript; 0, 114 to 249 and anything above 253 match no row. A name does not
// lead back to one code, since three rows share the same text. The array takes its length from the
// rows, so an added row needs no count changed here. Keep the row for kOwnManufacturer, or that
// default would name a code the table lacks.
inline constexpr Enumerator kManufacturerIdTable[] = {
    {  1, "Acromag"},
    {  2, "Allen Bradley"},
    {  3, "Ametek"},
    {  4, "Analog Devices"},
    {  5, "Elsag Bailey"},
    {  6, "Beckman"},
    {  7, "Bell Microsensor"},
    {  8, "Bourns"},
    {  9, "Bristol Babcock"},
    { 10, "Brooks Instrument"},
    { 11, "Chessell"},
    { 12, "Combustion Engineering"},
    { 13, "Daniel Industries"},
    { 14, "Delta"},
    { 15, "Dieterich Standard"},
    { 16, "Dohrmann"},
    { 17, "Varnholt"},
    { 18, "Elsag Bailey"},
    { 19, "Fisher Controls"},
    { 20, "Foxboro"},
    { 21, "Fuji"},
    { 22, "Elsag Bailey"},
    { 23, "Honeywell"},
    { 24, "ITT Barton"},
    { 25, "Kay Ray/Sensall"},
    { 26, "Kent"},
    { 27, "Leeds & Northrup"},
    { 28, "Leslie"},
    { 29, "M-System Co."},
    { 30, "Measurex"},
    { 31, "Micro Motion"},
    { 32, "Moore Industries"},
    { 33, "Moore Products"},
    { 34, "Ohkura Electric"},
    { 35, "Paine"},
    { 36, "Rochester Instrument Systems"},
    { 37, "Ronan"},
    { 38, "Rosemount"},
    { 39, "Peek Measurement"},
    { 40, "Schlumberger"},
    { 41, "Sensall"},
    { 42, "Siemens"},
    { 43, "Camille Bauer"},
    { 44, "Toshiba"},
    { 45, "Transmation"},
    { 46, "Rosemount Analytic"},
    { 47, "Valmet"},
    { 48, "Valtek"},
    { 49, "Varec"},
    { 50, "Viatran"},
    { 51, "Weed"},
    { 52, "Westinghouse"},
    { 53, "Xomox"},
    { 54, "Yamatake"},
    { 55, "Yokogawa"},
    { 56, "Nuovo Pignone"},
    { 57, "Promac"},
    { 58, "Exac Corporation"},
    { 59, "KDG Mobrey"},
    { 60, "Arcom Control Systems"},
    { 61, "Princo"},
    { 62, "Smar"},
    { 63, "FOXBORO ECKARDT"},
    { 64, "Measurement Technology"},
    { 65, "Applied System Technologies"},
    { 66, "Samson"},
    { 67, "Sparling Instruments"},
    { 68, "Fireye"},
    { 69, "Krohne"},
    { 70, "Betz"},
    { 71, "Druck"},
    { 72, "SOR"},
    { 73, "Elcon Instruments"},
    { 74, "EMCO"},
    { 75, "Termiflex Corporation"},
    { 76, "VAF Instruments"},
    { 77, "Westlock Controls"},
    { 78, "Drexelbrook"},
    { 79, "Saab Tank Control"},
    { 80, "K-TEK"},
    { 81, "Flowdata"},
    { 82, "Draeger"},
    { 83, "Raytek"},
    { 84, "Meridian Instruments"},
    { 85, "BTG"},
    { 86, "Magnetrol"},
    { 87, "Neles Controls"},
    { 88, "Siemens Milltronics"},
    { 89, "HELIOS"},
    { 90, "Anderson Instrument Company"},
    { 91, "INOR"},
    { 92, "ROBERTSHAW"},
    { 93, "PEPPERL+FUCHS"},
    { 94, "ACCUTECH"},
    { 95, "Flow Measurement, Inc."},
    { 96, "KAMSTRUP"},
    { 97, "Knick"},
    { 98, "VEGA"},
    { 99, "MTS Systems Corp., Sensors NA & GmbH"},
    {100, "Oval"},
    {101, "Masoneilan-Dresser"},
    {102, "BESTA"},
    {103, "Ohmart"},
    {104, "Harold Beck and Sons, Inc."},
    {105, "rittmeyer instrumentation"},
    {106, "Rossel Messtechnik"},
    {107, "WIKA"},
    {108, "Bopp&Reuther Heinrichs"},
    {109, "PR Electronics"},
    {110, "Jordan Controls, Inc."},
    {111, "Valcom s.r.l."},
    {112, "US ELECTRIC MOTORS"},
    {113, "Apparatebau Hundsbach"},
    {250, "Not used  |de|Nicht verwendet  |fr|Non utilisé  |it|Non utilizzato  |es|No utilizado"},
    {251, "None  |de|Kein  |fr|Aucun  |it|Non previsto  |es|Sin"},
    {252, "Unknown  |de|Unbekannt  |fr|Inconnu  |it|Sconosciuto  |es|Desconocido"},
    {253, "Special  |de|Sonder  |fr|Spécial  |it|Speciale  |es|Especial"},
};

}  // namespace ddm::items
