// The analog input's own tables: the display formats chosen by its
// decimal-point setting (and, for its output value, by the value's size), its
// header's parent class and class, and its linearisation and fail-safe types.
// Every row has the empty help.
#pragma once

#include "items/common/row_types.h"
#include "items/common/sources.h"
#include "items/profile/tables.h"

namespace ddm::items::analog_input {

// --------------------------------------------------------------- formats

// DecimalPointFormat: the display format of a float that follows the digits
// chosen after the decimal point (func1_AI_out_decimal_point), in exponential
// notation; a value other than 0 to 7 gives four digits.
inline constexpr Choice<const char*> kExponentialByDecimalPoint[] = {
    {0, ".0e"}, {1, ".1e"}, {2, ".2e"}, {3, ".3e"}, {4, ".4e"}, {5, ".5e"}, {6, ".6e"}, {7, ".7e"},
};
inline constexpr TextSelection kDecimalPointFormat{item::func1_AI_out_decimal_point, kExponentialByDecimalPoint, ".4e"};

// The output value's format table: a large value shows one significant digit
// more than the decimal-point setting in general notation, any other value
// that many decimals in fixed notation.
//   constexpr auto kFormatBySize = chosen(large, kOutputValueLargeFormat, kOutputValueFormat);
//   ... .reformat(kFormatBySize)
inline constexpr Choice<const char*> kGeneralByDecimalPoint[] = {
    {0, ".1g"}, {1, ".2g"}, {2, ".3g"}, {3, ".4g"}, {4, ".5g"}, {5, ".6g"}, {6, ".7g"}, {7, ".8g"},
};
inline constexpr Choice<const char*> kFixedByDecimalPoint[] = {
    {0, ".0f"}, {1, ".1f"}, {2, ".2f"}, {3, ".3f"}, {4, ".4f"}, {5, ".5f"}, {6, ".6f"}, {7, ".7f"},
};
inline constexpr TextSelection kOutputValueLargeFormat{item::func1_AI_out_decimal_point, kGeneralByDecimalPoint,
                                                       "8.4g"};
inline constexpr TextSelection kOutputValueFormat{item::func1_AI_out_decimal_point, kFixedByDecimalPoint, "7.4f"};

// --------------------------------------------------------------- block header

// The header enumerations of the analog input: its parent class and class
// (its block object is the function blocks' one).
inline constexpr Enumerator kInputParentClass[] = {
    {1, "Input  |de|Eingang  |fr|Entrée  |it|Ingresso  |es|Entrada"},
};
inline constexpr Enumerator kAnalogInputClass[] = {
    {1, "Analog Input  |de|Analogeingang  |fr|Entrée analogique  |it|Ingresso analogico  |es|Entrada analógica"},
};

// --------------------------------------------------------------- linearisation and fail-safe

inline constexpr Enumerator kLinearisationTypes[] = {
    {0, "linear  |de|Linear"},
};

inline constexpr Enumerator kFailSafeTypes[] = {
    {0, "Default value is used as output value.  |de|Der Ersatzwert wird in den Ausgangswert übernommen  |fr|La valeur "
        "de remplacement sera prise comme valeur de sortie  |it|Il valore sostitutivo viene acquisito dall'uscita  "
        "|es|El valor de salida adopta el valor de sustitución"},
    {1, "Storing last valid Output Value.  |de|Speichern des letzten gültigen Ausgangswerts.  |fr|Enregistrement de la "
        "dernière valeur de sortie  |it|Salvataggio dell'ultimo valore di uscita.  |es|Guardando el último valor de "
        "salida."},
    {2, "The calculated output value is incorrect  |de|Am Ausgang liegt der falsch berechnete Meßwert an  |fr|La "
        "valeur de sortie est incorrecte  |it|Il valore di misura applicato all'uscita è errato  |es|La salida tiene "
        "aplicado un valor de medida incorrecto."},
};
constexpr int kStoreLastValidValue = 1;

}  // namespace ddm::items::analog_input
