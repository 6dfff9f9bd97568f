"""The table of value cases every face runs (tests/data/value_cases.json):
each value a setting gives is taken as the one checker takes it, or refused
with its words; a str is read as ddhost's --set reads it, never kept as a
text for a number's variable."""
import json
import pathlib

import pytest

import vortex_flowmeter_dd as dd

TABLE = pathlib.Path(__file__).resolve().parents[2] / "tests" / "data" / "value_cases.json"
SETTINGS = [row for row in json.loads(TABLE.read_text(encoding="utf-8"))["cases"] if row["source"] == "setting"]


@pytest.mark.parametrize("row", SETTINGS, ids=lambda row: f"{row['variable']}={row['given']}")
def test_a_value_is_taken_or_refused_as_the_checker_says(device, row):
    name, given = row["variable"], row["given"]
    if "refused" in row:
        with pytest.raises(dd.UsageError) as raised:
            device.set({name: given})
        assert row["refused"] in str(raised.value)
        assert device.get(name) == 0, "a refused value sets nothing"
        return
    device.set({name: given})
    expected = "***" if "accepted" in row else next(iter(row["expect"].values()))
    assert device.get(name) == expected


@pytest.mark.parametrize("name, given, expected", [
    ("HMIASSIGNLINE", "61457", 61457),
    ("HMIASSIGNLINE", "VOLUME FLOW", 61457),
    ("func1_AI_hi_lim", "1.5", 1.5),
    ("phys_tag_desc", "61457", "61457"),
])
def test_a_str_is_read_as_the_variable_s_type_reads_it(device, name, given, expected):
    device.set({name: given})
    assert device.get(name) == expected and type(device.get(name)) is type(expected)
