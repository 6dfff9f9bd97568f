# Every call of the package meets one binder and one checker per kind of
# argument before the compiled module sees it. The signatures are the type
# stubs' (__init__.pyi beside this file): each parameter's annotation names its
# kind. A call of the wrong shape (an unknown keyword, too many positional
# arguments, a required one missing) and an argument of the wrong type raise
# TypeError in the package's words, naming the argument, what it takes and the
# function's parameters; a value of the right type that the module cannot take
# (a word it does not know, a number out of range) is the module's to refuse,
# as UsageError.
import ast
import collections.abc
import functools
import inspect
import os
import pathlib
import types

STUBS = pathlib.Path(__file__).with_name("__init__.pyi")


def _type_name(value):
    return type(value).__name__


def _is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def _is_path_like(value):
    return isinstance(value, os.PathLike) and isinstance(os.fspath(value), str)


# The kinds that stand alone: an annotation as the stubs write it, what it
# takes in words, and the test.
LEAVES = {
    "str": ("a str", lambda value: isinstance(value, str)),
    "int": ("an int", _is_int),
    "float": ("a float", lambda value: isinstance(value, float)),
    "bool": ("a bool", lambda value: isinstance(value, bool)),
    "None": ("None", lambda value: value is None),
    "os.PathLike[str]": ("an os.PathLike", _is_path_like),
    "type[BaseException]": ("an exception type",
                            lambda value: isinstance(value, type) and issubclass(value, BaseException)),
    "BaseException": ("an exception", lambda value: isinstance(value, BaseException)),
    "types.TracebackType": ("a traceback", lambda value: isinstance(value, types.TracebackType)),
}

# The stubs' aliases that a person reads better by a name of their own.
ALIAS_WORDS = {
    "_Value": "an int, a float or a str",
    "_Item": "an item's name (a str) or id (an int)",
    "_PathLike": "a path (a str or an os.PathLike)",
}


class Kind:
    """A kind of argument: what it takes in words, whether a value is of it
    at the top (fits), and check(value, name), which gives the value as the
    compiled module takes it or raises TypeError naming the argument."""

    def __init__(self, says, fits, convert=lambda value, name: value):
        self.says = says
        self.fits = fits
        self.convert = convert

    def check(self, value, name):
        if not self.fits(value):
            raise TypeError(f"{name} takes {self.says}, not {_type_name(value)}")
        return self.convert(value, name)


def _union(kinds):
    def convert(value, name):
        return next(kind for kind in kinds if kind.fits(value)).check(value, name)
    return Kind(", ".join(kind.says for kind in kinds[:-1]) + " or " + kinds[-1].says,
                lambda value: any(kind.fits(value) for kind in kinds), convert)


def _mapping(key, value_kind):
    def convert(value, name):
        for each in value:
            if not key.fits(each):
                raise TypeError(f"{name} names each entry by {key.says}, not {_type_name(each)}")
        return {each: value_kind.check(given, f"{name}[{each!r}]") for each, given in value.items()}
    return Kind(f"a mapping of {key.says} to {value_kind.says}",
                lambda value: isinstance(value, collections.abc.Mapping), convert)


def _iterable(item):
    def convert(value, name):
        return tuple(item.check(given, f"{name}[{at}]") for at, given in enumerate(value))
    return Kind(f"an iterable of {item.says} (not a str)",
                lambda value: isinstance(value, collections.abc.Iterable) and not isinstance(value, (str, bytes)),
                convert)


def _subscript(node):
    """A subscript's name and its arguments, as nodes."""
    arguments = node.slice.elts if isinstance(node.slice, ast.Tuple) else [node.slice]
    return ast.unparse(node.value), arguments


def kind_of(node, aliases):
    """The kind an annotation names; an annotation no kind fits is a fault of
    the stubs or of this table, raised as such."""
    text = ast.unparse(node)
    if text in aliases:
        kind = kind_of(aliases[text], aliases)
        return Kind(ALIAS_WORDS.get(text, kind.says), kind.fits, kind.convert)
    if text in LEAVES:
        return Kind(*LEAVES[text])
    if isinstance(node, ast.Subscript):
        name, arguments = _subscript(node)
        if name == "Literal":
            # A word: its type here, the word itself the module's to judge.
            return Kind("a str (" + ", ".join(repr(word.value) for word in arguments) + ")",
                        lambda value: isinstance(value, str))
        if name == "Callable":
            return Kind("a callable", callable)
        if name == "Optional":
            return _union([kind_of(arguments[0], aliases), Kind(*LEAVES["None"])])
        if name == "Union":
            return _union([kind_of(argument, aliases) for argument in arguments])
        if name == "Mapping":
            return _mapping(kind_of(arguments[0], aliases), kind_of(arguments[1], aliases))
        if name == "Iterable":
            return _iterable(kind_of(arguments[0], aliases))
    raise LookupError(f"{STUBS.name}: no kind of argument for the annotation {text}")


class Parameter:
    def __init__(self, node, kind, default, check):
        self.name = node.arg
        self.kind = kind
        self.default = default
        self.check = check

    @property
    def required(self):
        return self.default is inspect.Parameter.empty and self.kind in (
            inspect.Parameter.POSITIONAL_ONLY, inspect.Parameter.POSITIONAL_OR_KEYWORD,
            inspect.Parameter.KEYWORD_ONLY)


def parameters_of(function, aliases, owner):
    """The parameters of a stub's function, each with its kind's check (self:
    an instance of the owner)."""
    args = function.args
    positional = args.posonlyargs + args.args
    defaults = [inspect.Parameter.empty] * (len(positional) - len(args.defaults))
    defaults += [ast.literal_eval(node) for node in args.defaults]
    kw_defaults = [inspect.Parameter.empty if node is None else ast.literal_eval(node) for node in args.kw_defaults]
    rows = [(node, inspect.Parameter.POSITIONAL_ONLY if at < len(args.posonlyargs)
             else inspect.Parameter.POSITIONAL_OR_KEYWORD, defaults[at]) for at, node in enumerate(positional)]
    if args.vararg:
        rows.append((args.vararg, inspect.Parameter.VAR_POSITIONAL, inspect.Parameter.empty))
    rows += [(node, inspect.Parameter.KEYWORD_ONLY, default) for node, default in zip(args.kwonlyargs, kw_defaults)]
    if args.kwarg:
        rows.append((args.kwarg, inspect.Parameter.VAR_KEYWORD, inspect.Parameter.empty))
    out = []
    for node, kind, default in rows:
        if node.annotation is None:  # self
            check = Kind(f"a {owner.__name__}", lambda value: isinstance(value, owner)).check
        else:
            check = kind_of(node.annotation, aliases).check
        out.append(Parameter(node, kind, default, check))
    return out


class Binder:
    """A function's parameters, binding a call to them as Python binds a
    call, in the package's words."""

    def __init__(self, qualified, parameters):
        self.qualified = qualified
        self.parameters = parameters
        self.signature = inspect.Signature(
            [inspect.Parameter(p.name, p.kind, default=p.default) for p in parameters])
        shown = self.signature
        if parameters and parameters[0].name == "self":
            shown = shown.replace(parameters=list(shown.parameters.values())[1:])
        self.takes = qualified.rpartition(".")[2] + str(shown)

    def refuse(self, why):
        return TypeError(f"{self.qualified}() {why}; it takes {self.takes}")

    def bind(self, args, kwargs):
        """The call's arguments, each checked, as the positional arguments and
        keywords the compiled function takes."""
        positional = [p for p in self.parameters if p.kind in (inspect.Parameter.POSITIONAL_ONLY,
                                                               inspect.Parameter.POSITIONAL_OR_KEYWORD)]
        rest = next((p for p in self.parameters if p.kind == inspect.Parameter.VAR_POSITIONAL), None)
        more = next((p for p in self.parameters if p.kind == inspect.Parameter.VAR_KEYWORD), None)
        named = {p.name: p for p in self.parameters if p.kind in (inspect.Parameter.POSITIONAL_OR_KEYWORD,
                                                                  inspect.Parameter.KEYWORD_ONLY)}
        if len(args) > len(positional) and rest is None:
            counted = sum(1 for p in positional if p.name != "self")
            given = len(args) - (len(positional) - counted)
            raise self.refuse(f"takes {counted} positional argument{'s' * (counted != 1)}, not {given}")
        bound = dict(zip((p.name for p in positional), args))
        keywords = {}
        for key, value in kwargs.items():
            if key in named and key not in bound:
                bound[key] = value
            elif key in named:
                raise self.refuse(f"got {key!r} twice, by position and by keyword")
            elif more is not None:
                keywords[key] = value
            else:
                raise self.refuse(f"takes no argument {key!r}")
        missing = [p.name for p in self.parameters if p.required and p.name not in bound]
        if missing:
            raise self.refuse("needs " + ", ".join(repr(name) for name in missing))
        where = f"{self.qualified}(): "
        call_args, call_kwargs = [], {}
        for p in positional:
            if p.name not in bound:
                break
            call_args.append(p.check(bound.pop(p.name), where + p.name))
        if rest is not None:
            call_args += [rest.check(value, f"{where}{rest.name}[{at}]")
                          for at, value in enumerate(args[len(positional):])]
        for name, value in bound.items():
            call_kwargs[name] = named[name].check(value, where + name)
        for key, value in keywords.items():
            call_kwargs[key] = more.check(value, where + key)
        return call_args, call_kwargs


def checked(function, binder):
    @functools.wraps(function)
    def call(*args, **kwargs):
        call_args, call_kwargs = binder.bind(args, kwargs)
        return function(*call_args, **call_kwargs)
    call.__signature__ = binder.signature
    return call


def check_every_call(namespace):
    """Puts the binder in front of every function of the namespace (the
    package's) and every method of its classes that the stubs name."""
    stubs = ast.parse(STUBS.read_text(encoding="utf-8"))
    aliases = {node.targets[0].id: node.value for node in stubs.body
               if isinstance(node, ast.Assign) and isinstance(node.targets[0], ast.Name)}
    for node in stubs.body:
        if isinstance(node, ast.FunctionDef):
            function = namespace[node.name]
            namespace[node.name] = checked(function, Binder(node.name, parameters_of(node, aliases, None)))
        elif isinstance(node, ast.ClassDef):
            owner = namespace[node.name]
            for member in node.body:
                if not isinstance(member, ast.FunctionDef) or member.decorator_list:
                    continue  # a property: no arguments
                binder = Binder(f"{node.name}.{member.name}", parameters_of(member, aliases, owner))
                setattr(owner, member.name, checked(getattr(owner, member.name), binder))
