// The transducer block's parent classes and TransducerClassTable, the class
// lists by parent class. The identification's id_trans_blk_class and the
// transducer block's own trans1_blk_class offer the list that the current
// value of trans1_blk_parent_class chooses, then the common classes.
#pragma once

#include <iterator>

#include "items/common/row_types.h"
#include "items/common/sources.h"
#include "items/profile/manufacturer_id_table.h"

namespace ddm::items {

// The parent classes of a transducer block, in the device's order; 3 (flow)
// is this device's.
inline constexpr Enumerator kTransducerParentClassTable[] = {
    {1, "Pressure  |de|Druck  |fr|Pression  |it|Pressione  |es|Presión"},
    {2, "Temperature  |de|Temperatur  |fr|Température  |it|Temperatura  |es|Temperatura"},
    {3, "Flow  |de|Durchfluß  |fr|Débit  |it|Portata  |es|Caudal"},
    {4, "Level  |de|Füllstand  |fr|Niveau  |it|Livello di riempimento  |es|Nivel"},
    {6, "Binary I/O  |de|Binäre Ein-/Ausgabe  |fr|Entrée/sortie binaire  |it|Ingresso/uscita digitale  |es|Entrada/Salida "
        "binaria"},
    {7, "Analyser  |de|Analysentechnik  |fr|Technique d'analyse  |it|Tecnica di analisi  |es|Analizadores"},
    {252, "Unknown  |de|Unbekannt  |fr|Inconnu  |it|Sconosciuto  |es|Desconocido"},
};
constexpr int kFlowParentClass = 3;

// --- TransducerClassTable

inline constexpr Enumerator kPressureClasses[] = {
    {1, "Differential  |de|Differenzdruck  |fr|Pression différentielle  |it|Pressione differenziale  |es|Presión "
        "diferencial"},
    {2, "Absolute  |de|Absolutdruck  |fr|Pression absolue  |it|Pressione assoluta  |es|Presión absoluta"},
    {3, "Gage  |de|Überdruck  |fr|Pression  |it|Pressione  |es|Sobrepresión"},
};

inline constexpr Enumerator kTemperatureClasses[] = {
    {1, "Thermocouple (TC)  |de|Thermoelement (TC)  |fr|Thermocouple (TC)  |it|Termocoppia (TC)  |es|Termopar (TC)"},
    {2, "Thermoresistance (RTD)  |de|Widerstandsthermometer (RTD)  |fr|Thermorésistance (RTD)  |it|Termoresistenza "
        "(RTD)  |es|Termorresistencia (RTD)"},
    {3, "Pyrometer  |de|Pyrometer  |fr|Pyromètre  |it|Pirometro  |es|Pirómetro"},
    {16, "TC + DC U"},
    {17, "RTD + R"},
    {18, "TC + RTD + R + DC U"},
};

inline constexpr Enumerator kFlowClasses[] = {
    {1, "Electromagnetic Flow  |de|Elektromagnetische Durchflußmessung  |fr|Mesure de débit électromagnétique  "
        "|it|Misurazione di portata elettromagnetica  |es|Medición de flujo electromagnética"},
    {2, "Vortex Flow  |de|Vortex Durchflußmessung  |fr|Mesure de débit vortex  |it|Misurazione di portata Vortex  "
        "|es|Medición de caudal Vortex"},
    {3, "Coriolis Flow  |de|Coriolis Durchflußmessung  |fr|Mesure de débit coriolis  |it|Misurazione di portata "
        "Coriolis  |es|Medición de caudal por efecto Coriolis"},
    {4, "Thermal Mass Flow  |de|Thermische Durchflußmessung  |fr|Mesure de débit thermique  |it|Misurazione di portata "
        "termica  |es|Medición térmica de caudal"},
    {5, "Ultrasonic Flow  |de|Ultraschall Durchflußmessung  |fr|Mesure de débit par ulra-sons  |it|Misurazione di "
        "portata a ultrasuoni  |es|Medición de caudal por ultrasonido"},
};

// The capacitive class has English, German and French parts only.
inline constexpr Enumerator kLevelClasses[] = {
    {1, "Hydrostatic Level Meter  |de|Hydrostatische Füllstandsmessung  |fr|Mesure de débit hydrostatique  "
        "|it|Misurazione di portata idrostatica  |es|Medición hidróstatica de nivel"},
    {2, "Echo Level  |de|Echopegel  |fr|Niveau d'écho  |it|Livello eco  |es|Nivel de eco"},
    {4, "Capacitive  |de|Kapazitiv  |fr|Capacitif"},
};

inline constexpr Enumerator kBinaryClasses[] = {
    {1, "trans_DI_blk_class_IO"},
};

// Every parent class without a list of its own (7, 252 and any other value).
inline constexpr Enumerator kStandardClasses[] = {
    {1, "Standard  |de|Standard  |fr|Standard  |it|Standard  |es|Estándar"},
};

inline constexpr Choice<EnumTable> kClassesByParentClass[] = {
    {1, kPressureClasses}, {2, kTemperatureClasses}, {3, kFlowClasses}, {4, kLevelClasses}, {6, kBinaryClasses},
};

inline constexpr EnumSelection kTransducerClassTable{
    item::trans1_blk_parent_class, kClassesByParentClass, kStandardClasses};

// The classes every list ends with: 250 not used, 251 none, 252 unknown,
// 253 special, worded as the manufacturer table's last four rows.
inline constexpr EnumTable kCommonTransducerClasses =
    EnumTable(kManufacturerIdTable).slice(std::size(kManufacturerIdTable) - 4, 4);
static_assert(kManufacturerIdTable[std::size(kManufacturerIdTable) - 4].value == 250);

// The class this device type reports by default, whatever the parent class.
constexpr int kDefaultTransducerClass = 2;
constexpr DDLong kLargestTransducerClass = 253;

}  // namespace ddm::items
