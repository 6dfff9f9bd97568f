"""Every function and method of the package refuses a bad argument in the
package's words: a call of the wrong shape and an argument of the wrong type
raise TypeError naming the argument or what the function takes; a value of
the right type that the module cannot take raises UsageError. No message is
pybind11's dump of the signature.

The calls of the wrong shape and type are made for every function of the
type stubs (__init__.pyi), each parameter in turn; the rows below add the
cases a person meets, and what is still taken."""
import ast
import inspect
import pathlib
import types
import warnings

import pytest

import vortex_flowmeter_dd as dd

STUBS = pathlib.Path(dd.__file__).with_suffix(".pyi")
PYBIND_WORDS = ("Invoked with", "incompatible function arguments")


def stub_functions():
    """(owner class name or None, the stub's function) of every function and
    method but the properties."""
    out = []
    for node in ast.parse(STUBS.read_text(encoding="utf-8")).body:
        if isinstance(node, ast.FunctionDef):
            out.append((None, node))
        elif isinstance(node, ast.ClassDef):
            out += [(node.name, member) for member in node.body
                    if isinstance(member, ast.FunctionDef) and not member.decorator_list]
    return out


# A value of the right type for a required parameter, by its annotation.
FITTING = {"str": "x", "_Item": "x", "_Direction": "upload", "_PathLike": "x"}


def fitting(argument):
    text = ast.unparse(argument.annotation)
    return None if text.startswith("Optional[") else FITTING[text]


def receiver(owner, device):
    return {None: dd, "Device": device, "Setting": device.setting()}[owner]


def calls():
    """(id, owner, name, args, kwargs, what the message names) of the calls of
    the wrong shape and of the wrong type, for every function of the stubs."""
    rows = []
    for owner, function in stub_functions():
        args = function.args
        qualified = f"{owner}.{function.name}" if owner else function.name
        positional = [a for a in args.posonlyargs + args.args if a.arg != "self"]
        required = positional[:len(positional) - len(args.defaults)]
        keywords = [a for a, default in zip(args.kwonlyargs, args.kw_defaults) if default is None]
        given = [fitting(a) for a in required]
        given_keywords = {a.arg: fitting(a) for a in keywords}
        if args.vararg is None:
            rows.append((f"{qualified}-too-many", owner, function.name,
                         [fitting(a) if a in required else None for a in positional] + [None], given_keywords,
                         f"{qualified}() takes {len(positional)} positional"))
        if args.kwarg is None:
            rows.append((f"{qualified}-unknown-keyword", owner, function.name, given,
                         dict(given_keywords, no_such_argument=1), f"{qualified}() takes no argument 'no_such_argument'"))
        if required or keywords:
            rows.append((f"{qualified}-missing", owner, function.name, [], {}, f"{qualified}() needs "))
        for at, argument in enumerate(positional):
            wrong = [object() if a is argument else fitting(a) if a in required else None
                     for a in positional[:max(at + 1, len(required))]]
            rows.append((f"{qualified}-{argument.arg}", owner, function.name, wrong, given_keywords,
                         f"{qualified}(): {argument.arg} takes "))
        for argument in args.kwonlyargs:
            rows.append((f"{qualified}-{argument.arg}", owner, function.name, given,
                         dict(given_keywords, **{argument.arg: object()}), f"{qualified}(): {argument.arg} takes "))
        if args.vararg is not None:
            rows.append((f"{qualified}-{args.vararg.arg}", owner, function.name, given + [object()], given_keywords,
                         f"{qualified}(): {args.vararg.arg}[0] takes "))
        if args.kwarg is not None:
            rows.append((f"{qualified}-{args.kwarg.arg}", owner, function.name, given,
                         dict(given_keywords, phys_tag_desc=object()), f"{qualified}(): phys_tag_desc takes "))
    return rows


CALLS = calls()


def test_every_function_and_method_of_the_stubs_is_called_wrongly():
    called = {(owner, name) for _, owner, name, _, _, _ in CALLS}
    assert called == {(owner, function.name) for owner, function in stub_functions()}
    assert len(called) > 25


@pytest.mark.parametrize("owner, name, args, kwargs, says", [row[1:] for row in CALLS], ids=[row[0] for row in CALLS])
def test_a_wrong_shape_or_type_is_a_type_error_in_the_package_s_words(owner, name, args, kwargs, says):
    with dd.open() as device:
        call = getattr(receiver(owner, device), name)
        with pytest.raises(TypeError) as raised:
            call(*args, **kwargs)
        message = str(raised.value)
        assert says in message
        assert not any(words in message for words in PYBIND_WORDS), message
        assert not device.closed  # refused before the module was asked


def run_args(method="func2_TOT_set_tot_post_edit", **more):
    return lambda d: d.run(method, **more)


# (id, call on an open device, the error, a part of its message)
REFUSED = [
    ("str-not-bytes", lambda d: d.get(b"phys_tag_desc"), TypeError, "Device.get(): name takes a str, not bytes"),
    ("path-not-bytes", lambda d: d.save(b"/tmp/x.json"), TypeError, "path takes a path (a str or an os.PathLike)"),
    ("bool-not-int", lambda d: d.catalogue(relations=1), TypeError, "relations takes a bool, not int"),
    ("int-not-bool", lambda d: dd.open(context=True), TypeError, "context takes an int, not bool"),
    ("word-not-bytes", lambda d: dd.open(lang=b"de"), TypeError, "lang takes a str ('en', 'de', 'fr', 'it', 'es')"),
    ("value-not-bool", lambda d: d.set(phys_tag_desc=True), TypeError,
     "phys_tag_desc takes an int, a float or a str, not bool"),
    ("value-not-none", lambda d: d.edit({"phys_tag_desc": None}), TypeError, "values['phys_tag_desc'] takes"),
    ("name-not-int", lambda d: d.set({1: 2}), TypeError, "values names each entry by a str, not int"),
    ("values-not-list", lambda d: d.setting([("phys_tag_desc", "A")]), TypeError, "values takes a mapping"),
    ("item-not-float", lambda d: d.describe(1.5), TypeError, "items[0] takes an item's name (a str) or id (an int)"),
    ("variable-not-int", lambda d: d.reset("phys_tag_desc", 5), TypeError, "names[1] takes a str, not int"),
    ("answers-not-str", run_args(answers="12"), TypeError, "answers takes an iterable of"),
    ("answer-not-bytes", run_args(answers=[1, b"2"]), TypeError, "answers[1] takes an int, a float or a str"),
    ("ask-not-int", run_args(ask=5), TypeError, "ask takes a callable or None, not int"),
    ("against-not-list", lambda d: d.diff(against=[1]), TypeError, "against takes a mapping"),
    ("self-not-device", lambda d: dd.Device.get("phys_tag_desc", "x"), TypeError, "self takes a Device, not str"),
    ("exit-not-exception", lambda d: d.setting().__exit__(1, None, None), TypeError, "exc_type takes an exception type"),
    ("positional-keyword", lambda d: dd.open(None, "de"), TypeError, "open() takes 1 positional argument, not 2; "
     "it takes open(module=None, *, lang=None, context=1, start='never-set', values=None, unchecked_module=False)"),
    ("twice", lambda d: d.get("phys_tag_desc", name="x"), TypeError, "got 'name' twice"),
    ("missing", lambda d: d.transfer(), TypeError, "Device.transfer() needs 'direction'; it takes transfer(direction"),
    ("context-range", lambda d: dd.open(context=2**40), dd.UsageError, "context takes a whole number from"),
    ("count-from-1", run_args(abort_after=0), dd.UsageError, "abort_after takes a count from 1, not 0"),
    ("count-beyond-64-bits", lambda d: d.transfer("upload", abort_after=2**70), dd.UsageError,
     "abort_after takes a count from 1, not 1180591620717411303424"),
    ("word-unknown", lambda d: dd.open(lang="xx"), dd.UsageError, "lang is one of en, de, fr, it, es"),
    ("direction-unknown", lambda d: d.transfer("sideways"), dd.UsageError, "the transfer's direction is upload or"),
    ("kind-unknown", lambda d: d.catalogue(kind="nothing"), dd.UsageError, "kind is one of"),
    ("values-by-keyword", lambda d: d.set(values=1), dd.UsageError, "values"),
]


@pytest.mark.parametrize("call, error, says", [row[1:] for row in REFUSED], ids=[row[0] for row in REFUSED])
def test_each_refusal_is_the_package_s_error_in_its_words(device, call, error, says):
    with pytest.raises(error) as raised:
        call(device)
    message = str(raised.value)
    assert says in message
    assert not any(words in message for words in PYBIND_WORDS), message


# (id, a call that is taken as before)
TAKEN = [
    ("mapping-not-dict", lambda d: d.set(types.MappingProxyType({"phys_tag_desc": "A"}))),
    ("path-like", lambda d, tmp: d.save(tmp / "saved.json")),
    ("str-subclass", lambda d: d.get(type("Name", (str,), {})("phys_tag_desc"))),
    ("int-enum-as-int", lambda d: dd.open(context=dd.Kind.MENU).close()),
    ("item-by-id", lambda d: d.describe(d.catalogue()["items"][0]["id"])),
    ("keyword-for-positional", lambda d: d.get(name="phys_tag_desc")),
    ("exit-by-keywords", lambda d: d.setting().__exit__(exc_type=None, exc=None, traceback=None)),
]


@pytest.mark.parametrize("call", [row[1] for row in TAKEN], ids=[row[0] for row in TAKEN])
def test_what_a_right_argument_looks_like_is_still_taken(device, call, tmp_path):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        call(*((device, tmp_path) if "tmp" in inspect.signature(call).parameters else (device,)))


def test_a_run_takes_its_answers_from_any_iterable(device):
    listed = device.run("func2_TOT_set_tot_post_edit", answers=[1, 1])
    generated = device.run("func2_TOT_set_tot_post_edit", answers=(answer for answer in [1, 1]))
    assert generated == listed


def test_the_signature_is_the_stubs_one(device):
    assert str(inspect.signature(dd.open)) == "(module=None, *, lang=None, context=1, start='never-set', values=None, unchecked_module=False)"
    assert str(inspect.signature(device.get)) == "(name)"
    assert str(inspect.signature(device.describe)) == "(*items)"
