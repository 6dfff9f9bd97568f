"""The table of value cases every face runs (tests/data/value_cases.json):
each value a setting gives is taken as the one checker takes it, or refused
with its words; a str is read as ddhost's --set reads it, never kept as a
text for a number's variable."""
import json
import math
import pathlib

import pytest

import vortex_flowmeter_dd as dd

TABLE = pathlib.Path(__file__).resolve().parents[2] / "tests" / "data" / "value_cases.json"
CASES = json.loads(TABLE.read_text(encoding="utf-8"))["cases"]
# The device open to edits: service access, writing allowed.
OPEN = {"HMISTATELOCKING": 61956, "phys_write_locking": 2457}
# What no one writes, the device open or not: an edit refuses it before its value.
KEPT_BY_THE_DEVICE = {"phys_permitted_mode"}
# A one-shot act (the reset code): only the device performs it, a data set keeps none.
ONLY_THE_DEVICE = {"phys_factory_reset"}


# A setting is a state value (Device.set), an edit a parameter (Device.edit).
# A number as written (`written`) is handed in as a str: a Python float
# would already be another number (1e-999 is 0.0).
@pytest.mark.parametrize("row", CASES,
                         ids=lambda row: f"{row['source']}:{row['variable']}={row.get('given', row.get('written'))}")
def test_a_value_is_taken_or_refused_as_the_checker_says(device, row):
    name, given = row["variable"], row.get("given", row.get("written"))
    put = device.set if row["source"] == "setting" else device.edit
    device.set(row.get("state", {}))
    if row["source"] == "edit":
        device.set(OPEN)  # an edit as the panel's: only of what a person may write now
        if name in KEPT_BY_THE_DEVICE:
            with pytest.raises(dd.HostError, match="is read-only in the present state"):
                put({name: given})
            return
        if name in ONLY_THE_DEVICE:
            with pytest.raises(dd.HostError, match="is an act that only the device performs"):
                put({name: given})
            assert device.get(name) in (0, ""), "an act sets nothing"
            return
    if "refused" in row:
        with pytest.raises(dd.UsageError) as raised:
            put({name: given})
        assert row["refused"] in str(raised.value)
        assert device.get(name) in (0, ""), "a refused value sets nothing"
        return
    put({name: given})
    expected = "***" if "accepted" in row else next(iter(row["expect"].values()))
    if isinstance(expected, str) and "float" in row.get("expect", {}):
        expected = float(expected)  # the JSON form's spelling of a float that is not finite
    got = device.get(name)
    assert got == expected or (math.isnan(expected) and math.isnan(got))


@pytest.mark.parametrize("lang, typed, taken", [
    ("de", "12,5", 12.5), ("fr", "0,5", 0.5), ("en", "12.5", 12.5), ("de", "12.5", None), ("it", "20000", None),
])
def test_an_edit_reads_a_number_as_typed_in_the_device_s_language(lang, typed, taken):
    with dd.open(lang=lang) as device:
        device.set(OPEN)
        if taken is None:
            with pytest.raises(dd.UsageError):
                device.edit(trans1_low_flow_cutoff_vh=typed)
            return
        device.edit(trans1_low_flow_cutoff_vh=typed)
        assert device.get("trans1_low_flow_cutoff_vh") == taken


# A script reads an edit's refusal as it reads a setting's: the variable by
# its label and its name (two variables share the label Upper Limit
# Warning), in the device's language.
@pytest.mark.parametrize("lang, says", [
    (None, "Upper Limit Warning (func2_TOT_hi_lim) is a float"),
    ("en", "Upper Limit Warning (func2_TOT_hi_lim) is a float"),
    ("de", "(func2_TOT_hi_lim) ist eine Gleitkommazahl"),
    ("fr", "(func2_TOT_hi_lim) est un nombre \u00e0 virgule flottante"),
])
@pytest.mark.parametrize("put", ["set", "edit"])
def test_a_refusal_names_the_variable_by_its_label_and_name(lang, says, put):
    with dd.open(lang=lang) as device:
        device.set(OPEN)
        with pytest.raises(dd.UsageError) as raised:
            getattr(device, put)(func1_AI_hi_lim_local=1.0, func2_TOT_hi_lim="1e999")
        assert says in str(raised.value)


@pytest.mark.parametrize("name, given, expected", [
    ("HMIASSIGNLINE", "61457", 61457),
    ("HMIASSIGNLINE", "VOLUME FLOW", 61457),
    ("func1_AI_hi_lim", "1.5", 1.5),
    ("phys_tag_desc", "61457", "61457"),
])
def test_a_str_is_read_as_the_variable_s_type_reads_it(device, name, given, expected):
    device.set({name: given})
    assert device.get(name) == expected and type(device.get(name)) is type(expected)


# A NUL ends a text for many readers: no face keeps one, as a setting, an
# edit or a data-set file's value.
@pytest.mark.parametrize("put", ["set", "edit"])
def test_a_text_never_holds_a_nul(device, put):
    with pytest.raises(dd.UsageError, match="it holds no control characters"):
        getattr(device, put)({"phys_descriptor": "AB\0CD"})
    assert device.get("phys_descriptor") == ""


# One variable is given once, by whichever names and ids: set, edit and a
# data-set file (values=) refuse two keys of one variable, naming both, and
# set nothing.
@pytest.mark.parametrize("first, second", [("phys_tag_desc", "177"), ("177", "0177")])
def test_one_variable_is_given_once_whatever_its_keys(device, tmp_path, first, second):
    says = f'TAG (phys_tag_desc) is given twice, as "{first}" and as "{second}"; give it once'
    for put in (device.set, device.edit):
        with pytest.raises(dd.UsageError) as raised:
            put({first: "A", second: "B"})
        assert says in str(raised.value)
        assert device.get("phys_tag_desc") == ""
    file = tmp_path / "twice.json"
    values = {first: {"text": "A"}, second: {"text": "B"}}
    file.write_text(json.dumps({"format": "vortex-flowmeter-data-set", "version": 1, "values": values}))
    with pytest.raises(dd.UsageError) as raised:
        dd.open(values=file)
    assert says in str(raised.value)
