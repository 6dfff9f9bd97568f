// Texts of the device menu tree: the labels of its menus, tabs, collections,
// title variables and method items, the descriptions and helps of the
// collections' members and the descriptions of the title variables'
// enumerators, in the order of the tree's description. Texts stand exactly as
// the device has them: runs of blanks, trailing blanks, "&" access keys,
// doubled bars and missing languages included. A text that another item
// already carries is that item's constant and is not repeated here.
#pragma once

namespace ddm::menus::texts {

// --- the collections patch and pc: their label, and their members' descriptions and helps (a member whose
// description and help are one text has one constant)
inline constexpr char kEliminatesRedundanciesLabel[] = "Eliminates Redundancies";
inline constexpr char kFlowAiDescription[] = "FLOW AI|de|DURCHFLUSS AI|fr|DEBIT AI|it|PORTATA AI";
inline constexpr char kFlowHelp[] = "FLOW|de|DURCHFLUSS|fr|DEBIT|it|PORTATA";
inline constexpr char kVortexFrequencyMemberText[] =
    "VORTEX FREQUENCY"
    "|de|VORTEX FREQUENZ"
    "|fr|FREQUENCE VORTEX"
    "|it|FREQUENZA VORTIC";
// Blanks before its markers, unlike the upper-case text.
inline constexpr char kVolumeFlowMixedCaseMemberText[] =
    "Volume Flow"
    "  |de|Volumenfluss"
    "  |fr|Debit Volumique"
    "  |it|Portata Volumetr";
// No German part; "INDENTIFICATION" is the device's.
inline constexpr char kIdentNumberMemberText[] =
    "PROFIBUS IDENT NUMBER"
    "|fr|NUMÉRO D'INDENTIFICATION PROFIBUS"
    "|it|NUMERO DI IDENTIFICAZIONE PROFIBUS";
inline constexpr char kLowFlowCutOnMemberText[] =
    "ON-VAL.LF-CUTOFF"
    "|de|EINPKT SCHLEICHM"
    "|fr|VAL.ON.DEBI.FUIT"
    "|it|VAL.ECC.T.B.PORT";
inline constexpr char kCompensatedKFactorDescription[] =
    "K-FACTOR COMPENS"
    "|de|K-FAKTOR KOMPENS"
    "|fr|FACTEUR K COMP."
    "|it|K-FACTOR COMP.";
inline constexpr char kNominalDiameterMemberText[] =
    "NOMINAL DIAMETER"
    "|de|NENNWEITE"
    "|fr|DIAMETRE NOMINAL"
    "|it|DIAMETRO NOMIN.";
inline constexpr char kMeasUnitTypeMemberText[] =
    "MEAS. UNIT TYPE"
    "|de|TYP EINHT. MESS."
    "|fr|TYPE UNIT MESURE"
    "|it|TIPO UNITA' MIS.";
inline constexpr char kUnitMassFlowDescription[] =
    "UNIT MASS FLOW"
    "|de|EINHEIT MASSEFLUSS"
    "|fr|UNITE DEBIT MASS. CALC."
    "|it|UNITA' PORTATA MASS.CALC.";
// The help of both flow units.
inline constexpr char kUnitFlowHelp[] = "UNIT FLOW|de|EINHEIT DURCHFL.|fr|UNITE DEBIT|it|UNITA' PORTATA";
inline constexpr char kUnitLengthMemberText[] = "UNIT LENGTH|de|EINHEIT LÄNGE|fr|UNITE LONGUEUR|it|UNITA'LUNGHEZZA";
inline constexpr char kUnitVolumeFlowDescription[] =
    "UNIT VOLUME FLOW"
    "|de|EINHEIT VOLUMENFLUSS"
    "|fr|UNITE DEBIT VOLUMIQUE"
    "|it|UNITA' PORTATA VOLUMETR";
// English and German only.
inline constexpr char kAssignTotalizerMemberText[] = "ASSIGN TOTALIZER|de|ZUORDNUNG SUMMENZÄHLER";
inline constexpr char kFailsafeModeMemberText[] = "FAILSAFE MODE|de|FEHLERVERHALTEN|fr|MODE DEFAUT|it|MODO SICUREZZA";
inline constexpr char kSumMemberText[] = "SUM|de|SUMME|fr|SOMME|it|SOMMA";
inline constexpr char kUnitTotalizerMemberText[] =
    "UNIT TOTALIZER"
    "|de|EINH.SUMMENZÄHL."
    "|fr|UNITE.TOTALISAT."
    "|it|UNITA' TOTALIZZ.";
inline constexpr char kDensityUnitDescription[] =
    "Unit (Density)"
    "  |de|Einheit (Dichte)"
    "  |fr|Unité (densité)"
    "  |it|Unità (Densità)"
    "  |es|Unidad (densidad)";
// Ends in a blank.
inline constexpr char kDensityUnitHelp[] =
    "Selected engineering unit for density."
    "  |de|Auswahl der physikalischen Einheit der Dichte."
    "  |fr|Sélection de l'unité physique de la densité."
    "  |it|Selezione dell'unità fisica della densità."
    "  |es|Unidad física seleccionada para la densidad. ";
inline constexpr char kWriteLockingMemberText[] =
    "WRITE LOCKING"
    "|de|SCHREIBVERRIEGELUNG"
    "|fr|VERROUILLAGE DE SÉCURITÉ"
    "|it|CHIUSURA DI SICUREZZA";
inline constexpr char kOperationHoursMemberText[] =
    "Operation Hours"
    "|de|Betriebsstunden"
    "|fr|Temps De Foncti."
    "|it|Ore Di Lavoro";
inline constexpr char kActualSystemConditionMemberText[] =
    "Actual Sys.Cond"
    "|de|Akt.Syst.Zustand"
    "|fr|Condit.Sys.Actu."
    "|it|Cond.Att.Sistema";

// --- the device menu and its dialogs ("&" marks the access key; "&&" is stored as two characters)
inline constexpr char kDeviceMenuLabel[] = "&Device  |de|&Gerät  |fr|&Appareil  |it|&Dispositivo  |es|&Aparato";
inline constexpr char kSystemResetDialogLabel[] = "System Reset|de|System Reset|fr|Raz Systeme|it|Reset Sistema";
inline constexpr char kTroubleshootingDialogLabel[] =
    "Troubleshooting"
    "|de|Fehlerbehebung"
    "|fr|Repar.Defaut"
    "|it|Ricerca Guasti";
// Its French and Italian parts are the troubleshooting dialog's, as the device has them.
inline constexpr char kSensorDataDialogLabel[] = "Sensor-Data|de|Aufnehmer-Daten|fr|Repar.Defaut|it|Ricerca Guasti";
inline constexpr char kSimMeasurandLabel[] = "Sim. Measurand|de|Sim.Messgrösse|fr|Sim.Grand.Mes.|it|Simulaz.Misura";
inline constexpr char kSimFailsafeModeLabel[] =
    "Sim.Failsafemode"
    "|de|Sim.Fehlerverh."
    "|fr|Sim.Mode Defaut"
    "|it|Sim.Modo Sicur";
inline constexpr char kServiceBlockLabel[] =
    "Service && Analysis"
    "|de|Service && Analyse"
    "|fr|Maintenance"
    "|it|Service/Analisi";
// English and German only.
inline constexpr char kAccessCodeDialogLabel[] = "Access Code|de|Code Eingabe";

// --- the view menu, the measured values and the diagnosis
inline constexpr char kViewMenuLabel[] = "View  |de|Ansicht  |fr|Affichage  |it|Visualizza  |es|Ver";
inline constexpr char kDisplayWindowLabel[] =
    "Display"
    "  |de|Meßwertanzeige"
    "  |fr|Affichage des valeurs de mesure"
    "  |it|Visualizza valori di misura/processo"
    "  |es|Visualizar valores medidos";
// Doubled bars after the German part.
inline constexpr char kVolumeFlowDisplayLabel[] =
    "Volume Flow"
    "|de|Volumenfluss"
    "||fr||Debit Volumique"
    "||it||Portata Volumetr";
inline constexpr char kMassFlowDisplayLabel[] =
    "Calc. Mass Flow"
    "|de|Berechn.Massefl."
    "|fr|Debit Mass.Calc."
    "|it|Port.Mass. Calc.";
inline constexpr char kCorrectedVolumeFlowDisplayLabel[] =
    "Cor. Volume Flow"
    "|de|Normvolumenfluss"
    "|fr|Debit Volume Std"
    "|it|Portata Vol.Std.";
// One language only.
inline constexpr char kDeviceStateGroupLabel[] = "Status";
inline constexpr char kAlarmStatesLabel[] =
    "Alarm States"
    "  |de|Alarmstatus"
    "  |fr|Etat d'alarme"
    "  |it|Stato dell'allarme"
    "  |es|Estado de la alarma";
inline constexpr char kDeviceStatusLabel[] =
    "Device Status"
    "  |de|Gerätezustand"
    "  |fr|Etat de l'appareil"
    "  |it|Stato del dispositivo"
    "  |es|Estado del aparato";

// --- the main tables (one language, no markers)
inline constexpr char kSpecialistTableLabel[] = "Kestrum 31 PA";
inline constexpr char kMaintenanceTableLabel[] = "Kestrum 31";

// --- the identification views and the parameter matrices (English and German only)
// Also the label of the identification roots.
inline constexpr char kMeasuringSystemLabel[] = "Vortex Flow Measuring System  |de|Wirbeldurchfluss-Messsystem";
inline constexpr char kStandardViewLabel[] =
    "Standard View (manufacturer specific table)"
    "  |de|Standard Ansicht (herstellerspezifische Tabelle)";

// --- the parameter groups of the matrices
inline constexpr char kMeasuringValuesLabel[] = "MEASURING VALUES|de|MESSWERTE|fr|VALEURS MESUREES|it|VALORI MISURATI";
inline constexpr char kSystemUnitsLabel[] = "SYSTEM UNITS|de|SYSTEMEINHEITEN|fr|CHOIX UNITES|it|UNITA' SISTEMA";
inline constexpr char kOperationLabel[] = "OPERATION|de|BETRIEB|fr|FONCTIONNEMENT|it|OPERAZIONE";
inline constexpr char kUserInterfaceLabel[] = "USER INTERFACE|de|ANZEIGE|fr|INTERFACE UTILI.|it|INTERFACC.UTENTE";
// One language only.
inline constexpr char kProfibusLabel[] = "PROFIBUS";
inline constexpr char kProcessParameterLabel[] =
    "PROCESSPARAMETER"
    "|de|PROZESSPARAMETER"
    "|fr|PARAM.PROCESS"
    "|it|PARAMET.PROCESSO";
inline constexpr char kSystemParameterLabel[] =
    "SYSTEM PARAMETER"
    "|de|SYSTEMPARAMETER"
    "|fr|PARAM.SYSTEME"
    "|it|PARAMET.SISTEMA";
// Also the label of its title variable.
inline constexpr char kSensorDataLabel[] = "SENSOR DATA|de|AUFNEHMER-DATEN|fr|PARAM. CAPTEUR|it|DATI SENSORE";
inline constexpr char kSupervisionLabel[] = "SUPERVISION|de|ÜBERWACHUNG|fr|SUPERVISION|it|SUPERVISIONE";
inline constexpr char kSystemSimulationLabel[] =
    "SIMULAT. SYSTEM"
    "|de|SIMULAT. SYSTEM"
    "|fr|SIMULAT. SYSTEME"
    "|it|SIMULAT. SYSTEMA";
inline constexpr char kSensorVersionLabel[] = "SENSOR VERSION|de|SENSOR VERSION|fr|SENSOR VERSION|it|SENSOR VERSION";
inline constexpr char kAmplifierVersionLabel[] = "AMP. VERSION|de|AMP. VERSION|fr|AMP. VERSION|it|AMP. VERSION";
// A single "&"; also the label of its title variable.
inline constexpr char kServiceAnalysisLabel[] = "SERVICE&ANALYSIS|de|SERVICE&ANALYSE|fr|MAINTENANCE|it|SERVICE/ANALISI";

// --- the title variables: the labels of their own, and the description of each one's enumerator (English and
// German, two blanks before each marker; the system reset's in four languages)
// One language only.
inline constexpr char kSimulationTitleLabel[] = "SIMULATION";
inline constexpr char kResetTotalizerTitleLabel[] =
    "RESET TOTALIZER"
    "|de|RESET SUMMENZÄHL"
    "|fr|RESET TOTALISAT."
    "|it|RESET TOTALIZZ.";
inline constexpr char kSeeAccessCode[] = "See Menu Device: Access Code  |de|Siehe Menü Gerät: Code Eingabe";
inline constexpr char kSeeDeviceAdjustment[] =
    "See Menu Device: Device Adjustment"
    "  |de|Siehe Menü Gerät: Geräteabgleich";
// The German part begins with a small letter and writes "Menu" without umlaut.
inline constexpr char kSeeSimulation[] = "See Menu Device: Simulation  |de|siehe Menu Gerät: Simulation";
inline constexpr char kSeeSystemReset[] =
    "See Menu Device: System Reset"
    "  |de|Siehe Menü Gerät: System Reset"
    "  |fr|Raz Systeme"
    "  |it|Reset Sistema";
inline constexpr char kSeeTroubleshooting[] = "See Menu Device: Troubleshooting  |de|Siehe Menü Gerät: Fehlerbehebung";
inline constexpr char kSeeResetTotalizer[] =
    "See Menu Device: Reset Totalizer"
    "  |de|Siehe Menü Gerät: Zähler rücksetzen";
inline constexpr char kSeeSensorData[] = "See Menu Device: Sensor Data  |de|Siehe Menü Gerät: Aufnehmer Daten";

// --- the identification tabs and pages (the physical block's identification tabs carry the labels of the
// identification tab and of its operation-unit and device pages)
inline constexpr char kCertificatesLabel[] =
    "Certificates and Approvals"
    "  |de|Zertifikate und Zulassungen"
    "  |fr|Certificats et homologations"
    "  |it|Certificati e omologazioni"
    "  |es|Certificados y homologaciones";

// --- the transducer tabs and pages
inline constexpr char kOperationParameterLabel[] =
    "Operation Parameter"
    "  |de|Betriebsparameter"
    "  |fr|Parametr.Base"
    "  |it|Param.operativo"
    "  |es|Parám.operativos";
inline constexpr char kMeasuringLimitsLabel[] =
    "Measuring Limits"
    "  |de|Meßgrenzen"
    "  |fr|Etendue de mesure"
    "  |it|Limiti di misura"
    "  |es|Límites de medida";
inline constexpr char kTemperatureLabel[] =
    "Temperature"
    "  |de|Temperatur"
    "  |fr|Température"
    "  |it|Temperatura"
    "  |es|Temperatura";
inline constexpr char kDensityLabel[] = "Density  |de|Dichte  |fr|Densité  |it|Densità  |es|Densidad";

// --- the function-block tabs and pages (the analog input's own tabs carry the labels of the scale, limit and
// fail-safe pages)
inline constexpr char kBatchInformationLabel[] =
    "Batch Information"
    "  |de|Batch-Information"
    "  |fr|Information Batch"
    "  |it|Informazione batch"
    "  |es|Información batch";
inline constexpr char kHumanInterfaceLabel[] =
    "Human Interface"
    "  |de|Anzeige- und Bedienoberfläche"
    "  |fr|Interface de contrôle-commande"
    "  |it|Superficie di controllo e di comando"
    "  |es|Interface de manejo y visualización";

// --- the method items (each label and help stands as the device has it)
inline constexpr char kEditNoticeHelp[] =
    "Note to the operator that this information must be sent before further editing.";
inline constexpr char kEditNoticeLabel[] = "Edit Notice";
// The label and the help of the unit synchronisation.
inline constexpr char kYap[] = "yap";
inline constexpr char kSetUnitToBusOfflineMethLabel[] = "SetUnitToBusOfflineMeth";
inline constexpr char kUploadPreWriteActionsLabel[] = "uploadVariablesPreWriteActions";
inline constexpr char kDownloadPreReadActionsLabel[] = "downloadVariablesPreReadActions";
inline constexpr char kTransferLabel[] = "Transfer|de|Übertragen";
// No Spanish part.
inline constexpr char kSetUnitToBusLabel[] =
    "Set Unit to Bus"
    "  |de|Set Unit to Bus"
    "  |fr|Set Unit to Bus"
    "  |it|Set Unit to Bus";
// A blank before the Italian dots; only the Spanish part has an access key.
inline constexpr char kSetAddressLabel[] =
    "Set Address..."
    "  |de|Adresse vergeben..."
    "  |fr|Attribuer adresse..."
    "  |it|Assegna indirizzo ..."
    "  |es|&Asignar dirección...";

// --- the frame menus (one language, no markers)
inline constexpr char kOnlineLabel[] = "ONLINE";
inline constexpr char kOfflineLabel[] = "OFFLINE";
inline constexpr char kResetLabel[] = "RESET";
inline constexpr char kDiagnosisLabel[] = "Diagnosis";
inline constexpr char kObserveLabel[] = "Observe";

// --- the simulation menus (the block menus carry the labels of the analog input's simulation pages)
// One language only.
inline constexpr char kSimulationMenuLabel[] = "Simulation";

// --- the write-locking frame menu: the device's own wording of the write-locking help (the physical
// block's item carries our translation); runs of three blanks inside and one blank at the end
inline constexpr char kWriteLockingFrameHelp[] =
    "Storage location for a password used by the host software to check   if the device parameters are accessible."
    "  |de|Speicherstelle für ein Paßwort zur Verwendung für den Host, dient   zur Überprüfung der Zugriffsrechte."
    "  |fr|Emplacement de mémoire pour le mot de passe utilisé par le logiciel   hôte pour vérifier les droits "
    "d'accès."
    "  |it|Luogo di memoria per una parola d'ordine per l'uso in un host, serve   per il controllo dei diritti di "
    "accesso."
    "  |es|Posición de memoria para una contraseña destinada al host; sirve   para verificar los derechos de acceso. ";

}  // namespace ddm::menus::texts
