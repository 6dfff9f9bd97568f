#include "items/unit_catalogue/unit_catalogue.h"

#include "items/common/builders.h"

namespace ddm::items::unit_catalogue {
namespace {

using namespace item;

constexpr Enumerator kUnitCodeTable[] = {
#define UNIT(code, symbol, help) {code, symbol, help},
#include "items/unit_catalogue/unit_codes.def"
#undef UNIT
};

static_assert(std::size(kUnitCodeTable) == 616, "the unit catalogue offers 616 codes");

constexpr int kNotUsed = 1996;

constexpr VariableRow kVariables[] = {
    variable(func1_AI_out_unit)
        .label("Unit  |de|Einheit  |fr|Unité  |it|Unità  |es|Unidad")
        .help("Engineering unit to be displayed with the Digital Value representation,   Minimum Span, Upper Range "
              "Value, Lower Range Value, Lower Sensor   Limit, and Upper Sensor Limit."
              "  |de|Physikalische Einheit, in der der Digitalwert, die minimale Messspanne, der "
              "Messbereichsendwert, der Messbereichsanfang sowie die untere und die obere Sensorgrenze angezeigt "
              "werden."
              "  |fr|Unité physique dans laquelle sont affichés la valeur numérique, l'étendue de mesure minimale, "
              "les valeurs haute et basse de l'échelle, la limite basse et la limite haute du capteur."
              "  |it|Unità ingegneristica con cui vengono visualizzati il valore digitale, il campo minimo, i "
              "valori di fondo e di inizio scala, il limite inferiore e il limite superiore del sensore."
              "  |es|Unidad de ingeniería con la que se muestran el valor digital, el intervalo mínimo, el valor "
              "superior y el valor inferior del rango y los límites inferior y superior del sensor.")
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
