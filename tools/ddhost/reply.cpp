#include "tools/ddhost/reply.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#include "host/session/refusal_faces.h"
#include "tools/ddhost/program.h"

#ifndef DDHOST_MODULE_FILE_NAME
#error "DDHOST_MODULE_FILE_NAME names the module file that ddhost loads from its own folder"
#endif

namespace ddhost {
namespace {

// The module file to load: the one given (a bare file name is one in the
// current folder, not one the system's library search would find), else the
// one beside ddhost. Without /proc, where ddhost finds its own folder, the
// load is refused as the loader refuses one of a file given without it.
std::filesystem::path moduleFile(const std::string& given) {
    if (!given.empty()) return modulePath(given);
#if defined(_WIN32)
    return programFolder() / DDHOST_MODULE_FILE_NAME;
#else
    try {
        return programFolder() / DDHOST_MODULE_FILE_NAME;
    } catch (const std::system_error& e) {
        throw refhost::ModuleLoadError(
            "cannot load module " DDHOST_MODULE_FILE_NAME " beside ddhost: /proc/self/exe is not there (" +
            e.code().message() + "): ddhost finds its own folder by it, so /proc must be mounted");
    }
#endif
}

}  // namespace

struct Modules::Loaded {
    std::string identity;  // the file's, as it was before it was loaded
    refhost::ModuleCheck check;
    refhost::LoadedModule module;
};

Modules::Modules() = default;
Modules::~Modules() = default;

const refhost::LoadedModule& Modules::load(const std::filesystem::path& file, refhost::ModuleCheck check) {
    std::string now = refhost::fileIdentity(file);
    auto kept = loaded_.find(file);
    // One loaded unchecked serves no request that asks for the check.
    if (kept != loaded_.end() && kept->second->identity == now &&
        (kept->second->check == refhost::ModuleCheck::digest || check == refhost::ModuleCheck::unchecked)) {
        return kept->second->module;
    }
    // Told before the file is loaded: a file put at the path meanwhile makes
    // the next request load it again, never the other way round.
    auto loaded = std::unique_ptr<Loaded>(new Loaded{std::move(now), check, refhost::LoadedModule(file, check)});
    if (kept == loaded_.end()) return loaded_.emplace(file, std::move(loaded)).first->second->module;
    // The module loaded before may still be called by a session of this
    // request: it stays loaded until the request is over.
    replaced_.push_back(std::move(kept->second));
    kept->second = std::move(loaded);
    return kept->second->module;
}

void Modules::endOfRequest() { replaced_.clear(); }

Trouble troubleOf(const std::exception& error) {
    if (dynamic_cast<const UsageError*>(&error) || dynamic_cast<const refhost::ModuleLoadError*>(&error))
        return {2, error.what()};
    if (const auto* refusal = dynamic_cast<const ddm::host::Refusal*>(&error))
        return {ddm::host::refusalFace(refusal->kind()).exitStatus, error.what()};
    return {1, error.what()};
}

Reply replyTo(const CommandLineRequest& line, Modules& modules) {
    Reply reply;
    reply.compact = line.compact;
    if (line.status == 0) {
        reply.answer.emplace(Json());
        reply.answer->text = line.help;
        return reply;
    }
    try {
        if (line.status) throw UsageError(line.refusal);
        const std::filesystem::path file = moduleFile(line.module);
        const auto check = line.uncheckedModule ? refhost::ModuleCheck::unchecked : refhost::ModuleCheck::digest;
        const refhost::LoadedModule& module = modules.load(file, check);
        const auto language = ddm::host::parseLanguage(line.language);
        Invocation invocation{
            module, language.value_or(ddm::host::Language::AsGiven), line.fromDefaults, line.valuesFile, file, modules,
            check};
        reply.answer.emplace(line.action(invocation));
        // What was left out on the way, said before the answer's own notice.
        std::string said;
        for (const std::string& notice : invocation.notices) said += (said.empty() ? "" : "\n") + notice;
        if (!said.empty())
            reply.answer->notice = said + (reply.answer->notice.empty() ? "" : "\n" + reply.answer->notice);
        reply.sessions = std::move(invocation.sessions);
    } catch (const std::exception& error) {
        reply.answer.reset();
        reply.trouble = troubleOf(error);
    }
    return reply;
}

Ending endingOf(const Answer& answer, const std::optional<std::string>& lost) {
    Ending ending;
    const std::string& failure = answer.failure;
    // A notice of several lines is several lines.
    for (std::size_t at = 0; !lost && at < answer.notice.size();) {
        const std::size_t end = std::min(answer.notice.find('\n', at), answer.notice.size());
        ending.lines.push_back(answer.notice.substr(at, end - at));
        at = end + 1;
    }
    if (!lost && failure.empty()) {
        ending.status = answer.status;
        return ending;
    }
    ending.lines.push_back(!lost ? failure : failure.empty() ? *lost : *lost + " (and " + failure + ")");
    ending.status = answer.troubleStatus;
    return ending;
}

}  // namespace ddhost
