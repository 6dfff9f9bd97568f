#!/usr/bin/env python3
"""Every source and header compiles alone: checks a build's.

A build in unity batches compiles a source after the others of its batch, and
the test program's sources after their precompiled header: what one of them
forgot to include, one before it may have included, and the build passes.
This compiles each such source again on its own, with its build's flags and
-fsyntax-only (no code made), and each of the project's headers that no
source compiled alone includes first (as the one include of an empty file,
with the flags of a source that reads it). What the build compiled alone it
checked already: the first source of a batch without a precompiled header, a
source outside batches. The lists come from the build (compile_commands.json,
the unity batches' files, Ninja's record of what each object read), so a file
added later is checked with no list to keep.

    scripts/compile-alone.py BUILD [OTHER...]

BUILD: a configured and built folder (Ninja). A source or header that a
build OTHER compiles or reads too is left to OTHER's check (the Windows
build's check names the plain build: it checks the Windows sources alone).
Runs as many compilers at once as the processors it may use
(CMAKE_BUILD_PARALLEL_LEVEL: at most that many). Prints each failure with
what the compiler said, then a line of counts; exits 1 when one failed.
"""

import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^>"]+)[>"]')
HEADER_SUFFIXES = (".h", ".hpp")
# Options that name an output or a dependency file (each with its value), and
# the precompiled header CMake has every source of a target include first.
WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
ALONE = {"-c", "-MD", "-MMD", "-Winvalid-pch"}


def project_file(path, builds):
    """Whether path is one of the project's own files (not a build's)."""
    return path.startswith(ROOT + os.sep) and not any(path.startswith(b + os.sep) for b in builds)


def arguments(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


def without_output(args, source):
    """The compiler's arguments without the source, its outputs and the
    precompiled header; and whether there was one."""
    kept, pch, skip = [], False, False
    for i, a in enumerate(args):
        if skip:
            skip = False
        elif a in WITH_VALUE:
            skip = True
        elif a == "-include" and i + 1 < len(args) and os.path.basename(args[i + 1]).startswith("cmake_pch"):
            pch, skip = True, True
        elif a not in ALONE and a != source:
            kept.append(a)
    return kept, pch


def include_dirs(args, directory):
    dirs = []
    for i, a in enumerate(args):
        for option in ("-I", "-iquote", "-isystem"):
            if a == option and i + 1 < len(args):
                dirs.append(args[i + 1])
            elif a.startswith(option) and len(a) > len(option):
                dirs.append(a[len(option):])
    return [os.path.realpath(os.path.join(directory, d)) for d in dirs]


def first_include(source, dirs):
    """The file a source includes before anything else, when the first line
    that is neither blank nor a comment includes it."""
    in_comment = False
    with open(source, encoding="utf-8", errors="replace") as f:
        for line in f:
            text = line.strip()
            if in_comment:
                if "*/" not in text:
                    continue
                text, in_comment = text.split("*/", 1)[1].strip(), False
            if not text or text.startswith("//"):
                continue
            if text.startswith("/*"):
                in_comment = "*/" not in text[2:]
                continue
            match = INCLUDE.match(text)
            if not match:
                return None
            quoted, name = match.group(1) == '"', match.group(2)
            for d in ([os.path.dirname(source)] if quoted else []) + dirs:
                candidate = os.path.realpath(os.path.join(d, name))
                if os.path.isfile(candidate):
                    return candidate
            return None
    return None


def batch_sources(unity_file):
    with open(unity_file, encoding="utf-8") as f:
        return [m.group(2) for m in map(INCLUDE.match, f) if m]


class Build:
    """A build's sources, each with the arguments that compile it alone,
    and the headers its objects read, each with the arguments of one of them."""

    def __init__(self, folder):
        self.folder = os.path.realpath(folder)
        with open(os.path.join(self.folder, "compile_commands.json"), encoding="utf-8") as f:
            self.entries = json.load(f)
        # source -> (arguments without it, directory, compiled alone by the build)
        self.sources = {}
        by_output = {}
        for entry in self.entries:
            args, directory = arguments(entry), entry["directory"]
            source = os.path.realpath(os.path.join(directory, entry["file"]))
            base, pch = without_output(args, entry["file"])
            output = entry.get("output") or args[args.index("-o") + 1]
            by_output[output] = (base, directory, "c" if source.endswith(".c") else "c++")
            if "/Unity/unity_" in source and source.startswith(self.folder + os.sep):
                for i, s in enumerate(batch_sources(source)):
                    self.sources[os.path.realpath(s)] = (base, directory, i == 0 and not pch)
            else:
                self.sources[source] = (base, directory, not pch)
        # header -> (arguments, directory, language) of an object that read it
        self.headers = {}
        deps = subprocess.run(["ninja", "-C", self.folder, "-t", "deps"], check=True, capture_output=True,
                              text=True).stdout
        reader = None
        for line in deps.splitlines():
            if line and not line[0].isspace():
                reader = by_output.get(line.split(": #deps")[0])
            elif reader and line.strip().endswith(HEADER_SUFFIXES):
                header = os.path.realpath(os.path.join(self.folder, line.strip()))
                if os.path.isfile(header):  # not one removed since
                    self.headers.setdefault(header, reader)


def checks(build, others):
    """The compiles the check makes: (what, arguments, directory, input)."""
    covered = set()
    for other in others:
        covered.update(other.sources, other.headers)
    builds = [build.folder] + [o.folder for o in others]
    first = set()
    jobs = []
    for source, (base, directory, alone) in sorted(build.sources.items()):
        if not project_file(source, builds) or source in covered:
            continue
        header = first_include(source, include_dirs(base, directory))
        if header:
            first.add(header)
        if not alone:
            jobs.append((os.path.relpath(source, ROOT), base + ["-fsyntax-only", source], directory, None))
    for header, (base, directory, language) in sorted(build.headers.items()):
        if not project_file(header, builds) or header in covered or header in first:
            continue
        jobs.append((os.path.relpath(header, ROOT), base + ["-fsyntax-only", "-x", language, "-"], directory,
                     '#include "%s"\n' % header))
    return jobs


def compile_alone(job):
    what, args, directory, stdin = job
    result = subprocess.run(args, cwd=directory, input=stdin, capture_output=True, text=True)
    return what, result.returncode, result.stdout + result.stderr


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = Build(sys.argv[1])
    others = [Build(o) for o in sys.argv[2:]]
    jobs = checks(build, others)
    parallel = len(os.sched_getaffinity(0))
    if os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL"):
        parallel = min(parallel, int(os.environ["CMAKE_BUILD_PARALLEL_LEVEL"]))
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max(parallel, 1)) as pool:
        for what, status, said in pool.map(compile_alone, jobs):
            if status != 0:
                failed += 1
                lines = said.splitlines()
                print("compile-alone: %s does not compile alone:" % what)
                print("\n".join("  " + l for l in lines[:40]))
                if len(lines) > 40:
                    print("  ... (%d lines more)" % (len(lines) - 40))
    sources = sum(1 for j in jobs if j[3] is None)
    print("compile-alone: %s: %d sources and %d headers compiled alone, %d failed" %
          (os.path.relpath(build.folder, ROOT), sources, len(jobs) - sources, failed))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
