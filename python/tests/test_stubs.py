"""The type stubs (vortex_flowmeter_dd/__init__.pyi) name exactly what the
module has: its names, each class's methods and properties, each IntEnum's
members, and each function's parameters as the module's signatures give them.
Names with a leading _ are the stubs' own."""
import ast
import enum
import inspect
import pathlib

import pytest

import vortex_flowmeter_dd as dd
from vortex_flowmeter_dd import _core

STUBS = pathlib.Path(dd.__file__).with_suffix(".pyi")


def stub_module():
    return ast.parse(STUBS.read_text(encoding="utf-8"))


def public(names):
    return {name for name in names if not name.startswith("_")}


def stub_names(body):
    names = set()
    for node in body:
        if isinstance(node, (ast.ClassDef, ast.FunctionDef)):
            names.add(node.name)
        elif isinstance(node, ast.AnnAssign) and isinstance(node.target, ast.Name):
            names.add(node.target.id)
        elif isinstance(node, ast.Assign):
            names.update(target.id for target in node.targets if isinstance(target, ast.Name))
    return names


def stub_classes():
    return {node.name: node for node in stub_module().body if isinstance(node, ast.ClassDef)}


def test_the_stubs_are_installed_beside_the_package():
    assert STUBS.is_file() and (STUBS.parent / "py.typed").is_file()


def test_the_stubs_name_every_name_of_the_module_and_no_other():
    module = public(name for name, value in vars(dd).items() if not inspect.ismodule(value))
    stubs = public(stub_names(stub_module().body))
    assert stubs == module
    assert "__version__" in stub_names(stub_module().body) and isinstance(dd.__version__, str)


@pytest.mark.parametrize("name", sorted(stub_classes()))
def test_each_class_of_the_stubs_has_the_members_of_the_modules(name):
    stub = stub_classes()[name]
    runtime = getattr(dd, name)
    members = {node.name for node in stub.body if isinstance(node, ast.FunctionDef)}
    if issubclass(runtime, enum.Enum):
        values = {node.targets[0].id: node.value.value for node in stub.body if isinstance(node, ast.Assign)}
        assert values == {member.name: member.value for member in runtime}
        assert [base.attr for base in stub.bases] == ["IntEnum"] and issubclass(runtime, enum.IntEnum)
    elif issubclass(runtime, BaseException):
        assert [base.id for base in stub.bases] == [base.__name__ for base in runtime.__bases__]
    else:
        own = {member for member in vars(runtime) if member not in ("__doc__", "__module__", "__init__")}
        assert members == own


def parameters(signature):
    """The parameters of a signature as pybind11 writes it ("f(self: T, a:
    int = 1, /, *, b: str = 'x', **kwargs) -> R"): each name, * for a
    variable list, ** for keywords, / and * markers as they stand; self
    left out."""
    inner = signature[signature.index("(") + 1:signature.rindex(") ->")]
    parts, depth, current = [], 0, ""
    for c in inner:
        depth += c in "([{"
        depth -= c in ")]}"
        if c == "," and depth == 0:
            parts.append(current.strip())
            current = ""
        else:
            current += c
    if current.strip():
        parts.append(current.strip())
    names = []
    for part in parts:
        name = part.split(":")[0].split("=")[0].strip()
        names.append("*" if name.startswith("*") and not name.startswith("**") and name != "*" else
                     "**" if name.startswith("**") else name)
    return [name for name in names if name != "self"]


def stub_parameters(function):
    args = function.args
    names = [a.arg for a in args.posonlyargs] + (["/"] if args.posonlyargs else []) + [a.arg for a in args.args]
    if args.vararg:
        names.append("*")
    elif args.kwonlyargs:
        names.append("*")
    names += [a.arg for a in args.kwonlyargs]
    if args.kwarg:
        names.append("**")
    return [name for name in names if name != "self"]


def functions():
    """(runtime function, its stub) of every function and method but the
    dunder ones."""
    out = []
    for node in stub_module().body:
        if isinstance(node, ast.FunctionDef):
            out.append((getattr(dd, node.name), node))
        elif isinstance(node, ast.ClassDef):
            for member in node.body:
                if isinstance(member, ast.FunctionDef) and not member.name.startswith("__"):
                    runtime = inspect.getattr_static(getattr(dd, node.name), member.name)
                    if not isinstance(runtime, property):
                        out.append((getattr(getattr(dd, node.name), member.name), member))
    return out


@pytest.mark.parametrize("runtime, stub", functions(), ids=lambda f: getattr(f, "name", ""))
def test_each_function_of_the_stubs_takes_the_parameters_of_the_modules(runtime, stub):
    signature = runtime.__doc__.splitlines()[0]
    assert stub_parameters(stub) == parameters(signature), signature


def stub_literals():
    """The stubs' Literal aliases: {alias: (its words, in order)}."""
    out = {}
    for node in stub_module().body:
        if (isinstance(node, ast.Assign) and isinstance(node.value, ast.Subscript)
                and isinstance(node.value.value, ast.Name) and node.value.value.id == "Literal"):
            words = node.value.slice.elts if isinstance(node.value.slice, ast.Tuple) else [node.value.slice]
            out[node.targets[0].id] = tuple(word.value for word in words)
    return out


def annotation(function, parameter):
    """The stub's annotation of a parameter ("return": of the result), as
    source text."""
    args = function.args
    if parameter == "return":
        return ast.unparse(function.returns)
    for arg in args.posonlyargs + args.args + args.kwonlyargs:
        if arg.arg == parameter:
            return ast.unparse(arg.annotation)
    raise AssertionError(f"{function.name} takes no {parameter}")


# the module's list of words, the stubs' alias, where the alias stands
# (function or Class.method, parameter)
LITERALS = [
    ("lang", "_Lang", [("open", "lang"), ("Device.lang", "return")]),
    ("start", "_Start", [("open", "start")]),
    ("direction", "_Direction", [("Device.transfer", "direction")]),
    ("switch", "_Switch", [("Device.validity", "switch"), ("Device.diff", "switch")]),
    ("kind", "_KindName", [("Device.catalogue", "kind")]),
]


@pytest.mark.parametrize("words, alias, uses", LITERALS, ids=[row[0] for row in LITERALS])
def test_each_literal_of_the_stubs_holds_the_words_the_module_takes(words, alias, uses):
    assert stub_literals()[alias] == tuple(_core._words[words])
    classes = stub_classes()
    for where, parameter in uses:
        owner, _, name = where.rpartition(".")
        body = classes[owner].body if owner else stub_module().body
        function = next(node for node in body if isinstance(node, ast.FunctionDef) and node.name == name)
        assert alias in annotation(function, parameter), (where, parameter)


def test_the_literals_cover_every_list_of_words_the_module_has():
    assert sorted(_core._words) == sorted(row[0] for row in LITERALS)
