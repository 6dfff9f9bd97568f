"""The device's behaviour, tested as a device engineer scripts it: set the
device's values, ask it, check what it says. The README shows these."""
import pytest

import vortex_flowmeter_dd as dd

VOLUME_FLOW, MASS_FLOW, CORRECTED_VOLUME_FLOW = 273, 277, 398
LOCKED, CUSTOMER, SERVICE = 61954, 61955, 61956


@pytest.fixture
def device():
    return dd.open(lang="en")


@pytest.mark.parametrize("channel, units, default", [
    (VOLUME_FLOW, ["m³", "dm³", "cm³", "l", "ml", "hl", "ft³", "gal", "gal", "bbl", "Ml", "cc", "af", "oz f",
                   "Mgl", "bbl", "bbl", "bbl", "Mgl", "bbl", "bbl", "CUSTOMER UNIT"], 1034),
    (MASS_FLOW, ["kg", "g", "t", "oz", "lb", "ton"], 1088),
    (CORRECTED_VOLUME_FLOW, ["Scf", "Nm³", "Sm³", "Nl"], 1521),
])
def test_the_totalizer_unit_list_follows_the_channel(device, channel, units, default):
    device.set(func2_TOT_channel_vh=channel)
    (unit,) = device.describe("func2_TOT_unit_tot")
    assert [e["description"] for e in unit["type"]["enumerators"]] == units
    assert unit["type"]["default"] == {"int": default}


@pytest.mark.parametrize("access, shown", [(LOCKED, False), (CUSTOMER, False), (SERVICE, True)])
def test_a_service_only_parameter_appears_only_at_service_access(device, access, shown):
    with device.setting(HMISTATELOCKING=access):
        (frequency,) = device.validity("SERVICEVORTEXMAXFREQ")["items"]
    assert frequency["valid"] is shown


LIMITS = ["lo_lo", "lo", "hi", "hi_hi"]
NOT_WRITTEN = "The limit values cannot be written in an order the device accepts. Writing of the limits was aborted."


# The device holds lo_lo <= lo < hi <= hi_hi after every write; a set that
# cannot be written so is refused: the user is told, and the limit that would
# break the order is never sent.
@pytest.mark.parametrize("lo_lo, lo, hi, hi_hi, result, unsent", [
    (-20.0, -10.0, 10.0, 20.0, 0, set()),
    (-20.0, -10.0, 10.0, 10.0, 0, set()),
    (-20.0, 10.0, -10.0, 20.0, -2, {"hi", "hi_hi"}),
    (-20.0, -10.0, 30.0, 20.0, -2, {"hi_hi"}),
    (-20.0, 10.0, 10.0, 20.0, -2, {"hi", "hi_hi"}),
])
def test_the_ordered_limit_write_refuses_limits_out_of_order(device, lo_lo, lo, hi, hi_hi, result, unsent):
    device.set({f"func1_AI_{name}_lim_local": value for name, value in zip(LIMITS, (lo_lo, lo, hi, hi_hi))})
    run = device.run("meth_write_limits")
    sent = {c["command"].removeprefix("write_func1_AI_").removesuffix("_lim")
            for c in run["calls"] if c["op"] == "sendWriteCommand"}
    told = [c["text"] for c in run["calls"] if c["op"] == "showMessage"]
    assert (run["result"], set(LIMITS) - sent) == (result, unsent)
    assert told == ([] if result == 0 else [NOT_WRITTEN])


@pytest.mark.parametrize("access", [LOCKED, CUSTOMER, SERVICE])
@pytest.mark.parametrize("abort_after", [1, 3, 5, 40])
def test_an_aborted_upload_restores_the_access_state(device, access, abort_after):
    device.set(HMISTATELOCKING=access, HMIPRIVATECODE=1234, func1_AI_lo_lo_lim_local=-20.0,
               func1_AI_lo_lim_local=-10.0, func1_AI_hi_lim_local=10.0, func1_AI_hi_hi_lim_local=20.0)
    upload = device.transfer("upload", abort_after=abort_after)
    assert upload["result"] == "aborted"
    assert upload["device"]["HMISTATELOCKING"] == {"int": access}


# SYSTEM RESET leaves for the device only with a code its options name:
# where its local twin holds no value (0 would leave) or a code none of the
# options names, the run holds the write back and says why, as ddhost and
# the panel say it; RESTART SYSTEM leaves. What left is the run's log of
# what it sent: a write held back never reached the device, one sent was
# taken.
@pytest.mark.parametrize("twin, written, held", [
    (None, 0, "not sent: 0 is none of the options of SYSTEM RESET"),
    (12345, 12345, "not sent: 12345 is none of the options of SYSTEM RESET"),
    (62336, 62336, None),
])
def test_system_reset_leaves_only_with_one_of_its_options(twin, written, held):
    device = dd.open(lang="en", start="defaults")  # a device that takes the reset
    if twin is not None:
        device.set(SUPERVISIONRST_LOCAL=twin)
    run = device.run("SUPERVISIONRST_LOCAL_PostEdit")
    (write,) = [c for c in run["sent"] if c["command"] == "write_SUPERVISIONRST"]
    (call,) = [c for c in run["calls"] if c["op"] == "sendWriteCommand"]
    assert write["data"] == {"SUPERVISIONRST": {"int": written}}
    assert write.get("withheld", False) is (held is not None)
    assert call["answer"] is (held is None)
    if held is None:
        assert "heldBack" not in write and write["acts"][0]["action"] == "RESTART SYSTEM"
    else:
        why = {"reason": "noOption", "variable": "SUPERVISIONRST", "message": held}
        assert write["heldBack"] == call["heldBack"] == why
        assert "acts" not in write and "acts" not in call  # no raw code named as an act
