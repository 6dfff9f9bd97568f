// The communication-error items, ids 100 to 140, in id order: the 26 check
// variables (one row for all, labelled by the range table), the show-ignored
// switch and the delays, the error-handling menus, the setting with its saved
// copy, and the setting's two edit-action method items.
#include <array>
#include <cstddef>
#include <utility>

#include "items/common/bind_rows.h"
#include "items/common/list_builder.h"
#include "items/common/method_item_builder.h"
#include "items/common/variable_builder.h"
#include "items/identification/comm_error_table.h"
#include "items/identification/identification.h"

namespace ddm::items::identification {
namespace {

using namespace item;

// --- the check variables: no handling, no default, an empty help put twice

constexpr VariableRow checkVariable(item::Id id, const char* label) {
    // Every check variable differs only in its id and label, so a change to size, class or
    // enumeration here reaches all of them. The second argument of enumerated, 1, equals
    // kCheckError, the highest value kCommErrorCheckEnumeration offers.
    return variable(id).label(label).help("").classes(12).enumerated(1, 1).enumerators(kCommErrorCheckEnumeration);
}

// One row per range of the range table, labelled by it.
template <std::size_t... Range>
constexpr std::array<VariableRow, kCommErrorRangeCount> checkVariables(std::index_sequence<Range...>) {
    // The pack expands to one row per index, in table order: index 0 gives CommError_0000_009F
    // with the "Error Reserved" label, index 25 gives CommError_00D0_00FF with "User Specific".
    // The sequence must be kCommErrorRangeCount long, because a shorter one would still compile
    // and leave value-initialised rows at the end of the array.
    return {checkVariable(kCommErrorRanges[Range].variable, kCommErrorRanges[Range].label)...};
}
// Built at compile time, since bindRows takes the rows as a template argument. The length follows
// the range table, so a range added there gets its row without an edit here.
constexpr auto kCheckVariables = checkVariables(std::make_index_sequence<kCommErrorRangeCount>());

// --- the show-ignored switch, the delays and the setting

constexpr Enumerator kShowIgnoredErrors[] = {
    {0, "don't show  |de|nicht anzeigen  |fr|Ne pas afficher  |it|Non visualizzare  |es|no visualizar"},
    {1, "show  |de|anzeigen  |fr|Afficher  |it|Visualizza  |es|visualizar"},
};
// Must stay equal to the value of the "show" enumerator above. As the switch's default it means
// ignored errors are displayed until the user chooses otherwise.
constexpr int kShowIgnored = 1;

// Shared by the CommErrorSetting variable and the OfflineDialog_CommErrorHandling menu, so both
// carry the same text.
constexpr char kErrorHandlingLabel[] =
    "Error Handling  |de|Fehlerbehandlung  |fr|Traitement des erreurs  |it|Trattamento errore  |es|Tratamiento de "
    "errores";

// The setting puts its class after the enumerators, and has no handling.
constexpr Step kClassAfterEnumeratorsSteps[] = {
    Step::Label,       Step::Help,  Step::Type, Step::Size, Step::MaxIndex, Step::Enumerators, Step::Classes,
    Step::PreEditActions, Step::PostEditActions,
};

// Builds both CommErrorSetting and CommErrorSettingSav, which keeps their size, range and
// enumeration identical, so a value of one is valid in the other. The edit actions are left to the
// caller because only CommErrorSetting has them.
constexpr VariableRow setting(item::Id id, const char* label) {
    // kUserSpecificHandling (3) is passed as the upper bound because it is the highest setting
    // value. A setting value added above it has to raise this bound too.
    return variable(id).label(label).classes(12).enumerated(1, kUserSpecificHandling)
        .enumerators(kCommErrorSettingEnumeration).order(kClassAfterEnumeratorsSteps);
}

// Both delays are four-byte unsigned values in milliseconds, and their default of 0 adds no wait.
// CommErrorSettingSav names no edit actions, so the pre-edit and post-edit methods hang on
// CommErrorSetting alone.
constexpr VariableRow kVariables[] = {
    variable(CommError_ShowIgnoredErrors)
        .label("Ignored Errors  |de|Ignorierte Fehler  |fr|Erreurs ignorées  |it|Errori ignorati  |es|Errores "
               "ignorados")
        .help("Parameter defines whether ignored errors are displayed."
              "  |de|Der Parameter legt fest, ob ignorierte Fehler angezeigt werden."
              "  |fr|Ce paramètre définit si les erreurs ignorées sont affichées."
              "  |it|Il parametro stabilisce se gli errori ignorati vengono visualizzati."
              "  |es|El parámetro define si se visualizan los errores ignorados.")
        .classes(12).enumerated(1, 0).defaultInt(kShowIgnored).enumerators(kShowIgnoredErrors),
    variable(CommError_Delay_Read)
        .label("Delay Read  |de|Lese-Verzögerung  |fr|Retard de lecture  |it|Delay Read (Ritardo di lettura)  "
               "|es|Retardo de lectura")
        .help("Delay after every Read Command"
              "  |de|Verzögerung nach jedem Lesebefehl"
              "  |fr|Retard après chaque commande de lecture"
              "  |it|Ritardo dopo ogni comando di lettura"
              "  |es|Retardo después de cada comando de lectura")
        .classes(12).unsignedInt(4).defaultInt(0).unit("ms"),
    variable(CommError_Delay_Write)
        .label("Delay Write  |de|Schreib-Verzögerung  |fr|Retard d'écriture  |it|Delay Write (Ritardo di scrittura)  "
               "|es|Retardo de escritura")
        .help("Delay after every Write Command"
              "  |de|Verzögerung nach jedem Schreibbefehl"
              "  |fr|Retard après chaque commande d'écriture"
              "  |it|Ritardo dopo ogni comando di scrittura"
              "  |es|Retardo después de cada comando de escritura")
        .classes(12).unsignedInt(4).defaultInt(0).unit("ms"),
    setting(CommErrorSetting, kErrorHandlingLabel)
        .preEdit(pre_edit_CommErrorSetting).postEdit(post_edit_CommErrorSetting),
    setting(CommErrorSettingSav, kOnlyEmpty),
};

// --- menus

constexpr DDLong kDelays[] = {CommError_Delay_Read, CommError_Delay_Write};

// A flat list: each menu line starts a menu, and the entry lines after it belong to that menu
// until the next menu line, so moving a line can change its owner. Menu_CommError lists all 26
// check variables, while the four pages split the same ones by their page in the range table: 7
// application, 11 access, 6 resource and 2 other. CommErrorSettingSav appears in no menu.
constexpr Line kMenus[] = {
    menu(Menu_CommError).access(1).label(" "),
        entries(commErrorCheckVariables()),
    menu(Menu_CommError_Delay).access(1).label(" "),
        entries(kDelays),
    menu(OfflineDialog_CommErrorHandling).access(1).label(kErrorHandlingLabel),
        entry(Page_CommError_General),
        entry(Page_CommError_Application),
        entry(Page_CommError_Access),
        entry(Page_CommError_Resource),
        entry(Page_CommError_Other),
    menu(Page_CommError_General).access(1).label("General  |de|Allgemein  |fr|Général  |it|Generale  |es|General"),
        entry(CommErrorSetting),
        entries(kDelays),
        entry(CommError_ShowIgnoredErrors),
    menu(Page_CommError_Application).access(1)
        .label("Application  |de|Anwendung  |fr|Application  |it|Applicazione  |es|Aplicación"),
        entries(commErrorPage<CommErrorPage::Application>()),
    menu(Page_CommError_Access).access(1).label("Access  |de|Zugriff  |fr|Accès  |it|Accesso  |es|Acceso"),
        entries(commErrorPage<CommErrorPage::Access>()),
    menu(Page_CommError_Resource).access(1)
        .label("Resource  |de|Ressource  |fr|Ressources  |it|Risorsa  |es|Recurso"),
        entries(commErrorPage<CommErrorPage::Resource>()),
    menu(Page_CommError_Other).access(1).label("Other  |de|Sonstige  |fr|Divers  |it|Altre  |es|Otros"),
        entries(commErrorPage<CommErrorPage::Other>()),
};

// --- the setting's edit actions (their bodies run through executeMethod)

constexpr MethodItemRow kMethods[] = {
    methodItem(pre_edit_CommErrorSetting).order(kAccessClassLabel).access(1).label("pre_edit_CommErrorSetting"),
    methodItem(post_edit_CommErrorSetting).order(kAccessClassLabel).access(1).label("post_edit_CommErrorSetting"),
};

}  // namespace

// Called by bind after the identification items. A row takes effect only through the arrays passed
// here, so a new array needs its own bindRows call.
void bindCommErrorItems(AttributeTable& table) {
    bindRows<kCheckVariables>(table);
    bindRows<kVariables>(table);
    // Menus name their entries by id, not by row, so an id listed in kMenus also needs a row in
    // one of the other arrays or in kMenus itself.
    bindRows<kMenus>(table);
    // These two rows define the methods that the CommErrorSetting row names in preEdit and
    // postEdit, so the ids have to match in both places.
    bindRows<kMethods>(table);
}

}  // namespace ddm::items::identification
