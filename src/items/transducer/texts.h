// Texts of the flow transducer block: the labels and helps of its variables,
// menus and collection, in the order of the block's description. Texts that the
// transducer shares with the other blocks are the profile's
// (items/profile/texts.h) and are not repeated here.
#pragma once

namespace ddm::items::transducer::texts {

// --- block, collection and diagnosis page
// The collection member's description and the diagnosis page's label.
inline constexpr char kTransducerBlock1Label[] =
    "Transducer Block 1"
    "  |de|Transducer Block 1"
    "  |fr|Bloc transducteur 1"
    "  |it|Blocco trasduttore 1"
    "  |es|Bloque transductor 1";

// --- block header (the other fields carry the profile's labels and the device's helps)
// The transducer's parent class and class, as the device words them (not the
// identification's texts for the same fields).
inline constexpr char kParentClassHelp[] =
    "Parent Class: Defines the transducer block parent class (Pressure,   Temperature, Flow etc.)."
    "  |de|Hauptklasse: Bestimmt die Hauptklasse des Transducer Blocks, (Druck,   Temperatur, Durchfluß "
    "usw.)."
    "  |fr|Catégorie principale : définit la catégorie principale du bloc transmetteur   (pression, "
    "température, débit, etc.)."
    "  |it|Classe principale: determina la classe principale del blocco trasduttore   (pressione, "
    "temperatura, portata etc.)"
    "  |es|Clase principal: define la clase principal del bloque transductor,   (presión, temperatura, "
    "caudal etc.)";
// The class row takes this help through kBlockClass, which replaces row 3 of the header identity
// rows; kIdentity names it as well. In variables.cpp a name declared both here and in
// profile::texts resolves to the one here without an error: the using-directives make these names
// visible in ddm::items::transducer, and the profile's further out, where lookup goes later.
// Adding a constant here can therefore change which text an existing row shows.
inline constexpr char kClassHelp[] =
    "Class: Defines the transducer block class (Differential, Absolute, Gage)."
    "  |de|Klasse: Bestimmt die Klasse des Transducer Blocks (Differenzdruck,   Absolutdruck, Überdruck)."
    "  |fr|Catégorie : définit la catégorie principale du bloc transmetteur   (pression différentielle, "
    "pression absolue, pression)."
    "  |it|Classe: determina la classe del blocco trasduttore (pressione differenziale,   pressione "
    "assoluta, sovrapressione)."
    "  |es|Clase: define la clase del bloque transductor (presión diferencial,   presión absoluta, "
    "sobrepresión)";
// Its Spanish part differs from the physical block's "No. of Parameters".
inline constexpr char kHighestRelOffsetLabel[] =
    "No. of Parameters  |de|Anzahl Parameter  |fr|Nombre de paramètres  |it|Numero parametri  |es|Número de parámetros";
// Belongs to the row that replaces row 5 of the header revision rows, a two-byte unsigned number
// that packs two values. For example, 7722 is 0x1E2A: the high byte 0x1E gives index 30 and the
// low byte 0x2A gives offset 42.
inline constexpr char kHighestRelOffsetHelp[] =
    "Number of used indices (parameters) of a block including the non-implemented   optional parameters. HIGH BYTE = "
    "highest index, LOW BYTE = highest offset."
    "  |de|Anzahl der benuzten Indizes eines Blocks (Blockparameter). Diese   Zahl schließt die nicht implementierten "
    "optionalen Parameter eines   Blocks mit ein. HIGH BYTE = Höchster Index, LOW BYTE = Höchster Offset."
    "  |fr|Nombre d'indices utilisés dans un bloc (paramètres de bloc). Ne comprend   pas les paramètres implémentés "
    "en option. OCTET DE POIDS HAUT = index   le plus élevé, OCTET DE POIDS FORT = offset le plus élevé."
    "  |it|Numero degli indici usati di un blocco (parametro blocco). Questo   numero contiene i parametri opzionali "
    "non implementati di un blocco.   HIGH BYTE = indice maggiore, LOW BYTE = offset maggiore."
    "  |es|Número de índices utilizados de un bloque, incluidos los parámetros   opcionales no implementados. HIGH "
    "BYTE = índice más alto, LOW BYTE   = índice más bajo.";

// --- calibration factor, low flow cutoff and nominal size unit (profile and maker items alike)
inline constexpr char kCalibrationFactorLabel[] =
    "Gain Compensation Factor"
    "  |de|Kompensationsfaktor"
    "  |fr|Facteur de compensation"
    "  |it|Fattore di compensazione"
    "  |es|Factor de compensación";
// Serves two rows with different ranges: the profile's factor runs from 0.1 to 9.9, the maker's
// read-only one from 0.0 to 1000.0 with the unit "P/L". The text therefore has to stay free of
// ranges and units.
inline constexpr char kCalibrationFactorHelp[] =
    "Gain compensation value for the flow sensor, so that flow indication   is accurate as specified by the "
    "manufacturer."
    "  |de|Kompensationsfaktor für Durchflußsensorverstärkung, um die vom Hersteller   angegeben Durchflußanzeige "
    "einzustellen."
    "  |fr|Facteur de compensation pour amplification du capteur de débit pour   régler l'indication de débit "
    "spécifiée par le constructeur."
    "  |it|Fattore di compensazione per rinforzo trasduttore di portata, per   impostare l'indicazione di portata "
    "dichiarata dal produttore."
    "  |es|Factor de compensación para la amplificación del sensor de caudal   a fin de graduar la indicación de "
    "caudal especificada por el fabricante.";
// No French part.
inline constexpr char kLowFlowCutoffLabel[] =
    "Low Flow Cut Off  |de|Einpkt. Schleichm.  |it|Soppressione delle quantità diffuse  |es|Supresión de flujo lento";
// Ends in a blank.
inline constexpr char kLowFlowCutoffHelp[] =
    "Low flow threshold value underneath which the transmitter indicates   zero flow."
    "  |de|Untere Durchflußschaltschwelle, unterhalb der der Meßumformer keinen   Durchfluß anzeigt."
    "  |fr|Limite inférieure de commutation de débit sous laquelle le transmetteur   affiche un débit nul."
    "  |it|Limite di attivazione inferiore di portata al di sotto del quale   non viene mostrata alcuna portata."
    "  |es|Umbral del caudal lento por debajo del cual el transductor de medida   indica caudal cero. ";
// Goes with the unit variable trans1_nominal_size_units, whose list holds the codes 1013 (the
// default) and 1019. The size itself has its own label, kNominalSizeLabel, so a change of wording
// has to be made in both.
inline constexpr char kNominalSizeUnitLabel[] =
    "Normal Size Unit"
    "  |de|Einheit Nenndurchmesser"
    "  |fr|Unité Diamètre nominal"
    "  |it|Unità Diametro nominale"
    "  |es|Unidad Diámetro nominal";
// No closing full stop.
inline constexpr char kNominalSizeUnitHelp[] =
    "Unit for the ideal size of the measuring pipe, or process pipe size   for insertion type flow transmitter."
    "  |de|Die Einheit für die ideale Größe des Meßrohrs, oder Größe des Prozessrohrs   für "
    "Einsteckdurchflußmeßumformer."
    "  |fr|Unité pour la taille idéale du tuyau de mesure, ou taille du tuyau   de processus pour le transmetteur de "
    "débit insérable."
    "  |it|Grandezza ideale del tubo di misurazione oppure grandezza del tubo   di processo per trasduttori di misura "
    "portata a innesto."
    "  |es|Unidad-Diámetro nominal: tamaño ideal del tubo medidor o tamaño del   tubo de proceso para el transductor "
    "de medida enchufable";

// --- volume flow value and unit
// Also the label of the value group on the display page.
inline constexpr char kMeasuredValueLabel[] =
    "Measured Value  |de|Meßwert  |fr|Valeur de mesure  |it|Valore di misura  |es|Valor medido";
// Shared by the profile's volume flow value and the maker's. The maker's row takes its unit from
// the chosen volume flow unit and the profile's row sets none, so the help names no unit. The runs
// of three blanks lie inside the literals and are part of the text; joining or reflowing the
// source lines must keep them.
inline constexpr char kMeasuredValueHelp[] =
    "The measured, corrected and trimmed value at the transmitter output.   The measured value is processed further in "
    "the function block."
    "  |de|Der gemessene, korrigierte und abgeglichene Wert am Ausgang des Meßumformers.   Der Meßwert wird im "
    "Funktionsblock weiterverarbeitet."
    "  |fr|La valeur mesurée, corrigée et compensée à la sortie du transmetteur.   La valeur de mesure est traitée "
    "dans le bloc fonctionnel."
    "  |it|Valore di misura, corretto e adeguato all'uscita del trasduttore.   Il valore di misura viene elaborato "
    "ulteriormente nel blocco funzionale."
    "  |es|El valor medido, corregido y calibrado a la salida del transductor   de medida. El valor medido se continúa "
    "procesando en el bloque de función.";
// Labels the profile's volume flow unit and its vortex frequency unit, so it cannot name a
// quantity. The maker's units carry labels of their own that add the mass or the volume in
// brackets.
inline constexpr char kUnitLabel[] = "Unit  |de|Einheit  |fr|Unité  |it|Unità  |es|Unidad";
// Also the help of the maker's volume flow unit.
inline constexpr char kUnitHelp[] =
    "Engineering unit to be displayed with the Digital Value representation,   Minimum Span, Upper Range Value, Lower "
    "Range Value, Lower Sensor   Limit, and Upper Sensor Limit."
    "  |de|Physikal. Einheit angezeigt mit dem digitalen Wert für min. Meßspanne,   Meßende, Meßanfang, untere "
    "Meßbereichsgrenze und obere Meßbereichsgrenze."
    "  |fr|Unité physique affichée avec la valeur numérique pour la plage de   mesure min., la fin de la mesure, le "
    "début de la mesure, la limite   de l'étendue de mesure inférieure et la limite de l'étendue de "
    "mesure   supérieure."
    "  |it|Unità visualizzata con il valore digitale per il campo min. di misurazione,   fine misurazione, inizio "
    "misurazione, soglia inferiore campo di misurazione   e soglia superiore campo di misurazione."
    "  |es|Unidad física que se visualiza con el valor digital del alcance mínimo,   inicio y final de medida, límite "
    "inferior y límite superior del rango   de medida.";

// --- flow limits and vortex frequency (profile and maker limits alike)
// Ends in a blank.
inline constexpr char kLowerValueMinLabel[] =
    "Lower Value Min  |de|Anfangswert Min  |fr|Valeur initiale min.  |it|Valore iniziale min  |es|Valor inicial mín. ";
// Four rows share this help: the lower limits of the profile's volume flow and vortex frequency,
// which are read only, and of the maker's mass and volume flow, which the customer's access may
// write. Their defaults differ (-26397.9, none, 0 and 0), so no number belongs in the text.
inline constexpr char kLowerValueMinHelp[] =
    "Defines the minimum usable value for the measuring range (sensor)."
    "  |de|Bestimmt den min. nutzbaren Wert für den Meßbereich (Sensor)."
    "  |fr|Définit la valeur min. utilisable pour l'étendue de mesure (capteur)."
    "  |it|Determina il valore minimo utilizzabile per il campo di misura (trasduttore)."
    "  |es|Define el valor mínimo utilizable para el rango de medida (sensor)";
// Shared by the four upper limits that match the lower ones. The helpers limit() and flowLimit()
// take label and help as neighbouring arguments of the same type, so swapping this constant with
// its help, or with the lower limit's label, compiles without a message.
inline constexpr char kUpperValueMaxLabel[] =
    "Upper Value Max  |de|Endwert Max  |fr|Valeur finale max.  |it|Valore finale max  |es|Valor final máx";
// Three blanks before "(trasduttore)".
inline constexpr char kUpperValueMaxHelp[] =
    "Defines the maximum usable value for the measuring range (sensor)."
    "  |de|Bestimmt den max. nutzbaren Wert für den Meßbereich (Sensor)."
    "  |fr|Définit la valeur max. utilisable pour l'étendue de mesure (capteur)."
    "  |it|Determina il valore massimo utilizzabile per il campo di misura.   (trasduttore)."
    "  |es|Determina el máximo valor utilizable para el rango de medida (sensor).";
// Used for both the profile's trans1_vortex_frequency and the maker's
// trans1_vortex_frequency_value, so the two rows read alike on screen and have to be told apart by
// their ids.
inline constexpr char kVortexFrequencyLabel[] =
    "Vortex Frequency  |de|Vortex Frequenz  |fr|Fréquence vortex  |it|Frequenza Vortex  |es|Frecuencia Vortex";
// Proportional means that a reading which rises from 200 Hz to 400 Hz stands for twice the flow
// velocity. Both vortex frequency values use the text; the maker's row adds "Hz" as a fixed unit,
// the profile's row sets none.
inline constexpr char kVortexFrequencyHelp[] =
    "Measured Vortex frequency, proportional to flow velocity."
    "  |de|Gemessene Vortex Frequenz, proportional zur Durchflußgeschwindigkeit."
    "  |fr|Fréquence vortex mesurée, proportionnelle à la vitesse du débit."
    "  |it|Frequenza Vortex misurata, proporzionale alla velocità di flusso."
    "  |es|Frecuencia Vortex medida, proporcional a la velocidad de flujo.";

// --- display page, tab and configuration items
// "Messwert", and three blanks before the Italian part.
inline constexpr char kMeasuredValuePageLabel[] =
    "Measured Value  |de|Messwert  |fr|Valeur de mesure   |it|Valore di misura  |es|Valor medido";
// The same text as the flow parent class.
inline constexpr char kFlowLabel[] = "Flow  |de|Durchfluß  |fr|Débit  |it|Portata  |es|Caudal";
// The helper stab() gives this one label to three variables: the volume flow unit, the vortex
// frequency unit and the flow direction of the profile items. Their step order, kStabSteps, puts
// the label last and lists no help and no handling step.
inline constexpr char kStabLabel[] = "STAB";
// Heads the read-only CHECK_CFG, which shows ACCEPTED for 1 and NOT ACCEPTED for 0 and starts from
// the default 1.
inline constexpr char kCheckConfigLabel[] = "CHECK CONFIG.";
// Repeats the variable's identifier letter for letter. The row is a read-only integer of size 2
// without a default.
inline constexpr char kDeviceTypeStoredLabel[] = "DEVICETYPESTORED";
// The row has class 12, as the local frequency bounds and the access-state backup do, and the
// default 0. It sets neither a unit nor a handling.
inline constexpr char kC1TimeoutLabel[] = "C1_Timeout";
// The "(1)" is part of the displayed text. The row, DynDummyInt1, can be read and written and has
// no default.
inline constexpr char kDynamicDummyIntegerLabel[] = "Dynamic Dummy Integer(1)";

// --- version information (no blanks around the markers; no Spanish part)
inline constexpr char kAmplifierHardwareIdLabel[] =
    "HW-IDENT. AMP.|de|HW-IDENT.VERSTÄR|fr|HW-IDENT. AMP.|it|HW-IDENT. AMP.";
// In the version labels no language part is longer than 16 characters; the German and French parts
// here use all 16. The Italian part differs from the software revision's in its last letter alone,
// H against S, so that letter must stay.
inline constexpr char kAmplifierHardwareRevisionLabel[] =
    "HW-REV. AMP.|de|HW-REV. VERSTÄR.|fr|VER.HARDW.AMPLI.|it|REV. HW. AMP H";
// The row's default is kAmplifierProductNumber, which differs from the hardware and software
// identifications in its last digit. versionText() takes label and default side by side as plain
// texts, so a mix-up between these rows compiles unnoticed.
inline constexpr char kAmplifierProductNumberLabel[] =
    "PROD-NO. AMP.|de|PROD-NR.VERSTÄR.|fr|NO.PROD.AMPLI.|it|No.PROD.AMPLIF.";
// The German part has no blank after "IDENT.": nine characters and the seven of "VERSTÄR" make 16,
// and a blank would make 17.
inline constexpr char kAmplifierSoftwareIdLabel[] =
    "SW-IDENT. AMP.|de|SW-IDENT.VERSTÄR|fr|SW-IDENT. AMP.|it|SW-IDENT. AMP.";
// Its French part is the hardware revision's.
inline constexpr char kAmplifierSoftwareRevisionLabel[] =
    "SW-REV. AMP.|de|SW-REV. VERSTÄR.|fr|VER.HARDW.AMPLI.|it|REV. HW. AMP S";
// Labels VERSIONINFODEVICEPRODID, whose default is the eleven-character kDeviceProductId and fits
// the row's 16 characters. The sensor has a separate label, the next one.
inline constexpr char kDeviceProductIdLabel[] = "SERIAL NUMBER|de|SERIENNUMMER|fr|NUMERO DE SERIE|it|NUMERO SERIE";
// This row has no default text. It starts read only like the other version texts, and the later
// writeUnder(kServiceWriteAccess) opens it to the service's access.
inline constexpr char kDscSensorSerialNumberLabel[] =
    "S/N DSC SENSOR|de|S/N DSC SENSOR|fr|S/N CAPTEUR DSC|it|S/N SENSORE DSC";
// The defaults of the I/O identifications and product number begin with 3102, those of the
// amplifier with 3101, which helps to tell the two groups apart.
inline constexpr char kIoHardwareIdLabel[] = "HW-IDENT. I/O|de|HW-IDENT. A/E|fr|HW-IDENT. I/O|it|HW-IDENT. I/O";
// The default is kFirstRevision, which the four hardware and software revision rows share;
// changing that constant changes all four.
inline constexpr char kIoHardwareRevisionLabel[] = "HW-REV. I/O|de|HW-REV. A/E|fr|VER.HARDW.E/S|it|REV. HW I/O";
// Last of the I/O labels with French and Italian parts; its row defaults to kIoProductNumber.
inline constexpr char kIoProductNumberLabel[] = "PROD-NO. I/O|de|PROD-NR. A/E|fr|NO.PROD.E/S|it|No. PROD. I/O";
// English and German only.
inline constexpr char kIoSoftwareIdLabel[] = "SW-IDENT. I/O|de|SW-IDENT. A/E";
// English and German only.
inline constexpr char kIoSoftwareRevisionLabel[] = "SW-REV. I/O|de|SW-REV. A/E";
// Labels VERSIONINFOSENSTYPE, which defaults to kSensorType, a text of nine characters.
inline constexpr char kSensorTypeLabel[] = "SENSOR TYPE|de|SENSORTYP|fr|TYPE CAPTEUR|it|TIPO SENSORE";

// --- vortex frequency bounds and the access-state backup
inline constexpr char kMaxFrequencyLabel[] = "Max. Freq.";
// Labels VortexFreqMin, for which frequencyBound() sets 0.0 Hz as both default and initial value;
// the maximum gets 2000.0 Hz in the same way. These are local variables, apart from the profile's
// frequency limits, which use the lower and upper value labels. The access-state backup takes its
// label from shared::texts.
inline constexpr char kMinFrequencyLabel[] = "Min. Freq.";

// --- maker flow units
inline constexpr char kMassFlowUnitLabel[] = "Unit (Mass)|de|Einheit (Masse)";
// Used by the mass flow unit alone. The volume flow unit beside it takes the longer kUnitHelp, so
// an edit here does not reach it.
inline constexpr char kMassFlowUnitHelp[] =
    "Selected engineering unit for the flowrate."
    "  |de|Auswahl der Einheit für den Durchfluß."
    "  |fr|Sélection de l'unité de débit"
    "  |it|Selezione dell'unità per la portata."
    "  |es|Unidad física seleccionada para la velocidad de caudal.";
// For the maker's trans1_volume_flow_units_vh. The bracketed word sets it apart from the mass flow
// unit and from the profile's unit, whose label is the bare kUnitLabel.
inline constexpr char kVolumeFlowUnitLabel[] = "Unit (Volume)|de|Einheit (Volumen)";

// --- maker mass flow value
inline constexpr char kMassFlowLabel[] =
    "Mass Flow  |de|Massedurchfluß  |fr|Débit massique  |it|Portata massica  |es|Caudal másico";
// Names no unit, because the value's unit follows the chosen mass flow unit through
// kByMassFlowUnit. The row comes from measuredValue(), which makes it read only with the format
// "5.2f" and 0.0 as default and initial value.
inline constexpr char kMassFlowHelp[] =
    "Measuring value, rate of the measured mass flow."
    "  |de|Rate des gemessenen Massedurchflusses."
    "  |fr|Rapidité du débit massique mesuré."
    "  |it|Portata massica misurata."
    "  |es|Velocidad del caudal másico medido.";

// --- nominal size
// Three blanks before the Italian part.
inline constexpr char kNominalSizeLabel[] =
    "Normal Size  |de|Nenndurchmesser  |fr|Diamètre nominal   |it|Diametro nominale  |es|Diámetro nominal";
// Ends in a blank.
inline constexpr char kNominalSizeHelp[] =
    "Ideal size of the measuring pipe, or process pipe size for insertion   type flow transmitter."
    "  |de|Ideale Größe des Meßrohrs, oder Größe des Prozessrohrs für Einsteckdurchflußmeßumformer."
    "  |fr|Taille idéale du tuyau de mesure, ou taille du tuyau de processus   pour le transmetteur de débit insérable."
    "  |it|Grandezza ideale del tubo di misurazione oppure grandezza del tubo   di processo per trasduttori di misura "
    "portata a innesto."
    "  |es|Diámetro nominal: tamaño ideal del tubo medidor o tamaño del tubo   de proceso para el transductor "
    "enchufable de medida ";

}  // namespace ddm::items::transducer::texts
