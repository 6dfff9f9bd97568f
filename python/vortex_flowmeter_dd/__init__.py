# The package vortex_flowmeter_dd: every name of its compiled module _core
# (python/vortex_flowmeter_dd.cpp), whose doc is the package's. Its type stubs
# go beside it (py.typed says they do).
from ._core import *  # noqa: F401,F403
from ._core import __doc__  # noqa: F401
