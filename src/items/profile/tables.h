// The tables of the standard function-block pieces that every block of the
// device offers alike, whatever block it is: the mode codes (and the function
// blocks' modes), the profile codes and revisions, the header enumerations that
// more than one block names, the alarm-summary bits in their two forms, the
// status quality codes with their subsets, the status limit codes and the
// limits a quality allows, the alarm limits' default and the off/on switch.
// Every row has the empty help unless it says otherwise.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/condition.h"
#include "items/common/row_types.h"

namespace ddm::items {

// --------------------------------------------------------------- modes

// ModeCodeTable: one bit of a block's one-byte mode value per code. Enumerated
// mode variables take the codes as values, the permitted mode as bit values.
// A block that offers fewer modes leaves the others out (except).
inline constexpr Enumerator kModeCodeTable[] = {
    {2, "Remote Cascade (RCAS)  |de|Fernkaskade  |fr|Cascade déportée  |it|Cascata remota  |es|Cascada remota "},
    {8, "AUTO"},
    {16, "MAN"},
    {32,
     "Local Override (LO)  |de|Lokale Überlagerung  |fr|Commande de hevauchement locale prioritaire  |it|Comando "
     "locale (il comando locale ha priorità sul comando automatico)  |es|Superposición local"},
    {128, "Out of Service (O/S)  |de|Außer Betrieb  |fr|Hors service  |it|Fuori servizio  |es|Fuera de servicio"},
};
constexpr int kModeAuto = 8;

// ProfileCodeTable: the PROFIBUS PA profile codes (no German parts).
inline constexpr Enumerator kProfileCodeTable[] = {
    {16385, "PROFIBUS PA, Compact Class A  |fr|PROFIBUS PA, Compact Classe A  |it|PROFIBUS PA, Compact Class A  |es|PROFIBUS "
            "PA, Compact Class A"},
    {16386, "PROFIBUS PA, Compact Class B  |fr|PROFIBUS PA, Compact Classe B  |it|PROFIBUS PA, Compact Class B  |es|PROFIBUS "
            "PA, Compact Class B"},
    {16513, "PROFIBUS PA, Simple Class A  |fr|PROFIBUS PA, Simple Classe A  |it|PROFIBUS PA, Simple ClassA  |es|PROFIBUS PA, "
            "Simple Class A"},
    {16514, "PROFIBUS PA, Simple Class B  |fr|PROFIBUS PA, Simple Classe B  |it|PROFIBUS PA, Simple Class B  |es|PROFIBUS PA, "
            "Simple Class B"},
};
constexpr int kLargestProfileCode = 16514;

// ProfileRevisionTable: the major revision in the high byte, the two decimal
// digits of the minor revision in the low byte (602 is 2.90, 768 is 3.0).
inline constexpr Enumerator kProfileRevisionTable[] = {
    {602, "2.90"}, {603, "2.91"}, {604, "2.92"}, {605, "2.93"}, {606, "2.94"}, {607, "2.95"},
    {608, "2.96"}, {609, "2.97"}, {610, "2.98"}, {611, "2.99"}, {768, "3.0"},
};
constexpr int kProfileRevision30 = 768;

// The function blocks' modes: AUTO, MAN and out of service.
inline constexpr DDLong kModesNoFunctionBlockOffers[] = {2, 32};
inline constexpr EnumTable kFunctionBlockModes = EnumTable(kModeCodeTable).except(kModesNoFunctionBlockOffers);

// --------------------------------------------------------------- block header

// The block object of every function block, and the parent class of a
// physical block that is a transmitter.
inline constexpr Enumerator kFunctionBlockObject[] = {
    {2, "Function Block  |de|Function Block  |fr|Bloc fonctionnel  |it|Blocco funzionale  |es|Bloque de función"},
};
inline constexpr Enumerator kTransmitterParentClass[] = {
    {1, "Transmitter  |de|Meßumformer  |fr|Transmetteur  |it|Trasduttore di misura  |es|Transductor de medida"},
};

// --------------------------------------------------------------- alarm summaries

// AlarmSummaryBits, two-bit form: the bit value 0 names no bit and is offered
// like any other entry.
inline constexpr Enumerator kAlarmSummaryTwoBits[] = {
    {0, "No Alarm  |de|Kein Alarm  |fr|Pas d'alarme  |it|Nessun allarme  |es|No alarma"},
    {32768,
     "Parameter modification  |de|Parametersatz-Änderung  |fr|Modification du jeu de paramètres  |it|Modifica set di "
     "parametri  |es|Modificación de los parámetros"},
};

// AlarmSummaryBits of the function blocks: one bit per alarm limit and the
// parameter modification. The first four texts are the limits' names (their
// Italian parts end in three blanks).
inline constexpr Enumerator kAlarmSummaryBits[] = {
    {512, "Upper Limit Alarm  |de|Oberer Alarmgrenzwert  |fr|Limite d'alarme supérieure  |it|Valore limite superiore "
          "allarme   |es|Valor límite superior de la alarma"},
    {1024, "Upper Limit Warning  |de|Oberer Warngrenzwert  |fr|Limite d'avertissement supérieure  |it|Valore limite "
           "superiore avviso   |es|Valor límite superior de advertencia"},
    {2048, "Lower Limit Alarm  |de|Unterer Alarmgrenzwert  |fr|Limite d'alarme inférieure  |it|Valore limite "
           "inferiore allarme   |es|Valor límite inferior de la alarma"},
    {4096, "Lower Limit Warning  |de|Unterer Warngrenzwert  |fr|Limite d'avertissement inférieure  |it|Valore limite "
           "inferiore avviso   |es|Valor límite inferior de advertencia"},
    {32768, "Parameter modification  |de|Parametersatz-Änderung  |fr|Modification du jeu de paramètres  |it|Modifica "
            "set di parametri  |es|Modificación de los parámetros"},
};
constexpr int kLargestAlarmSummaryBit = 32768;
// Positions in kAlarmSummaryBits, in its order: 2048 is the lower alarm limit
// (lo_lo), 4096 the lower warning limit (lo).
enum AlarmSummaryBit : std::size_t { kHighHighBit, kHighBit, kLowLowBit, kLowBit, kModificationBit };

// --------------------------------------------------------------- status quality

// QualityCodeTable: the PA status byte shifted right by two (its six upper
// bits), Good first, then Good (cascade), Uncertain and Bad.
inline constexpr Enumerator kQualityCodeTable[] = {
    {32, "Good  |de|Gut  |fr|Bon  |it|Buono  |es|Bueno "},
    {33, "Good: Update event  |de|Gut: Parametrierung geändert  |fr|Bon : Update event  |it|Buono: Update event  "
         "|es|Bueno: Update event"},
    {34, "Good: warning Limit  |de|Gut: Warngrenze  |fr|Bon : limite d'avertissement  |it|Buono: limite avviso  "
         "|es|Bueno: Límite de advertencia"},
    {35, "Good: alarm Limit  |de|Gut: Alarmgrenze  |fr|Bon : limite d'alarme  |it|Buono: limite allarme  |es|Bueno: "
         "Límite de alarma"},
    {36, "Good: unacknowledged block alarm  |de|Gut: unquittierter Blockalarm  |fr|Bon : bloc d'alarme non validé  "
         "|it|Buono: allarme di blocco non confermato  |es|Bueno: Alarma en bloque ignorada"},
    {37, "Good: unacknowledged Warning  |de|Gut: unquittierte Warnung  |fr|Bon : avertissement non validé  |it|Buono: "
         "avviso non confermato  |es|Bueno: Advertencia ignorada"},
    {38, "Good: unacknowledged Alarm  |de|Gut: unquittierter Alarm  |fr|Bon : alarme non validée  |it|Buono: allarme "
         "non confermato  |es|Bueno: Alarma ignorada"},
    {40, "Good: Initiate fail-safe  |de|Gut: Gehe in Fail-Safe  |fr|Bon : initialiser le disposiif de sécurité  "
         "|it|Buono: vai in posizione di sicurezza  |es|Bueno: Pasa a autoprotección"},
    {41, "Good: Maintenance required.  |de|Gut: Wartung erforderlich.  |fr|Bon: Maintenance nécessaire  |it|Buono: "
         "manutenzione necessaria.  |es|Bueno: Requiere mantenimiento."},
    {48, "Good (cascade): OK  |de|Gut (Kaskade): OK"},
    {49, "Good (cascade): initialisiation acknowledged  |de|Gut (Kaskade): Initialisierung quittiert"},
    {50, "Good (cascade): initialisiation request  |de|Gut (Kaskade): Initialisierung angefordert"},
    {51, "Good (cascade): not invited  |de|Gut (Kaskade): Rückkopplung fehlt"},
    {53, "Good (cascade): do not select  |de|Gut (Kaskade): Rückkopplung unmöglich"},
    {54, "Good (cascade): local overwrite  |de|Gut (Kaskade): Handsteuerung"},
    {56, "Good (cascade): initial fail safe  |de|Gut (Kaskade): Gehe in Fail-Safe"},
    {57, "Good (cascade): not specified  |de|Gut (Kaskade): Initialisierung anfordern"},
    {16, "Uncertain  |de|Unsicher  |fr|Douteux  |it|Incerto  |es|Inseguro"},
    {17, "Uncertain: last usable value  |de|Unsicher: letzter brauchbarer Wert  |fr|Douteux : dernière valeur "
         "utilisable  |it|Incerto: ultimo valore utilizzabile  |es|Inseguro: Último valor utilizable"},
    {18, "Uncertain: substitute value  |de|Unsicher: Ersatzwert  |fr|Douteux : valeur de remplacement  |it|Incerto: "
         "valore sostitutivo  |es|Inseguro: Valor substitutivo"},
    {19, "Uncertain: initial value  |de|Unsicher: Initialwert  |fr|Douteux : valeur initiale  |it|Incerto: valore "
         "iniziale  |es|Inseguro: Valor inicial"},
    {20, "Uncertain: Value uncertain  |de|Unsicher: Wert ungenau  |fr|Douteux : valeur imprécise  |it|Incerto: valore "
         "impreciso  |es|Inseguro: valor inexacto"},
    {21, "Uncertain: Range violation  |de|Unsicher: außerhalb Wertebereich  |fr|Douteux : hors plage de valeurs  "
         "|it|Incerto: oltre il campo valori  |es|Inseguro: por fuera del margen"},
    {22, "Uncertain: Sub-normal  |de|Unsicher: unnormal  |fr|Douteux : anormal  |it|Incerto: anomalo  |es|Inseguro: "
         "anormal"},
    {23, "Uncertain: configuration error  |de|Unsicher: Konfigurationsfehler  |fr|Douteux : erreur de configuration  "
         "|it|Incerto: errore di configurazione  |es|Inseguro: Error de configuración"},
    {24, "Uncertain: Simulated value  |de|Unsicher: Simulationswert"},
    {25, "Uncertain: Sensor calibration  |de|Unsicher: Sensorabgleich"},
    {0, "Bad  |de|Schlecht  |fr|Mauvais  |it|Scarto  |es|Malo"},
    {1, "Bad: configuration error  |de|Schlecht: Konfigurationsfehler  |fr|Mauvais : erreur de configuration  "
        "|it|Scarto: errore di configurazione  |es|Malo: Error de configuración"},
    {2, "Bad: not connected  |de|Schlecht: keine Verbindung  |fr|Mauvais : pas de liaison  |it|Scarto: nessun "
        "collegamento  |es|Malo: sin conexión"},
    {3, "Bad: device failure  |de|Schlecht: Gerätefehler  |fr|Mauvais : erreur de l'appareil  |it|Scarto: errore "
        "apparrecchio  |es|Malo: Aparato averiado"},
    {4, "Bad: sensor failure  |de|Schlecht: Sensorfehler  |fr|Mauvais : erreur de détecteur  |it|Scarto: errore "
        "trasduttore  |es|Malo: Sensor averiado"},
    {5, "Bad: last usable value (no comm.)  |de|Schlecht: letzter brauchbarer Wert (keine Komm.)  |fr|Mauvais : "
        "dernière valeur utilisable (pas de comm.)  |it|Scarto: ultimo valore utilizzabile (nessuna com.)  |es|Malo: "
        "último valor utilizable (sin com.)"},
    {6, "Bad: no usable value (no comm.)  |de|Schlecht: kein brauchbarer Wert (keine Komm.)  |fr|Mauvais : pas de "
        "valeur utilisable (pas de comm.)  |it|Scarto: nessun valore utilizzabile (nessuna com.)  |es|Malo: ningún "
        "valor utilizable (sin com.)"},
    {7, "Bad: out of service  |de|Schlecht: außer Betrieb  |fr|Mauvais : Hors service  |it|Scarto: fuori servizio  "
        "|es|Malo: Fuera de servicio"},
};

// The qualities an operator may not set by hand: Bad, not connected, and Bad,
// last usable value (no communication).
inline constexpr DDLong kNotSetByHand[] = {2, 5};
// The Basic subsets leave out the cascade states and the simulated and
// calibration states; the manual one also what is not set by hand.
inline constexpr DDLong kNotBasic[] = {48, 49, 50, 51, 53, 54, 56, 57, 24, 25};
inline constexpr DDLong kNotBasicManual[] = {48, 49, 50, 51, 53, 54, 56, 57, 24, 25, 2, 5};

// The four ordered subsets (each keeps the table's order).
inline constexpr EnumTable kQualityCodesFull = EnumTable(kQualityCodeTable);                       // 35
inline constexpr EnumTable kQualityCodesFullManual = kQualityCodesFull.except(kNotSetByHand);      // 33
inline constexpr EnumTable kQualityCodesBasic = kQualityCodesFull.except(kNotBasic);               // 25
inline constexpr EnumTable kQualityCodesBasicManual = kQualityCodesFull.except(kNotBasicManual);   // 23

// --------------------------------------------------------------- status limit

// StatusLimitEnumeration: the status byte's two low bits.
inline constexpr Enumerator kStatusLimitEnumeration[] = {
    {0, "OK  |fr|OK  |it|OK  |es|OK"},
    {1, "Limit underflow  |de|Grenzwert unterschritten  |fr|Valeur inférieure non atteinte  |it|Valore limite superato "
        "verso il basso  |es|Por debajo del límite inferior"},
    {2, "Limit overflow  |de|Grenzwert überschritten  |fr|Valeur inférieure dépassée  |it|Valore limite superato verso "
        "l'alto  |es|Por encima del límite superior"},
    {3, "Value constant  |de|Wert konstant  |fr|Valeur constante  |it|Valore costante  |es|Valor constante"},
};

// StatusLimitByQuality: a Good quality (32) or Good (cascade) quality (48)
// allows only OK and Value constant; any other quality all four limits.
//   constexpr auto kLimitCodes = chosen(goodQuality, kStatusLimitsWhenGood, kStatusLimits);
//   ... .enumerators(kLimitCodes)
inline constexpr DDLong kNoLimitWhenGood[] = {1, 2};
inline constexpr EnumTable kStatusLimits = EnumTable(kStatusLimitEnumeration);
inline constexpr EnumTable kStatusLimitsWhenGood = kStatusLimits.except(kNoLimitWhenGood);
inline constexpr int kGoodQualityCodes[] = {32, 48};
constexpr Condition goodQuality(item::Id quality) { return equalsAny(quality, kGoodQualityCodes); }

// --------------------------------------------------------------- alarm limits

// FloatLimitDefault: the alarm limits' default, +-3.4e38 as double values
// (the double nearest 3.4e38, not the single-precision maximum).
inline constexpr Value kUpperLimitDefault = doubleValue(3.4e38);
inline constexpr Value kLowerLimitDefault = doubleValue(-3.4e38);

// --------------------------------------------------------------- switches

// A switch that is off (0) or on (1): local operation, simulation.
inline constexpr Enumerator kDisabledEnabled[] = {
    {0, "Disabled  |de|Gesperrt  |fr|Inhibé  |it|Disabilitato  |es|Inhibido"},
    {1, "Enabled  |de|Freigegeben  |fr|Validé  |it|Abilitato  |es|Habilitado"},
};

}  // namespace ddm::items
