// The physical block's own enumerations, in the order of its items: its
// header's block object and class, the diagnosis bits, the write-locking code,
// the ident numbers and the jumper's positions. Every row has the empty help
// unless it says otherwise.
#pragma once

#include <cstdint>

#include "items/common/access_rules.h"
#include "items/common/row_types.h"
#include "items/physical_block/texts.h"
#include "items/profile/tables.h"

namespace ddm::items::physical_block {

// BlockHeaderEnumerations of the physical block: its block object and class
// (its parent class is the profile's transmitter). The block object's text is
// also the label of the block's diagnosis page.
inline constexpr Enumerator kPhysicalBlockObject[] = {
    {1, texts::kPhysicalBlockText},
};
inline constexpr Enumerator kClassNotUsed[] = {
    {250, "Not used  |de|Nicht verwendet  |fr|Non utilisé  |it|Non utilizzato  |es|No utilizado"},
};
constexpr int kNotUsedClass = 250;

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

// WriteLockingCode: the values of phys_write_locking, whose current value the
// write-access rules read. 2457 leaves writing allowed (the default), 0 locks.
inline constexpr Enumerator kWriteLockingCode[] = {
    {kWriteUnlocked, "Off  |de|Aus"},
    {kWriteLocked, "On  |de|Ein"},
};

// The ident number the device answers to (phys_ident_number).
inline constexpr Enumerator kIdentNumbers[] = {
    {0, "Profile specific  |de|Profil-spezifisch  |fr|Spécifique au profil  |it|Specifico del profilo  |es|Específico "
        "del perfil"},
    {1, "Manufacturer specific  |de|Hersteller-spezifisch  |fr|Spécifique au constructeur  |it|Specifico del "
        "costruttore  |es|Específico del fabricante"},
    {2, "Profile 2.0"},
    {128, "Kestrum 36"},
    {129, "Kestrum 31"},
    {131, "Profile STD"},
    {255, "Auto"},
};

// The jumper's positions, "On" first (the reverse of the write-locking order).
inline constexpr Enumerator kJumperPositions[] = {
    {1, "On  |de|Ein"},
    {0, "Off  |de|Aus"},
};

// The first row of the diagnosis table is the state without any bit; the mask
// names bits only.
inline constexpr EnumTable kDiagnosisBits = EnumTable(kDiagnosisBitTable).slice(1, 17);

}  // namespace ddm::items::physical_block
