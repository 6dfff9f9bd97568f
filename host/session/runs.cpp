#include "host/session/runs.h"

#include <memory>
#include <utility>

#include "host/device_facts.h"

namespace ddm::host {
namespace {

using refhost::BuiltinCall;

// The method that runs now: the last one begun and not yet ended.
std::string runningMethod(const std::vector<BuiltinCall>& calls) {
    int ended = 0;
    for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
        if (call->operation == "endMethod") {
            ++ended;
        } else if (call->operation == "beginMethod" && ended-- == 0) {
            for (const auto& [name, value] : call->arguments) {
                if (name == "method") return value.toText().str();
            }
            return {};
        }
    }
    return {};
}

const CDDCommonVariant* argument(const BuiltinCall& call, const char* name) {
    for (const auto& [key, value] : call.arguments) {
        if (key == name) return &value;
    }
    return nullptr;
}

Question::Kind kindOf(const BuiltinCall& call) {
    if (call.operation == "promptForValue") return Question::Kind::Prompt;
    if (call.operation == "getEditedIntValue" || call.operation == "getEditedLongValue") return Question::Kind::Edited;
    if (call.operation == "delayWithMessage") return Question::Kind::Delay;
    if (call.operation == "showMessage" && call.asking) return Question::Kind::Choice;
    return Question::Kind::Message;
}

// A stand-in for what an answer goes into where no variable of the module
// is known: a whole number of 32 bits.
CDDVariable wholeNumber(const char* what) {
    CDDVariable v(CDDDefinition(0, CStrPP(what), DD_OBJECT_VARIABLE));
    v.setTypeInfo(new CDDType(DD_TYPE_INTEGER));
    v.getTypeInfo()->putSize(4);
    return v;
}

// Thrown out of a builtin when the person gives up on a refused answer: it
// passes out of the module's run, which ends there, to the run's caller.
struct AnswerRefused {};

// The person's part in a run, as the host's method script: each call that
// shows or asks something becomes a question; each answer is judged before
// the run takes it.
class Asker {
public:
    Asker(Session& session, const RunOptions& options) : session_(session), options_(options) {}

    refhost::MethodScript script() {
        refhost::MethodScript script;
        script.abortAfter = options_.abortAfter;
        if (!options_.person) return script;
        script.ask = [this](const BuiltinCall& call) { return ask(call); };
        script.stopRequested = [person = options_.person] { return person->stopRequested(); };
        return script;
    }

    std::optional<Refusal> refusal() const { return refusal_; }

private:
    std::optional<CDDCommonVariant> ask(const BuiltinCall& call) {
        Question question;
        question.kind = kindOf(call);
        question.call = &call;
        question.method = runningMethod(session_.host().builtinCalls());
        if (question.kind == Question::Kind::Prompt) {
            const CDDCommonVariant* named = argument(call, "variable");
            const CDDObject* item = named ? session_.host().item(named->toText().str()) : nullptr;
            if (item && item->getcDefinition()->getKind() == DD_OBJECT_VARIABLE)
                question.variable = item->getcDefinition();
        } else if (question.kind == Question::Kind::Edited) {
            if (options_.edited) return options_.edited;
            question.variable = session_.editedBy(question.method);
        }
        question.secret = question.variable && facts::isSecret(question.variable->name().str());
        if (!question.asks()) {
            options_.person->answer(question);
            return std::nullopt;
        }
        for (;;) {
            const std::optional<Given> given = options_.person->answer(question);
            if (!given) return std::nullopt;
            try {
                return judged(question, *given);
            } catch (const Refusal& refused) {
                question.refused = refused;
                if (!options_.person->askAgain(question)) {
                    refusal_ = refused;
                    throw AnswerRefused{};
                }
            }
        }
    }

    CDDCommonVariant judged(const Question& question, const Given& given) {
        if (question.variable) return session_.check(*question.variable, given, Source::Edit, options_.typedIn);
        const CDDVariable stand = wholeNumber(question.kind == Question::Kind::Choice ? "the choice" : "the value");
        CheckOptions options;
        options.source = Source::Edit;
        options.language = session_.language();
        options.typedIn = options_.typedIn;
        return check(stand, given, options);
    }

    Session& session_;
    const RunOptions& options_;
    std::optional<Refusal> refusal_;
};

// When a run ends, however it ends: the host forgets the script (it refers
// to the run's asker), and the session knows its values have changed.
struct RunEnd {
    Session& session;
    ~RunEnd() {
        session.host().scriptMethods({});
        session.changed();
    }
};

}  // namespace

std::optional<Given> ScriptedPerson::answer(const Question& question) {
    if (!question.asks() || answers_.empty()) return std::nullopt;
    Given next = std::move(answers_.front());
    answers_.pop_front();
    ++given_;
    return next;
}

std::string ScriptedPerson::unused() const {
    const std::size_t given = given_ + answers_.size();
    if (answers_.empty()) return {};
    if (given_ == 0) {
        return "the method never asked for an answer; the " + std::to_string(given) + " given went unused";
    }
    return "the method asked for " + std::to_string(given_) + " of the " + std::to_string(given) +
           " answers given; the last " + std::to_string(answers_.size()) + " went unused";
}

MethodResult runMethod(Session& session, const CDDDefinition& method, const RunOptions& options) {
    refhost::ReferenceHost& host = session.host();
    const AttachedDevice attached(host, options.device);
    Asker asker(session, options);
    const RunEnd end{session};
    host.scriptMethods(asker.script());
    host.clearCalls();
    const std::unique_ptr<CDDObject> object(newObjectOfKind(method));
    MethodResult out;
    out.method = &method;
    try {
        out.result = session.calculation().executeMethod(session.context(), object.get(), 0, options.ignoreAbort);
    } catch (const AnswerRefused&) {
        out.result = -1;
    }
    out.calls = host.builtinCalls();
    out.refusal = asker.refusal();
    return out;
}

TransferResult runTransfer(Session& session, refhost::TransferDirection direction, const RunOptions& options,
                           const refhost::TransferObserver& observer) {
    if (!options.device) throw Refusal(Refusal::Kind::Failed, "a transfer needs a device");
    const std::unique_ptr<ModuleInformationInterface> information(session.module().getInformation());
    if (!information) throw Refusal(Refusal::Kind::Failed, "the module made no information object");
    refhost::ReferenceHost& host = session.host();
    const AttachedDevice attached(host, options.device);
    Asker asker(session, options);
    const RunEnd end{session};
    host.scriptMethods(asker.script());
    TransferResult out;
    out.direction = direction;
    try {
        out.run =
            refhost::runTransfer(session.calculation(), host, *information, session.context(), direction, observer);
    } catch (const AnswerRefused&) {
        out.run.aborted = true;
    }
    out.calls = host.builtinCalls();
    out.sent = host.sentCommands();
    out.refusal = asker.refusal();
    return out;
}

const char* directionName(refhost::TransferDirection direction) {
    switch (direction) {
#define DDM_DIRECTION(symbol, name) \
    case refhost::TransferDirection::symbol: return name;
#include "host/words.def"
    }
    return "";
}

std::optional<refhost::TransferDirection> directionNamed(std::string_view name) {
#define DDM_DIRECTION(symbol, name_) \
    if (name == name_) return refhost::TransferDirection::symbol;
#include "host/words.def"
    return std::nullopt;
}

}  // namespace ddm::host
