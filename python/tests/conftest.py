"""Fixtures of the suite: the module as built or installed, a device opened
from it, and ddhost beside it, whose answers the module's must equal.

Run from a build (CTest does this, a test Python.<file> for each file):
    PYTHONPATH=build/bin /usr/bin/python3 -m pytest python/tests
DDHOST names the ddhost to compare with; by default the one beside the
package's folder (the build's bin/, or the installed lib/vortex-flowmeter-dd/).
One `ddhost batch` answers every comparison of the session, each request as
that ddhost invocation alone would; it starts with the first and ends with
the session. Panel is one `ddhost serve`, for a test that asks the panel too.
"""
import http.client
import json
import os
import pathlib
import re
import subprocess
import threading
import time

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


class _Batch:
    """The one `ddhost batch` of the session, started by the first request."""

    def __init__(self):
        self._process = None
        self._lock = threading.Lock()

    def ask(self, args):
        request = json.dumps([os.fspath(arg) for arg in args])
        with self._lock:
            if self._process is None:
                self._process = subprocess.Popen([DDHOST, "batch"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                                 text=True, encoding="utf-8")
            self._process.stdin.write(request + "\n")
            self._process.stdin.flush()
            line = self._process.stdout.readline()
        if not line:
            raise RuntimeError(f"ddhost batch ended (status {self._process.wait()}) before it answered {request}")
        return json.loads(line)

    def close(self):
        with self._lock:
            if self._process is not None:
                self._process.stdin.close()
                status = self._process.wait(timeout=60)
                self._process.stdout.close()
                self._process = None
                assert status == 0, f"ddhost batch ended with status {status}"


_batch = _Batch()


@pytest.fixture(scope="session", autouse=True)
def _ddhost_batch_ends_with_the_session():
    yield
    _batch.close()


def ddhost_run(*args):
    """ddhost's exit status, what it printed (its JSON; a text as a str; None
    when it printed nothing) and its error line without "ddhost: " (two lines,
    a notice and a failure, joined by a line break)."""
    reply = _batch.ask(args)
    return reply["status"], reply.get("text", reply["answer"]), reply["error"]


def ddhost(*args):
    """ddhost's JSON for a command it does as asked; a run or a transfer that
    ended in error (aborted, failed, a method's result not 0, a write held
    back unsent) is shown whole too, with exit status 1."""
    status, answer, line = ddhost_run(*args)
    ended_in_error = status == 1 and isinstance(answer, dict) and (
        answer.get("result") not in (None, 0, "done") or any("heldBack" in c for c in answer.get("sent", [])))
    assert status == 0 or ended_in_error, line
    return answer


class Panel:
    """One `ddhost serve` with a token, asked over the loopback."""

    def __init__(self, folder):
        env = dict(os.environ, XDG_STATE_HOME=str(folder), XDG_CACHE_HOME=str(folder))
        self.process = subprocess.Popen([DDHOST, "serve", "--port", "0"], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, env=env)
        line = self.process.stdout.readline()
        address = re.search(r"http://127\.0\.0\.1:(\d+)/#token=(\w+)", line)
        assert address, line
        self.port, self.token = int(address[1]), address[2]

    def post(self, route, body):
        return self.ask("POST", route, body)

    def get(self, route):
        return self.ask("GET", route)

    def ask(self, method, route, body=None):
        """The status and JSON of the answer. A run a POST started (a
        method, a transfer, an edit's actions) is waited for as the page
        waits for it, until it asks or ends: the server answers when it does,
        or after 1.5 s. The bound only stops a test gone wrong."""
        status, answer = self._request(method, route, body)
        holds_run = isinstance(answer, dict) and isinstance(answer.get("run"), dict)
        run = answer["run"] if holds_run else answer
        for _ in range(6000):
            if method != "POST" or not isinstance(run, dict) or run.get("state") != "running":
                break
            time.sleep(0.01)
            run = self._request("GET", "run")[1]
        if holds_run:
            answer["run"] = run
        else:
            answer = run
        return status, answer

    def _request(self, method, route, body):
        # A connection for each request: the server closes one left idle for 3 s.
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=60)
        try:
            connection.request(method, "/api/" + route, None if body is None else json.dumps(body),
                               {"Authorization": "Bearer " + self.token, "Content-Type": "application/json",
                                "Host": f"127.0.0.1:{self.port}"})
            reply = connection.getresponse()
            return reply.status, json.loads(reply.read() or b"null")
        finally:
            connection.close()

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=60)


@pytest.fixture
def device():
    return dd.open()


@pytest.fixture
def english():
    return dd.open(lang="en")
