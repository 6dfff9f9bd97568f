// Enumerations whose home is the physical block and that other blocks offer
// too: the mode codes, the profile codes and revisions, the block header
// enumerations, the two-bit alarm summary, the diagnosis bits and the
// write-locking code. Every row has the empty help unless it says otherwise.
#pragma once

#include <cstdint>

#include "items/common/access_rules.h"
#include "items/common/row_types.h"

namespace ddm::items {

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

// BlockHeaderEnumerations of the physical block: its block object, parent
// class and class. The block object's text is also the label of the block's
// diagnosis page.
inline constexpr char kPhysicalBlockText[] =
    "Physical Block  |de|Physical Block  |fr|Bloc physique  |it|Blocco fisico  |es|Bloque físico";
inline constexpr Enumerator kPhysicalBlockObject[] = {
    {1, kPhysicalBlockText},
};
inline constexpr Enumerator kTransmitterParentClass[] = {
    {1, "Transmitter  |de|Meßumformer  |fr|Transmetteur  |it|Trasduttore di misura  |es|Transductor de medida"},
};
inline constexpr Enumerator kClassNotUsed[] = {
    {250, "Not used  |de|Nicht verwendet  |fr|Non utilisé  |it|Non utilizzato  |es|No utilizado"},
};
constexpr int kNotUsedClass = 250;

// AlarmSummaryBits, two-bit form: the bit value 0 names no bit and is offered
// like any other entry.
inline constexpr Enumerator kAlarmSummaryTwoBits[] = {
    {0, "No Alarm  |de|Kein Alarm  |fr|Pas d'alarme  |it|Nessun allarme  |es|No alarma"},
    {32768,
     "Parameter modification  |de|Parametersatz-Änderung  |fr|Modification du jeu de paramètres  |it|Modifica set di "
     "parametri  |es|Modificación de los parámetros"},
};

// DiagnosisBitTable: the bits of the 4-byte diagnosis read as one unsigned
// number whose most significant byte is the parameter's first byte, in the
// device's order (first byte, second byte, then 128); the first row is the
// state without any bit. Bit 31 is passed as the signed value INT32_MIN.
constexpr DDLong kDiagnosisBit31 = INT32_MIN;
inline constexpr Enumerator kDiagnosisBitTable[] = {
    {0, "Status OK  |de|Zustand OK  |fr|Etat OK  |it|Stato OK.  |es|Estado OK"},
    {0x01000000,
     "Hardware failure electronics.  |de|Hardware-Fehler Elektronik.  |fr|Erreur du matériel, électronique  |it|Errore "
     "elettronica hardware.  |es|Error electrónica del hardware."},
    {0x02000000,
     "Hardware failure mechanics.  |de|Hardware-Fehler Mechanik.  |fr|Erreur du matériel, mécanique  |it|Errore "
     "meccanica hardware.   |es|Error mecánica del hardware."},
    {0x04000000,
     "Motor temperature too high.  |de|Motortemperatur zu hoch.  |fr|Température moteur trop élevée  |it|Temperatura "
     "motore troppo elevata.  |es|Temperatura excesiva del motor."},
    {0x08000000,
     "Electronics temperature too high.  |de|Elektroniktemperatur zu hoch.  |fr|Température électronique trop élevée  "
     "|it|Temperatura della parte elettronica troppo elevata.  |es|Temperatura excesiva del sistema electrónico."},
    {0x10000000,
     "Memory checksum error.  |de|Speicher Prüfsummenfehler.  |fr|Erreur de total de contrôle mémoire.  |it|Errore "
     "cumulativo del controllo della memoria.  |es|Error de suma de control de la memoria."},
    {0x20000000,
     "Failure in measurement.  |de|Fehler in Meßwerterfassung.  |fr|Erreur de mesure  |it|Errore di acquisizione "
     "valori di misura.  |es|Error de medición.",
     "  |es|Error de medición. "},
    {0x40000000,
     "Device not initialized.  |de|Gerät nicht initialisiert.  |fr|Appareil non initialisé  |it|Apparecchio non "
     "inizializzato.  |es|Aparato no inicializado."},
    {kDiagnosisBit31,
     "Selfcalibration failed.  |de|Selbstabgleich fehlerhaft.  |fr|Autocalibrage erroné  |it|Autocompensazione "
     "errata.  |es|Error en la autocompensación. ",
     "  |it|Autocompensazione errata.  |es|Error en la autocompensación."},
    {0x00010000,
     "Zero point error (limit position).  |de|Nullpunktfehler (Endlage).  |fr|Erreur de point zéro (fin de course)  "
     "|it|Errore punto zero (finecorsa).  |es|Error límite punto cero (posición final)."},
    {0x00020000,
     "Power supply failed.  |de|Keine Hilfsenergie.  |fr|Pas d'énergie auxiliaire  |it|Nessuna energia ausiliaria.  "
     "|es|Fallo en la fuente de energía."},
    {0x00040000,
     "Configuration not valid.  |de|Konfiguration ungültig.  |fr|Configuration non valide  |it|Configurazione non "
     "valida.  |es|Configuración no válida.",
     "  |es|Configuración no válida. "},
    {0x00080000,
     "New start-up (warm startup) carried out.  |de|Wiederanlauf (Warmstart) ausgeführt.  |fr|Redémarrage (à chaud) "
     "effectué  |it|Riavviamento (avviamento a caldo) eseguito.  |es|Ejecutado reinicio (arranque en caliente) ",
     "  |es|Ejecutado reinicio (arranque en caliente)"},
    {0x00100000,
     "Restart (cold startup) carried out.  |de|Neuanlauf (Kaltstart) ausgeführt.  |fr|Redémarrage (à froid) effectué  "
     "|it|Nuovo avviamento (avviamento a freddo) eseguito.  |es|Ejecutado reinicio (arranque en frío)"},
    {0x00200000,
     "Maintenance required.  |de|Wartung erforderlich.  |fr|Maintenance nécessaire  |it|Manutenzione necessaria.  "
     "|es|Requiere mantenimiento."},
    {0x00400000,
     "Characterization invalid.  |de|Kennlinie ungültig.  |fr|Caractéristique non valide  |it|Curva caratteristica non "
     "valida.  |es|Curva característica no válida. "},
    {0x00800000,
     "Ident Number Violation.  |de|Verletzung der Identnummer.  |fr|Violation du numéro d'identification  "
     "|it|Violazione del numero ID.  |es|Violación del n° de identificación.",
     "Ident Number Violation: Message during cyclical operation, if the   ident number is changed acyclicly."
     "  |de|Verletzung der Identnummer: Meldung im zyklischen Betrieb, wenn die Identnummer azyklisch geändert wird."
     "  |fr|Violation du numéro d'identification : message en fonctionnement cyclique lorsque le numéro "
     "d'identification est modifié de façon acyclique."
     "  |it|Violazione del numero ID: messaggio durante il funzionamento ciclico, se il numero ID viene modificato in "
     "modo aciclico."
     "  |es|Violación del n° de identificación: mensaje durante el funcionamiento cíclico si el número de "
     "identificación se modifica de forma acíclica."},
    {0x00000080,
     "More information available.  |de|Weitere Informationen verfügbar.  |fr|Informations supplémentaires disponibles  "
     "|it|Ulteriori informazioni disponibili.  |es|Más información disponible."},
};

// A switch that is off (0) or on (1): local operation, simulation.
inline constexpr Enumerator kDisabledEnabled[] = {
    {0, "Disabled  |de|Gesperrt  |fr|Inhibé  |it|Disabilitato  |es|Inhibido"},
    {1, "Enabled  |de|Freigegeben  |fr|Validé  |it|Abilitato  |es|Habilitado"},
};

// WriteLockingCode: the values of phys_write_locking, whose current value the
// write-access rules read. 2457 leaves writing allowed (the default), 0 locks.
inline constexpr Enumerator kWriteLockingCode[] = {
    {kWriteLockingOff, "Off  |de|Aus"},
    {kWriteLockingOn, "On  |de|Ein"},
};

}  // namespace ddm::items
