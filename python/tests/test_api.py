"""The module's own part: the values a device holds, the block that sets
them for a while, a person answering a method run, and failures inside a run."""
import _ctypes
import ctypes
import os
import pathlib
import queue
import struct
import sys
import threading
import time

import pytest

import vortex_flowmeter_dd as dd
from conftest import ddhost, state_args

# What a user is shown or asked, as ddhost's `calls` shows it; the question is
# handed over before the answer is recorded.
SHOWN = {"showMessage", "putMessage", "delayWithMessage", "promptForValue", "getEditedIntValue",
         "getEditedLongValue"}


def questions(run):
    return [{k: v for k, v in call.items() if k not in ("answer", "entered")}
            for call in run["calls"] if call["op"] in SHOWN]


# name, value set, value read back
@pytest.mark.parametrize("name, value, read", [
    ("phys_write_locking", 2457, 2457),
    ("func1_AI_hi_lim", 12.5, 12.5),
    ("func1_AI_hi_lim", 3.0, 3.0),
    ("phys_tag_desc", "FT-101", "FT-101"),
    ("phys_tag_desc", "12", "12"),
    ("HMIACCESSCODE", 2457, "***"),
    ("HMIPRIVATECODE", "1234", "***"),
])
def test_a_value_reads_back_as_set(device, name, value, read):
    device.set({name: value})
    assert device.get(name) == read and type(device.get(name)) is type(read)


def test_a_variable_never_set_reads_as_the_int_0_and_reset_forgets_values(device):
    assert device.get("phys_write_locking") == 0
    device.set(phys_write_locking=2457, func2_TOT_channel_vh=277, phys_tag_desc="A")
    device.reset("phys_write_locking")
    assert [device.get(n) for n in ("phys_write_locking", "func2_TOT_channel_vh")] == [0, 277]
    device.reset()
    # A text variable never set reads as the empty text, which set() takes back.
    assert [device.get(n) for n in ("func2_TOT_channel_vh", "phys_tag_desc")] == [0, ""]
    device.set(phys_tag_desc=device.get("phys_tag_desc"))
    assert device.get("phys_tag_desc") == ""


@pytest.mark.parametrize("named", ["HMIPRIVATECODE", "651", 651])
def test_a_code_is_never_shown_however_it_is_named(device, named):
    device.set(HMIPRIVATECODE=4321, HMIACCESSCODE=1234)
    answers = [device.describe(named), device.params(), device.value_text(str(named)), device.default(str(named))]
    assert device.get(str(named)) == "***" and device.get("624") == "***"
    assert "4321" not in repr(answers) and "1234" not in repr(answers)
    with pytest.raises(dd.UsageError) as refused:
        device.set({str(named): "98765"})
    assert "98765" not in str(refused.value)


@pytest.mark.parametrize("call", [
    lambda d: d.get("nosuch"),
    lambda d: d.reset("nosuch"),
])
def test_values_of_unknown_items_are_refused(device, call):
    with pytest.raises(dd.UsageError, match='unknown item "nosuch"'):
        call(device)


@pytest.mark.parametrize("call, error", [
    (lambda d: d.set(phys_write_locking=[1]), TypeError),
    (lambda d: d.set(phys_write_locking=True), TypeError),
    (lambda d: d.describe(1.5), TypeError),
    (lambda d: d.run("func2_TOT_set_tot_post_edit", answers="12"), TypeError),
    (lambda d: d.get("Menu_CommError"), dd.UsageError),
    (lambda d: d.catalogue(kind="nothing"), dd.UsageError),
    (lambda d: d.validity("phys_tag_desc", switch="command"), dd.UsageError),
    (lambda d: d.transfer("sideways"), dd.UsageError),
    (lambda d: d.transfer("upload", abort_after=0), dd.UsageError),
    (lambda d: d.run("func2_TOT_set_tot_post_edit", answers=[1], ask=lambda call: 1), dd.UsageError),
    (lambda d: dd.open(lang="xx"), dd.UsageError),
    (lambda d: dd.open(""), dd.UsageError),
])
def test_arguments_the_host_cannot_take_are_refused(device, call, error):
    with pytest.raises(error):
        call(device)


def byte_64_changed(folder, module):
    """A copy of the module whose first program header names a second
    dynamic section: loaded, it would take the interpreter down."""
    damaged = bytearray(module.read_bytes())
    damaged[64] = 0x02
    (folder / "damaged.so").write_bytes(damaged)
    return folder / "damaged.so"


def file_offset_of_symbol(data, name):
    """Where the code of a symbol of the file's symbol table lies in the file
    (a 64-bit ELF file: the build's module)."""
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shnum, = struct.unpack_from("<H", data, 0x3C)
    phoff, = struct.unpack_from("<Q", data, 0x20)
    phnum, = struct.unpack_from("<H", data, 0x38)
    sections = [struct.unpack_from("<IIQQQQIIQQ", data, shoff + 64 * i) for i in range(shnum)]
    for _, kind, _, _, offset, size, link, _, _, entsize in sections:
        if kind != 2 or entsize != 24:  # SHT_SYMTAB
            continue
        names = sections[link][4]
        for at in range(offset, offset + size, 24):
            name_at, = struct.unpack_from("<I", data, at)
            address, = struct.unpack_from("<Q", data, at + 8)
            if data[names + name_at:names + name_at + len(name) + 1] == name + b"\0":
                for i in range(phnum):
                    kind, _, p_offset, vaddr, _, filesz = struct.unpack_from("<IIQQQQ", data, phoff + 56 * i)
                    if kind == 1 and vaddr <= address < vaddr + filesz:  # PT_LOAD
                        return p_offset + address - vaddr
    raise LookupError(name)


def unit_attributes_trapped(folder, module):
    """A copy of the module that loads and registers its items, and takes the
    process down at the first unit of a variable (describe 1): a trap at the
    start of the unit relations' attributes."""
    damaged = bytearray(module.read_bytes())
    symbol = b"_ZN3ddm20AttributeCalculation23calculateUnitAttributesEiP9CDDObject"
    damaged[file_offset_of_symbol(bytes(damaged), symbol)] = 0xCC
    (folder / "unit-trap.so").write_bytes(damaged)
    return folder / "unit-trap.so"


def crafted_program_headers(folder, module):
    """65,535 load segments over the whole file, appended as its program
    headers (a 64-bit ELF file: the build's module): the check hashed 254 GB
    of it before it refused it."""
    data = bytearray(module.read_bytes())
    phoff, count = len(data), 65535
    size = phoff + 56 * count
    data += struct.pack("<IIQQQQQQ", 1, 5, 0, 0, 0, size, size, 0x1000) * count  # PT_LOAD, R+X
    struct.pack_into("<Q", data, 0x20, phoff)
    struct.pack_into("<H", data, 0x38, count)
    (folder / "crafted.so").write_bytes(data)
    return folder / "crafted.so"


def fifo(folder, module):
    os.mkfifo(folder / "fifo.so")
    return folder / "fifo.so"


@pytest.mark.parametrize("make, says", [
    (byte_64_changed, "its loaded bytes do not match the digest it carries"),
    (unit_attributes_trapped, "its loaded bytes do not match the digest it carries"),
    (fifo, "not a regular file: it is a FIFO"),
    (crafted_program_headers, "damaged: it has 65535 program headers"),
])
def test_a_module_file_that_would_not_load_whole_is_refused(device, tmp_path, make, says):
    file = make(tmp_path, pathlib.Path(device.module))
    with pytest.raises(dd.ModuleLoadError) as refused:
        dd.open(file)
    # The line names the file (a long path is cut: its start tells) and why.
    assert str(refused.value).startswith(f"cannot load module {str(file)[:40]}")
    assert says in str(refused.value)
    assert device.get("phys_write_locking") == 0  # the device opened before lives on


def test_a_module_file_without_a_digest_opens_only_unchecked(device, tmp_path):
    """A module built without a digest (here: the owner of its digest note
    changed) is refused, unless it is opened with unchecked_module=True;
    a diff's against_module is loaded as the device's module is."""
    data = bytearray(pathlib.Path(device.module).read_bytes())
    owner = data.find(b"\x04\0\0\0\x20\0\0\0\x01\0\0\0DDM\0")
    assert owner > 0
    data[owner + 14] = ord("X")
    file = tmp_path / "undigested.so"
    file.write_bytes(data)
    with pytest.raises(dd.ModuleLoadError, match="it carries no digest of its loaded bytes"):
        dd.open(file)
    with pytest.raises(dd.ModuleLoadError, match="it carries no digest of its loaded bytes"):
        device.diff(against_module=file)
    with dd.open(file, unchecked_module=True) as unchecked:
        assert unchecked.info()["deviceName"] == device.info()["deviceName"]
        assert unchecked.diff(against_module=file)["items"] == []


def test_opens_while_another_thread_loads_and_unloads_a_library(device):
    """A host with another thread in dlopen and dlclose (as an import of an
    extension is): every open is checked and made, none waits for it."""
    stop = threading.Event()

    def load_and_unload():
        while not stop.is_set():
            _ctypes.dlclose(ctypes.CDLL(device.module)._handle)

    other = threading.Thread(target=load_and_unload)
    other.start()
    try:
        for _ in range(20):
            with dd.open(device.module) as opened:
                assert opened.get("phys_write_locking") == 0
    finally:
        stop.set()
        other.join()


def test_other_threads_go_on_while_a_module_file_loads(tmp_path, device):
    """open() loads its module file (the check, the wait for the file's times
    to step past its last change, a second or two on a file system with times
    in seconds, the system's loader) holding no Python thread up. The
    interpreter is told not to switch threads on its own, so that another
    thread runs only where the GIL is let go: it must run while a file
    loads, in one of 50 loads at most (the device is closed afterwards,
    which lets the GIL go too)."""
    stop = threading.Event()
    ran = []

    def tick():
        while not stop.is_set():
            ran.append(time.monotonic())
            time.sleep(0.0005)

    interval = sys.getswitchinterval()
    sys.setswitchinterval(1000)
    other = threading.Thread(target=tick)
    other.start()
    try:
        for attempt in range(50):
            file = tmp_path / f"module-{attempt}.so"
            file.write_bytes(pathlib.Path(device.module).read_bytes())
            began = time.monotonic()
            opened = dd.open(file)
            ended = time.monotonic()
            opened.close()
            if any(began < at < ended for at in ran):
                break
        else:
            pytest.fail("no other thread ran while a module file loaded, in 50 loads")
    finally:
        stop.set()
        sys.setswitchinterval(interval)
        other.join()


def open_descriptors():
    return len(os.listdir("/proc/self/fd"))


def test_loads_of_one_module_file_give_back_their_descriptors(device):
    """Two devices of one module file open at once, closed in either order,
    and diffs against the device's own module file leave the descriptors as
    they were: one was kept for every load that ended while another load of
    its file lived, until the process ran out of them."""
    before = open_descriptors()
    for _ in range(2):
        with dd.open():  # closed last
            with dd.open():
                pass
        first, second = dd.open(), dd.open()
        first.close()  # closed first
        second.close()
    assert open_descriptors() == before
    for _ in range(2):
        assert device.diff(against_module=device.module)["items"] == []
    assert open_descriptors() == before


def test_setting_holds_for_the_block_and_puts_back_what_was_there(device):
    device.set(phys_write_locking=0)
    with device.setting(phys_write_locking=2457, func2_TOT_channel_vh=277) as inside:
        assert inside is device
        assert [device.get(n) for n in ("phys_write_locking", "func2_TOT_channel_vh")] == [2457, 277]
        device.set(phys_tag_desc="kept")
    assert [device.get(n) for n in ("phys_write_locking", "func2_TOT_channel_vh", "phys_tag_desc")] == [0, 0, "kept"]


def test_setting_puts_back_the_values_when_the_block_fails(device):
    with pytest.raises(KeyError):
        with device.setting({"HMISTATELOCKING": 61956}):
            raise KeyError("inside")
    assert device.get("HMISTATELOCKING") == 0


def test_a_refused_setting_leaves_the_values_as_they_were(device):
    device.set(phys_write_locking=2457)
    with pytest.raises(dd.UsageError):
        with device.setting(phys_write_locking=-1):
            pytest.fail("the block ran")
    assert device.get("phys_write_locking") == 2457


# method, values, answers, language
ASKED = [
    ("func2_TOT_set_tot_post_edit", {}, [1, 2], "de"),
    ("method_phys_factory_reset_device_specific", {}, [7], None),
    ("UpdateAccessCode", {"HMIPRIVATECODE": 1234}, [1234], "en"),
]


@pytest.mark.parametrize("method, values, answers, lang", ASKED)
def test_a_person_sees_each_question_and_answers_as_the_scripted_answers_do(method, values, answers, lang):
    device = dd.open(lang=lang)
    device.set(values)
    left = list(answers)
    seen = []

    def ask(question):
        seen.append(question)
        return left.pop(0) if left and question["op"] != "delayWithMessage" else None

    run = device.run(method, ask=ask)
    args = ([] if lang is None else ["--lang", lang]) + ["run", method, *state_args(values)]
    assert run == ddhost(*args, *(f"--answer={a}" for a in answers))
    # A question also shows the variable it asks for ("item"), and whether it
    # leads to what cannot be undone (a reset: "destructive").
    assert [{k: v for k, v in q.items() if k not in ("item", "destructive")} for q in seen] == questions(run)
    destructive = method != "UpdateAccessCode"
    asking = [q for q in seen if q["op"] != "delayWithMessage" and q["op"] != "putMessage"]
    assert asking and all(q.get("destructive", False) == destructive for q in asking)


def test_a_stop_request_ends_the_run_at_its_next_abort_test(device):
    asked = []

    def stop():
        asked.append(True)
        return len(asked) >= 2

    run = device.run("uploadVariablesPreWriteActions", stop=stop)
    assert run == device.run("uploadVariablesPreWriteActions", abort_after=2)
    assert run["result"] == -2


class Hangup(Exception):
    pass


@pytest.mark.parametrize("where", ["ask", "stop"])
def test_an_exception_in_a_callback_leaves_the_run_as_it_is(device, where):
    def fail(*_):
        raise Hangup(where)

    callbacks = {where: fail}
    method = "func2_TOT_set_tot_post_edit" if where == "ask" else "uploadVariablesPreWriteActions"
    with pytest.raises(Hangup, match=where):
        device.run(method, **callbacks)
    assert device.run(method)["result"] == ddhost("run", method)["result"]


@pytest.mark.parametrize("answer, error", [(object(), TypeError), (2 ** 40, dd.UsageError),
                                           (float("nan"), dd.UsageError)])
def test_an_answer_the_host_cannot_take_fails_the_run(device, answer, error):
    with pytest.raises(error):
        device.run("func2_TOT_set_tot_post_edit", ask=lambda question: answer)
    assert device.run("func2_TOT_set_tot_post_edit", answers=[1, 1]) == ddhost(
        "run", "func2_TOT_set_tot_post_edit", "--answer=1", "--answer=1")


def test_a_callback_may_ask_the_device_while_the_run_waits(device):
    labels = []

    def ask(question):
        labels.append(device.describe("func2_TOT_set_tot")[0]["label"])
        return 1

    device.run("func2_TOT_set_tot_post_edit", ask=ask)
    assert labels and set(labels) == {device.describe("func2_TOT_set_tot")[0]["label"]}


def test_a_run_in_another_thread_waits_for_a_person_while_the_device_is_asked():
    device = dd.open()
    asked, answered, done = queue.Queue(), queue.Queue(), []

    def ask(question):
        asked.put(question)
        return answered.get(timeout=30)

    worker = threading.Thread(target=lambda: done.append(device.run("func2_TOT_set_tot_post_edit", ask=ask)))
    worker.start()
    shown = []
    while worker.is_alive():
        try:
            question = asked.get(timeout=0.05)
        except queue.Empty:
            continue
        # What a page does while the run waits for its person.
        shown.append(device.describe("func2_TOT_set_tot")[0]["label"])
        device.set(phys_tag_desc="asked meanwhile")
        answered.put(1)
    worker.join()
    assert done == [ddhost("run", "func2_TOT_set_tot_post_edit", "--answer=1", "--answer=1")]
    assert len(shown) == len(questions(done[0]))


def test_an_upload_leaves_out_what_has_no_value_and_names_it(device):
    # The access the upload opens and closes, and the local limits: nothing
    # else set, so most entries' commands would carry values never set.
    device.set({"HMISTATELOCKING": 61955, "HMIPRIVATECODE": 4711, "HMIACCESSCODE": 4711,
                "func1_AI_lo_lo_lim_local": 1.0, "func1_AI_lo_lim_local": 2.0,
                "func1_AI_hi_lim_local": 3.0, "func1_AI_hi_hi_lim_local": 4.0})
    run = device.transfer("upload")
    assert run["result"] == "done"

    skipped = [v["variable"] for v in run["skipped"]]
    assert "phys_tag_desc" in skipped and "func1_AI_channel" in skipped
    written = {name for c in run["commands"] if c["kind"] == "write" for name in c["data"]}
    assert not written & set(skipped), "nothing without a value is written"
    assert run["written"] < run["entries"]
    # Given a value, the TAG is written like any other.
    device.set(phys_tag_desc="FT-101")
    run = device.transfer("upload")
    assert "phys_tag_desc" not in [v["variable"] for v in run["skipped"]]
    assert device.get("phys_tag_desc") == "FT-101", "the values are as they were"
