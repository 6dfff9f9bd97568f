// The four alarm records of the analog input (high-high alarm, high warning,
// low warning, low-low alarm), one record of five read-only fields per alarm
// limit, from one template and one row of texts per record. On the device a
// record is 16 bytes: unacknowledged 1, state 1, time stamp 8, subcode 2,
// value 4 (a float).
#include <stdexcept>

#include "items/analog_input/analog_input.h"
#include "items/analog_input/shared_tables.h"
#include "items/analog_input/shared_texts.h"
#include "items/common/binding.h"
#include "items/common/variable_frame.h"

namespace ddm::items::analog_input {
namespace {

using namespace item;
using namespace texts;

// --- texts of every record

constexpr char kTimeStampLabel[] = "Time Stamp  |de|Zeitpunkt  |fr|Moment  |it|Data e ora  |es|Fecha y hora";
// Adjacent literals join into one string: English comes first without a tag, then two blanks and a
// |de|, |fr|, |it| or |es| tag open each translation. A comma between two pieces would not build.
constexpr char kTimeStampHelp[] =
    "The time of day when a change in limit state was detected that was   unreported."
    "  |de|Der Zeitpunkt, zu dem eine noch nicht gemeldete Änderung des Grenzwertzustands erkannt wurde."
    "  |fr|L'heure à laquelle a été détecté un changement, non encore signalé, de l'état de la limite."
    "  |it|L'ora in cui è stata rilevata una variazione, non ancora segnalata, dello stato del limite."
    "  |es|La hora en la que se detectó un cambio, aún no notificado, del estado del límite.";
// One label serves all four records; the record's own subcodeHelp says which limit the cause
// belongs to.
constexpr char kSubcodeLabel[] = "Cause  |de|Ursache  |fr|Cause  |it|Causa  |es|Causa";
// One blank, in no further language.
constexpr char kUnacknowledgedHelp[] = " ";

// --- texts of the alarm records and of the warning records

struct RecordKind {
    // Shown by both records of a kind, so the upper and the lower alarm carry the same label here.
    const char* unacknowledgedLabel;
    // Label of the value field. It names only the kind; the limit is named in the record's
    // valueHelp.
    const char* valueLabel;
    // Not read by field() directly: it reaches a row through the record's states table.
    const char* noEvent;  // state 0
};

// Shared by reference between kUpperAlarm and kLowerAlarm, so a changed text shows in both. The
// three members are all plain strings and are filled by position, so swapping two of them would
// still build and only show up as wrong texts.
constexpr RecordKind kAlarm{
    "Unacknowledged Alarms  |de|Unquittierte Alarme  |fr|Alarme non validée  |it|Allarmi non confermati  |es|Alarmas "
    "ignoradas",
    "Alarm Output Value  |de|Alarm-Ausgangswert  |fr|Valeur de sortie d'alarme  |it|Valore di uscita allarme  "
    "|es|Valor de salida de la alarma",
    "No Alarm  |de|Kein Alarm  |fr|Pas d'alarme  |it|Nessun allarme  |es|No alarma",
};
// Only commas separate the members: the five literals here make three texts. If the comma after
// the first text were lost, it would merge with the second, the rest would move up one member and
// noEvent would be left null.
constexpr RecordKind kWarning{
    "Unacknowledged Warnings  |de|Unquittierte Warnungen  |fr|Messages non validés  |it|Avvisi non confermati  "
    "|es|Advertencias ignoradas",
    "Warning Output Value  |de|Warn-Ausgangswert  |fr|Valeur de sortie d'avertissement  |it|Valore di uscita avviso  "
    "|es|Valor de salida de advertencia",
    "No Warning  |de|Keine Warnung  |fr|Pas de message  |it|Nessun avviso  |es|No advertencia",
};

// The two states of a record: no event (0) and the limit's event (1), whose
// text is the limit's alarm-summary bit.
constexpr Enumerator kUpperAlarmStates[] = {{0, kAlarm.noEvent}, {1, kAlarmSummaryBits[kHighHighBit].description}};
// State 1 borrows its text from the summary bit, so the record and the alarm summary name the
// event alike. The index must be the bit of the limit whose record uses this table.
constexpr Enumerator kUpperWarningStates[] = {{0, kWarning.noEvent}, {1, kAlarmSummaryBits[kHighBit].description}};
// Same "no event" text as the upper warning, from the shared kind; only the bit index differs.
constexpr Enumerator kLowerWarningStates[] = {{0, kWarning.noEvent}, {1, kAlarmSummaryBits[kLowBit].description}};
// Pairs the alarm kind's text with the low-low bit; taking kLowBit by mistake would build and show
// the warning's text.
constexpr Enumerator kLowerAlarmStates[] = {{0, kAlarm.noEvent}, {1, kAlarmSummaryBits[kLowLowBit].description}};

// One record: its first field's id (the others follow in field order) and its
// texts.
struct AlarmRecord {
    // field() adds the Field value to this id, so the five ids of a record must be consecutive and
    // in Field order.
    item::Id first;
    // A reference, not a copy: the kind must outlive the record, which the constants at namespace
    // scope do.
    const RecordKind& kind;
    // Comes from the shared texts because the same label also describes the state as a member of
    // func1_blank.
    const char* stateLabel;
    const char* stateHelp;
    // The array length is part of the type, so a table with more or fewer than two states does not
    // bind, and the length is still known where field() passes the table on.
    const Enumerator (&states)[2];
    // Specific to the record, while the label beside it is common to all four.
    const char* subcodeHelp;
    // Tells the upper limit from the lower one, which the kind's valueLabel leaves open.
    const char* valueHelp;
};

// Filled by position: first id, kind, state label, state help, states, subcode help, value help.
// The four texts have the same type, so the build does not notice if two of them change places.
constexpr AlarmRecord kUpperAlarm{
    func1_AI_hi_hi_alm_unacknowledged,
    kAlarm,
    kUpperAlarmStateLabel,
    "Status: The status for the upper alarm."
    "  |de|Status: Der Status für den oberen Alarmgrenzwert."
    "  |fr|Etat : état de la valeur limite d'alarme supérieure."
    "  |it|Stato: stato del valore limite superiore allarme."
    "  |es|Status: el status del valor límite superior de la alarma.",
    kUpperAlarmStates,
    "Cause: The cause of the upper alarm."
    "  |de|Ursache: Die Ursache der Alarmgrenzwert-Überschreitung."
    "  |fr|Cause : cause du dépassement de la valeur limite d'alarme supérieure."
    "  |it|Causa: causa del superamento del valore limite superiore allarme."
    "  |es|Causa: la causa de haberse sobrepasado el valor límite superior de la alarma.",
    "Alarm Output Value: The output value at the time of the upper alarm"
    "  |de|Alarm-Ausgangswert: Der Ausgangswert zum Zeitpunkt des oberen Alarms"
    "  |fr|Valeur de sortie d'alarme : la valeur de sortie au moment de l'alarme supérieure"
    "  |it|Valore di uscita allarme: il valore di uscita al momento dell'allarme superiore"
    "  |es|Valor de salida de la alarma: el valor de salida en el momento de la alarma superior",
};
// Kind, state label and states table are three separate choices that nothing checks against each
// other. For this record they are kWarning, the upper warning label and the kHighBit states; a
// record made by copying needs all of them changed together, along with the first id.
constexpr AlarmRecord kUpperWarning{
    func1_AI_hi_alm_unacknowledged,
    kWarning,
    kUpperWarningStateLabel,
    "Status: The status for upper warning."
    "  |de|Status: Der Status für den oberen Warngrenzwert."
    "  |fr|Etat : état de la valeur limite d'avertissement supérieure."
    "  |it|Stato: stato del valore limite superiore avviso."
    "  |es|Status: el status del valor límite superior de advertencia.",
    kUpperWarningStates,
    "Cause: The cause of the upper warning."
    "  |de|Ursache: Die Ursache der Warngrenzwert-Überschreitung."
    "  |fr|Cause : cause du dépassement de la valeur limite d'avertissement supérieure."
    "  |it|Causa: causa del superamento del valore limite superiore avviso."
    "  |es|Causa: la causa de haberse sobrepasado el valor límite superior de advertencia.",
    "Warning Output Value: The output value at the time of the upper warning"
    "  |de|Warn-Ausgangswert: Der Ausgangswert zum Zeitpunkt der oberen Warnung"
    "  |fr|Valeur de sortie d'avertissement : la valeur de sortie au moment de l'avertissement supérieur"
    "  |it|Valore di uscita avviso: il valore di uscita al momento dell'avviso superiore"
    "  |es|Valor de salida de advertencia: el valor de salida en el momento de la advertencia superior",
};
// The cause texts in the other languages speak of falling below the limit, where those of the
// upper records speak of exceeding it, so they cannot be shared between the two warnings.
constexpr AlarmRecord kLowerWarning{
    func1_AI_lo_alm_unacknowledged,
    kWarning,
    kLowerWarningStateLabel,
    "Status: The status for lower warning."
    "  |de|Status: Der Status für den unteren Warngrenzwert."
    "  |fr|Etat : état de la valeur limite d'avertissement inférieure."
    "  |it|Stato: stato del valore limite inferiore avviso."
    "  |es|Status: el status del valor límite inferior de advertencia.",
    kLowerWarningStates,
    "Cause: The cause of the lower warning."
    "  |de|Ursache: Die Ursache der Warngrenzwert-Unterschreitung."
    "  |fr|Cause : cause du passage sous la valeur limite d'avertissement inférieure."
    "  |it|Causa: causa della discesa al di sotto del valore limite inferiore avviso."
    "  |es|Causa: la causa de haber quedado por debajo del valor límite inferior de advertencia.",
    "Warning Output Value: The output value at the time of the lower warning"
    "  |de|Warn-Ausgangswert: Der Ausgangswert zum Zeitpunkt der unteren Warnung"
    "  |fr|Valeur de sortie d'avertissement : la valeur de sortie au moment de l'avertissement inférieur"
    "  |it|Valore di uscita avviso: il valore di uscita al momento dell'avviso inferiore"
    "  |es|Valor de salida de advertencia: el valor de salida en el momento de la advertencia inferior",
};
// Uses the same kind as kUpperAlarm, so the two records have identical labels for the
// unacknowledged and value fields; the state label and the three help texts tell them apart.
constexpr AlarmRecord kLowerAlarm{
    func1_AI_lo_lo_alm_unacknowledged,
    kAlarm,
    kLowerAlarmStateLabel,
    "Status: The status for the lower alarm."
    "  |de|Status: Der Status für den unteren Alarmgrenzwert."
    "  |fr|Etat : état de la valeur limite d'alarme inférieure."
    "  |it|Stato: stato del valore limite inferiore allarme."
    "  |es|Status: el status del valor límite inferior de la alarma.",
    kLowerAlarmStates,
    "Cause: The cause of the lower alarm."
    "  |de|Ursache: Die Ursache der Alarmgrenzwert-Unterschreitung."
    "  |fr|Cause : cause du passage sous la valeur limite d'alarme inférieure."
    "  |it|Causa: causa della discesa al di sotto del valore limite inferiore allarme."
    "  |es|Causa: la causa de haber quedado por debajo del valor límite inferior de la alarma.",
    "Alarm Output Value: The output value at the time of the lower alarm"
    "  |de|Alarm-Ausgangswert: Der Ausgangswert zum Zeitpunkt des unteren Alarms"
    "  |fr|Valeur de sortie d'alarme : la valeur de sortie au moment de l'alarme inférieure"
    "  |it|Valore di uscita allarme: il valore di uscita al momento dell'allarme inferiore"
    "  |es|Valor de salida de la alarma: el valor de salida en el momento de la alarma inferior",
};

// --- the template: the five fields of a record, in field order

enum Field { kUnacknowledged, kState, kTimeStamp, kSubcode, kValue };

// Builds one row in two steps: the part common to the five fields, then label, help and data type
// by field. For example, field(kUpperWarning, kSubcode) takes func1_AI_hi_alm_unacknowledged + 3
// as its id, the common cause label, the upper warning's cause help and an unsigned integer of 2
// bytes.
constexpr VariableRow field(const AlarmRecord& record, Field f) {
    // The sum is a plain integer and has to be cast back to an id: kUnacknowledged adds 0, kValue
    // adds 4. The row is const, so the calls in the switch yield new rows and leave this one as it
    // is.
    const VariableRow row = variable(static_cast<item::Id>(record.first + f)).classes(9, 14).readOnly();
    // There is no default case, so a compiler that checks switches over enums can point out a
    // Field value added without a case.
    switch (f) {
        case kUnacknowledged:
            // The help is the single blank for alarms and warnings alike; the size of 1 byte
            // matches the record layout.
            return row.label(record.kind.unacknowledgedLabel).help(kUnacknowledgedHelp).unsignedInt(1);
        case kState:
            // The default 0 is the "no event" entry of the states table, so it always has a text.
            return row.label(record.stateLabel).help(record.stateHelp).enumerated(1, 0).defaultInt(0)
                .enumerators(record.states);
        // Neither text depends on the record, and no size is passed, unlike for the integer
        // fields.
        case kTimeStamp: return row.label(kTimeStampLabel).help(kTimeStampHelp).timeStamp();
        // The 2 is the subcode's size in the 16-byte record.
        case kSubcode: return row.label(kSubcodeLabel).help(record.subcodeHelp).unsignedInt(2);
        // Label by kind, help by record: both alarms read "Alarm Output Value", but each help
        // names its own limit.
        case kValue: return row.label(record.kind.valueLabel).help(record.valueHelp).floating();
    }
    // Reached only with a value outside Field. While a constexpr table is being built, a throw is
    // not a constant expression, so such a call stops the build instead of throwing at run time.
    throw std::logic_error("no such field of an alarm record");
}

// Four records of five fields give twenty rows, all worked out at build time because the array is
// constexpr. The rows are written out one by one: a new Field value needs a case in field() and
// also four more entries here, and a new record needs five.
constexpr VariableRow kAlarmRecords[] = {
    field(kUpperAlarm, kUnacknowledged),   field(kUpperAlarm, kState),   field(kUpperAlarm, kTimeStamp),
    field(kUpperAlarm, kSubcode),          field(kUpperAlarm, kValue),
    field(kUpperWarning, kUnacknowledged), field(kUpperWarning, kState), field(kUpperWarning, kTimeStamp),
    field(kUpperWarning, kSubcode),        field(kUpperWarning, kValue),
    field(kLowerWarning, kUnacknowledged), field(kLowerWarning, kState), field(kLowerWarning, kTimeStamp),
    field(kLowerWarning, kSubcode),        field(kLowerWarning, kValue),
    field(kLowerAlarm, kUnacknowledged),   field(kLowerAlarm, kState),   field(kLowerAlarm, kTimeStamp),
    field(kLowerAlarm, kSubcode),          field(kLowerAlarm, kValue),
};

}  // namespace

// The array is passed as a template argument, which its constexpr value and static storage make
// possible; only the table is a run-time argument.
void bindAlarmRecords(AttributeTable& table) { bindRows<kAlarmRecords>(table); }

}  // namespace ddm::items::analog_input
