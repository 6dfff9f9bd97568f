"""Fixtures of the suite: the module as built or installed, a device opened
from it, and ddhost beside it, whose answers the module's must equal.

Run from a build (CTest does this, a test Python.<file> for each file):
    PYTHONPATH=build/bin /usr/bin/python3 -m pytest python/tests
DDHOST names the ddhost to compare with; by default the one beside the
package's folder (the build's bin/, or the installed lib/vortex-flowmeter-dd/).
"""
import json
import os
import pathlib
import subprocess

import pytest

import vortex_flowmeter_dd as dd

DDHOST = os.environ.get("DDHOST") or str(pathlib.Path(dd.__file__).resolve().parent.parent / "ddhost")


def state_args(values):
    """The values as ddhost's --set options (a str as it stands, a float as
    Python writes it)."""
    args = []
    for name, value in values.items():
        args += ["--set", f"{name}={value!r}" if isinstance(value, float) else f"{name}={value}"]
    return args


def lang_args(lang):
    return [] if lang is None else ["--lang", lang]


def ddhost_run(*args):
    """ddhost's exit status, its JSON (None when it printed none) and its
    error line without "ddhost: "."""
    done = subprocess.run([DDHOST, *args], capture_output=True, text=True, check=False)
    answer = json.loads(done.stdout) if done.stdout else None
    line = done.stderr.strip()
    return done.returncode, answer, line.removeprefix("ddhost: ")


def ddhost(*args):
    """ddhost's JSON for a command it does as asked; a run or a transfer that
    ended in error (aborted, failed, a method's result not 0) is shown whole
    too, with exit status 1."""
    status, answer, line = ddhost_run(*args)
    ended_in_error = status == 1 and isinstance(answer, dict) and answer.get("result") not in (None, 0, "done")
    assert status == 0 or ended_in_error, line
    return answer


@pytest.fixture
def device():
    return dd.open()


@pytest.fixture
def english():
    return dd.open(lang="en")
