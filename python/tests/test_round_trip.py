"""What a Python user meets at the edges the other faces share: a float that
is not finite read back as one, a save that names what a load would refuse
(and the file then loads), an edit refused where the panel refuses it, diff
against a data-set file, and bad arguments answered in the module's own
words, never pybind11's whole signature."""
import json
import math
import pathlib
import re
import resource
import shutil
import subprocess
import sys
import warnings

import pytest

import vortex_flowmeter_dd as dd
from conftest import DDHOST, Panel, ddhost_run


@pytest.mark.parametrize("given, expected", [
    (float("inf"), math.inf), (float("-inf"), -math.inf), ("inf", math.inf), (2.5, 2.5),
])
def test_a_float_that_is_not_finite_reads_back_as_one(device, given, expected):
    device.set(func1_AI_hi_hi_lim=given)
    assert device.get("func1_AI_hi_hi_lim") == expected


def test_nan_reads_back_as_nan(device):
    device.set(func1_AI_hi_hi_lim=float("nan"))
    assert math.isnan(device.get("func1_AI_hi_hi_lim"))


@pytest.mark.parametrize("name, value, why", [
    ("trans1_low_flow_cutoff", float("inf"), "finite numbers"),
    ("trans1_low_flow_cutoff", 99999, "takes a value from 0 to 5279.58"),
])
def test_a_save_names_what_a_load_would_refuse_and_the_file_loads(tmp_path, name, value, why):
    path = tmp_path / "saved.json"
    with dd.open(start="defaults") as device:
        device.set({name: value})
        with pytest.warns(UserWarning, match="left out 1 value"):
            saved = device.save(path)
    assert [left["name"] for left in saved["leftOut"]] == [name]
    assert why in saved["leftOut"][0]["why"]
    with dd.open(values=path) as loaded:
        assert loaded.get(name) == 0, "left out, never brought"
        assert loaded.get("phys_write_locking") != 0


@pytest.mark.parametrize("name, value, why", [
    ("SUPERVISIONRST", {"int": 62336}, "SYSTEM RESET (SUPERVISIONRST) is an act that only the device performs"),
    ("func2_TOT_preset_tot", {"float": 5.0}, "the file gives no value of its unit, Unit (Totalizer)"),
])
def test_a_load_leaves_out_what_a_data_set_never_keeps_and_says_so(tmp_path, name, value, why):
    path = tmp_path / "given.json"
    path.write_text(json.dumps({"format": "vortex-flowmeter-data-set", "version": 1, "values": {name: value}}))
    with pytest.warns(UserWarning, match=re.escape("values: left out 1 value: ") + ".*" + re.escape(why)):
        device = dd.open(values=path)
    with device:
        assert device.get(name) == 0, "left out, never brought"


def test_an_upload_sends_no_value_whose_unit_has_none():
    with dd.open(start="defaults") as device:
        device.set(func2_TOT_preset_tot=5.0)
        device.reset("func2_TOT_unit_tot")
        result = device.transfer("upload")
    assert result["result"] == "done"
    assert {"variable": "func2_TOT_preset_tot"} in result["skipped"]
    sent = [c for c in result["commands"] if c["kind"] == "write" and "func2_TOT_preset_tot" in c["data"]]
    assert sent == [], "5 never went into the device's own unit"


@pytest.mark.parametrize("edited", ["phys_tag_desc", "phys_tag_desc_vh"])
def test_an_edit_of_the_tag_or_its_copy_keeps_both_alike_and_the_file_names_the_tag(tmp_path, edited):
    path = tmp_path / "tag.json"
    with dd.open(start="defaults") as device:
        device.set(HMISTATELOCKING=61956, phys_write_locking=2457)
        device.edit({edited: "T1"})
        assert (device.get("phys_tag_desc"), device.get("phys_tag_desc_vh")) == ("T1", "T1")
        device.save(path)
    values = json.loads(path.read_text())["values"]
    assert values["phys_tag_desc"] == {"text": "T1"} and "phys_tag_desc_vh" not in values
    with dd.open(values=path) as loaded:
        assert loaded.get("phys_tag_desc_vh") == "T1", "the copy follows its variable"


def test_a_whole_save_says_nothing(tmp_path):
    with dd.open(start="defaults") as device, warnings.catch_warnings():
        warnings.simplefilter("error")
        saved = device.save(tmp_path / "saved.json")
    assert "leftOut" not in saved and saved["values"] > 100


@pytest.mark.parametrize("lang, says", [
    (None, "Measured Value (trans1_volume_flow_value_vh) is read-only in the present state"),
    ("de", "ist im jetzigen Zustand schreibgesch\u00fctzt"),
])
def test_an_edit_of_what_is_read_only_now_is_refused_as_the_panel_refuses_it(lang, says):
    with dd.open(lang=lang, start="defaults") as device:
        with pytest.raises(dd.HostError, match=re.escape(says)):
            device.edit(trans1_volume_flow_value_vh=1)
        assert device.get("trans1_volume_flow_value_vh") == 0


def test_values_in_german_speak_german_throughout(tmp_path):
    path = tmp_path / "big.json"
    path.write_text('{"format": "vortex-flowmeter-data-set", "version": 1, '
                    '"values": {"trans1_low_flow_cutoff": {"float": 99999}}}')
    with pytest.raises(dd.UsageError) as raised:
        dd.open(lang="de", start="defaults", values=path)
    message = str(raised.value)
    assert "der Datensatz wurde nicht geladen" in message and "erlaubt einen Wert von 0 bis 5279,58" in message
    assert "takes a value" not in message and "|de|" not in message


# A data-set file is the data set, on every face: loaded over the defaults
# (ddhost --from-defaults --values, Python start="defaults" and values=) or
# over the defaults and an edit (the panel's load), its parameters replace
# the data set's. One it lacks has no value, a value a save left out
# ("leftOut") among them, never the default or the value held before; what
# the device keeps stays. Each face then saves the same values: the file's.
def test_a_data_set_file_means_the_same_on_every_face(tmp_path):
    values = {"PROCPARALOWFLOWCUTHYST": {"float": 80.0}, "phys_tag_desc": {"text": "FT-7"}}
    left_out = {"trans1_low_flow_cutoff": {"value": {"float": 99999.0}, "why": "a load would refuse it"}}
    path = tmp_path / "partial.json"
    path.write_text(json.dumps({"format": "vortex-flowmeter-data-set", "version": 1, "module": {},
                                "values": values, "leftOut": left_out}))
    saved = {}

    status, _, line = ddhost_run("--from-defaults", "--values", path, "dataset", "save", tmp_path / "ddhost.json")
    assert status == 0, line
    saved["ddhost"] = json.loads((tmp_path / "ddhost.json").read_text())

    with dd.open(start="defaults", values=path) as device:
        assert device.get("trans1_low_flow_cutoff") == 0, "no value: left out, never brought"
        device.save(tmp_path / "python.json")
    saved["python"] = json.loads((tmp_path / "python.json").read_text())

    panel = Panel(tmp_path)
    try:
        status, answer = panel.post("values", {"name": "trans1_low_flow_cutoff", "value": 5})
        assert status == 200, answer
        # The edit above is unsaved work: the load says the person drops it.
        status, answer = panel.post("dataset", {"file": json.loads(path.read_text()), "dropChanges": True})
        assert status == 200, answer
        status, saved["panel"] = panel.get("dataset")
        assert status == 200
    finally:
        panel.close()

    for face, file in saved.items():
        assert file["values"] == values, face


def test_diff_takes_a_data_set_file(tmp_path):
    path = tmp_path / "other.json"
    with dd.open(start="defaults") as device:
        device.set(phys_tag_desc="FT-202")
        device.save(path)
    with dd.open(start="defaults") as device:
        answer = device.diff("phys_tag_desc", against_values=path)
        assert answer["items"], answer
        assert device.diff("phys_tag_desc", against_values=str(path)) == answer


@pytest.mark.parametrize("call, error, says", [
    (lambda: dd.open(context=2**40), dd.UsageError, "context takes a whole number from"),
    (lambda: dd.open(context="1"), TypeError, "context takes an int, not str"),
    (lambda: dd.open().diff(against_values=5), TypeError, "against_values takes a path"),
    (lambda: dd.open().diff(against_values="/nonexistent.json"), dd.UsageError, "against_values: "),
    (lambda: dd.open().describe(), dd.UsageError, "describe needs an item: describe(NAME_OR_ID, ...)"),
    (lambda: dd.open().validity(), dd.UsageError, "validity needs an item: validity(NAME_OR_ID, ...)"),
    (lambda: dd.open().validity(switch="menu"), dd.UsageError, "validity needs an item"),
])
def test_bad_arguments_are_answered_in_the_module_s_words(call, error, says):
    with pytest.raises(error) as raised:
        call()
    assert says in str(raised.value)
    assert "incompatible function arguments" not in str(raised.value)


TYPED = '''
import vortex_flowmeter_dd as dd

def locking(device: dd.Device) -> int:
    with device.setting(phys_write_locking=2457):
        value = device.get("phys_write_locking")
        assert isinstance(value, int)
        return value
'''

# Most HostErrors carry no run's answer (a save into a missing folder): the
# stubs make a script ask first.
ANSWER_UNASKED = '''
from typing import Any
import vortex_flowmeter_dd as dd

def result(device: dd.Device) -> Any:
    try:
        device.save("missing/saved.json")
    except dd.HostError as failed:
        return failed.answer["result"]
    return None
'''

ANSWER_ASKED = ANSWER_UNASKED.replace('return failed.answer["result"]',
                                      'return None if failed.answer is None else failed.answer["result"]')


@pytest.mark.skipif(shutil.which("mypy") is None, reason="mypy is not installed (apt package mypy)")
@pytest.mark.parametrize("source, says", [
    (TYPED, None),
    (ANSWER_ASKED, None),
    (ANSWER_UNASKED, "is not indexable  [index]"),
], ids=["return inside a setting block", "HostError.answer asked", "HostError.answer unasked"])
def test_the_stubs_type_check_what_holds_at_run_time(tmp_path, source, says):
    example = tmp_path / "typed_example.py"
    example.write_text(source)
    stubs = pathlib.Path(dd.__file__).resolve().parent.parent
    done = subprocess.run([shutil.which("mypy"), "--strict", "--no-incremental", str(example)],
                          capture_output=True, text=True, cwd=tmp_path,
                          env={"MYPYPATH": str(stubs), "PATH": "/usr/bin:/bin"}, check=False)
    if says is None:
        assert done.returncode == 0, done.stdout + done.stderr
    else:
        assert done.returncode == 1 and says in done.stdout, done.stdout + done.stderr


def test_every_host_error_has_an_answer_none_but_after_a_run(tmp_path):
    with dd.open() as device:
        with pytest.raises(dd.HostError) as saving:
            device.save(tmp_path / "missing" / "saved.json")
        with pytest.raises(dd.HostError) as running:
            device.run("phys_tag_desc")
    assert saving.value.answer is None
    assert isinstance(running.value.answer, dict) and running.value.answer["result"] != 0


def _file_size_limit(limit):
    def apply():
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, resource.RLIM_INFINITY))
    return apply


SAVE_IN_PYTHON = '''
import sys
import vortex_flowmeter_dd as dd
with dd.open(start="defaults") as device:
    try:
        device.save(sys.argv[1])
    except dd.UsageError as refused:
        print(refused)
        sys.exit(2)
'''


@pytest.mark.parametrize("face", ["ddhost", "python"])
@pytest.mark.parametrize("old", [None, "old", "hard-linked"])
def test_a_save_beyond_the_file_size_limit_is_refused_before_it_writes(tmp_path, face, old):
    path = tmp_path / "saved.json"
    if old is not None:
        path.write_text("old")
    if old == "hard-linked":
        (tmp_path / "other.json").hardlink_to(path)
    command = ([DDHOST, "--from-defaults", "dataset", "save", str(path)] if face == "ddhost"
               else [sys.executable, "-c", SAVE_IN_PYTHON, str(path)])
    done = subprocess.run(command, capture_output=True, text=True, preexec_fn=_file_size_limit(1024), check=False)
    assert done.returncode == 2, (done.returncode, done.stderr)
    assert "ulimit -f" in done.stdout + done.stderr
    assert (path.read_text() if path.exists() else None) == (None if old is None else "old")
    left = {None: set(), "old": {"saved.json"}, "hard-linked": {"saved.json", "other.json"}}[old]
    assert {p.name for p in tmp_path.iterdir()} == left, "no temporary is left"
