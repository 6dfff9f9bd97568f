// Texts of the process, sensor, service and supervision parameters (ids 679
// to 743 and 745 to 801): the labels of their variables and the help of the
// two system-condition strings, in the order of the parameters' description.
// The standard volume flow's label is the corrected volume flow's enumerator
// text (shared::kCorrectedVolumeFlowText); the local copy of the
// system reset carries the system reset's label.
#pragma once

namespace ddm::items::process_service::texts {

// --- process parameters
inline constexpr char kAssignLowFlowCutoffLabel[] =
    "ASSIGN LF-CUTOFF|de|ZUORD.SCHLEICHM.|fr|AFFEC.DEBI.FUITE|it|ASS.TAG.BAS.POR.";
// English comes first without a tag, then |de|, |fr| and |it| each introduce their section. The
// bar is thus a separator and cannot appear inside a text. English, French and Italian fill
// exactly 16 characters here.
inline constexpr char kOperatingDensityLabel[] =
    "OPERATN. DENSITY|de|BETRIEBSDICHTE|fr|DENS. DE SERVICE|it|DENSITA' OPERAT.";
// The label names no unit, since the unit follows the selector SYSUNITTEMPERATURE: code 1001 gives
// "°C", and code 1003 gives "°R" although the selector itself shows "R".
inline constexpr char kOperatingTemperatureLabel[] =
    "OPERATION TEMP.|de|BETRIEBSTEMP.|fr|TEMP.DE SERVICE|it|TEMP. OPERATIVA";
// Italian stops at "RIFERIM" without the point of an abbreviation, because the text already has 16
// characters; the point would be the 17th.
inline constexpr char kReferenceDensityLabel[] = "REF.DENSITY|de|REFERENZDICHTE|fr|DENSITE DE REF.|it|DENSITA' RIFERIM";
// The system-condition help quotes this label: entry #396 sends the reader to the parameter
// APPLICATION in English and ANWENDUNG in German. Renaming either text here means changing that
// help as well.
inline constexpr char kApplicationLabel[] = "APPLICATION|de|ANWENDUNG|fr|APPLICATION|it|APPLICAZIONE";
// All four languages use exactly 16 characters, which explains the heavy shortening: "OFFVAL." is
// 7 and "LF-CUTOFF" is 9. A translation has no room to grow without exceeding the length that its
// neighbours keep.
inline constexpr char kLowFlowCutoffOffValueLabel[] =
    "OFFVAL.LF-CUTOFF|de|AUSPKT SCHLEICHM|fr|VAL.OFF DEBI.FUI|it|VAL.DISEC.T.B.P.";
// Its unit is read through the collection member SYSUNITNOMINALDIAMETER, not from the nominal-size
// variable directly: 1013 gives "mm", 1019 gives "inch", and another code leaves the unit empty.
// The text therefore must not name a unit.
inline constexpr char kMatingPipeDiameterLabel[] =
    "MATING PIPE DIAM|de|D ANSCHLUSSROHR|fr|DIAM.TUYAUT.|it|CORREZ.DN TUBAZ.";

// --- system parameters
inline constexpr char kFlowDampingLabel[] = "FLOW DAMPING|de|DURCHFL.DÄMPFUNG|fr|FLOW DAMPING|it|SMORZAM. PORTATA";
// While this function is active the device reports condition #601, whose help tells the user to
// switch it off. The matching entry in the system error list has the code 0xEC00 + 601 = 61017 and
// shorter texts of its own, so the wording is kept in two places.
inline constexpr char kPositiveZeroReturnLabel[] =
    "POS. ZERO RETURN|de|MESSWERTUNTERDR.|fr|BLOCAGE MESURE|it|RITOR.ZERO POSIT";

// --- system units
inline constexpr char kArbitraryVolumeTextLabel[] =
    "TEXT ARB.VOLUME|de|TEXT FREIE VOL.|fr|NOM UNITE|it|TESTO SPEC. VOL.";
// Belongs with the arbitrary volume's name above: one parameter holds the text, this one the
// factor. The factor's range starts at 0.0, not at the negative bound, and ends at 1e21.
inline constexpr char kArbitraryVolumeFactorLabel[] =
    "FCTOR ARB.VOLUME|de|FAKTOR VOL.EINH.|fr|FACTEUR UNITE|it|ALTRE UNITA' VOL";
// Labels the selector, not a density. The chosen code also decides the unit text of the operating
// and reference densities: with the default 1103 the selector shows "kg/L" and the densities show
// "kg/l".
inline constexpr char kDensityUnitLabel[] = "UNIT DENSITY|de|EINHEIT DICHTE|fr|UNITE DENSITE|it|UNITA' DENSITA'";
// The one label in this header that goes beyond 16 characters: 20 in English, 24 in German, 22 in
// French and 23 in Italian. Code that lays out or stores these labels cannot take 16 as an upper
// limit.
inline constexpr char kCorrectedVolumeFlowUnitLabel[] =
    "UNIT COR.VOLUME FLOW|de|EINHEIT NORMVOLUMENFLUSS|fr|UNITE DEBIT VOLUME STD|it|UNITA' PORTATA VOL.STD.";
// The Italian apostrophe in "UNITA'" stands for the accent of a capital letter, as in the other
// Italian labels; it is part of the text, not a quotation mark.
inline constexpr char kTemperatureUnitLabel[] =
    "UNIT TEMPERATURE|de|EINHT.TEMPERATUR|fr|UNITE TEMP.|it|UNITA' TEMPERAT.";

// --- sensor parameters
inline constexpr char kAmplificationLabel[] = "AMPLIFICATION|de|VERSTAERKUNG|fr|AMPLIFICATION|it|AMPLIFICATION";
// French turns the words round, "FACTEUR K", so a search for "K-FACTOR" finds only the English and
// Italian sections.
inline constexpr char kKFactorLabel[] = "K-FACTOR|de|K-FAKTOR|fr|FACTEUR K|it|K-FACTOR";
// Unlike the mating pipe, this diameter takes its unit straight from trans1_nominal_size_units.
// Both go through the same text table, so a given code reads the same on either parameter.
inline constexpr char kCalibrationDiameterLabel[] =
    "DIA. CALIBR. DC|de|DURCHM.KALI DC|fr|DIA. CALIBR. DC|it|DIA. CALIBR. DC";
// Forms a pair with the low-pass label below; in English and Italian the two differ only in the
// word for high or low, which keeps them recognisable side by side.
inline constexpr char kHighpassFilterLabel[] =
    "HIGHPASS FILTER|de|HOCHPASSFILTER|fr|FIL. PASSE  HAUT|it|FILTRO PASSA ALT";
// Condition #396, "SIGNAL>LOWPASS", borrows this term, and its German form "SIGNAL>TIEFPASS" does
// the same. Keeping the word unchanged lets a user get from the message to the filter setting.
inline constexpr char kLowpassFilterLabel[] =
    "LOWPASS FILTER|de|TIEFPASS FILTER|fr|FILTRE PASSE BAS|it|FILTRO PASSA BAS";
// French shortens to "COEFF. T" and leaves the sensor out, so that section does not say which
// coefficient is meant. The value has the lower bound 0.0 and the upper bound 1e21.
inline constexpr char kSensorTemperatureCoefficientLabel[] =
    "T-COEFF.SENSOR|de|T-KOEFF.SENSOR|fr|COEFF. T|it|T-COEFF.SENSOR";
// "GRUNDKÖRPER MB" has 14 characters but needs 15 bytes in UTF-8, because the umlaut takes two.
// Lengths of these labels have to be compared in characters, not with sizeof or strlen.
inline constexpr char kMeterBodyLabel[] = "METER BODY MB|de|GRUNDKÖRPER MB|fr|MATIERE CORPS|it|CORPO MISURAT.MB";

// --- operation hours and system condition
inline constexpr char kOperationHoursLabel[] =
    "OPERATION HOURS|de|BETRIEBSSTUNDEN|fr|TEMPS DE FONCTI.|it|ORE DI LAVORO";
// Promises hours although the counter runs in seconds; the scaling factor makes the label true.
// For example, 36000 s * 0.00027778 gives 10.00008 h, so a full ten hours does not come out as
// exactly 10.
inline constexpr char kHoursSinceResetLabel[] =
    "HRS. SINCE RESET|de|STD. SEIT RESET|fr|HRS. SINCE RESET|it|ORE ULTIMO RESET";
// The text says "ACTUAL" where the constant says Present. Its variable shares one help string with
// the previous condition, so that help has to fit both.
inline constexpr char kPresentSystemConditionLabel[] =
    "ACTUAL SYS.COND|de|AKT.SYST.ZUSTAND|fr|CONDIT.SYS.ACTU.|it|COND.ATT.SISTEMA";
// In German this label and the present condition's differ by a single letter, "ALT." against
// "AKT."; a swap of the two constants would be easy to miss on a display.
inline constexpr char kPreviousSystemConditionLabel[] =
    "PREVIOUS SYS.CON|de|ALT.SYST.ZUSTAND|fr|DEFAUTS PRECED.|it|COND.SISTEMAPREC";

// The help of the present and previous system condition: the device's
// seventeen system conditions (number and name, category, cause, remedy),
// first in English, then in German; one entry a paragraph, every line but the
// first indented by two blanks. 7950 characters in 250 lines, each ending in
// a line feed.
inline constexpr char kSystemConditionHelp[] =
    "#001 CRITICAL FAILURE\n"
    "  Device failure\n"
    "  Cause: Serious device error.\n"
    "  Remedy: Replace the amplifier board.\n"
    "\n"
    "  #011 AMP HW EEPROM\n"
    "  Device failure\n"
    "  Cause: Amplifier: faulty EEPROM.\n"
    "  Remedy: Replace amplifier board.\n"
    "\n"
    "  #012 AMP SW EEPROM\n"
    "  Device failure\n"
    "  Cause: Amplifier: Error accessing EEPROM data.\n"
    "  Remedy: Contact your\n"
    "  Varnholt service organisation.\n"
    "\n"
    "  #021 COM-HW-EEPROM\n"
    "  Device failure\n"
    "  Cause: COM module: faulty EEPROM\n"
    "  Remedy: Replace COM module.\n"
    "\n"
    "  #022 COM SW-EEPROM\n"
    "  Device failure\n"
    "  Cause: COM module: error when\n"
    "  accessing data of the EEPROM\n"
    "  Remedy: Contact your\n"
    "  Varnholt service organisation.\n"
    "\n"
    "  #111 CHECKSUM. TOT.\n"
    "  Device failure\n"
    "  Cause: Totalizer checksum error\n"
    "  Remedy: Replace the amplifier board.\n"
    "\n"
    "  #261 COMMUNICAT. I/O\n"
    "  No communication\n"
    "  Cause: Communication error. No data\n"
    "  reception between amplifier and\n"
    "  I/O board or faulty internal data\n"
    "  transfer.\n"
    "  Remedy: Check whether the electronics\n"
    "  boards are correctly inserted in\n"
    "  their holders.\n"
    "\n"
    "  #379 RESONANCE DSC\n"
    "  Out off service\n"
    "  Cause: Device being operated in its\n"
    "  resonance frequency.\n"
    "  Caution!\n"
    "  If the device is operated in its resonance\n"
    "  frequency, this can result in damage which\n"
    "  can lead to complete device failure.\n"
    "  Remedy: Reduce the flow.\n"
    "\n"
    "  #394 DSC SENS DEFCT\n"
    "  Sensor failure\n"
    "  Cause: The DSC sensor is defective,\n"
    "  measurement no longer takes place.\n"
    "  Remedy: Contact your\n"
    "  Varnholt service organisation.\n"
    "\n"
    "  #395 DSC SENS LIMIT\n"
    "  Sensor failure\n"
    "  Cause: The DSC sensor is being operated\n"
    "  near application limits, device failure is probable soon.\n"
    "  Remedy: Contact your\n"
    "  Varnholt service organisation.\n"
    "\n"
    "  #396 SIGNAL>LOWPASS\n"
    "  Device failure\n"
    "  Cause: The device finds the signal outside\n"
    "  the set filter range.\n"
    "  Possible causes:\n"
    "  The flow is outside the measuring range.\n"
    "  The signal is caused by a strong vibration\n"
    "  which is intentionally not measured and is\n"
    "  outside the measuring range.\n"
    "  Remedy:\n"
    "  Check whether the device was installed in the direction of flow.\n"
    "  Verify that the correct option was selected in the APPLICATION parameter.\n"
    "  Check whether the operating conditions are within the specifications\n"
    "  of the device (e.g. flow is above measuring range, i.e. the flow may\n"
    "  have to be reduced)\n"
    "  If the checks do not solve the problem, please contact\n"
    "  your Varnholt service organisation.\n"
    "\n"
    "  #399 PREAMP. DISCONN.\n"
    "  Not connected (amplifier connection\n"
    "  not present)\n"
    "  Cause: Preamplifier disconnected.\n"
    "  Remedy: Check whether the connection\n"
    "  between the preamplifier and\n"
    "  amplifier board is established and\n"
    "  correct, and establish connection if\n"
    "  necessary.\n"
    "\n"
    "  #501 SW. UPDATE ACT.\n"
    "  Non specific\n"
    "  Cause: Loading new amplifier software or\n"
    "  data into device. No other commands can be\n"
    "  executed.\n"
    "  Remedy: Wait until the procedure is\n"
    "  complete and then restart the\n"
    "  device.\n"
    "\n"
    "  #502 UP./DOWNLOAD\n"
    "  Initial value (Values which are not\n"
    "  saved after the device or parameters have\n"
    "  been reset)\n"
    "  Cause: Uploading the device data.\n"
    "  No other commands can be executed.\n"
    "  Remedy: Wait until the procedure is complete.\n"
    "\n"
    "  #601 POSITIVE ZERO RETURN\n"
    "  Sensor conversion not accurate\n"
    "  Cause: System error\n"
    "  Positive zero return is active\n"
    "  Remedy: Switch off positive zero return.\n"
    "\n"
    "  #691 SIM. FAIL.\n"
    "  Substitute set (substitute value of\n"
    "  failsafe status)\n"
    "  Cause: System error.\n"
    "  Simulation of failsafe mode is active.\n"
    "  Remedy: Switch off simulation\n"
    "\n"
    "  #692 SIM. MEASURAND\n"
    "  Simulated value (manually specified value)\n"
    "  Cause: System error.\n"
    "  Simulation is active\n"
    "  Remedy: Switch off simulation.\n"
    "\n"
    "  |de|  #001 SCHWERER FEHLR\n"
    "  Device failure (Gerätefehler)\n"
    "  Fehlerursache: Schwerwiegender Gerätefehler.\n"
    "  Behebung: Messverstärkerplatine austauschen.\n"
    "\n"
    "  #011 AMP HW EEPROM\n"
    "  Device failure (Gerätefehler)\n"
    "  Fehlerursache: Messverstärker: Fehlerhaftes EEPROM\n"
    "  Behebung: Messverstärkerplatine austauschen.\n"
    "\n"
    "  #012 AMP SW EEPROM\n"
    "  Device failure (Gerätefehler)\n"
    "  Fehlerursache: Messverstärker: Fehler beim Zugriff auf Daten des EEPROM.\n"
    "  Behebung: Kontaktieren Sie Ihre zuständige\n"
    "  Varnholt Serviceorganisation.\n"
    "\n"
    "  #021 COM-HW-EEPROM\n"
    "  Device failure (Gerätefehler)\n"
    "  Fehlerursache: COM-Modul: Fehlerhaftes EEPROM\n"
    "  Behebung: COM-Modul austauschen.\n"
    "\n"
    "  #022 COM SW-EEPROM\n"
    "  Device failure (Gerätefehler)\n"
    "  Fehlerursache: COM-Modul: Fehler beim Zugriff auf Daten des EEPROM.\n"
    "  Behebung: Kontaktieren Sie Ihre zuständige\n"
    "  Varnholt Serviceorganisation.\n"
    "\n"
    "  #111 CHECKSUM. TOT.\n"
    "  Device failure (Gerätefehler)\n"
    "  Fehlerursache: Prüfsummenfehler beim Summenzähler\n"
    "  Behebung: Messverstärkerplatine austauschen.\n"
    "\n"
    "  #261 KOMMUNIKAT. E/A\n"
    "  No communication (keine Kommunikation)\n"
    "  Fehlerursache: Kommunikationsfehler. Kein Datenempfang\n"
    "  zwischen Messverstärker und I/O-Platine oder fehlerhafte\n"
    "  interne Datenübertragung.\n"
    "  Behebung: Prüfen Sie, ob die Elektronikplatinen korrekt\n"
    "  in die Platinenhalterung eingesteckt sind.\n"
    "\n"
    "  #379 RESONANZ DSC\n"
    "  Out off service (ausser Betrieb)\n"
    "  Fehlerursache: Das Messgerät wird in der\n"
    "  Resonanzfrequenz betrieben.\n"
    "  Achtung!\n"
    "  Wird das Messgerät in der Resonanzfrequenz betrieben, kann\n"
    "  dies zu Beschädigungen führen, die zu einem Totalausfall\n"
    "  des Messgerätes führen können.\n"
    "  Behebung:\n"
    "  Reduzieren Sie den Durchfluss.\n"
    "\n"
    "  #394 DSC SENS DEFKT\n"
    "  Sensor failure (Sensorfehler)\n"
    "  Fehlerursache: Der DSC-Sensor ist defekt, es\n"
    "  findet keine Messung mehr statt.\n"
    "  Behebung: Kontaktieren Sie Ihre zuständige\n"
    "  Varnholt Serviceorganisation.\n"
    "\n"
    "  #395 DSC SENS LIMIT\n"
    "  Sensor failure (Sensorfehler)\n"
    "  Fehlerursache: Der DSC-Sensor wird nahe der Einsatzgrenzen betrieben,\n"
    "  ein baldiger Ausfall des Messgerätes ist wahrscheinlich.\n"
    "  Behebung: Kontaktieren Sie Ihre zuständige\n"
    "  Varnholt Serviceorganisation.\n"
    "\n"
    "  #396 SIGNAL>TIEFPASS\n"
    "  Device failure (Gerätefehler)\n"
    "  Fehlerursache: Das Messgerät findet das Signal ausserhalb des\n"
    "  eingestellten Filterbereichs.\n"
    "  Mögliche Ursachen:\n"
    "  Der Durchfluss befindet sich ausserhalb des Messbereichs.\n"
    "  Das vorliegende Signal wird durch eine starke Vibration hervorgerufen, die\n"
    "  absichtlich nicht gemessen wird und ausserhalb des Messbereichs liegt.\n"
    "  Behebung:\n"
    "  Überprüfen Sie ob das Messgerät in Durchflussrichtung eingebaut wurde.\n"
    "  Überprüfen Sie ob im Parameter ANWENDUNG die korrekte Auswahl getroffen wurde.\n"
    "  Überprüfen Sie ob die Betriebsbedingungen innerhalb der Spezifikationen\n"
    "  des Messgerätes liegen (Bsp. Durchfluss liegt über Messbereich, d.h. der\n"
    "  Durchfluss muss evt. reduziert werden)\n"
    "  Sollten die Überprüfung keine Abhilfe schaffen, kontaktieren Sie Ihre\n"
    "  Varnholt Serviceorganisation.\n"
    "\n"
    "  #399 KONT.VORVERST.\n"
    "  Not connected (Verstärker Verbindung nicht vorhanden)\n"
    "  Fehlerursache: Unterbruch des Kontakts zum Vorverstärker.\n"
    "  Behebung: Überprüfen Sie ob die Verbindung zwischen dem\n"
    "  Vorverstärker und Messverstärkerplatine gewährleistet\n"
    "  ist, und stellen Sie diese gegebenenfalls her.\n"
    "\n"
    "  #501 SW.-UPDATE AKT.\n"
    "  Non specific (unsicherer Zustand)\n"
    "  Fehlerursache: Neue Messverstärker-Softwareversion\n"
    "  oder Daten werden in dasMessgerät geladen. Das Ausführen\n"
    "  weiterer Befehle ist nicht möglich.\n"
    "  Behebung: Warten Sie bis der Vorgang beendet ist und\n"
    "  anschließend das Messgerät neu aufstarten.\n"
    "\n"
    "  #502 UP./DOWNLOAD AKT.\n"
    "  Initial value (Werte die nach einem Geräte- oder\n"
    "  Parameterrest nicht gespeichert werden)\n"
    "  Fehlerursache: Es findet ein Upload der Daten des Messgerätes statt.\n"
    "  Das Ausführen weiterer Befehle ist nicht möglich.\n"
    "  Behebung: Warten Sie bis der Vorgang beendet ist.\n"
    "\n"
    "  #601 M.WERTUNTERDR.\n"
    "  Sensor conversion not accurate (Messwert vom Sensor nicht genau)\n"
    "  Ursache: Systemfehler. Messwertunterdrückung ist aktiv.\n"
    "  Behebung: Messwertunterdrückung ausschalten.\n"
    "\n"
    "  #691 SIM. FEHLER.\n"
    "  Substitute set (Ersatzwert des Failsafe Zustands)\n"
    "  Ursache: Systemfehler. Simulation des Fehlerverhaltens ist aktiv.\n"
    "  Behebung: Simulation ausschalten.\n"
    "\n"
    "  #692 SIM. MESSGRÖSSE\n"
    "  Simulated value (manuell vorgegebener Wert)\n"
    "  Ursache: Systemfehler Simulation ist aktiv.\n"
    "  Behebung: Simulation ausschalten.\n"
    "\n";

// --- service values and vortex alarms
inline constexpr char kSensorVoltageDifferenceLabel[] =
    "DIFFERENCE SV|de|DIFFERENZ SV|fr|DIFFERENCE SV|it|DIFFERENZA SV";
// French and Italian attach the digit to the word, "CAPTEUR1" and "SENSOR1", and so stay at 16
// characters; a blank before it would make 17. German shows that SV is the short form of the
// sensor voltage, which the labels below rely on.
inline constexpr char kSensorVoltage1Label[] =
    "SENSOR VOLTAGE 1|de|SENSORSPNNG.SV1|fr|VOLTAGE CAPTEUR1|it|TENSIONE SENSOR1";
// Equal to the first voltage's label except for the digit, in all four languages. A change of
// wording has to be made in both or the pair falls apart.
inline constexpr char kSensorVoltage2Label[] =
    "SENSOR VOLTAGE 2|de|SENSORSPNNG.SV2|fr|VOLTAGE CAPTEUR2|it|TENSIONE SENSOR2";
// The same text stands in every section, so all four languages remain present even without a
// translation. The setting offers OFF, 30 MINUTES and AUTOMATIC.
inline constexpr char kResonanceAlarmLabel[] =
    "DSC RESNANCE.AL.|de|DSC RESNANCE.AL.|fr|DSC RESNANCE.AL.|it|DSC RESNANCE.AL.";
// Uses the same three choices as the resonance alarm, from one table: a choice added for this
// check would appear on that alarm too.
inline constexpr char kHighFrequencyCheckLabel[] =
    "HIGH FREQ. CHECK|de|CHECK HOHE FREQ.|fr|VERIF. HT FREQ.|it|CONTR.ALTA FREQ.";
// Identical in all languages. SV means the sensor voltage, and the value is a magnitude: its range
// begins at 0.0, so no negative difference can be entered.
inline constexpr char kMaxVoltageDifferenceLabel[] = "MAX. DIFF. SV|de|MAX. DIFF. SV|fr|MAX. DIFF. SV|it|MAX. DIFF. SV";
// English and German write "VORTEX FREQ" with a blank, French and Italian "VORTEX-FREQ" with a
// hyphen. Both forms have the same length, but a search for one misses the other two sections.
inline constexpr char kMaxVortexFrequencyLabel[] =
    "MAX. VORTEX FREQ|de|MAX. VORTEX FREQ|fr|MAX. VORTEX-FREQ|it|MAX. VORTEX-FREQ";
// French puts the number in the middle, "SV 1 CHANGE", while the other sections end with it. Code
// that tells the two channels apart by the last character would fail for French.
inline constexpr char kMaxVoltage1ChangeLabel[] =
    "MAX. CHANGE SV 1|de|MAX.ÄNDERNG SV 1|fr|MAX. SV 1 CHANGE|it|MAX. CHANGE SV 1";
// Second channel's counterpart, with the digit as the only difference. Like the first, the value
// ranges from 0.0 up to 1e21.
inline constexpr char kMaxVoltage2ChangeLabel[] =
    "MAX. CHANGE SV 2|de|MAX.ÄNDERNG SV 2|fr|MAX. SV 2 CHANGE|it|MAX. CHANGE SV 2";
// Labels a choice between STANDARD and OFF, offered in that order; the other lists in the tables
// that contain OFF put it first, so a position in the list does not tell whether the warning is
// off.
inline constexpr char kSensorVoltageWarningLabel[] = "WARN SV|de|WARNUNG SV|fr|ETAT SV|it|ATTENZIONE SV!";

// --- supervision reset (the local copy carries the system reset's label)
inline constexpr char kSystemResetLabel[] = "SYSTEM RESET|de|SYSTEM RESET|fr|RAZ SYSTEME|it|RESET SISTEMA";
// Offers CANCEL and twelve function groups at every access state. The system reset differs: two of
// its five choices appear only under service access.
inline constexpr char kTroubleshootingLabel[] = "TROUBLESHOOTING|de|FEHLERBEHEBUNG|fr|REPAR.DEFAUT|it|RICERCA GUASTI";

// --- alarm delay and system errors
inline constexpr char kAlarmDelayLabel[] = "ALARM DELAY|de|ALARM VERZÖGER.|fr|TEMPORISAT.ALARM|it|RITARDO ALLARME";
// The selection made here decides whether the next parameter applies. With CANCEL (61442) there is
// no error to classify; any other code, such as 0xEC00 + 379 = 60795 for the DSC resonance, makes
// the category valid.
inline constexpr char kAssignSystemErrorLabel[] =
    "ASSIGN SYS.ERROR|de|ZUORD. SYSTEMF.|fr|AFFEC.ERR.SYST.|it|ASS.ERRORE SIST.";
// Says nothing about which error is meant, since the category, notice or fault, belongs to the
// error selected in the parameter before it. It has to be read and set after that selection.
inline constexpr char kErrorCategoryLabel[] =
    "ERROR CATEGORY|de|FEHLER KATEGORIE|fr|CATEGOR.ERREUR|it|CATEGORIA ERRORE";

// --- simulation
inline constexpr char kSimulateFailsafeModeLabel[] =
    "SIM.FAILSAFEMODE|de|SIM.FEHLERVERH.|fr|SIM.MODE DEFAUT|it|SIM.MODO SICUR";
// English and German match the text of system error 692 exactly, but French and Italian do not
// ("SIM.GRAND.MES." against "SIM. MESURE"). The two texts therefore cannot be merged into one
// constant without changing what is shown.
inline constexpr char kSimulatedMeasurandLabel[] =
    "SIM. MEASURAND|de|SIM.MESSGRÖSSE|fr|SIM.GRAND.MES.|it|SIMULAZ.MISURA";
// Applies only while a measurand is selected. Its unit follows that selection, so the label stays
// neutral: volume flow, mass flow and corrected volume flow each bring their own unit, and with
// OFF the unit is a single blank. All four sections have exactly 16 characters.
inline constexpr char kSimulatedValueLabel[] =
    "VALUE SIM. MEAS.|de|WERT SIM.MESSGR.|fr|SIM.VALEUR.MESU.|it|VAL.MISURA SIMUL";

}  // namespace ddm::items::process_service::texts
