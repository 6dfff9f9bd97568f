/*
 * Offers one unit code table in two ways: as the enumeration of the analog input's output unit,
 * and through a getter for other code. Both draw on the same array, so codes and order cannot
 * differ between them. The variable's row is a compile-time constant, which bind enters into the
 * attribute table it is given.
 */
#include "items/unit_catalogue/unit_catalogue.h"

#include "items/common/builders.h"
#include "items/shared/unit_catalogue.h"

namespace ddm::items::unit_catalogue {
namespace {

using namespace item;
using shared::kUnitCodeTable;

// A code added to or dropped from the table stops the build until this count is changed too.
// Swapped rows or an altered code leave the count at 616 and pass unnoticed.
static_assert(std::size(kUnitCodeTable) == 616, "the unit catalogue offers 616 codes");

constexpr int kNotUsed = 1996;

constexpr VariableRow kVariables[] = {
    variable(func1_AI_out_unit)
        .label("Unit  |de|Einheit  |fr|Unité  |it|Unità  |es|Unidad")
        .help("Engineering unit to be displayed with the Digital Value representation,   Minimum Span, Upper Range "
              "Value, Lower Range Value, Lower Sensor   Limit, and Upper Sensor Limit."
              "  |de|Physikal. Einheit angezeigt mit dem digitalen Wert für min. Meßspanne,   Meßende, Meßanfang, "
              "untere Meßbereichsgrenze und obere Meßbereichsgrenze."
              "  |fr|Unité physique affichée avec la valeur numérique pour la plage de   mesure min., la fin de la "
              "mesure, le début de la mesure, la limite   de l'étendue de mesure inférieure et la limite de "
              "l'étendue de mesure   supérieure."
              "  |it|Unità visualizzata con il valore digitale per il campo min. di misurazione,   fine "
              "misurazione, inizio misurazione, soglia inferiore campo di misurazione   e soglia superiore campo "
              "di misurazione."
              "  |es|Unidad física que se visualiza con el valor digital del alcance mínimo,   inicio y final de "
              "medida, límite inferior y límite superior del rango   de medida.")
        .classes(11, 14)
        .enumerated(2, 0)
        .defaultInt(kNotUsed)
        .enumerators(kUnitCodeTable)
        .readWrite(),
};

}  // namespace

EnumTable unitCodeTable() { return kUnitCodeTable; }

void bind(AttributeTable& table) { bindRows<kVariables>(table); }

}  // namespace ddm::items::unit_catalogue
