"""Every refusal of every face, for every variable and every method, in each
language and with none: no text holds a language marker (|de|, any |xx|);
with a language chosen the text is in it (the refusal's words of its row, not
the English ones).

The refusals provoked: a value the type cannot hold (ddhost --set, Python
set, an API edit), a value an edit refuses (a data-set file's value for
ddhost --values, Python edit, an API edit: beyond the range now, read-only
now, kept by the device, a code), and a method's refused answer (ddhost run
--answer, Python run(answers=...), the API's run/answer). ddhost answers in
one `ddhost batch`, the panel is one `ddhost serve`, each face on a thread of
its own; the files go to a temporary folder.
"""
import contextlib
import json
import os
import pathlib
import re
import resource
import subprocess
import tempfile
import threading
import warnings

import pytest

import vortex_flowmeter_dd as dd
from conftest import DDHOST, Panel, ddhost_run

LANGS = [None, "en", "de", "fr", "it", "es"]
MARKER = re.compile(r"\|[a-z]{2}\|")
ROWS = pathlib.Path(__file__).resolve().parents[2] / "host" / "session" / "refusal_texts.def"


def english_only_fragments():
    """Per language, the English words of the refusal rows (each literal part
    between the parameters, 8 characters or more) that its own row lacks."""
    text = ROWS.read_text(encoding="utf-8")
    rows = re.findall(r"REFUSAL_TEXT\(\s*\w+\s*,((?:\s*(?:\"(?:[^\"\\]|\\.)*\"\s*)+,?){5})\)", text)
    fragments = {lang: set() for lang in ("de", "fr", "it", "es")}
    for row in rows:
        cells = ["".join(json.loads(f'"{part}"') for part in re.findall(r"\"((?:[^\"\\]|\\.)*)\"", cell))
                 for cell in re.findall(r"((?:\"(?:[^\"\\]|\\.)*\"\s*)+)", row)]
        if len(cells) != 5:
            continue
        for part in re.split(r"\{\d\}", cells[0]):
            part = part.strip(" ,:;")
            if len(part) < 8:
                continue
            for lang, own in zip(("de", "fr", "it", "es"), cells[1:]):
                if part not in own:
                    fragments[lang].add(part)
    return fragments


def variables_and_methods():
    with dd.open() as device:
        names = [item["name"] for item in device.catalogue(kind="variable")["items"]]
        described = device.describe(*names)
        methods = [item["name"] for item in device.catalogue(kind="method")["items"]]
    return [(item["name"], item.get("type", {})) for item in described], methods


def bad_values(kind):
    """What the type cannot hold (as typed), and what an edit refuses (a
    value the type holds, at its edge)."""
    code, size = kind.get("code"), kind.get("size", 1)
    if code == dd.TypeCode.STRING:
        return "z" * (size + 1), "z" * (size + 1)
    if code == dd.TypeCode.FLOAT:
        return "zzz", 3e38
    if code == dd.TypeCode.INTEGER:
        return "zzz", 2 ** (8 * size - 1) - 1
    if code in (dd.TypeCode.UNSIGNED, dd.TypeCode.ENUMERATED, dd.TypeCode.BIT_ENUMERATED):
        return "zzz", 2 ** (8 * size) - 1
    return "zzz", "zzz"


def tagged(value):
    if isinstance(value, str):
        return {"text": value}
    return {"float": value} if isinstance(value, float) else {"int": value}


def lang_args(lang):
    return [] if lang is None else ["--lang", lang]


def ddhost_refusals(variables, methods, folder, found):
    requests, keys = [], []
    for name, kind in variables:
        typed, edited = bad_values(kind)
        file = folder / f"{name}.json"
        file.write_text(json.dumps({"format": "vortex-flowmeter-data-set", "version": 1,
                                    "values": {name: tagged(edited)}}))
        for lang in LANGS:
            requests.append(lang_args(lang) + ["describe", "1", "--set", f"{name}={typed}"])
            keys.append((lang, ("set", name)))
            requests.append(lang_args(lang) + ["--values", str(file), "describe", "1"])
            keys.append((lang, ("values", name)))
    for method in methods:
        for lang in LANGS:
            requests.append(lang_args(lang) + ["run", method, "--answer", "zzz"])
            keys.append((lang, ("run", method)))
    done = subprocess.run([DDHOST, "batch"], input="".join(json.dumps(r) + "\n" for r in requests),
                          capture_output=True, text=True, encoding="utf-8", check=True)
    for (lang, key), line in zip(keys, done.stdout.splitlines()):
        reply = json.loads(line)
        texts = [reply["error"]] if reply["error"] else []
        texts += run_errors(reply["answer"])
        for text in texts:
            found.append(("ddhost", lang, key, text))


def run_errors(answer):
    """The refusals a run's answer carries: each call's "error"."""
    if not isinstance(answer, dict):
        return []
    return [call["error"] for call in answer.get("calls", []) if isinstance(call, dict) and call.get("error")]


def python_refusals(variables, methods, found):
    for lang in LANGS:
        with dd.open(lang=lang) as device:
            for name, kind in variables:
                typed, edited = bad_values(kind)
                for how, call, value in (("set", device.set, typed), ("edit", device.edit, edited)):
                    try:
                        call({name: value})
                    except dd.Error as refused:
                        found.append(("python", lang, (how, name), str(refused)))
            for method in methods:
                with warnings.catch_warnings(record=True):
                    try:
                        answer = device.run(method, answers=["zzz"])
                    except dd.Error as refused:
                        found.append(("python", lang, ("run", method), str(refused)))
                        continue
                for text in run_errors(answer):
                    found.append(("python", lang, ("run", method), text))


def api_refusals(variables, methods, folder, found):
    panel = Panel(folder)
    try:
        for lang in LANGS:
            extra = {} if lang is None else {"lang": lang}
            for name, kind in variables:
                typed, edited = bad_values(kind)
                for how, value in (("set", typed), ("edit", edited)):
                    status, answer = panel.post("values", {"name": name, "value": value, **extra})
                    if status >= 400:
                        found.append(("api", lang, (how, name), answer["error"]))
                    elif status == 200 and answer.get("run"):
                        panel.post("run/abort", {})
            for method in methods:
                status, state = panel.post("run", {"method": method, **extra})
                if status >= 400:
                    found.append(("api", lang, ("run", method), state["error"]))
                    continue
                if state.get("state") == "asking":
                    question = state.get("question", {})
                    status, state = panel.post("run/answer", {"question": question.get("id"), "value": "zzz",
                                                              "continue": True, **extra})
                    if status >= 400:
                        found.append(("api", lang, ("run", method), state["error"]))
                    elif state.get("question", {}).get("error"):
                        found.append(("api", lang, ("run", method), state["question"]["error"]))
                    if state.get("state") != "done":
                        panel.post("run/abort", {})
    finally:
        panel.close()


@pytest.fixture(scope="module")
def refusals(tmp_path_factory):
    variables, methods = variables_and_methods()
    folder = tmp_path_factory.mktemp("refusals")
    found, failures = [], []

    def face(work, *args):
        try:
            work(*args)
        except BaseException as failure:  # noqa: B902 - handed to the test
            failures.append(failure)

    threads = [threading.Thread(target=face, args=(ddhost_refusals, variables, methods, folder, found)),
               threading.Thread(target=face, args=(python_refusals, variables, methods, found)),
               threading.Thread(target=face, args=(api_refusals, variables, methods, folder, found))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    if failures:
        raise failures[0]
    return found, len(variables), len(methods)


def test_every_variable_and_method_is_provoked_on_every_face(refusals):
    found, variables, methods = refusals
    assert (variables, methods) == (478, 43)
    for face in ("ddhost", "python", "api"):
        assert len({key for f, _, key, _ in found if f == face and key[0] != "run"}) >= variables, face


def test_no_refusal_text_holds_a_language_marker(refusals):
    leaks = sorted({(face, lang, text) for face, lang, _, text in refusals[0] if MARKER.search(text)})
    assert leaks == [], f"{len(leaks)} texts, the first: {leaks[:5]}"


def test_a_refusal_in_a_language_chosen_is_in_that_language(refusals):
    fragments = english_only_fragments()
    english = {(face, key): text for face, lang, key, text in refusals[0] if lang == "en"}
    wrong = []
    for face, lang, key, text in refusals[0]:
        if lang not in (None, "en"):
            left = [part for part in fragments[lang] if part in text]
            if left or english.get((face, key)) == text:
                wrong.append((face, lang, text, left))
    assert wrong == [], f"{len(wrong)} texts, the first: {wrong[:5]}"


# How each refusal begins in each language: the words of a data-set load's.
NOT_LOADED = {None: "the data set was not loaded: ", "de": "der Datensatz wurde nicht geladen: ",
              "fr": "le jeu de donn\u00e9es n'a pas \u00e9t\u00e9 charg\u00e9 : ",
              "it": "il set di dati non \u00e8 stato caricato: ", "es": "el conjunto de datos no se ha cargado: "}


@pytest.mark.parametrize("lang", [None, "de", "fr", "it", "es"])
def test_one_refusal_reads_the_same_on_every_face(lang):
    """A data-set file's value beyond its range, a file's value of what the
    device keeps, an unknown item, a direction that is none, a save onto a
    folder: ddhost, its batch, Python and the panel say each in the same
    words, in the language chosen, each variable by its label and name; a
    file's refusal in the panel, which a person reads, in the same words as
    a sentence, the variable by its label alone (its name in "refused")."""
    with tempfile.TemporaryDirectory(prefix="w", dir="/tmp") as folder:
        folder = pathlib.Path(folder)
        files = {}
        for key, values in (("range", {"trans1_low_flow_cutoff": {"float": 99999}}),
                            ("kept", {"HMISTATELOCKING": {"int": 61956}})):
            files[key] = {"format": "vortex-flowmeter-data-set", "version": 1, "values": values}
            (folder / f"{key}.json").write_text(json.dumps(files[key]))
        rows = [(f"load {key}", ["--values", str(folder / f"{key}.json"), "describe", "1"],
                 f'--values "{folder / key}.json": ', lambda d, key=key: dd.open(lang=lang, values=folder / f"{key}.json"),
                 "values: ", ("dataset", {"file": files[key]})) for key in files]
        rows += [("unknown item", ["describe", "nosuch"], "", lambda d: d.describe("nosuch"), "",
                  ("values", {"name": "nosuch", "value": 1})),
                 ("no variable", ["describe", "phys_tag_desc", "--set", "Menu_S_Device=1"],
                  '--set "Menu_S_Device=1": ', lambda d: d.set({"Menu_S_Device": 1}), "",
                  ("values", {"name": "Menu_S_Device", "value": 1})),
                 ("direction", ["transfer", "sideways"], "", lambda d: d.transfer("sideways"), "",
                  ("transfer", {"direction": "sideways"})),
                 ("save onto a folder", ["dataset", "save", str(folder)], f'dataset save "{folder}": ',
                  lambda d: d.save(folder), "", None)]
        panel = Panel(folder)
        try:
            for what, args, prefix, call, python_prefix, api in rows:
                said = {}
                line = subprocess.run([DDHOST, *lang_args(lang), *args], capture_output=True, text=True,
                                      encoding="utf-8", check=False).stderr.strip()
                said["ddhost"] = line.removeprefix("ddhost: ").removeprefix(prefix)
                said["batch"] = ddhost_run(*lang_args(lang), *args)[2].removeprefix(prefix)
                with pytest.raises(dd.UsageError) as raised:
                    call(dd.open(lang=lang))
                said["python"] = str(raised.value).removeprefix(python_prefix)
                if api is not None:
                    status, answer = panel.post(api[0], {**api[1], **({} if lang is None else {"lang": lang})})
                    assert 400 <= status < 500, (what, answer)
                    said["panel"] = answer["error"]
                    if what.startswith("load"):
                        person = said.pop("panel")
                        name = next(n for n in ("trans1_low_flow_cutoff", "HMISTATELOCKING")
                                    if f"({n})" in said["python"])
                        words = said["python"].replace(f" ({name})", "")
                        assert person == words[0].upper() + words[1:] + ".", (what, person, words)
                        assert [refused["name"] for refused in answer["refused"]] == [name], answer
                assert len(set(said.values())) == 1, (what, said)
                if what.startswith("load"):
                    assert said["python"].startswith(NOT_LOADED[lang]), said["python"]
                    assert "(trans1_low_flow_cutoff)" in said["python"] or "(HMISTATELOCKING)" in said["python"]
                elif lang is not None:
                    english = subprocess.run([DDHOST, *args], capture_output=True, text=True, encoding="utf-8",
                                             check=False).stderr
                    assert said["ddhost"] not in english, (what, said["ddhost"])
        finally:
            panel.close()


# --- a file refused, for each reason the file reader and writer give

DATA_SET = {"format": "vortex-flowmeter-data-set", "version": 1}


class FileCase:
    """A file a face is asked to load (`--values`) or save onto: the file's
    path on the command line and in Python, the shell's part for ddhost (a
    redirection, a limit), the ddhost that runs and what else it is given,
    and per face the path the refusal names (written {0} when faces are
    compared)."""

    def __init__(self, action, path, python_path=None, limit="", redirect="", program=None, args=(), named=None):
        self.action, self.path, self.python_path = action, str(path), str(python_path or path)
        self.limit, self.redirect, self.program, self.args = limit, redirect, program or DDHOST, list(args)
        self.named = named or {}

    def ddhost_args(self):
        if self.action == "load":
            return [*self.args, "--values", self.path, "describe", "1"]
        return [*self.args, "dataset", "save", self.path]

    def prefix(self):
        """How ddhost's line begins: the option or command, and the path (a
        long one shortened)."""
        return re.compile(("--values" if self.action == "load" else "dataset save") + r' "[^"]+": ')

    def python(self, lang):
        """The refusal Python gives, without its "values: "."""
        module = next((arg for before, arg in zip(self.args, self.args[1:]) if before == "--module"), None)
        with pytest.raises(dd.Error) as raised:
            if self.action == "load":
                dd.open(module, lang=lang, values=self.python_path)
            else:
                device = dd.open(module, lang=lang)
                if self.limit:
                    with file_size_limit(0):
                        device.save(self.python_path)
                else:
                    device.save(self.python_path)
        return str(raised.value).removeprefix("values: " if self.action == "load" else "")


@contextlib.contextmanager
def file_size_limit(size):
    """The process's limit on the files it writes (ulimit -f), for a while."""
    before = resource.getrlimit(resource.RLIMIT_FSIZE)
    resource.setrlimit(resource.RLIMIT_FSIZE, (size, before[1]))
    try:
        yield
    finally:
        resource.setrlimit(resource.RLIMIT_FSIZE, before)


def json_file(folder, name, text):
    (folder / name).write_bytes(text if isinstance(text, bytes) else text.encode())
    return FileCase("load", folder / name)


def descriptor_case(folder):
    (folder / "in.json").write_text("old")
    held = open(folder / "in.json")
    case = FileCase("save", "/proc/self/fd/3", python_path=f"/proc/self/fd/{held.fileno()}",
                    redirect=f' 3<"{folder / "in.json"}"')
    case.held = held  # open while the case lives
    return case


def module_case(folder):
    module = folder / "module.so"
    module.write_bytes(pathlib.Path(dd.open().module).read_bytes())
    return FileCase("save", module, args=["--module", str(module)])


def program_case(folder):
    program = folder / "ddhost"
    program.write_bytes(pathlib.Path(DDHOST).read_bytes())
    program.chmod(0o755)
    extension = pathlib.Path(dd._core.__file__).resolve()
    return FileCase("save", program, python_path=extension, program=str(program),
                    args=["--module", dd.open().module],
                    named={"ddhost": str(program), "batch": str(program), "python": str(extension)})


def sticky_case(folder):
    if os.geteuid() != 0:
        pytest.skip("only root makes a link of another user's")
    (folder / "target.json").write_text("old")
    (folder / "sticky").mkdir(mode=0o1777)
    (folder / "sticky").chmod(0o1777)
    os.symlink(folder / "target.json", folder / "sticky" / "link.json")
    os.lchown(folder / "sticky" / "link.json", 65534, 65534)
    link = folder / "sticky" / "link.json"
    return FileCase("save", link, named={face: str(link) for face in ("ddhost", "batch", "python")})


def no_folder_case(folder):
    (folder / "file.json").write_text("old")
    return FileCase("save", folder / "file.json" / "new.json")


FILE_CASES = {
    "no JSON: a name twice": lambda f: json_file(f, "twice.json", '{"format": 1, "format": 2}'),
    "no JSON: a NUL": lambda f: json_file(f, "nul.json", b'{"format": 1}\0'),
    "no JSON: a syntax error": lambda f: json_file(f, "syntax.json", '{"format": }'),
    "no JSON: nested too deep": lambda f: json_file(f, "deep.json", "[" * 70 + "]" * 70),
    "a value that is no tagged value": lambda f: json_file(
        f, "untagged.json", json.dumps({**DATA_SET, "values": {"phys_tag_desc": 5}})),
    "a path through a process's descriptor": descriptor_case,
    "the module the program holds open": module_case,
    "the program or extension that runs": program_case,
    "another user's link in a sticky folder": sticky_case,
    "more than ulimit -f": lambda f: FileCase("save", f / "new.json", limit="ulimit -f 0; "),
    "a part of the path that is a file": no_folder_case,
    "a name too long": lambda f: FileCase("save", f / ("n" * 300 + ".json")),
}


@pytest.fixture
def short_folder():
    """A folder whose paths ddhost's line shows whole."""
    with tempfile.TemporaryDirectory(prefix="w", dir="/tmp") as folder:
        yield pathlib.Path(folder)


@pytest.mark.parametrize("what", FILE_CASES)
def test_a_file_refused_reads_the_same_on_every_face(what, short_folder):
    """A file the reader or writer refuses, for each reason it gives: ddhost,
    its batch and Python say it in the same words in each language (the
    path a face names aside), in that language's words, not English; the
    file is as it was."""
    case = FILE_CASES[what](short_folder)
    files = sorted(short_folder.rglob("*"))
    before = {path: path.read_bytes() for path in files if path.is_file() and not path.is_symlink()}
    shell = f'{case.limit}exec "$@"{case.redirect}'
    runs = {lang: subprocess.Popen(["sh", "-c", shell, "sh", case.program, *lang_args(lang), *case.ddhost_args()],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, encoding="utf-8")
            for lang in LANGS}
    lines = "".join(json.dumps(lang_args(lang) + case.ddhost_args()) + "\n" for lang in LANGS)
    batch = subprocess.run(["sh", "-c", shell, "sh", case.program, "batch"], input=lines, capture_output=True,
                           text=True, encoding="utf-8", check=True).stdout.splitlines()
    said = {}
    for lang, line in zip(LANGS, batch):
        said[lang] = {"batch": json.loads(line)["error"], "python": case.python(lang)}
        said[lang]["ddhost"] = runs[lang].communicate()[1].strip()
        assert runs[lang].returncode in (1, 2), (lang, said[lang]["ddhost"])
        said[lang]["ddhost"] = said[lang]["ddhost"].removeprefix("ddhost: ")
        for face in ("ddhost", "batch"):
            prefix = case.prefix().match(said[lang][face])
            assert prefix, (lang, face, said[lang][face])
            said[lang][face] = said[lang][face][prefix.end():]
        for face, path in case.named.items():
            assert path in said[lang][face], (lang, face, said[lang][face])
            said[lang][face] = said[lang][face].replace(path, "{0}")
    fragments = english_only_fragments()
    for lang in LANGS:
        assert len(set(said[lang].values())) == 1, (lang, said[lang])
        assert not MARKER.search(said[lang]["ddhost"]), said[lang]
        if lang not in (None, "en"):
            text = said[lang]["ddhost"]
            assert text != said["en"]["ddhost"] and not [part for part in fragments[lang] if part in text], text
    assert sorted(short_folder.rglob("*")) == files
    assert {path: path.read_bytes() for path in before} == before


def test_no_item_is_refused_alike_by_python_and_the_panel(tmp_path):
    """describe and validity with no item: Python raises UsageError, the
    panel answers 400 "bad-value", in the same words and language, each
    with the way its own face names items."""
    panel = Panel(tmp_path)
    try:
        for lang in LANGS:
            for call in ("describe", "validity"):
                with pytest.raises(dd.UsageError) as raised:
                    getattr(dd.open(lang=lang), call)()
                extra = {} if lang is None else {"lang": lang}
                for request in ({"items": [], **extra}, extra):
                    status, answer = panel.post(call, request)
                    assert (status, answer.get("code")) == (400, "bad-value"), (call, request, answer)
                    python, api = str(raised.value), answer["error"]
                    python_way, api_way = f"{call}(NAME_OR_ID, ...)", '"items": [NAME_OR_ID, ...]'
                    assert python.endswith(python_way) and api.endswith(api_way), (python, api)
                    assert python[:-len(python_way)] == api[:-len(api_way)], (python, api)
                    assert ("needs an item" in api) == (lang in (None, "en")), api
    finally:
        panel.close()
