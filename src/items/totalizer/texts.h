// Texts of the totalizer block (function_block_2): labels and helps of its
// variables, menus and method items and the descriptions of its collection
// members, in the order of the block's items.
//
// Texts stand as the device gives them, blanks, spellings and language markers
// included. Where the device gives a help of this block in full, it stands here
// as given, also where another block carries a text with the same English
// part; where only the English part is known, the other languages follow it.
// Labels, enumerations and helps that the totalizer shares with the other
// function blocks to the byte are the profile's (items/profile/texts.h); the
// device's wording of the standard helps is items/profile/device_texts.h.
#pragma once

namespace ddm::items::totalizer::texts {

// --- the unit of the total (the channel's texts are the function blocks', items/profile/texts.h)
// The label of the unit, which is its help too.
inline constexpr char kUnitLabel[] =
    "Unit (Totalizer)  |de|Einheit (Zählwerk)  |fr|Unité (compteur)  |it|Unità (contatore)  |es|Unidad (totalizador)";

// --- the total and its status
// The label of the total, also of its value display.
inline constexpr char kTotalizerValueLabel[] =
    "Totalizer Value  |de|Zählwerkausgang  |fr|Sortie compteur  |it|Uscita contatore  |es|Salida totalizador";
// 663 characters, ending in one blank.
inline constexpr char kTotalizerValueHelp[] =
    "The function block parameter totalizer value contains the value of   the actual totalized value in a "
    "vendor-specific or configuration-adjusted   engineering unit."
    "  |de|Der Zählwerkausgang enthält den aktuellen Zählerstand in einer herstellerspezifischen oder konfigurierten "
    "physikalischen Einheit."
    "  |fr|La sortie compteur contient la valeur cumulée actuelle dans une unité physique propre au fabricant ou "
    "configurée."
    "  |it|L'uscita contatore contiene il valore totalizzato attuale in un'unità fisica propria del costruttore o "
    "configurata."
    "  |es|La salida del totalizador contiene el valor totalizado actual en una unidad física propia del fabricante o "
    "configurada. ";

// --- control parameters and method items
// The switch's own label: its Spanish part reads "Valor", not "Salida".
inline constexpr char kSetTotalizerLabel[] =
    "Totalizer Value  |de|Zählwerkausgang  |fr|Sortie compteur  |it|Uscita contatore  |es|Valor totalizador";
// No Spanish part; two blanks inside the French part.
inline constexpr char kSetTotalizerHelp[] =
    "Start, reset or preset the totalizer"
    "  |de|Zählwerk starten, rücksetzen oder vorladen"
    "  |fr|Démarrer, remettre à zéro ou  prérégler le comptage"
    "  |it|Avvio, reset o preimpostazione del contatore";
// English and German only, no blanks before the marker.
inline constexpr char kSetTotalizerLocalLabel[] = "Totalizer Mode|de|Zählwerkmodus";
// The reset and preset methods' labels, also texts of the set enumeration.
inline constexpr char kResetLabel[] = "Reset  |de|Rücksetzen  |fr|Remise à zéro  |it|Reset  |es|Reset";
inline constexpr char kPresetLabel[] = "Preset  |de|Vorladen  |fr|Initialiser  |it|Preimposta  |es|Predeterminar";
// Three blanks after the French part.
inline constexpr char kTotalizingModeLabel[] = "Mode  |de|Betriebsart  |fr|Mode   |it|Modo  |es|Modo";
inline constexpr char kTotalizingModeHelp[] =
    "Operating mode switch for the totalizer."
    "  |de|Betriebsartenschalter des Zählwerks."
    "  |fr|Sélecteur du mode d'opération du compteur."
    "  |it|Interruttore per le modalità d'esercizio del contatore."
    "  |es|Conmutador de modos de operación del totalizador.";
// The totalizer's own wording: Italian "caduta".
inline constexpr char kFailSafeLabel[] =
    "Fail Safe Mode  |de|Ausfallverhalten  |fr|Comportement en cas de panne  |it|Comportamento in caso di caduta  "
    "|es|Comportamiento en caso de fallo";
inline constexpr char kFailSafeHelp[] =
    "This parameter governs the behavior of the totalizer function during   the occurrence of a bad status. RUN: "
    "Totalizer not affected by bad   status of incoming values. HOLD: Totalizer frozen during occurrence   of bad "
    "status of incoming values. MEMORY: Totalizer works based on   the last incoming value with good status during "
    "occurrence of bad status."
    "  |de|Dieser Parameter legt das Verhalten des Zählwerks bei Status Schlecht fest. BETRIEB: Das Zählwerk wird vom "
    "Status Schlecht der Eingangswerte nicht beeinflusst. HALTEN: Das Zählwerk steht still, solange die Eingangswerte "
    "den Status Schlecht haben. SICHERER BETRIEB: Solange der Status Schlecht anliegt, zählt das Zählwerk mit dem "
    "letzten Eingangswert mit Status Gut weiter."
    "  |fr|Ce paramètre définit le comportement du compteur en cas d'état Mauvais. FONCTIONNEMENT : le compteur n'est "
    "pas affecté par l'état Mauvais des valeurs d'entrée. GARDER : le compteur est figé tant que les valeurs d'entrée "
    "ont l'état Mauvais. SÉCURITÉ : tant que l'état Mauvais persiste, le compteur continue avec la dernière valeur "
    "d'entrée d'état Bon."
    "  |it|Questo parametro definisce il comportamento del contatore in caso di stato Scarto. FUNZIONAMENTO: il "
    "contatore non è influenzato dallo stato Scarto dei valori di ingresso. MANTIENI: il contatore resta fermo finché "
    "i valori di ingresso hanno lo stato Scarto. FUNZIONAMENTO DI SICUREZZA: finché persiste lo stato Scarto, il "
    "contatore prosegue con l'ultimo valore di ingresso con stato Buono."
    "  |es|Este parámetro define el comportamiento del totalizador en caso de estado Malo. EJECUCIÓN: el estado Malo "
    "de los valores de entrada no afecta al totalizador. SUSPENSIÓN: el totalizador se detiene mientras los valores de "
    "entrada tengan estado Malo. SEGURIDAD: mientras persista el estado Malo, el totalizador sigue contando con el "
    "último valor de entrada con estado Bueno.";
inline constexpr char kPresetValueLabel[] =
    "Preset Value  |de|Vorladewert  |fr|Valeur d'initialisation  |it|Valore di preimpostazione  |es|Valor "
    "predeterminado";
inline constexpr char kPresetValueHelp[] =
    "Preset of the Totalizer Value."
    "  |de|Startwert des Zählwerkausgangs."
    "  |fr|Valeur de démarrage de la sortie compteur"
    "  |it|Valore iniziale dell'uscita contatore"
    "  |es|Predetermina el valor a la salida del totalizador";
// The limit hysteresis's label and help are the analog input's hysteresis
// setting's (display_access/texts.h).

// --- the block label and the blank member description
// No German part.
inline constexpr char kFunctionBlock2Label[] =
    "Function Block 2 - Totalizer  |fr|Bloc fonctionnel 2 - Totalisateur  |it|Blocco funzionale 2 - totalizzatore  "
    "|es|Bloque de función 2 - Totalizador";
// One blank, not the empty text.
inline constexpr char kBlankDescription[] = " ";

// --- menus (the overview, input and output-simulation labels are the analog
// input's: analog_input/texts.h)
inline constexpr char kTotalizerResetLabel[] =
    "Totalizer reset  |de|Zähler rücksetzen  |fr|Remise à zéro compteur  |it|Reset contatore  |es|Reset totalizador";
inline constexpr char kSimulationTotalizerLabel[] =
    "Simulation (Totalizer)  |de|Simulation (Zählwerk)  |fr|Simulation (Compteur)  |it|Simulazione (contatore)  "
    "|es|Simulación (Totalizador)";

}  // namespace ddm::items::totalizer::texts
