"""Runs the command examples of README.md and docs/*.md as a reader would,
and compares what they do with what the page says:

- a command shown as "$ COMMAND" with lines under it prints those lines ("..."
  stands for any number of lines; the output ends where the lines end unless
  the last one is "...");
- a command in a "| task | command |" table exits 0, or with the status its
  row names ("exit 1", "exit status 1"); the row's last command prints every
  `text` quoted in its task's cell;
- a command alone in an indented block exits 0.

The examples of one page run one after another in a folder of its own, so
that a file one saves is there for the next. `ddhost` and `build/bin/ddhost`
are the build's own. Examples with placeholders (FILE, OTHER.so, ...) or that
start a server are left out.

    doc_examples.py --root SOURCE_DIR --bin BUILD_BIN_DIR [PAGE...]
"""
import argparse
import os
import pathlib
import re
import subprocess
import sys
import tempfile

PLACEHOLDERS = {"FILE", "OTHER.so", "SUBCOMMAND", "ITEM", "NAME", "METHOD", "TEXT", "VARIABLE", "PATH",
                "REQUESTS", "N", "ARGS"}
COMMAND = re.compile(r"^(?:build/bin/)?ddhost(?:\s|$)")


def runnable(command):
    """Whether a command is one to run: ddhost's, with no placeholder, no server."""
    if not COMMAND.match(command) or "..." in command or "[" in command:
        return False
    words = re.split(r"[\s=]+", command)
    return len(words) > 1 and not any(word in PLACEHOLDERS for word in words) and "serve" not in words[1:] and "|" not in words


def examples(page):
    """The page's examples: (line, command, expected status, output lines or
    None, texts the output holds)."""
    lines = page.read_text(encoding="utf-8").splitlines()
    found = []
    header = []
    at = 0
    while at < len(lines):
        line = lines[at]
        if line.startswith("|") and at + 1 < len(lines) and lines[at + 1].startswith("|---"):
            header = [cell.strip() for cell in line.strip().strip("|").split("|")]
        elif not line.startswith("|"):
            header = []
        shown = re.match(r"^ {4}\$ (.*?)\s*$", line)
        plain = re.match(r"^ {4}(\S.*?)\s*$", line)
        if shown and runnable(shown.group(1)):
            output = []
            at += 1
            while at < len(lines) and lines[at].startswith("    ") and not lines[at].startswith("    $ "):
                output.append(lines[at][4:])
                at += 1
            found.append((at, shown.group(1), 0, output, []))
            continue
        if (plain and not shown and runnable(plain.group(1).split("  #")[0].strip())
                and (at == 0 or not lines[at - 1].strip() or lines[at - 1].startswith("    "))):
            found.append((at + 1, plain.group(1).split("  #")[0].strip(), 0, None, []))
        elif line.startswith("|") and header[:2] == ["task", "command"]:
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            task, command = cells[0], " | ".join(cells[1:])
            quoted = re.findall(r"`([^`]+)`", command)
            commands = [c for c in quoted if runnable(c)]
            if commands:
                status = re.search(r"exit(?: status)? (\d)", task + " " + command)
                holds = [t for t in re.findall(r"`([^`]+)`", task) if not COMMAND.match(t)]
                for c in commands:
                    last = c == commands[-1]
                    found.append((at + 1, c, int(status.group(1)) if status and c == commands[0] else 0, None,
                                  holds if last else []))
        at += 1
    return found


def matches(expected, actual):
    """Whether the actual lines are the expected ones, "..." any lines."""
    if not expected:
        return not actual
    if expected[0].strip() == "...":
        rest = expected[1:]
        return any(matches(rest, actual[i:]) for i in range(len(actual) + 1))
    return bool(actual) and actual[0].rstrip() == expected[0].rstrip() and matches(expected[1:], actual[1:])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True, type=pathlib.Path)
    parser.add_argument("--bin", required=True, type=pathlib.Path)
    parser.add_argument("pages", nargs="*")
    args = parser.parse_args()
    pages = [args.root / p for p in args.pages] or [args.root / "README.md", *sorted((args.root / "docs").glob("*.md"))]
    env = dict(os.environ, PATH=f"{args.bin}{os.pathsep}{os.environ.get('PATH', '')}", LC_ALL="C.UTF-8")
    env.pop("XDG_STATE_HOME", None)
    passed = failed = 0
    for page in pages:
        with tempfile.TemporaryDirectory() as folder:
            (pathlib.Path(folder) / "build").symlink_to(args.bin.parent, target_is_directory=True)
            for line, command, status, output, holds in examples(page):
                where = f"{page.relative_to(args.root)}:{line}: {command}"
                ran = subprocess.run(["bash", "-c", "set -o pipefail; " + command], cwd=folder, env=env,
                                     stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=120)
                faults = []
                if ran.returncode != status:
                    faults.append(f"exit status {ran.returncode}, the page says {status}: {ran.stderr.strip()}")
                printed = ran.stdout.splitlines()
                if output is not None and not matches(output, printed):
                    faults.append("prints otherwise than the page shows:\n" + ran.stdout[:3000])
                faults += [f"prints no {text}" for text in holds if text not in ran.stdout]
                if faults:
                    failed += 1
                    print(f"FAILED {where}\n  " + "\n  ".join(faults))
                else:
                    passed += 1
                    print(f"ok     {where}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
