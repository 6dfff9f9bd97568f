"""Every answer of the module equals ddhost's JSON for the same device state:
one row a case, the device's values given to both (a number as --set, a str
as --text)."""
import re

import pytest

import vortex_flowmeter_dd as dd
from conftest import ddhost, ddhost_run, lang_args, state_args

LIMITS_IN_ORDER = {"func1_AI_lo_lo_lim_local": -20.0, "func1_AI_lo_lim_local": -10.0,
                   "func1_AI_hi_lim_local": 10.0, "func1_AI_hi_hi_lim_local": 20.0}
LIMITS_CROSSED = {"func1_AI_lo_lo_lim_local": -20.0, "func1_AI_lo_lim_local": 10.0,
                  "func1_AI_hi_lim_local": -10.0, "func1_AI_hi_hi_lim_local": 20.0}
CUSTOMER = {"HMISTATELOCKING": 61955, "HMIPRIVATECODE": 1234}

# items, values, language
DESCRIBE = [
    (["phys_write_locking"], {}, None),
    (["phys_tag_desc", "phys_write_locking"], {"phys_write_locking": 2457}, "de"),
    (["phys_tag_desc"], {"phys_write_locking": 0, "phys_tag_desc": "TANK 7"}, "en"),
    (["func2_TOT_unit_tot"], {"func2_TOT_channel_vh": 277}, "fr"),
    (["func2_TOT_unit_tot"], {"func2_TOT_channel_vh": 398}, None),
    (["SERVICEVORTEXMAXFREQ", 735], {"HMISTATELOCKING": 61956}, "it"),
    (["func1_AI_hi_lim_local"], {"func1_AI_hi_lim_local": 12.5, "HMISTATELOCKING": 61955}, "es"),
    (["read__QGN__phys_device_id", "Menu_CommError"], {}, "en"),
    (["ServiceAnalysis_Menu1"], {"HMISTATELOCKING": 61956}, "de"),
    (["func2_TOT_set_tot_post_edit", "func2_tot_unit_relation"], {}, None),
    (["func1", "id_trans_st_rev", "id_physical_block"], {}, "en"),
    (["HMIACCESSCODE", "HMIPRIVATECODE"], {"HMIACCESSCODE": 1234}, None),
    (["func1_AI_out_value", "func1_AI_hi_lim_local"], {"func1_AI_out_value": float("nan"),
                                                        "func1_AI_hi_lim_local": float("-inf")}, None),
    (["func1_AI_out_unit"], {"func1_AI_out_unit": 1349}, "es"),
]

# items, values, validity switch
VALIDITY = [
    (["SERVICEVORTEXMAXFREQ"], {"HMISTATELOCKING": 61954}, None),
    (["SERVICEVORTEXMAXFREQ", "SUPERVISIONOPERATIONHOURS"], {"HMISTATELOCKING": 61956}, None),
    (["ServiceAnalysis_Menu1", "Menu_CommError"], {"HMISTATELOCKING": 61955}, None),
    (["meth_write_limits", "func2_reset_totalizer"], {}, None),
    (["phys_tag_desc"], {}, "menu"),
    (["func2_TOT_unit_tot"], {"func2_TOT_channel_vh": 273}, "method"),
]

# keyword arguments, ddhost's options
CATALOGUE = [
    ({}, []),
    ({"kind": "menu"}, ["--kind", "menu"]),
    ({"kind": "method", "where": True}, ["--kind", "method", "--where"]),
    ({"relations": True}, ["--relations"]),
]

# method, values, answers, abort after, ignore abort, language
RUN = [
    ("method_phys_factory_reset_device_specific", {}, [12345], None, False, "de"),
    ("method_phys_factory_reset_device_specific", {}, [], None, False, None),
    ("func2_TOT_set_tot_post_edit", {}, [1, 2], None, False, "en"),
    ("func2_TOT_set_tot_post_edit", {}, [0], None, False, "fr"),
    ("UpdateAccessCode", {"HMIPRIVATECODE": 1234}, [1234], None, False, None),
    ("uploadVariablesPreWriteActions", CUSTOMER, [], 2, False, "en"),
    ("uploadVariablesPreWriteActions", CUSTOMER, [], 2, True, "en"),
    ("meth_write_limits", LIMITS_IN_ORDER, [], None, False, None),
    ("meth_write_limits", LIMITS_CROSSED, [], None, False, "it"),
    ("check_lo_lim_local", {**LIMITS_IN_ORDER, "func1_AI_lo_lim_local": 15.0}, [], None, False, "es"),
    ("phys_tag_desc_post_edit", {"phys_tag_desc": "FT-101"}, [], None, False, None),
    (1035, {}, [], None, False, None),
]

# direction, values, abort after, language
TRANSFER = [
    ("upload", {}, None, None),
    ("upload", {**CUSTOMER, **LIMITS_IN_ORDER}, None, "en"),
    ("upload", {**CUSTOMER, **LIMITS_IN_ORDER}, 5, "de"),
    ("upload", {**CUSTOMER, **LIMITS_IN_ORDER, "phys_write_locking": 0}, None, None),
    ("download", {}, None, "en"),
    ("download", {"func2_TOT_channel_vh": 277, "phys_tag_desc": "FT-101"}, 3, None),
]


def test_the_module_opened_by_default_is_ddhost_s():
    assert dd.open().info() == ddhost("info")


@pytest.mark.parametrize("items, values, lang", DESCRIBE)
def test_describe(items, values, lang):
    device = dd.open(lang=lang)
    device.set(values)
    expected = ddhost(*lang_args(lang), "describe", *map(str, items), *state_args(values))
    assert device.describe(*items) == expected


def test_describe_after_each_change_of_one_device():
    """One device, its values changed one after another: each answer is a
    new ddhost's for the values set so far (what the device derived from a
    value is made again when it changes, and only then)."""
    device = dd.open(lang="en")
    items = ["func2_TOT_unit_tot", "func2_TOT_total_value", "func1_AI_out_value", "trans1_nominal_size"]
    values = {}
    for name, value in [("func2_TOT_channel_vh", 277), ("func2_TOT_unit_tot", 1088), ("func2_TOT_channel_vh", 398),
                        ("HMISTATELOCKING", 61956), ("trans1_nominal_size_units", 1019),
                        ("func1_AI_out_unit", 1349), ("phys_write_locking", 2457)]:
        device.set(**{name: value})
        values[name] = value
        assert device.describe(*items) == ddhost("--lang", "en", "describe", *items, *state_args(values)), name


@pytest.mark.parametrize("items, values, switch", VALIDITY)
def test_validity(items, values, switch):
    device = dd.open()
    device.set(values)
    switch_args = [] if switch is None else ["--switch", switch]
    assert device.validity(*items, switch=switch) == ddhost("validity", *items, *state_args(values), *switch_args)


@pytest.mark.parametrize("keywords, args", CATALOGUE)
def test_catalogue(keywords, args):
    assert dd.open().catalogue(**keywords) == ddhost("catalogue", *args)


@pytest.mark.parametrize("method, values, answers, abort_after, ignore_abort, lang", RUN)
def test_run(method, values, answers, abort_after, ignore_abort, lang):
    device = dd.open(lang=lang)
    device.set(values)
    args = [*lang_args(lang), "run", str(method), *state_args(values)]
    args += [f"--answer={answer}" for answer in answers]
    args += [] if abort_after is None else ["--abort-after", str(abort_after)]
    args += ["--ignore-abort"] if ignore_abort else []
    answer = device.run(method, answers=answers, abort_after=abort_after, ignore_abort=ignore_abort)
    assert answer == ddhost(*args)


@pytest.mark.parametrize("direction, values, abort_after, lang", TRANSFER)
def test_transfer(direction, values, abort_after, lang):
    device = dd.open(lang=lang)
    device.set(values)
    args = [*lang_args(lang), "transfer", direction, *state_args(values)]
    args += [] if abort_after is None else ["--abort-after", str(abort_after)]
    assert device.transfer(direction, abort_after=abort_after) == ddhost(*args)


def test_the_answers_keep_ddhost_s_order_of_members():
    device = dd.open()
    answer = device.transfer("upload")
    expected = ddhost("transfer", "upload")
    assert list(answer) == list(expected)
    assert [list(step) for step in answer["steps"]] == [list(step) for step in expected["steps"]]


# what the module is asked, ddhost's arguments for the same (its error line
# is the message), the exception
ERRORS = [
    (lambda d: d.describe("nosuch"), ["describe", "nosuch"], dd.UsageError),
    (lambda d: d.validity(99999), ["validity", "99999"], dd.UsageError),
    (lambda d: d.run("no_method_here"), ["run", "no_method_here"], dd.UsageError),
    (lambda d: d.set(phys_write_locking=70000),
     ["describe", "phys_tag_desc", "--set", "phys_write_locking=70000"], dd.UsageError),
    (lambda d: d.set(phys_write_locking=0.5),
     ["describe", "phys_tag_desc", "--set", "phys_write_locking=0.5"], dd.UsageError),
    (lambda d: d.set(func1_AI_hi_lim=1e39), ["describe", "phys_tag_desc", "--set", "func1_AI_hi_lim=1e+39"],
     dd.UsageError),
    (lambda d: d.set(phys_write_locking=2 ** 40),
     ["describe", "phys_tag_desc", "--set", f"phys_write_locking={2 ** 40}"], dd.UsageError),
    (lambda d: d.set(HMIACCESSCODE=float("inf")), ["describe", "phys_tag_desc", "--set", "HMIACCESSCODE=inf"],
     dd.UsageError),
    (lambda d: d.set(no_such_variable=1), ["describe", "phys_tag_desc", "--set", "no_such_variable=1"],
     dd.UsageError),
    (lambda d: d.set(no_such_variable="x"), ["describe", "phys_tag_desc", "--text", "no_such_variable=x"],
     dd.UsageError),
    (lambda d: d.set(phys_tag_desc="\u20ac"), ["describe", "phys_tag_desc", "--text", "phys_tag_desc=\u20ac"],
     dd.UsageError),
    (lambda d: d.run("func2_TOT_set_tot_post_edit", answers=[2 ** 40]),
     ["run", "func2_TOT_set_tot_post_edit", f"--answer={2 ** 40}"], dd.UsageError),
    (lambda d: d.run("UpdateAccessCode", answers=[float("nan")]), ["run", "UpdateAccessCode", "--answer=nan"],
     dd.UsageError),
    (lambda d: dd.open("/nonexistent/module.so"), ["--module", "/nonexistent/module.so", "info"],
     dd.ModuleLoadError),
    (lambda d: dd.open(__file__), ["--module", __file__, "info"], dd.ModuleLoadError),
]


@pytest.mark.parametrize("call, args, error", ERRORS)
def test_errors_carry_ddhost_s_message(device, call, args, error):
    status, answer, line = ddhost_run(*args)
    assert (status, answer) == (2, None)
    with pytest.raises(error) as raised:
        call(device)
    # ddhost names the option that carried the value, Python the argument.
    assert without_option(str(raised.value)) == without_option(line)


def without_option(message):
    return re.sub(r'^(--(set|text|answer)( "[^"]*")?|answers): ', "", message)


def test_a_refused_value_sets_nothing(device):
    device.set(phys_write_locking=2457)
    with pytest.raises(dd.UsageError):
        device.set(phys_write_locking=0, func2_TOT_channel_vh=70000)
    assert (device.get("phys_write_locking"), device.get("func2_TOT_channel_vh")) == (2457, 0)


def test_a_run_of_an_item_that_is_no_method_fails_with_ddhost_s_answer(device):
    status, answer, line = ddhost_run("run", "phys_tag_desc")
    assert status == 1
    with pytest.raises(dd.HostError) as raised:
        device.run("phys_tag_desc")
    assert (str(raised.value), raised.value.answer) == (line, answer)


def test_answers_the_run_never_asked_for_are_a_warning(device):
    _, answer, line = ddhost_run("run", "SetNodeAddress", "--answer=17")
    with pytest.warns(UserWarning) as warned:
        assert device.run("SetNodeAddress", answers=[17]) == answer
    assert [without_option(str(w.message)) for w in warned] == [without_option(line)]
