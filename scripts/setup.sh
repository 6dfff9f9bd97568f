#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
#   scripts/setup.sh            the Linux build
#   scripts/setup.sh windows    also the Windows builds: the MinGW-w64 cross
#                               compilers, GoogleTest's sources and Wine; the
#                               32-bit Wine only where the Windows suite runs
#                               32-bit (scripts/windows-arch.sh)
#   scripts/setup.sh browser    also the panel's browser tests: chromium, Node
#                               and npm, and web-tests/'s npm packages as its
#                               package-lock.json names them
# (both words may be given)
# Installs only what is missing and never upgrades what is installed beyond
# what the new packages need. Each step prints one line; apt's own output goes
# to a log that is shown when the step fails. Runs as root, or through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

# The builds run under Ninja (ninja-build). The package's check
# (scripts/test-package.sh) also needs pkg-config, and cpack's Debian package
# dpkg-shlibdeps and file, and lintian checks it; help2man makes ddhost(1);
# clang-14 and its runtimes build the fuzz targets (libFuzzer, the
# sanitizers); cpp-httplib serves the device panel, which decodes request
# bodies with zlib and Brotli's decoder; the Python module is built
# with pybind11 for Debian's python3, tested with its pytest, packed into a
# wheel with its wheel module and installed into a virtual environment (venv,
# with pip) for a test; doxygen makes the API reference (the docs target);
# nettle's SHA-256 makes and checks the digest of the module's loaded bytes.
linux=(g++ make cmake ninja-build clang-format-14 libgtest-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev
  libcpp-httplib-dev zlib1g-dev libbrotli-dev pkgconf dpkg-dev file help2man clang-14 libclang-rt-14-dev python3-dev
  python3-pybind11 python3-pytest mypy python3-wheel python3-venv doxygen lintian nettle-dev)
# The browser tests drive Debian's chromium: playwright-core downloads no browser;
# poppler-utils's pdftotext reads the text of the pages the panel prints.
browser=(chromium nodejs poppler-utils)
# The 32-bit module is built on every machine; the suite's Wine and compilers
# follow the Windows build that runs it (the 64-bit one's archiver and linker:
# LLVM's).
windows=(g++-mingw-w64-i686-posix googletest)
windows32=(wine wine64 wine32:i386)
windows64=(g++-mingw-w64-x86-64-posix wine wine64 lld-14 llvm-14)

log=$(mktemp "${TMPDIR:-/tmp}/ddm-setup.XXXXXX")
trap 'rm -f "$log"' EXIT
as_root=()
lists_updated=0

installed() { [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]; }

# Makes the steps run as root: directly, or through sudo. Where neither is
# possible, says what root has to run and stops.
become_root() {
  local what=$1 command=$2
  [ "$(id -u)" -eq 0 ] && return
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: $what needs root; this user is not root and there is no sudo. Either" >&2
    echo "setup:   run this as root: su -c 'scripts/setup.sh ${setup_args[*]}', or" >&2
    echo "setup:   have root run: $command" >&2
    echo "setup: then run this again." >&2
    exit 1
  fi
  as_root=(sudo)
  # Asks for the password, if any, before the quiet steps.
  sudo -v || { echo "setup: $what needs root, and sudo refused it." >&2; exit 1; }
}

# One step: a line saying what it does, its time when done; on failure the log.
step() {
  local what=$1 start=$SECONDS
  shift
  printf 'setup: %s ... ' "$what"
  if "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "$@" >"$log" 2>&1 </dev/null; then
    echo "$((SECONDS - start)) s"
  else
    echo "failed"
    echo "setup: $* failed; its output:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
}

apt_options=(-q -o DPkg::Lock::Timeout=600 -o Dpkg::Use-Pty=0)

# Installs those of the packages that are missing.
install() {
  local missing=() p
  for p in "$@"; do
    installed "$p" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  become_root "installing ${missing[*]}" "apt-get update && apt-get install --no-install-recommends ${missing[*]}"
  if ((!lists_updated)); then
    step "updating the package lists" apt-get "${apt_options[@]}" update
    lists_updated=1
  fi
  step "installing ${missing[*]}" apt-get "${apt_options[@]}" install -y --no-install-recommends "${missing[@]}"
}

setup_args=("$@")
wants() {
  local word
  for word in "${setup_args[@]}"; do [ "$word" = "$1" ] && return 0; done
  return 1
}

install "${linux[@]}"
if wants browser; then
  install "${browser[@]}"
  # npm comes with some builds of nodejs; Debian's is a package of its own.
  command -v npm >/dev/null 2>&1 || install npm
  # A copy of the lock file in node_modules/ tells what was installed last.
  stamp=web-tests/node_modules/.installed-package-lock.json
  if ! cmp -s web-tests/package-lock.json "$stamp" 2>/dev/null; then
    printf 'setup: installing the browser tests'"'"' npm packages ... '
    start=$SECONDS
    if (cd web-tests && npm ci --no-audit --no-fund --ignore-scripts) >"$log" 2>&1; then
      cp web-tests/package-lock.json "$stamp"
      echo "$((SECONDS - start)) s"
    else
      echo failed
      tail -n 40 "$log" >&2
      exit 1
    fi
  fi
fi
if wants windows; then
  # The first line names the Windows build that runs the suite.
  arch=$(scripts/windows-arch.sh)
  arch=${arch%%$'\n'*}
  if [ "$arch" = 32 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    become_root "adding the i386 architecture for the 32-bit Wine" "dpkg --add-architecture i386"
    step "adding the i386 architecture" dpkg --add-architecture i386
    lists_updated=0
  fi
  if [ "$arch" = 32 ]; then
    install "${windows[@]}" "${windows32[@]}"
  else
    install "${windows[@]}" "${windows64[@]}"
  fi
fi
