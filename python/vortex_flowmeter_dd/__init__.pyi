# The types of vortex_flowmeter_dd (its compiled module _core, whose names
# the package takes). python/tests/test_stubs.py checks that these stubs
# name exactly what the module has (names with a leading _ are the stubs'
# own). The answers are ddhost's JSON as Python
# values: dicts (members in ddhost's order), lists, ints (an item's "kind" a
# Kind, a type's "code" a TypeCode), floats, strs and None.
import enum
import os
import types
from typing import Any, Callable, Iterable, Literal, Mapping, Optional, Union

__version__: str

# A value for a variable or an answer: a number, or a str as typed (a
# number, an enumerator's description, or a text variable's text).
_Value = Union[int, float, str]
# An item: its name, or its id.
_Item = Union[str, int]
_Answer = dict[str, Any]
_PathLike = Union[str, os.PathLike[str]]
# The words the arguments take, in the order of the module's word table
# (python/tests/test_stubs.py checks them against it).
_Lang = Literal["en", "de", "fr", "it", "es"]
_Start = Literal["never-set", "defaults"]
_Direction = Literal["upload", "download"]
_Switch = Literal["variable", "menu", "method"]
_KindName = Literal[
    "variable", "command", "menu", "edit-display", "method", "refresh", "unit", "write-as-one", "array",
    "collection", "item-array", "connection", "block", "record", "variable-list", "response-codes",
]

class Error(Exception): ...
class UsageError(Error, ValueError): ...
class ModuleLoadError(Error, OSError): ...

class HostError(Error, RuntimeError):
    # The run's answer where a run of an item that is no method raised it;
    # None for every other failure (a save into a missing folder).
    answer: Optional[_Answer]

class Kind(enum.IntEnum):
    VARIABLE = 0
    COMMAND = 1
    MENU = 2
    EDIT_DISPLAY = 3
    METHOD = 4
    REFRESH = 5
    UNIT = 6
    WRITE_AS_ONE = 7
    ARRAY = 8
    COLLECTION = 9
    ITEM_ARRAY = 10
    CONNECTION = 11
    BLOCK = 12
    RECORD = 13
    VARIABLE_LIST = 15
    RESPONSE_CODES = 18

class TypeCode(enum.IntEnum):
    FLOAT = 0
    INTEGER = 2
    UNSIGNED = 3
    ENUMERATED = 4
    BIT_ENUMERATED = 5
    STRING = 7
    TIME_STAMP = 18

class Handling(enum.IntEnum):
    WRITE = 0
    READ = 1

class Setting:
    def __enter__(self) -> Device: ...
    def __exit__(
        self,
        exc_type: Optional[type[BaseException]],
        exc: Optional[BaseException],
        traceback: Optional[types.TracebackType],
    ) -> None: ...

class Device:
    @property
    def module(self) -> str: ...
    @property
    def lang(self) -> Optional[_Lang]: ...
    @property
    def context(self) -> int: ...
    @property
    def closed(self) -> bool: ...
    def close(self) -> None: ...
    def __enter__(self) -> Device: ...
    def __exit__(
        self,
        exc_type: Optional[type[BaseException]],
        exc: Optional[BaseException],
        traceback: Optional[types.TracebackType],
    ) -> None: ...
    def set(self, values: Optional[Mapping[str, _Value]] = None, /, **kwargs: _Value) -> None: ...
    def edit(self, values: Optional[Mapping[str, _Value]] = None, /, **kwargs: _Value) -> None: ...
    def get(self, name: str) -> Union[int, float, str, None]: ...
    def save(self, path: _PathLike) -> _Answer: ...
    def reset(self, *names: str) -> None: ...
    def setting(self, values: Optional[Mapping[str, _Value]] = None, /, **kwargs: _Value) -> Setting: ...
    def unit(self, name: str) -> Optional[str]: ...
    def default(self, name: str) -> Union[int, float, str, None]: ...
    def label(self, name: str) -> Optional[str]: ...
    def value_text(self, name: str) -> Optional[str]: ...
    def catalogue(
        self, *, kind: Optional[_KindName] = None, relations: bool = False, where: bool = False
    ) -> _Answer: ...
    def describe(self, *items: _Item) -> list[_Answer]: ...
    def validity(self, *items: _Item, switch: Optional[_Switch] = None) -> _Answer: ...
    def params(self, *, block: Optional[str] = None, menu: Optional[str] = None) -> list[_Answer]: ...
    def find(self, text: Optional[str] = None, *, reads: Optional[str] = None) -> _Answer: ...
    def diff(
        self,
        *items: _Item,
        against: Optional[Mapping[str, _Value]] = None,
        against_values: Optional[_PathLike] = None,
        against_module: Optional[_PathLike] = None,
        reads: bool = False,
        switch: Optional[_Switch] = None,
    ) -> _Answer: ...
    def run(
        self,
        method: _Item,
        *,
        answers: Iterable[_Value] = (),
        abort_after: Optional[int] = None,
        ignore_abort: bool = False,
        ask: Optional[Callable[[_Answer], Optional[_Value]]] = None,
        stop: Optional[Callable[[], bool]] = None,
    ) -> _Answer: ...
    def transfer(self, direction: _Direction, *, abort_after: Optional[int] = None) -> _Answer: ...
    def info(self) -> _Answer: ...
    def __repr__(self) -> str: ...

def open(
    module: Optional[_PathLike] = None,
    *,
    lang: Optional[_Lang] = None,
    context: int = 1,
    start: _Start = "never-set",
    values: Optional[_PathLike] = None,
    unchecked_module: bool = False,
) -> Device: ...
