#!/usr/bin/env python3
"""Damages copies of the module file at random and asks ddhost about each.

    scripts/damage-sweep.py [--copies N] [--seed S] [--ddhost PATH] [--module PATH] [--command WORDS]

Each copy is the module file's mapped bytes (what the dynamic loader maps:
up to the end of its furthest segment; the sections after them are read by
no load) with 1 to 8 of them set to random values, the same copies from the
same seed on every run. ddhost (default: build/bin/ddhost, with the module
beside it) runs the command (default: catalogue) on each copy, and the
copies are counted by how it ended:

  answered   exit status 0: the copy loaded and answered
  refused    exit status 2 and "cannot load module": the loader refused it
  failed     another exit status (a line on stderr says why)
  crashed    ended by a signal: what the loader's proof is there to prevent

Prints the counts, the refusals by why (the loader's reason with its
numbers left out), and, for each copy that crashed or failed, its changes as
OFFSET=VALUE pairs, which a test can make again (ddm::test::withByte); exits
with status 1 when a copy crashed.
"""

import argparse
import os
import random
import re
import signal
import struct
import subprocess
import sys
import tempfile


def mapped_bytes(module):
    """How many of the file's first bytes the dynamic loader maps (64-bit ELF)."""
    if len(module) < 64 or module[:4] != b"\x7fELF" or module[4] != 2:
        return len(module)
    phoff, = struct.unpack_from("<Q", module, 0x20)
    phentsize, phnum = struct.unpack_from("<HH", module, 0x36)
    end = 0
    for i in range(phnum):
        at = phoff + i * phentsize
        if at + 56 > len(module):
            return len(module)
        p_type, = struct.unpack_from("<I", module, at)
        p_offset, = struct.unpack_from("<Q", module, at + 8)
        p_filesz, = struct.unpack_from("<Q", module, at + 32)
        if p_type == 1:  # PT_LOAD
            end = max(end, p_offset + p_filesz)
    return end if 0 < end <= len(module) else len(module)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--copies", type=int, default=360)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--ddhost", default=os.path.join(here, "..", "build", "bin", "ddhost"))
    parser.add_argument("--module", help="the module file to damage (default: the one beside ddhost)")
    parser.add_argument("--command", default="catalogue", help="ddhost's subcommand and its arguments")
    args = parser.parse_args()
    ddhost = os.path.abspath(args.ddhost)
    module_path = args.module or os.path.join(os.path.dirname(ddhost), "libQGNVHPB153B0101.so")
    with open(module_path, "rb") as f:
        module = f.read()
    mapped = mapped_bytes(module)
    module = module[:mapped]
    generator = random.Random(args.seed)
    counts = {"answered": 0, "refused": 0, "failed": 0, "crashed": 0}
    noted = []
    refusals = {}
    with tempfile.TemporaryDirectory(prefix="ddm-damage-") as folder:
        copy_path = os.path.join(folder, "module.so")
        for copy in range(args.copies):
            damaged = bytearray(module)
            changes = []
            for _ in range(generator.randint(1, 8)):
                offset, value = generator.randrange(mapped), generator.randrange(256)
                damaged[offset] = value
                changes.append((offset, value))
            with open(copy_path, "wb") as f:
                f.write(damaged)
            done = subprocess.run([ddhost, "--module", copy_path] + args.command.split(), stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, timeout=120)
            said = done.stderr.decode("utf-8", "replace").strip().splitlines()
            if done.returncode < 0:
                kind = "crashed"
                why = "signal %d (%s)" % (-done.returncode, signal.Signals(-done.returncode).name)
            elif done.returncode == 0:
                kind = "answered"
            elif done.returncode == 2 and said and "cannot load module" in said[0]:
                kind = "refused"
                why = re.sub(r"\d+", "N", said[0].split(": ", 1)[-1].split(copy_path + ": ", 1)[-1])
                refusals[why] = refusals.get(why, 0) + 1
            else:
                kind = "failed"
                why = "status %d: %s" % (done.returncode, said[0] if said else "")
            counts[kind] += 1
            if kind in ("crashed", "failed"):
                noted.append("copy %d %s: %s" % (copy, kind, why) + "\n    " +
                             " ".join("%d=%d" % change for change in changes))
    print("%d copies of %s (%d mapped bytes), seed %d, ddhost %s: %s" % (
        args.copies, module_path, mapped, args.seed, args.command,
        ", ".join("%s %d" % item for item in counts.items())))
    for why, count in sorted(refusals.items(), key=lambda item: -item[1]):
        print("  refused %d: %s" % (count, why))
    for line in noted:
        print(line)
    return 1 if counts["crashed"] else 0


if __name__ == "__main__":
    sys.exit(main())
