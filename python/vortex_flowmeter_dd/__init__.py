# The package vortex_flowmeter_dd: every name of its compiled module _core
# (python/module.cpp), whose doc is the package's, and its
# version. Its type stubs are __init__.pyi beside it (py.typed says they are
# there); every function and method takes its arguments as they say
# (_arguments.py), so that a wrong one is refused in the package's words.
from ._core import *  # noqa: F401,F403
from ._core import __doc__, __version__  # noqa: F401
from . import _arguments

_arguments.check_every_call(globals())
