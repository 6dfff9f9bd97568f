#!/usr/bin/env bash
# Which Windows build runs the test suite under Wine on this machine. Prints
# 32 where the kernel runs 32-bit x86 programs (found out by running one),
# else 64; with 64, a second line says why the 32-bit run is not made.
#   DDM_WINDOWS_ARCH=64   the 64-bit run on any kernel
#   DDM_WINDOWS_ARCH=32   the 32-bit run, an error where the kernel refuses it
# Needs the assembler and linker of binutils (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

# Empty when a tiny 32-bit program, which only exits, runs here; else why not.
refusal() {
  local dir
  # Beside the builds, whose programs run too (a temporary folder may not allow it).
  dir=$(mktemp -d build-probe.XXXXXX)
  printf '.globl _start\n_start:\n  movl $1, %%eax\n  xorl %%ebx, %%ebx\n  int $0x80\n' >"$dir/exit.s"
  if ! as --32 -o "$dir/exit.o" "$dir/exit.s" 2>"$dir/error" || ! ld -m elf_i386 -o "$dir/exit" "$dir/exit.o" 2>"$dir/error"; then
    echo "no 32-bit x86 program can be built here ($(head -n 1 "$dir/error"))"
  elif "$dir/exit" 2>"$dir/error"; then
    :
  else
    # The shell's message ends with the system's, "Exec format error".
    local status=$? why kernel
    why=$(sed -n '1s/.*: //p' "$dir/error")
    kernel=$(dmesg 2>/dev/null | sed -n 's/^\[[^]]*\] *//; /32-bit emulation/{p;q}' || true)
    echo "the kernel refuses 32-bit programs (\"${why:-exit status $status}\"${kernel:+; kernel log: \"$kernel\"})"
  fi
  rm -rf "$dir"
}

case "${DDM_WINDOWS_ARCH:-}" in
  "")
    why=$(refusal)
    if [ -z "$why" ]; then
      echo 32
    else
      echo 64
      echo "the 32-bit Windows run is not possible on this machine: $why; the suite runs as the 64-bit Windows build"
    fi
    ;;
  64)
    echo 64
    echo "the suite runs as the 64-bit Windows build, as DDM_WINDOWS_ARCH=64 asks"
    ;;
  32)
    why=$(refusal)
    if [ -n "$why" ]; then
      echo "DDM_WINDOWS_ARCH=32, but the 32-bit Windows run is not possible on this machine: $why" >&2
      exit 1
    fi
    echo 32
    ;;
  *)
    echo "DDM_WINDOWS_ARCH must be 32, 64 or unset (found out from the kernel), not \"$DDM_WINDOWS_ARCH\"" >&2
    exit 1
    ;;
esac
