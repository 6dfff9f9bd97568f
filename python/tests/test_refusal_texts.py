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
import json
import pathlib
import re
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
    words, in the language chosen, each variable by its label and name."""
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
