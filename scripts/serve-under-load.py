#!/usr/bin/python3
"""A real `ddhost serve` under mixed load, for ThreadSanitizer to watch.

    scripts/serve-under-load.py DDHOST [ROUNDS]

Starts DDHOST serve on a free loopback port (its journal in a state folder of
its own) and sends, as a page and scripts do, a count of requests rather than
a time's worth, in ROUNDS rounds (default 20; about 27 requests a round),
each begun by every client at once: one client that edits (each edit a
journal write), enters the access code on either side (a run that enters a
code), reads a page and, every fourth round, downloads (a run that replaces
the data set); and four clients that each open a connection, read GET
/api/changes and close, five times a round. Then stops the server with
SIGINT, as a person does.

Fails (exit status 1) when the server does not start or end cleanly, when a
request is answered other than the API answers it, when no journal was
kept, or when the server's standard error holds a ThreadSanitizer report
with a frame of the project's sources in a stack that raced (each such
report is printed whole; the others, the HTTP library's own, are counted).
ThreadSanitizer's options come from the environment (TSAN_OPTIONS), as
scripts/test-threads.sh sets them.
"""
import http.client
import json
import os
import pathlib
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time
from collections import Counter

SOURCES = pathlib.Path(__file__).resolve().parent.parent
CHURNERS = 4  # clients that open a connection, read the counter and close
CHURN = 5  # their connections a round, each
EDITED = "PROCPARALOWFLOWCUTHYST"  # a parameter of the data set, 50 % at first
SERVICE_CODE = "2917"  # a right code: no wait follows it


class Server:
    """One `ddhost serve`, its token and its standard error."""

    def __init__(self, ddhost, folder):
        env = dict(os.environ, XDG_STATE_HOME=str(folder), XDG_CACHE_HOME=str(folder))
        self.errors = open(folder / "stderr", "w+")
        self.process = subprocess.Popen([ddhost, "serve", "--port", "0"], stdout=subprocess.PIPE,
                                        stderr=self.errors, text=True, env=env)
        line = self.process.stdout.readline()
        found = re.search(r"http://127\.0\.0\.1:(\d+)/#token=([0-9a-f]+)", line)
        if not found:
            self.process.kill()
            self.process.wait()
            raise SystemExit(f"ddhost serve did not start: {line!r}\n{self.stderr()}")
        self.port, self.token = int(found[1]), found[2]
        self.answered = Counter()  # (method, route, status): how many
        self.counting = threading.Lock()

    def ask(self, method, route, body=None, expected=(200,)):
        """The JSON of the answer, on a connection of its own (opened and
        closed, as a script does); a status other than `expected` fails."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=120)
        try:
            headers = {"Host": f"127.0.0.1:{self.port}", "Origin": f"http://127.0.0.1:{self.port}",
                       "Authorization": "Bearer " + self.token}
            if body is not None:
                headers["Content-Type"] = "application/json"
            connection.request(method, "/api/" + route, None if body is None else json.dumps(body), headers)
            reply = connection.getresponse()
            text = reply.read()
        finally:
            connection.close()
        with self.counting:
            self.answered[method, route, reply.status] += 1
        if reply.status not in expected:
            raise AssertionError(f"{method} /api/{route} {body}: {reply.status} {text[:300]!r}")
        return reply.status, json.loads(text or b"null")

    def until_no_run(self):
        """Waits for the run a request started to end: the server answers a
        request that starts one when it asks or ends, or after 1.5 s (the
        bound only stops a load gone wrong). None of these runs asks."""
        for _ in range(6000):
            _, run = self.ask("GET", "run")
            if run.get("state") == "asking":
                raise AssertionError(f"a run asks: {run.get('question')}")
            if run.get("state") != "running":
                return run
            time.sleep(0.01)
        raise AssertionError("a run went on through 6000 asks")

    def stop(self):
        """SIGINT, as a person stops it; its exit status."""
        self.process.send_signal(signal.SIGINT)
        return self.process.wait(timeout=300)

    def stderr(self):
        self.errors.seek(0)
        return self.errors.read()


def edits(server, rounds, start, failures):
    """One page's work: edits, codes entered on both sides, downloads, page
    reads. A change refused while a run goes on (409) waits for its end."""
    try:
        for n in range(rounds):
            start.wait()
            if n % 4 == 2:
                server.ask("POST", "transfer", {"direction": "download", "dropChanges": True}, (200, 409))
                server.until_no_run()
            for value in ("60", "80"):
                server.ask("POST", "values", {"name": EDITED, "value": value}, (200, 409))
                server.until_no_run()
            mode = ("offline", "online")[n % 2]
            server.ask("POST", "values", {"name": "HMIACCESSCODE", "value": SERVICE_CODE, "mode": mode}, (200, 409))
            server.until_no_run()
            server.ask("POST", "page", {"menu": "DTM_write_locking", "mode": "online", "lang": "de"})
    except Exception as e:  # noqa: BLE001 (said and counted)
        start.abort()
        failures.append(f"the editing client: {e}")


def churn(server, rounds, start, failures):
    """Connections opened, the counter read, closed: CHURN a round."""
    try:
        for _ in range(rounds):
            start.wait()
            for _ in range(CHURN):
                server.ask("GET", "changes")
    except Exception as e:  # noqa: BLE001
        start.abort()
        failures.append(f"a client reading the counter: {e}")


def reports_of_ours(stderr):
    """The ThreadSanitizer reports with a frame in the project's sources, and
    the summary lines of the others. Of a race (a data race, a use after free)
    only the accesses' stacks count: where a block was made or a thread
    started says nothing of who raced (the uninstrumented HTTP library's own
    races start in its threads, which the server makes)."""
    ours = re.compile(re.escape(str(SOURCES)) + r"/(src|host|tools|python)/")
    reports = re.findall(r"WARNING: ThreadSanitizer: (.*?)\n(.*?)(?:\n(SUMMARY: ThreadSanitizer[^\n]*)|(?=\n=====)|\Z)",
                         stderr, re.S)
    found, others = [], []
    for kind, text, summary in reports:
        sections = text.split("\n\n")
        if kind.startswith(("data race", "heap-use-after-free")):
            sections = [s for s in sections if not s.lstrip().startswith(("Location is", "Mutex M", "Thread T"))]
        if any(ours.search(section) for section in sections):
            found.append("WARNING: ThreadSanitizer: " + kind + "\n" + text)
        else:
            others.append(summary or kind)
    return found, others


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    rounds = int(sys.argv[2]) if len(sys.argv) == 3 else 20
    with tempfile.TemporaryDirectory(prefix="ddhost-load-") as folder:
        server = Server(sys.argv[1], pathlib.Path(folder))
        failures = []
        # Each round begins for every client at once, so that connections
        # come and go while the journal is written.
        start = threading.Barrier(1 + CHURNERS)
        clients = [threading.Thread(target=edits, args=(server, rounds, start, failures))]
        clients += [threading.Thread(target=churn, args=(server, rounds, start, failures)) for _ in range(CHURNERS)]
        for client in clients:
            client.start()
        for client in clients:
            client.join()
        status = server.stop()
        stderr = server.stderr()
        # The journal was written (and put on offer at the clean stop, the
        # data set holding changes not saved to a file).
        kept = pathlib.Path(folder) / "ddhost"
        journals = [p.name for p in kept.iterdir() if p.suffix != ".lock"] if kept.is_dir() else []
        if not journals or "journal is not kept" in stderr:
            failures.append(f"no journal was kept: {journals}")
    ours, others = reports_of_ours(stderr)
    print(f"ddhost serve under load: {sum(server.answered.values())} requests, each on a connection of its own, "
          f"{rounds} rounds; {len(ours) + len(others)} ThreadSanitizer reports, {len(ours)} with a frame in the "
          f"project's sources; exit status {status}")
    print("  answered: " + ", ".join(f"{m} {r} {s} x{n}" for (m, r, s), n in sorted(server.answered.items())))
    for other in others:
        print("  not ours: " + other)
    for report in ours:
        print(report)
    for failure in failures:
        print(failure)
    if status not in (0, 66) or (status == 66 and not ours and not others):
        print(stderr[-4000:])
        failures.append(f"ddhost serve ended with status {status}")
    return 1 if ours or failures else 0


if __name__ == "__main__":
    sys.exit(main())
