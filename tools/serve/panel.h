// The device panel's JSON API, as device tools keep a device: a data set
// beside the device. The data set is a session whose values the person
// edits, saves and loads (the offline pages show it); the device is a
// reference device that lasts as long as the panel, which commands reach
// (the online pages show it, through a session that holds the device's
// values and the data set's of what no command carries: onlineValues).
// Answers are built by the same functions as ddhost's subcommands, and by
// the session library's page and menu builders. The HTTP side
// (tools/serve/panel_server.h) only carries requests to it.
//
// Threads: Panel::answer is called by one thread at a time. A run (methods,
// a transfer) goes on a thread of its own, and owns the data set, the device
// and their sessions until it ends; meanwhile every read-only request is
// answered from view sessions, loaded from what the run last published of
// its values (at each question and each step), and only changes wait.
//
// What is kept across requests, by the Panel, its run and its gate: every
// piece, the members that hold it, what decides it and why it is kept, is
// listed once, in docs/panel.md (the table of what the panel keeps). A
// member that outlives a request is added there. No answer, menu walk, tree
// or data-set file is kept: each is made when asked.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/language.h"
#include "host/module_loader.h"
#include "host/session/data_set.h"
#include "host/session/device.h"
#include "host/session/labels.h"
#include "host/session/menus.h"
#include "host/session/runs.h"
#include "host/session/session.h"
#include "tools/serve/api_reply.h"
#include "tools/serve/code_wait.h"
#include "tools/serve/panel_run.h"

namespace ddhost {

class Panel {
public:
    enum class Mode { Offline, Online };

    // Sets every variable of the data set to its default and starts the
    // device with the data set's values of the variables commands carry. A
    // run's question left unanswered for answerTimeout aborts the run; a
    // run's waits go by `clock`, which outlives the panel. `codeWait`: the
    // wait after wrong access codes that every code entry meets (see the
    // code entries below), which outlives the panel; none: each code is
    // tried at once.
    explicit Panel(const refhost::LoadedModule& module, std::chrono::milliseconds answerTimeout = kAnswerTimeout,
                   const Clock* clock = &Clock::steady(), CodeWait* codeWait = nullptr);
    ~Panel();

    // Answers a request: the HTTP method, the path below "/api/" and the body
    // (JSON; empty for none). Never throws: a refusal is {"error": message}
    // with a 4xx status.
    ApiReply answer(const std::string& method, const std::string& path, const std::string& body);

    // The routes. "lang" (en, de, fr, it, es; default: the texts as given)
    // is the language of texts and of numbers typed; "mode" ("offline", the
    // default: the data set; "online": the device) says whose values.
    //
    // Read-only, answered also while a run goes on:
    //   GET  info        the module information (as `info`) and "roots": the
    //                    root menus by role, from the information's menu names
    //   GET  catalogue   as `catalogue --relations`
    //   POST describe    {"items": [...], "lang", "mode"}: as `describe`, each
    //                    item at most once (by its name or its id)
    //   POST validity    {"items": [...], "switch": KIND, "mode"}: as
    //                    `validity` (each item at most once); the errors are
    //                    those this request made
    //   GET  values      the data set's values (access codes masked)
    //   GET  device      {"values"}: the device's values (codes masked)
    //   POST page        {"menu", "lang", "mode", "tree", "treeVersion"}: the
    //                    menu's page (see ddm::host::pageJson), its "tag"
    //                    the device's on either side's page; "tree": the
    //                    root menus' trees, each in its own mode, with its
    //                    "treeVersion", a digest of the tree's text (the
    //                    tree left out when "tree" is false or the page has
    //                    that version already); "changes": the change
    //                    counter it was made at
    //   POST search      {"text", "lang"}: the items of every menu whose
    //                    label, help or name holds the text, in any language
    //   GET  dataset     the data set as a data-set file (no codes)
    //   POST export      {"lang", "format"}: the data set's rows by menu, and a
    //                    header; "format": "csv": the rows as a CSV file
    //                    (text/csv, as `params --format csv` writes one: in
    //                    the language's separator, formula-safe)
    //   POST compare     {"lang"}: the device's parameters, data set beside
    //                    device, by menu
    //   GET  changes     {"changes", "run": {"run", "state", "question"}}:
    //                    a counter that moves whenever a value of the data
    //                    set or the device changes, and the run's state
    //
    // Changes, refused while a run goes on (409, "a method is running").
    // Whatever reaches the device goes in a run: a write that makes the
    // device act leaves only once the person confirmed it, asked by the run
    // (tools/serve/acting_write.h):
    //   POST values      {"name", "value", "lang", "mode"}: an edit, checked
    //                    against the variable as it is now (writable, then
    //                    by the one checker as an edit, a number typed in
    //                    the language), then the run of its post-edit
    //                    actions (the value edited is the one set); online,
    //                    then its write command and post-write actions.
    //                    Answers {"run"}: the run's state
    //   POST reset       {"dropChanges"}: the data set's parameters back to
    //                    the defaults (its codes and access state kept);
    //                    answers {"values"}
    //   POST dataset     {"file": DATA-SET FILE, "lang", "dropChanges"}: the
    //                    data set replaced by the file's values (the codes
    //                    kept), all or nothing; answers {"changes"}
    //   POST dataset/saved {"file"}: the file the page wrote, as GET dataset
    //                    gave it: the data set counts as saved while it holds
    //                    the file's values; answers {"unsaved"}
    //   POST compare/take {"name", "to": "dataSet"|"device"}: one parameter
    //                    taken from the device into the data set ({"taken"}),
    //                    or written to the device by its write command in a
    //                    run ({"run"}: the run's state, as an edit's)
    // Reset, dataset and a journal's restore replace the data set in one
    // place (replaceDataSet): while it holds changes not saved to a file
    // (unsaved()), each is refused, 409 {"code": "unsaved"} in the request's
    // language, unless the person chose to drop them ("dropChanges": true).
    // A download (POST transfer) reads the device into the data set, over
    // what it holds: refused the same way before it starts.
    //
    // Runs: methods or a transfer on a thread of their own, one at a time,
    // whose messages and questions wait for an answer from any page. Each
    // answers the run's state (see PanelRun::state) once the run asks
    // something or has ended (or after a moment). A run's result names
    // items by their labels too ("<member>Label" beside each name), and
    // lists what it changed, by label and in the one value form:
    // "dataSetChanges" and "deviceChanges".
    //   POST run         {"method", "lang", "mode"}: runs the method as `run`,
    //                    where the mode's pages offer it (an entry, or an
    //                    edit, read or write action of a variable they
    //                    offer); any other is unknown (404)
    //   POST read        {"name", "lang", "mode"}: reads the variable from the
    //                    device (its read command) and runs its post-read
    //                    actions
    //   POST transfer    {"direction": "upload"|"download", "stepwise",
    //                    "lang"}: the transfer between data set and device
    //                    as `transfer` makes it. An upload's run asks first,
    //                    before its first write ({"op": "upload"}: the
    //                    device's tag, how many values go, the variables
    //                    without a value it leaves out); it begins only once
    //                    an answer confirms it ("confirm": true), and an
    //                    abort sends nothing ("withheld" in its result).
    //                    "writeUnset" is read as before and changes nothing
    //   GET  run         the state of the present or last run
    //   POST run/answer  {"question": ID, "value", "lang"}: answers the
    //                    question (a refused answer asks again with its
    //                    "error"; "continue": true ends the stepping)
    //   POST run/abort   asks the run to stop, as a host's abort does
    //
    // Code entries. The route that enters the access code says so, once it
    // has resolved the variable the request names (by name, by id, by an id
    // with zeros before it) and before the code is tried: POST values (an
    // edit, or an online write, of the access code) and POST run/answer (the
    // answer to a question whose answer the run sets to it: the run says so
    // when it asks). The other routes cannot enter a code: a data-set file
    // (a journal's too) and compare/take refuse the codes, and every change
    // waits while a run goes on. With a code wait (the constructor's), a
    // code entered while it lasts is refused before it is tried: 429
    // {"error", "code": "code-wait", "retryAfter": s}, the error in the
    // request's language; the locking code (0) neither waits nor counts.
    // Any other code entered is judged once its run has come to a question
    // or its end: right where the side it reached then holds the customer's
    // or the service access (the wait ends), else wrong (the wait grows); a
    // code whose run has not come so far when its request is answered is
    // judged at the next request.

    // The change counter as the reads stand (GET changes' "changes"): it
    // moves whenever a value of the data set or the device changes.
    std::uint64_t changeCount();
    // The data set as a data-set file, as GET dataset gives it (and the
    // journal holds it): while a run goes on, as it stood before the run.
    Json dataSetFile();
    // One variable's value as GET values (offline: the data set's) or GET
    // device (online: the device's) holds it now; none while it has none.
    std::optional<CDDCommonVariant> valueNow(Mode mode, const std::string& variable);
    // Whether the data set holds changes not saved to a file: its values
    // (the parameters a data-set file holds) differ from those of the file
    // last saved (POST dataset/saved) or loaded (POST dataset; at first the
    // defaults'). Values are compared, never a file's text or language. The
    // one answer the header, a replacement of the data set and a clean stop
    // all ask; while a run goes on, of the data set as it stood before the
    // run (a stop or a crash meanwhile keeps it so).
    bool unsaved();
    // The data set replaced by a journal's file, as POST dataset replaces it
    // (its answer; `request`: its "dropChanges" and "lang"), but not saved:
    // the person holds no file of it.
    ApiReply restore(const Json& file, const Json& request);

private:
    // What a route may do while a run goes on (the run owns the sessions
    // and the device until it ends).
    enum class Access {
        // Answered at any time: a read, from the view sessions (what the
        // run last published) while a run goes on, or a word to the run
        // itself (its state, an answer, an abort).
        AnsweredDuringRuns,
        // A change: refused while a run goes on (409 "busy"), asked before
        // it makes the device act, and the change counter moves when it
        // fails part way.
        WaitsForRuns,
    };
    // An entry of the access code: whose access it opens (the data set's or
    // the device's) and whether it is the locking code (no guess).
    struct CodeEntry {
        Mode mode;
        bool locking;
    };
    // A request as its route reads it, made by answer() for it alone: its
    // JSON (an object), the language it asks for ("lang": of texts, and of
    // numbers typed), and the code it entered (enteringCode), which is
    // judged once the route has answered.
    struct Request {
        const Json& json;
        ddm::host::Language language;
        std::optional<CodeEntry> codeEntered;
    };
    struct Route {
        const char* method;
        const char* path;
        Json (Panel::*handle)(Request& request);
        Access access;
        // A route whose answer may be a file: its whole reply (handle unused).
        ApiReply (Panel::*reply)(Request& request) = nullptr;
    };
    static const Route kRoutes[];
    // Answers the request by the route: refused while a run goes on where
    // the route waits for runs; the code it entered judged once it answered.
    ApiReply handled(const Route& route, Request& request);

    // The views (panel_views.cpp).
    Json info(Request& request);
    Json catalogue(Request& request);
    Json describe(Request& request);
    Json validity(Request& request);
    Json values(Request& request);
    Json deviceValues(Request& request);
    Json page(Request& request);  // with "sides" (sidesJson())
    Json search(Request& request);
    Json dataSetRoute(Request& request);
    ApiReply exportDataSet(Request& request);
    Json compare(Request& request);
    Json changes(Request& request);
    // The changes (panel_changes.cpp).
    Json setValue(Request& request);
    Json reset(Request& request);
    Json loadDataSet(Request& request);
    Json savedDataSet(Request& request);
    Json take(Request& request);
    // The runs (panel_run_routes.cpp).
    Json runMethod(Request& request);
    Json readValue(Request& request);
    Json runTransfer(Request& request);
    ApiReply runState(Request& request);
    Json answerRun(Request& request);
    Json abortRun(Request& request);

    // The sessions and what a run publishes (panel_sessions.cpp).
    //
    // The session that answers a read-only request in the mode: the live one
    // while no run goes on, else the view loaded from what the run published.
    // Its language the one given (the request's; none: as it was), its error
    // reports taken.
    ddm::host::Session& sessionForReads(Mode mode, std::optional<ddm::host::Language> language = std::nullopt);
    // The data set as it is kept (its file, the journal, whether it is
    // saved): the live one while no run goes on; while one goes on, the
    // data set as it stood before the run, loaded into the offline view:
    // what a run has not finished is not the data set's. Its language the
    // one given (none: as it was), its error reports taken.
    ddm::host::Session& keptDataSet(std::optional<ddm::host::Language> language = std::nullopt);
    // The live session of the mode (no run goes on), in step with the data
    // set and the device, its language the one given (the request's; none:
    // as it was).
    ddm::host::Session& liveSession(Mode mode, std::optional<ddm::host::Language> language = std::nullopt);
    // Moves the change counter: every page follows, and no answer kept
    // before is given again.
    void countChange() { ++changes_; }
    // What a run published last (or the live values while none goes on),
    // for the device.
    ddm::host::DataSet deviceValuesNow();
    // Each side's tag, access state and write locking, and whether the data
    // set holds changes not saved to a file: what the page's header shows.
    Json sidesJson(ddm::host::Language language);

    // The root menus the module has, each with its role and the mode of its
    // pages (whether a root is online, the data set's session says).
    struct Root {
        std::string role;
        const CDDDefinition* menu;
        Mode mode;
    };
    std::vector<Root> roots(ddm::host::Session& dataSet);
    // The root menus' trees as they are now, in the language, each in its
    // own mode.
    Json menuTree(ddm::host::Language language);
    // The menus of the mode's root menus walked, in the language: search,
    // export and comparison go through it.
    ddm::host::MenuWalk menuWalk(Mode mode, ddm::host::Language language);

    // The variable of that name, as the module describes it now; refused
    // as every face refuses an unknown item or one that is no variable.
    const CDDDefinition& variableNamed(ddm::host::Session& session, const std::string& name);

    // The one place the data set is replaced as a whole (reset, dataset, a
    // journal's restore): by the parameters of `with`, in the live session,
    // the data set's own codes and access state kept, unless it holds
    // changes not saved to a file and the request does not drop them (see
    // the routes).
    void replaceDataSet(const ddm::host::DataSet& with, const Request& request);
    // Said by the route that enters the access code on the mode's side now,
    // before it tries it (see the code entries): `value` is the code as the
    // one checker took it; none where it refused it (such an entry waits as
    // a guess does). Notes the entry in the request; throws the refusal
    // (429 "code-wait") while the code wait lasts.
    void enteringCode(Request& request, Mode mode, const std::optional<CDDCommonVariant>& value);
    // Judges a code entered (see the code entries): now, where its run has
    // come to a question or its end, else at the next request.
    void judgeCode(const CodeEntry& entry);
    // Throws the refusal (409 "unsaved") where the data set holds changes
    // not saved to a file and the request does not drop them: before the
    // data set is replaced, and before a download reads the device into it.
    void refuseOverUnsaved(const Request& request);

    // A run on its own thread: the body runs on the mode's live session with
    // the device attached to its commands; afterwards the data set and the
    // device are in step again, and the result lists what changed.
    using Body = std::function<Json(ddm::host::Session& session, PanelRun::Hooks& hooks)>;
    void startRun(Json what, Mode mode, ddm::host::Language language, Body body);
    // The plan's run (the library's), its commands and runs translated into
    // the progress and the result as they come.
    Json runMethods(ddm::host::Session& session, PanelRun::Hooks& hooks, const ddm::host::ActionPlan& plan);
    // A list of changes ([{"name", "label", ...}]) as a person tells its
    // rows apart: where two rows share a label ("Upper Value" of the
    // process value's scale and of the output scale), each of them gets
    // "where", the page that shows it (its last two menus: "Function Block
    // 1 - Analog Input › Output Scale"), by the walk of the mode's menus on
    // that session; a variable no page shows gets none. Called by whoever
    // owns the session (the run's thread for a run's lists).
    void placeRepeatedLabels(Json& rows, ddm::host::Session& session, Mode mode);
    // Each side's values at one moment, handed from the run's thread to the
    // views, and a run's values before and after.
    struct Values {
        std::shared_ptr<const ddm::host::DataSet> offline, online, device;
    };
    // Run thread: makes the values known to the views (and moves the change
    // counter when they differ from the last published). Answers the values
    // as they are now.
    Values publish(bool onlineRun);
    // Waits a moment for the run to ask or end, and answers its state.
    Json stateOnceSettled();

    const refhost::LoadedModule& module_;
    ddm::host::Session offline_;  // the data set
    ddm::host::Session online_;   // the device as the host sees it
    ddm::host::Session viewOffline_, viewOnline_;
    std::unique_ptr<ddm::host::Device> device_;
    std::set<std::string> carried_;                       // the variables commands carry: the device's own
    refhost::DeviceValues deviceStart_;                   // what the device starts with: the defaults commands carry
    std::shared_ptr<const ddm::host::DataSet> defaults_;  // the description's defaults
    // The data set's values when a file of them was last saved or loaded
    // (at first: the defaults; a file saved that held other values than the
    // data set: the file's; a file no load reads is refused, and changes
    // nothing). A download's drop goes back to it.
    ddm::host::DataSet saved_;
    ddm::host::ActionOwners owners_;     // what names a method without a label
    CodeWait* const codeWait_;           // the wait after wrong codes (null: none)
    std::optional<CodeEntry> unjudged_;  // a code whose run had not come to a question or its end

    std::atomic<std::uint64_t> changes_{1};
    struct Published : Values {
        std::uint64_t at = 0;
        // The data set as it stood when the run began (keptDataSet).
        std::shared_ptr<const ddm::host::DataSet> dataSetBefore;
    };
    std::mutex publishedMutex_;
    Published published_;  // guarded by publishedMutex_

    PanelRun run_;  // last: a run still going ends before the sessions do
};

}  // namespace ddhost
