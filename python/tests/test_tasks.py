"""The everyday tasks from Python: the parameter list, finding items, what
differs between two states, a variable as a person reads it, the codes as
IntEnums, closing a device; each answer the same as ddhost's for the same
device state (a number as --set, a str as --text); saving and reading
data-set files."""
import ctypes
import json
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

import pytest

import vortex_flowmeter_dd as dd
from conftest import ddhost, ddhost_run, lang_args, state_args

# keyword arguments, ddhost's options, values, language
PARAMS = [
    ({}, [], {}, None),
    ({}, [], {"phys_write_locking": 2457, "HMISTATELOCKING": 61956}, "de"),
    ({"block": "function_block_2"}, ["--block", "function_block_2"], {"func2_TOT_channel_vh": 277}, "en"),
    ({"menu": "ProcPara_Menu1"}, ["--menu", "ProcPara_Menu1"], {"phys_write_locking": 0}, "fr"),
    ({"menu": "DTM_write_locking"}, ["--menu", "DTM_write_locking"], {"HMIACCESSCODE": 1234}, "en"),
]


@pytest.mark.parametrize("kwargs, args, values, lang", PARAMS)
def test_params_are_ddhosts_rows(kwargs, args, values, lang):
    device = dd.open(lang=lang)
    device.set(values)
    rows = device.params(**kwargs)
    assert rows == ddhost(*lang_args(lang), "params", *args, *state_args(values))
    assert rows and all(isinstance(row, dict) for row in rows)


def test_params_rows_are_ready_for_a_table(english):
    english.set(phys_write_locking=2457)
    rows = english.params()
    assert all(list(row) == list(rows[0]) for row in rows)  # every row has the same columns, in one order
    locking = next(row for row in rows if row["name"] == "phys_write_locking")
    assert locking["label"] == "Write Locking" and locking["value"] == "Off"
    assert locking["access"] == ["LOCKED", "ACCESS CUSTOMER", "ACCESS SERVICE"]


# keyword arguments, ddhost's arguments, values, language
FIND = [
    ({"text": "schreibverr"}, ["schreibverr"], {}, "en"),
    ({"text": "ACCES UTILISAT."}, ["ACCES UTILISAT."], {}, None),
    ({"text": "m\u00b3/h"}, ["m\u00b3/h"], {"func2_TOT_channel_vh": 398}, "de"),
    ({"reads": "HMISTATELOCKING"}, ["--reads", "HMISTATELOCKING"], {"phys_write_locking": 2457}, "en"),
    ({"reads": "func2_TOT_unit_tot"}, ["--reads", "func2_TOT_unit_tot"], {}, None),
]


@pytest.mark.parametrize("kwargs, args, values, lang", FIND)
def test_find_is_ddhosts_answer(kwargs, args, values, lang):
    device = dd.open(lang=lang)
    device.set(values)
    assert device.find(**kwargs) == ddhost(*lang_args(lang), "find", *args, *state_args(values))


# items, values, against, language, differs
DIFF = [
    ((), {"func2_TOT_channel_vh": 277}, {"func2_TOT_channel_vh": 398}, "en", True),
    (("SERVICEVORTEXMAXFREQ", 735), {"HMISTATELOCKING": 61954}, {"HMISTATELOCKING": 61956}, "de", True),
    (("phys_tag_desc",), {}, {"phys_tag_desc": "FT-101"}, None, True),
    (("phys_tag_desc",), {"phys_write_locking": 2457}, {"phys_write_locking": 2457}, None, False),
]


@pytest.mark.parametrize("items, values, against, lang, differs", DIFF)
def test_diff_is_ddhosts_answer(items, values, against, lang, differs):
    device = dd.open(lang=lang)
    device.set(values)
    diff = device.diff(*items, against=against)
    against_args = []
    for name, value in against.items():
        against_args += ["--against", f"{name}={value}"]
    status, answer, line = ddhost_run(*lang_args(lang), "diff", *map(str, items), *state_args(values),
                                      *against_args)
    assert (status, line) == (1 if differs else 0, "")
    assert diff == answer
    assert bool(diff["items"]) == differs


def test_diff_against_another_module_file(tmp_path):
    # Another module: a text changed after its build, so loaded unchecked.
    device = dd.open(unchecked_module=True)
    module = pathlib.Path(device.module)
    other = tmp_path / module.name
    other.write_bytes(module.read_bytes().replace(b"Schreibverriegelung", b"Schreibsperre!!!!!!"))
    assert device.diff(against_module=module)["items"] == []
    changed = device.diff("phys_write_locking", "phys_tag_desc", against_module=other)["items"]
    assert [item["name"] for item in changed] == ["phys_write_locking"]
    assert changed[0]["changes"][0]["attribute"] == "label"


# name, values (after the defaults), language, what the helpers answer: unit,
# default, label, value_text
HELPERS = [
    ("PROCPARAFIXOPNDENSITY", {"PROCPARAFIXOPNDENSITY": 0.5}, "en", ("kg/l", 1, "OPERATN. DENSITY", "0.5000")),
    ("phys_write_locking", {"phys_write_locking": 2457}, "de", (None, 2457, "Schreibverriegelung", "Aus")),
    ("func1_AI_hi_lim_local", {"func1_AI_hi_lim_local": 12.5}, "en", (None, 3.4e38, "Upper Limit Warning", "12.5")),
    ("phys_tag_desc", {"phys_tag_desc": "FT-101"}, "fr", (None, None, "Rep\u00e8re de l'appareil", "FT-101")),
    ("HMIACCESSCODE", {"HMIACCESSCODE": 1234}, "en", (None, "***", "ACCESS CODE", "***")),
]


@pytest.mark.parametrize("name, values, lang, expected", HELPERS)
def test_a_variable_as_a_person_reads_it_is_what_describe_says(name, values, lang, expected):
    device = dd.open(lang=lang, start="defaults")
    device.set(values)
    (item,) = device.describe(name)
    answers = (device.unit(name), device.default(name), device.label(name), device.value_text(name))
    type_ = item.get("type", {})
    default = type_.get("default", type_.get("initialValue"))
    assert answers == (item.get("unit"), None if default is None else default if default == "***" else
                       next(iter(default.values())), item.get("label"), item.get("valueText"))
    for got, want in zip(answers, expected):
        if want is not None:
            assert got == want


def test_the_helpers_refuse_what_is_no_variable(device):
    assert device.label("DTM_write_locking") == device.describe("DTM_write_locking")[0]["label"]
    for helper in (device.unit, device.default, device.value_text):
        with pytest.raises(dd.UsageError, match='"DTM_write_locking" is no variable'):
            helper("DTM_write_locking")


def test_the_codes_are_intenums_that_equal_the_ints(device):
    (item,) = device.describe("phys_write_locking")
    assert item["kind"] is dd.Kind.VARIABLE and item["kind"] == 0 == item["kind"].value
    assert item["type"]["code"] is dd.TypeCode.ENUMERATED and item["type"]["code"] == 4
    entries = device.catalogue(kind="method")["items"]
    assert {entry["kind"] for entry in entries} == {dd.Kind.METHOD}
    variable = device.catalogue(kind="variable")["items"][0]
    assert variable["type"] is dd.TypeCode(variable["type"]) and variable["typeName"] == "integer"
    assert all(type(code) is int for code in variable["classes"])  # the classes have no names
    # A data item's kind is not an item's.
    (command,) = device.describe("read__QGN__phys_device_id")
    assert command["kind"] is dd.Kind.COMMAND
    assert type(command["transactions"][0]["reply"][0]["kind"]) is int
    assert [dd.Handling.READ, dd.Handling.WRITE] == [1, 0]
    # Each member is named as the answers name its code.
    for entry in device.catalogue()["items"]:
        assert entry["kind"].name == entry["kindName"].upper().replace("-", "_")


def test_the_version_is_the_modules(device):
    assert dd.__version__ == device.info()["fileVersion"]


# Every call of a device, each as a user makes it.
def saved_in_a_new_folder(device):
    with tempfile.TemporaryDirectory() as folder:
        return device.save(pathlib.Path(folder) / "saved.json")


CALLS = {
    "set": lambda d: d.set(phys_write_locking=1),
    "get": lambda d: d.get("phys_write_locking"),
    "edit": lambda d: d.edit(phys_write_locking=2457),
    "reset": lambda d: d.reset(),
    "setting": lambda d: d.setting(phys_write_locking=1).__enter__(),
    "unit": lambda d: d.unit("PROCPARAFIXOPNDENSITY"),
    "default": lambda d: d.default("phys_write_locking"),
    "label": lambda d: d.label("phys_write_locking"),
    "value_text": lambda d: d.value_text("phys_write_locking"),
    "catalogue": lambda d: d.catalogue(),
    "describe": lambda d: d.describe("phys_tag_desc"),
    "validity": lambda d: d.validity("phys_tag_desc"),
    "params": lambda d: d.params(),
    "find": lambda d: d.find("locking"),
    "diff": lambda d: d.diff("phys_tag_desc", against={"phys_tag_desc": "x"}),
    "run": lambda d: d.run("meth_write_limits"),
    "transfer": lambda d: d.transfer("upload"),
    "info": lambda d: d.info(),
    "save": lambda d: saved_in_a_new_folder(d),
}


def test_every_call_is_listed():
    assert set(CALLS) | {"close", "closed", "module", "lang", "context"} == {
        name for name in vars(dd.Device) if not name.startswith("_")}


@pytest.mark.parametrize("call", CALLS.values(), ids=CALLS.keys())
def test_a_closed_device_refuses_every_call_clearly(call):
    with dd.open(lang="en") as device:
        call(device)  # open, it answers
        assert not device.closed
    assert device.closed and "closed" in repr(device)
    with pytest.raises(dd.UsageError, match="^the device is closed$"):
        call(device)
    device.close()  # again: nothing happens
    assert device.module and device.lang == "en" and device.context == 1


def test_a_with_block_closes_the_device_however_it_ends():
    with pytest.raises(KeyError):
        with dd.open() as device:
            with device.setting(phys_write_locking=2457):
                device.close()  # the setting has nothing to put back
            raise KeyError("inside")
    assert device.closed


def test_a_device_is_not_closed_while_a_run_goes_on(device):
    refused = []

    def ask(question):
        with pytest.raises(dd.UsageError, match="while a run goes on") as error:
            device.close()
        refused.append(error)
        return 1

    run = device.run("func2_TOT_set_tot_post_edit", ask=ask)
    assert refused and run == ddhost("run", "func2_TOT_set_tot_post_edit", "--answer=1", "--answer=1")
    device.close()
    assert device.closed


def test_closing_while_another_thread_asks_leaves_that_thread_a_clear_answer():
    device = dd.open()
    outcomes = []

    def ask_often():
        for _ in range(200):
            try:
                device.describe("phys_tag_desc")
            except dd.UsageError as error:
                outcomes.append(str(error))
                return
        outcomes.append("done")

    worker = threading.Thread(target=ask_often)
    worker.start()
    device.close()
    worker.join()
    assert outcomes in (["done"], ["the device is closed"])


# A call that is refused, and the Python argument its message names.
REFUSED = [
    (lambda d: d.transfer("upload", abort_after=0), "abort_after"),
    (lambda d: d.run("func2_TOT_set_tot_post_edit", answers=[2 ** 40]), "answers"),
    (lambda d: d.catalogue(kind="nothing"), "kind"),
    (lambda d: d.validity("phys_tag_desc", switch="command"), "switch"),
    (lambda d: d.diff(against={"phys_write_locking": -1}), "against"),
    (lambda d: d.diff(against_module=""), "against_module"),
    (lambda d: d.diff("phys_tag_desc"), "against"),
    (lambda d: d.find(), "reads"),
    (lambda d: d.find(""), "text"),
    (lambda d: d.params(block="physical_block", menu="Menu_S_Device"), "menu"),
    (lambda d: d.params(block=""), "block"),
    (lambda d: dd.open(values="/no/such/file"), "values"),
    (lambda d: dd.open(start="later"), "start"),
    (lambda d: dd.open(lang="xx"), "lang"),
]


@pytest.mark.parametrize("call, argument", REFUSED)
def test_messages_name_the_python_argument_never_a_ddhost_option(device, call, argument):
    with pytest.raises(dd.UsageError) as refused:
        call(device)
    message = str(refused.value)
    assert argument in message and "--" not in message, message


def test_signatures_name_no_type_of_the_cpp_side():
    for function in [dd.open] + [getattr(dd.Device, name) for name in vars(dd.Device)
                                 if callable(getattr(dd.Device, name)) and name != "__init__"]:
        signature = (function.__doc__ or "").splitlines()[0] if function.__doc__ else ""
        assert "::" not in signature and "anonymous" not in signature, signature


# --- data-set files: Device.save writes the file open(values=...), ddhost
# --values and the panel read

def test_save_writes_ddhosts_data_set_file_which_loads_again(tmp_path):
    device = dd.open(start="defaults")
    device.set(phys_tag_desc="FT-7", phys_write_locking=0)
    file = tmp_path / "saved.json"
    saved = device.save(file)
    written = json.loads(file.read_text())
    assert written == ddhost("--from-defaults", "dataset", "save", "-", "--set", "phys_tag_desc=FT-7", "--set",
                             "phys_write_locking=0")
    assert saved == {"saved": str(file), "values": len(written["values"])}
    assert dd.open(values=file).get("phys_tag_desc") == "FT-7"


def fifo(folder):
    os.mkfifo(folder / "fifo")
    return folder / "fifo"


def too_large(folder):
    with open(folder / "large.json", "wb") as out:
        out.truncate((16 << 20) + 1)
    return folder / "large.json"


# What is no data-set file is refused at once (a FIFO with no writer would
# keep the reader waiting), as input: UsageError.
@pytest.mark.parametrize("make, says", [
    (fifo, "it is a FIFO, not a regular file"),
    (lambda folder: folder, "it is a folder, not a file"),
    (lambda folder: pathlib.Path("/dev/zero"), "it is a device, not a regular file"),
    (too_large, "the file is larger than a data set can be"),
])
def test_values_refuses_what_is_no_data_set_file_at_once(tmp_path, make, says):
    with pytest.raises(dd.UsageError, match=says):
        dd.open(values=make(tmp_path))


# --- a save writes the file named and nothing else: hostile targets, each
# refused as input (UsageError), every file as it was

HELD = []  # descriptors the test holds open while a row is saved
LOADED = []  # devices the test keeps while a row is saved (their module files kept loaded)
OLD = '{"format": "vortex-flowmeter-data-set", "version": 1, "values": {}}'  # an earlier save: one a save replaces


def files_in(folder):
    """Each name below the folder and what a regular file there holds."""
    return {p: (p.read_bytes() if not p.is_symlink() and p.is_file() else None) for p in folder.rglob("*")}


def held_file(folder):
    (folder / "held.json").write_text(OLD)
    HELD.append(os.open(folder / "held.json", os.O_RDONLY))
    return HELD[-1]


def socket_file(folder):
    import socket
    with socket.socket(socket.AF_UNIX) as bound:
        bound.bind(str(folder / "socket"))
    return folder / "socket"


def link_to_descriptor(folder):
    (folder / "link.json").symlink_to(f"/proc/self/fd/{held_file(folder)}")
    return folder / "link.json"


def loaded_module(folder):
    """A copy of the module, loaded by a device the test keeps: the loader
    keeps it open, held as the process's own."""
    shutil.copyfile(dd.open().module, folder / "module.so")
    LOADED.append(dd.open(str(folder / "module.so")))
    return folder / "module.so"


def read_only_folder(folder):
    (folder / "ro").mkdir()
    (folder / "ro" / "old.json").write_text(OLD)
    if os.geteuid() == 0:  # root writes in any folder its mode forbids: a read-only mount of it
        if os.system(f"mount --bind '{folder}/ro' '{folder}/ro' && mount -o remount,bind,ro '{folder}/ro'") != 0:
            pytest.skip("no folder can be mounted read-only here")
    else:
        (folder / "ro").chmod(0o555)
    return folder / "ro" / "old.json"


def other_kind(name, text):
    """A file of another kind than a data set: never replaced by a save."""
    def make(folder):
        if text is None:
            shutil.copyfile(dd._core.__file__, folder / name)
        else:
            (folder / name).write_text(text)
        return folder / name
    return make


def sticky_link(folder):
    if os.geteuid() != 0:
        pytest.skip("only root makes a link of another user's")
    (folder / "sticky").mkdir()
    (folder / "sticky").chmod(0o1777)
    (folder / "sticky" / "link.json").symlink_to(folder / "target.json")
    os.lchown(folder / "sticky" / "link.json", 65534, 65534)
    return folder / "sticky" / "link.json"


@pytest.mark.parametrize("make, says", [
    (lambda folder: f"/proc/self/fd/{held_file(folder)}", "open descriptor"),
    (lambda folder: f"/dev/fd/{held_file(folder)}", "open descriptor"),
    (link_to_descriptor, "open descriptor"),
    (loaded_module, "holds that file open"),
    (lambda folder: "/proc/self/fd/999", "/proc"),
    (fifo, "it is a FIFO, not a regular file"),
    (lambda folder: pathlib.Path("/dev/null"), "it is a device, not a regular file"),
    (socket_file, "it is a socket, not a regular file"),
    (lambda folder: folder, "it is a folder, not a file"),
    (read_only_folder, "the file system is read-only" if os.geteuid() == 0 else "permission denied"),
    (sticky_link, "another user's, in a sticky folder"),
    (other_kind("copy.so", None), "it holds a program or library, not a file of this kind"),
    (other_kind("notes.txt", "notes to keep\n"), "it holds text, not a file of this kind"),
], ids=["/proc/self/fd/N", "/dev/fd/N", "link to /proc/self/fd/N", "module file loaded", "new file in /proc", "FIFO",
        "device", "socket", "folder", "read-only folder", "another user's link in a sticky folder",
        "a copy of the extension", "a text file"])
def test_save_writes_only_the_file_named(tmp_path, make, says):
    try:
        target = make(tmp_path)
        before = files_in(tmp_path)
        with pytest.raises(dd.UsageError, match="the data set cannot be written there") as raised:
            dd.open().save(target)
        assert says in str(raised.value)
        assert files_in(tmp_path) == before
    finally:
        while HELD:
            os.close(HELD.pop())
        LOADED.clear()
        if (tmp_path / "ro").is_dir():
            os.system(f"umount -l '{tmp_path}/ro' 2>/dev/null")
            (tmp_path / "ro").chmod(0o755)


# A link is followed by the system (a dangling one's target made), a hard
# link kept with the file written in place.
@pytest.mark.parametrize("make, written", [
    (lambda folder: (folder / "link.json").symlink_to("target.json") or folder / "link.json", "target.json"),
    (lambda folder: (folder / "a.json").write_text(OLD) and os.link(folder / "a.json", folder / "b.json")
     or folder / "a.json", "b.json"),
], ids=["dangling link", "hard link"])
def test_save_follows_links_and_keeps_hard_links(tmp_path, make, written):
    dd.open().save(make(tmp_path))
    assert json.loads((tmp_path / written).read_text())["format"] == "vortex-flowmeter-data-set"


# A save looks at no descriptor the extension did not open: a file the script
# holds open is written as any file is (the script's descriptor then reads
# the file as it was, replaced by the new one).
def test_save_writes_a_file_the_script_holds_open(tmp_path):
    (tmp_path / "held.json").write_text(OLD)
    with open(tmp_path / "held.json") as held:
        dd.open().save(tmp_path / "held.json")
        assert held.read() == OLD
    assert json.loads((tmp_path / "held.json").read_text())["format"] == "vortex-flowmeter-data-set"


# A save refuses what is no file, writing nothing (UsageError), and fails
# where the system cannot write (HostError).
@pytest.mark.parametrize("make, error", [
    (fifo, dd.UsageError),
    (lambda folder: folder, dd.UsageError),
    (lambda folder: folder / "no-folder" / "saved.json", dd.HostError),
])
def test_save_refuses_what_is_no_file(tmp_path, make, error):
    target = make(tmp_path)
    before = sorted(tmp_path.iterdir())
    with pytest.raises(error, match="the data set cannot be written there") as raised:
        dd.open().save(target)
    assert sorted(tmp_path.iterdir()) == before
    if error is dd.HostError:
        assert raised.value.answer is None  # no run answered: there, as the stubs say


# The signals that end a program: the extension, a library in the
# interpreter's process, takes none of them (nor any other).
ENDING_SIGNALS = [signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGQUIT, signal.SIGXFSZ]


def _actions():
    """Each signal's action as the interpreter sees it (signal.getsignal) and
    as the system has it (sigaction's handler: a handler set in C, outside
    the interpreter, shows only there)."""
    libc = ctypes.CDLL(None, use_errno=True)
    actions = {}
    for number in range(1, signal.NSIG):
        action = ctypes.create_string_buffer(256)  # more than any struct sigaction
        if libc.sigaction(number, None, action) == 0:
            handler = ctypes.c_void_p.from_buffer(action).value
            python = signal.getsignal(number) if number in ENDING_SIGNALS else None
            actions[number] = (python, handler)
    return actions


def test_a_device_and_its_saves_leave_the_signals_as_they_were(tmp_path):
    before = _actions()
    (tmp_path / "old.json").write_text(OLD)
    with dd.open() as device:
        for name in ["new.json", "old.json"]:
            device.save(tmp_path / name)
    assert _actions() == before


SAVE_OVER_THE_EXTENSION = '''
import json, os, sys
import vortex_flowmeter_dd as dd
extension = dd._core.__file__
os.link(extension, sys.argv[1])
said = []
with dd.open(sys.argv[2]) as device:
    for path in [extension, sys.argv[1]]:
        try:
            device.save(path)
            said.append(None)
        except dd.UsageError as refused:
            said.append(str(refused))
print(json.dumps({"extension": extension, "said": said}))
'''


def test_save_refuses_the_extension_that_runs(tmp_path):
    """The extension the interpreter loaded, by its path and by a second hard
    link, is refused (written over, the interpreter would die of SIGBUS):
    a copy of the package, so that nothing of the build is at stake."""
    package = pathlib.Path(dd.__file__).parent
    shutil.copytree(package, tmp_path / package.name)
    extension = next((tmp_path / package.name).glob("_core*"))
    before = extension.read_bytes()
    with dd.open() as device:
        module = device.module
    done = subprocess.run([sys.executable, "-c", SAVE_OVER_THE_EXTENSION, str(tmp_path / "other.so"), module],
                          capture_output=True, text=True, check=False,
                          env={**os.environ, "PYTHONPATH": str(tmp_path)})
    assert done.returncode == 0, done.stderr
    answer = json.loads(done.stdout)
    assert pathlib.Path(answer["extension"]) == extension
    for said in answer["said"]:
        assert said is not None and "this program runs code from that file" in said and str(extension) in said
    assert extension.read_bytes() == before
    assert {p.name for p in tmp_path.iterdir()} == {package.name, "other.so"}
