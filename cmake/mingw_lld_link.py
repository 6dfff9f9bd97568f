#!/usr/bin/env python3
"""Links a Windows program with LLVM's linker in place of GNU ld.

    mingw_lld_link.py LD_LLD G++ ARGUMENT...

runs the MinGW GCC driver's link command (G++ and its arguments) with -### to
learn the linker command it would run, and runs that with LD_LLD instead
(which links MinGW programs as GNU ld does, given -m i386pe or i386pep).
GCC's own LTO plugin options are left out: these builds do not use LTO.
The driver of Debian's MinGW GCC 12 runs GNU ld whatever -fuse-ld says.
"""
import shlex
import subprocess
import sys


def linker_command(driver):
    shown = subprocess.run(driver + ["-###"], stderr=subprocess.PIPE, text=True, check=True).stderr
    for line in shown.splitlines():
        words = shlex.split(line)
        if words and words[0].endswith("collect2"):
            return words[1:]
    sys.exit("mingw_lld_link: the driver names no linker command:\n" + shown)


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: mingw_lld_link.py LD_LLD G++ ARGUMENT...")
    lld, driver = sys.argv[1], sys.argv[2:]
    arguments = []
    words = iter(linker_command(driver))
    for word in words:
        if word == "-plugin":
            next(words, None)
        elif not word.startswith("-plugin-opt="):
            arguments.append(word)
    sys.exit(subprocess.run([lld] + arguments).returncode)


if __name__ == "__main__":
    main()
