// Texts of the transfer lists and the local limits, in the order of their
// items. Texts that other items already carry are theirs and are not repeated
// here: the placeholder records' "STAB" (the transducer's kStabLabel) and the
// four limit labels (the analog input's kLowerAlarmLimitLabel ...
// kUpperAlarmLimitLabel). The method items of the local limits have the empty
// label and no help.
#pragma once

namespace ddm::transfer::texts {

// --- the list written to the device: one language, no markers
inline constexpr char kUploadVariablesLabel[] = "Upload variables";

// --- the list read from the device
// It carries the upload menu's label, access keys ("&") included.
inline constexpr char kDownloadVariablesLabel[] =
    "&Upload Menu  |de|&Uploadmenü  |fr|Menu &Upload  |it|Menu Cari&ca  |es|&Menú Cargar";

// --- local limits and their shadows: the helps of the analog input's limits
// as the device words them. No closing stop but in French; the two warning
// limits have three blanks before "est" in French, and the upper warning
// limit's Spanish part begins with a small letter.
inline constexpr char kLowerAlarmLimitHelp[] =
    "The setting for the lower alarm limit in engineering units"
    "  |de|Ausgangswert, ab dem ein unterer Alarm erzeugt wird"
    "  |fr|Valeur de sortie à partir de laquelle une alarme inférieure est générée."
    "  |it|Valore di uscita a partire dal quale viene generato un allarme inferiore"
    "  |es|Valor de salida a partir del cual se genera una alarma inferior";
inline constexpr char kLowerWarningLimitHelp[] =
    "The setting for the lower warning limit in engineering units"
    "  |de|Ausgangswert, ab dem eine untere Warnung erzeugt wird"
    "  |fr|Valeur de sortie à partir de laquelle un avertissement inférieur   est généré."
    "  |it|Valore di uscita a partire dal quale viene generato un avviso inferiore"
    "  |es|Valor de salida a partir del cual se genera una advertencia inferior";
inline constexpr char kUpperWarningLimitHelp[] =
    "The setting for the upper warning limit in engineering units"
    "  |de|Ausgangswert, ab dem eine obere Warnung erzeugt wird"
    "  |fr|Valeur de sortie à partir de laquelle un avertissement supérieur   est généré."
    "  |it|Valore di uscita a partire dal quale viene generato un avviso superiore"
    "  |es|valor de salida a partir del cual se genera una advertencia superior";
inline constexpr char kUpperAlarmLimitHelp[] =
    "The setting for the upper alarm limit in engineering units"
    "  |de|Ausgangswert, ab dem ein oberer Alarm erzeugt wird"
    "  |fr|Valeur de sortie à partir de laquelle une alarme supérieure est générée."
    "  |it|Valore di uscita a partire dal quale viene generato un allarme superiore"
    "  |es|Valor de salida a partir del cual se genera una alarma superior";

// --- the limit-error flag: English only, no help
inline constexpr char kLocalLimitErrorLabel[] = "Local limit error";

}  // namespace ddm::transfer::texts
