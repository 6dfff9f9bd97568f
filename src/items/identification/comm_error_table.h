// Communication-error handling: the 26 ranges of the error byte of a DP-V1
// negative response (Error_Code_1: the error class in the high four bits, the
// code within the class in the low four), one check variable each; the
// DefaultErrorCheckPattern; the check variables' enumeration; and
// CommErrorSettingEnumeration, the four handlings CommErrorSetting chooses
// for all check variables at once.
//
// The range table gives each check variable its label and its page of the
// error-handling dialog; the setting's edit actions read and write the check
// variables by the same rows.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>

#include "items/common/row_types.h"

namespace ddm::items {

// The value of a check variable.
enum CommErrorCheck : int { kIgnoreError = 0, kCheckError = 1 };

inline constexpr Enumerator kCommErrorCheckEnumeration[] = {
    {kIgnoreError, "Ignore  |de|Ignorieren  |fr|Ignorer  |it|Ignora  |es|Ignorar"},
    {kCheckError, "Check  |de|Prüfen  |fr|Contrôler  |it|Verifica  |es|Comprobar"},
};

// The pages of OfflineDialog_CommErrorHandling that list check variables.
enum class CommErrorPage { Application, Access, Resource, Other };

struct CommErrorRange {
    item::Id variable;
    int first, last;                 // error-byte values, both inclusive
    CommErrorPage page;
    CommErrorCheck defaultHandling;  // the range's value under DefaultErrorCheckPattern
    const char* label;               // no German part
};

// In ascending order of id and of error-byte values; the ranges cover 0x00 to
// 0xFF exactly once. Under DefaultErrorCheckPattern four access errors are
// ignored (invalid index, invalid slot, state conflict, invalid parameter) and
// every other range is checked.
inline constexpr CommErrorRange kCommErrorRanges[] = {
    {item::CommError_0000_009F, 0x00, 0x9F, CommErrorPage::Other, kCheckError,
     "Error Reserved  |fr|Error Reserved (erreur réservée)  |it|Error Reserved (Riservato per errori)  |es|Error "
     "Reserved (Error reservado)"},
    {item::CommError_00A0_00A0, 0xA0, 0xA0, CommErrorPage::Application, kCheckError,
     "Read Error  |fr|Read Error (erreur de lecture)  |it|Read Error (Errore di lettura)  |es|Error de lectura"},
    {item::CommError_00A1_00A1, 0xA1, 0xA1, CommErrorPage::Application, kCheckError,
     "Write Error  |fr|Write Error (erreur d'écriture)  |it|Write Error (Errore di scrittura)  |es|Write Error (Error "
     "de escritura)"},
    {item::CommError_00A2_00A2, 0xA2, 0xA2, CommErrorPage::Application, kCheckError,
     "Module Failure  |fr|Erreur de module  |it|Module Failure (Errore nel modulo)  |es|Fallo del módulo"},
    {item::CommError_00A3_00A7, 0xA3, 0xA7, CommErrorPage::Application, kCheckError,
     "Application Reserved  |fr|Application réservée  |it|Application Reserved (Applicazione riservata)  "
     "|es|Aplicación reservada"},
    {item::CommError_00A8_00A8, 0xA8, 0xA8, CommErrorPage::Application, kCheckError,
     "Version Conflict  |fr|Conflit de version  |it|Version Conflict (Versione incompatibile)  |es|Conflicto versión"},
    {item::CommError_00A9_00A9, 0xA9, 0xA9, CommErrorPage::Application, kCheckError,
     "Feature Not Supported  |fr|Fonction non supportée  |it|Feature Not Supported (Funzione non supportata)  "
     "|es|Función no asistida:"},
    {item::CommError_00AA_00AF, 0xAA, 0xAF, CommErrorPage::Application, kCheckError,
     "Application User Specific  |fr|Application spécifique à l'utilisateur  |it|Application User Specific "
     "(Applicazione personalizzata)  |es|Aplicación específica usuario"},
    {item::CommError_00B0_00B0, 0xB0, 0xB0, CommErrorPage::Access, kIgnoreError,
     "Invalid Index  |fr|Indice invalide  |it|Invalid Index (Indice non valido)  |es|Invalid Index (Indice no "
     "válido)"},
    {item::CommError_00B1_00B1, 0xB1, 0xB1, CommErrorPage::Access, kCheckError,
     "Write Length Error  |fr|Write Length Error (Erreur de longueur d'écriture)  |it|Errore di lunghezza di "
     "scrittura  |es|Write Length Error (Error longitud de escritura)"},
    {item::CommError_00B2_00B2, 0xB2, 0xB2, CommErrorPage::Access, kIgnoreError,
     "Invalid Slot  |fr|Slot non valide  |it|Invalid Slot (Slot non valido)  |es|Slot no válido"},
    {item::CommError_00B3_00B3, 0xB3, 0xB3, CommErrorPage::Access, kCheckError,
     "Type Conflict  |fr|Conflit de type  |it|Conflitto di tipo  |es|Conflicto de tipo"},
    {item::CommError_00B4_00B4, 0xB4, 0xB4, CommErrorPage::Access, kCheckError,
     "Invalid Area  |fr|Zone invalide  |it|Area non valida  |es|Área no válida"},
    {item::CommError_00B5_00B5, 0xB5, 0xB5, CommErrorPage::Access, kIgnoreError,
     "State Conflict  |fr|Conflit d'état  |it|State Conflict  |es|Conflicto estado"},
    {item::CommError_00B6_00B6, 0xB6, 0xB6, CommErrorPage::Access, kCheckError,
     "Access Denied  |fr|Accès refusé  |it|Access Denied (Accesso non consentito)  |es|Acceso denegado"},
    {item::CommError_00B7_00B7, 0xB7, 0xB7, CommErrorPage::Access, kCheckError,
     "Invalid Range  |fr|Plage non valide  |it|Invalid Range  |es|Rango no válido"},
    {item::CommError_00B8_00B8, 0xB8, 0xB8, CommErrorPage::Access, kIgnoreError,
     "Invalid Parameter  |fr|Paramètre non valide  |it|Invalid Parameter (Parametro non valido)  |es|Parámetro no "
     "válido"},
    {item::CommError_00B9_00B9, 0xB9, 0xB9, CommErrorPage::Access, kCheckError,
     "Invalid Type  |fr|Type non valide  |it|Invalid Type  |es|Tipo no válido"},
    {item::CommError_00BA_00BF, 0xBA, 0xBF, CommErrorPage::Access, kCheckError,
     "Access User Specific  |fr|Accès spécifique à l'utilisateur  |it|Access User Specific (Accesso personalizzato)  "
     "|es|Acceso específico usuario"},
    {item::CommError_00C0_00C0, 0xC0, 0xC0, CommErrorPage::Resource, kCheckError,
     "Read Constrain Conflict  |fr|Read Constrain Conflict  |it|Read Constrain Conflict  |es|Conflicto forzado "
     "lectura"},
    {item::CommError_00C1_00C1, 0xC1, 0xC1, CommErrorPage::Resource, kCheckError,
     "Write Constrain Conflict  |fr|Conflit contraintes d'écriture  |it|Conflitto di scrittura  |es|Write Constrain "
     "Confllict (Conflicto forzado escritura)"},
    {item::CommError_00C2_00C2, 0xC2, 0xC2, CommErrorPage::Resource, kCheckError,
     "Resource Busy  |fr|Ressource occupée  |it|Resource Busy  |es|Recurso ocupado"},
    {item::CommError_00C3_00C3, 0xC3, 0xC3, CommErrorPage::Resource, kCheckError,
     "Resource Unavailable  |fr|Ressource non disponible  |it|Resource Unavailable (Risorsa non disponibile)  "
     "|es|Recurso inaccesible"},
    {item::CommError_00C4_00C7, 0xC4, 0xC7, CommErrorPage::Resource, kCheckError,
     "Resource Reserved  |fr|Ressource réservée  |it|Resource Reserved  |es|Recurso reservado"},
    {item::CommError_00C8_00CF, 0xC8, 0xCF, CommErrorPage::Resource, kCheckError,
     "Resource User Specific  |fr|Ressource spécifique à l'utilisateur  |it|Resource User Specific (Risorsa "
     "personalizzata)  |es|Recurso específico usuario"},
    {item::CommError_00D0_00FF, 0xD0, 0xFF, CommErrorPage::Other, kCheckError,
     "User Specific  |fr|Spécifique à l'utilisateur  |it|User Specific (Personalizzato)  |es|Personalizado"},
};

constexpr std::size_t kCommErrorRangeCount = std::size(kCommErrorRanges);

// The range of a check variable, or null for any other item.
constexpr const CommErrorRange* commErrorRange(DDLong variable) {
    const DDLong at = variable - kCommErrorRanges[0].variable;
    return at >= 0 && at < static_cast<DDLong>(kCommErrorRangeCount) ? &kCommErrorRanges[at] : nullptr;
}

namespace comm_error_detail {

constexpr bool idsAndRangesAscendTogether() {
    DDLong id = kCommErrorRanges[0].variable;
    int next = 0x00;
    for (const CommErrorRange& r : kCommErrorRanges) {
        if (r.variable != id++ || r.first != next || r.last < r.first) return false;
        next = r.last + 1;
    }
    return next == 0x100;
}
static_assert(idsAndRangesAscendTogether(), "check variables must cover 0x00..0xFF in ascending id order");

constexpr std::size_t countOn(CommErrorPage page) {
    std::size_t n = 0;
    for (const CommErrorRange& r : kCommErrorRanges) n += r.page == page ? 1 : 0;
    return n;
}

template <CommErrorPage Page>
constexpr std::array<DDLong, countOn(Page)> idsOn() {
    std::array<DDLong, countOn(Page)> ids{};
    std::size_t n = 0;
    for (const CommErrorRange& r : kCommErrorRanges) {
        if (r.page == Page) ids[n++] = r.variable;
    }
    return ids;
}

constexpr std::array<DDLong, kCommErrorRangeCount> allIds() {
    std::array<DDLong, kCommErrorRangeCount> ids{};
    for (std::size_t i = 0; i < kCommErrorRangeCount; ++i) ids[i] = kCommErrorRanges[i].variable;
    return ids;
}

template <CommErrorPage Page>
inline constexpr auto kPageIds = idsOn<Page>();
inline constexpr auto kAllIds = allIds();

}  // namespace comm_error_detail

// The check variables a page lists, in ascending id order.
template <CommErrorPage Page>
constexpr Span<DDLong> commErrorPage() {
    return {comm_error_detail::kPageIds<Page>.data(), comm_error_detail::kPageIds<Page>.size()};
}

// All 26 check variables, in ascending id order.
constexpr Span<DDLong> commErrorCheckVariables() {
    return {comm_error_detail::kAllIds.data(), comm_error_detail::kAllIds.size()};
}

// CommErrorSettingEnumeration: what CommErrorSetting (and its saved copy
// CommErrorSettingSav) stands for in the check variables.
enum CommErrorSettingValue : int {
    kIgnoreAllErrors = 0,       // all ignored
    kCheckAllErrors = 1,        // all checked
    kDefaultErrorHandling = 2,  // as DefaultErrorCheckPattern
    kUserSpecificHandling = 3,  // any other combination
};

inline constexpr Enumerator kCommErrorSettingEnumeration[] = {
    {kIgnoreAllErrors,
     "Ignore all Errors  |de|Alle Fehler ignorieren  |fr|Ignorer toutes les erreurs  |it|Ignora tutti gli errori  "
     "|es|Ignorar todos los errores"},
    {kCheckAllErrors,
     "Check all Errors  |de|Alle Fehler prüfen  |fr|Vérifier toutes les erreurs  |it|Controlla tutti gli errori  "
     "|es|Comprobar todos los errores"},
    {kDefaultErrorHandling,
     "Default Handling  |de|Standardbehandlung  |fr|Traitement standard  |it|Trattamento standard  |es|Tratamiento "
     "estándar"},
    {kUserSpecificHandling,
     "user specific  |de|benutzerspezifisch  |fr|Spécifique à l'utilisateur  |it|Personalizzato  |es|Personalizado"},
};

}  // namespace ddm::items
