// Running the device's methods against the reference host, and the runs as
// lines of text: one line per builtin call, "operation argument ...", with
// the texts of the device's messages shown as their tags («...») and the
// locals of a hand-over as name=value.
#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/reference_host.h"
#include "support/engine_fixture.h"

namespace ddm::test {

// The texts the methods show, exactly as the device has them.
struct MessageText {
    const char* tag;
    const char* text;
};

// clang-format off
inline constexpr MessageText kMessageTexts[] = {
    {"factory reset",
     "Factory Reset  |de|Rücksetzen in Auslieferzustand  |fr|Remise à l'état de livraison  |it|Reset allo stato d "
     "fornitura  |es|Reposición al estado original de suministro"},
    {"warm start", "Warm start|de|Warmstart|fr|Démarrage à chaud|it|Avvio a caldo|sp|Arranque en caliente"},
    {"reset prompt", "Reset  |de|Rücksetzen  |fr|Remise à zéro  |it|Reset  |es|Reset"},
    {"setting", "CommErrorSetting = <CommErrorSetting VARIABLE>"},
    {"hysteresis",
     "The error signal hysteresis is invalid and will be set to 5 percent of the alarm limit value.  "
     "|de|Alarm-Hysterese ist ungültig und wird auf 5 Prozent der Alarmgrenzwerte eingestellt!  |fr|L'hystérésis du "
     "signal d'alarme n'est pas valide et sera réglée à 5 % de la valeur limite d'alarme.  |it|L'isteresi per "
     "l'elaborazione dell'allarme non è valida e viene, pertanto impostata al 5 % dei valori limite.  |es|La "
     "histéresis de la alarma no es válida, por lo que se ajustará al 5% de los límites de la alarma."},
    {"totalizer question",
     "The totalizer will be reset. Are you sure?|de|Der Totalizer wird zurükgesetzt. Sind Sie sicher?"},
    {"totalizer wait",
     "The totalizer will be reset. Please wait...|de|Der Totalizer wird zurükgesetzt. Bitte warten..."},
    {"update notice",
     "NOTICE - This information must be sent to the transmitter   to update dependent parameters.|de|Dieser Wert "
     "muss zum Geraet   gesendet werden um davon abhaengige Parameter zu aktualisieren."},
    {"aborted",
     "Process was aborted,\nsettings are possibly not completed.   |de|Vorgang wurde abgebrochen,\nEinstellungen "
     "sind möglicherweise nicht   vollständig.   |fr|Le procédé a été arrêté,\nles réglages sont probablement "
     "incomplets.   |it|Interruzione dell'operazione\nprobabilmente dovuta ad impostazioni   incomplete.  "
     "|es|Procedimiento interrumpido.\nEs posible que los ajustes no estén   completos."},
    {"M1",
     "The \"lower limit alarm\" value should be smaller than   the \"lower limit warning\" value.\n\n  Otherwise "
     "output limits   MAY NOT BE SAVED !!!  |de|Die \"Alarmgrenze unten\" muß kleiner sein, als   die \"Warngrenze "
     "unten\".\n\n  In anderen Fällen können die Alarmgrenzen NICHT GESCHRIEBEN werden !!"},
    {"M2",
     "The \"upper limit alarm\" value should be bigger than   the \"upper limit warning\" value.\n\n  Otherwise "
     "output limits   MAY NOT BE SAVED !!  |de|Die \"Alarmgrenze oben\" muß größer sein, als   die \"Warngrenze "
     "oben\".\n\n  In anderen Fällen können die Alarmgrenzen NICHT GESCHRIEBEN werden !!"},
    {"M3",
     "The \"lower limit warning\" value should be smaller than   the \"upper limit warning\" value.\n\n  Otherwise "
     "output limits   MAY NOT BE SAVED !!!  |de|Die \"Warngrenze unten\" muß kleiner sein, als   die \"Warngrenze "
     "oben\".\n\n  In anderen Fällen können die Alarmgrenzen NICHT GESCHRIEBEN werden !!"},
    {"invalid limit", "Limit value is invalid  |de|Grenzwert ist ungültig"},
    {"limits not written",
     "The limit values cannot be written in an order the device accepts. Writing of the limits was aborted.  "
     "|de|Die Grenzwerte können nicht in einer vom Gerät akzeptierten Reihenfolge geschrieben werden. Das Schreiben "
     "der Grenzwerte wurde abgebrochen.  |fr|Les valeurs limites ne peuvent pas être écrites dans un ordre accepté "
     "par l'appareil. L'écriture des valeurs limites a été interrompue.  |it|I valori limite non possono essere "
     "scritti in un ordine accettato dal dispositivo. La scrittura dei valori limite è stata interrotta.  |es|Los "
     "valores límite no se pueden escribir en un orden aceptado por el equipo. Se ha interrumpido la escritura de "
     "los valores límite."},
};
// clang-format on

inline std::string formatValue(const CDDCommonVariant& v) {
    switch (v.kind()) {
        case CDDCommonVariant::Text:
            for (const MessageText& m : kMessageTexts) {
                if (v.toText().str() == m.text) return std::string("«") + m.tag + "»";
            }
            return v.toText().str();
        case CDDCommonVariant::Bool: return v.toBool() ? "true" : "false";
        case CDDCommonVariant::Float:
        case CDDCommonVariant::Double: {
            std::ostringstream out;
            out << v.toDouble();
            return out.str();
        }
        case CDDCommonVariant::IdList: {
            std::string out = "[";
            for (DDLong id : v.idList()) out += (out.size() > 1 ? "," : "") + std::to_string(id);
            return out + "]";
        }
        case CDDCommonVariant::Empty: return "empty";
        default: return std::to_string(v.integer());
    }
}

inline std::string formatCall(const refhost::BuiltinCall& call) {
    std::string line = call.operation;
    for (const auto& argument : call.arguments) line += " " + formatValue(argument.second);
    for (const auto& [name, value] : call.locals) line += " " + name + "=" + formatValue(value);
    return line;
}

// A scripted run: values set before, the user's answers, the abort point.
struct Script {
    using Values = std::vector<std::pair<std::string, CDDCommonVariant>>;
    Script() = default;
    Script(Values v, std::vector<CDDCommonVariant> a = {}, std::size_t abort = 0, bool ignore = false)
        : values(std::move(v)), answers(std::move(a)), abortAfter(abort), ignoreAbort(ignore) {}

    Values values;
    std::vector<CDDCommonVariant> answers;
    std::size_t abortAfter = 0;  // shouldAbort answers true from its N-th call on
    bool ignoreAbort = false;
};

using Lines = std::vector<std::string>;

// One scripted run of a method: the calls between its beginMethod and its
// endMethod, its result, and values the host holds afterwards (as
// formatValue shows them).
struct RunCase {
    using Values = std::vector<std::pair<const char*, std::string>>;
    RunCase(const char* n, DDLong m, Script s, Lines l, int r = 0, Values a = {})
        : name(n), method(m), script(std::move(s)), statements(std::move(l)), result(r), after(std::move(a)) {}

    const char* name;
    DDLong method;
    Script script;
    Lines statements;
    int result;
    Values after;
};

class MethodTest : public EngineTest {
protected:
    // Runs a method as the host does, after the script's set-up; the host's
    // calls are cleared first.
    int run(DDLong method, const Script& script = {}) {
        prepare(script);
        host.clearCalls();
        const int result = calc.executeMethod(kContext, fresh(method).get(), kRunArgument, script.ignoreAbort);
        EXPECT_EQ(host.builtinsAlive(), 0u) << method;
        return result;
    }

    // Sets the script's values and tells the host its answers and abort point.
    void prepare(const Script& script) {
        for (const auto& [name, value] : script.values) host.setValue(name, value);
        refhost::MethodScript methodScript;
        methodScript.answers.assign(script.answers.begin(), script.answers.end());
        methodScript.abortAfter = script.abortAfter;
        host.scriptMethods(methodScript);
    }

    // The builtin calls of the runs since the last clear.
    Lines calls() const {
        Lines lines;
        for (const auto& call : host.builtinCalls()) lines.push_back(formatCall(call));
        return lines;
    }

    // The calls between the outer run's beginMethod and its endMethod.
    Lines statements() const {
        Lines lines = calls();
        if (lines.size() >= 2) lines = Lines(lines.begin() + 1, lines.end() - 1);
        return lines;
    }

    std::string valueOf(const char* variable) const { return formatValue(host.currentValue(variable)); }

    // Each case on a host that holds only the case's values.
    void expectRuns(const std::vector<RunCase>& cases) {
        for (const RunCase& c : cases) {
            SCOPED_TRACE(c.name);
            host.clearValues();
            EXPECT_EQ(run(c.method, c.script), c.result);
            EXPECT_EQ(statements(), c.statements);
            for (const auto& [variable, value] : c.after) EXPECT_EQ(valueOf(variable), value) << variable;
        }
    }

    static constexpr DDLong kRunArgument = 55;
};

// Shorthands for the lines of a run.
inline std::string line(const std::string& operation, const std::string& arguments = {}) {
    return arguments.empty() ? operation : operation + " " + arguments;
}
inline const std::string kShouldAbort = "shouldAbort";
inline const std::string kSaveValues = "saveValues";
// The lines of an abort that the abort test fired.
inline const Lines kAbortLines = {"shouldAbort", "stopMethod 0", "abortMethod -2"};

inline Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace ddm::test
