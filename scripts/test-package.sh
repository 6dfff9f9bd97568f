#!/usr/bin/env bash
# Checks the package a host project installs, from a build that is already
# made (default: build/): installs it into a temporary prefix and, separately,
# makes its Debian package and unpacks that into a temporary root; builds
# examples/minimal-host against each (copied out of the tree, so nothing can
# reach into it) with CMake, and the README's host of 30 lines with the
# README's pkg-config line, runs them and checks what they print, and checks
# there ddhost (--version too), the module's digest (it checks, a damaged
# copy is refused), ddhost(1) (every subcommand's options), the API
# reference, the copyright and the changelog, the pkg-config file's paths, and
# that the Python package imports; and that the Debian package's static
# libraries carry no debugging information, that its programs and shared
# objects carry Debian's hardening (readelf: relro, BIND_NOW, the stack
# protector, fortify's checked calls; stack-clash and control-flow protection
# by the build's compile commands and readelf's marks), and that lintian --pedantic finds no
# error and no warning in it. Builds nothing of the module again
# (the API reference only, when it is not made yet).
#   scripts/test-package.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build=$(cd "${1:-build}" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
# The Python the module was built for; empty when the build made none.
python=$([ -e "$build/bin/vortex_flowmeter_dd/__init__.py" ] && sed -n 's/^Python_EXECUTABLE:[A-Z]*=//p' "$build/CMakeCache.txt" || true)
work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/ddm-package.XXXXXX")")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "package: $*" >&2
  exit 1
}

# What the example prints, for each item and language it is asked for.
expect_example() {
  local program=$1 out
  out=$("$program") || fail "minimal-host failed"
  grep -qx 'label: Schreibverriegelung' <<<"$out" || fail "minimal-host (phys_write_locking de) printed: $out"
  grep -qx 'type: enumerated' <<<"$out" || fail "minimal-host (phys_write_locking de) printed: $out"
  grep -qx 'valid: yes' <<<"$out" || fail "minimal-host (phys_write_locking de) printed: $out"
  out=$("$program" phys_tag_desc de) || fail "minimal-host phys_tag_desc de failed"
  grep -qx 'label: TAG' <<<"$out" || fail "minimal-host phys_tag_desc de printed: $out"
}

# The README's host of 30 lines and the line that builds it with pkg-config's
# flags, taken as they stand (so that they cannot go stale): the C++ block
# that starts with "// first-host:", the lines of the code block that starts
# with "g++", and what the README says it prints (the lines after
# "./first-host" up to the block's end).
readme_host=$(awk '/^```cpp$/{getline; if (/^\/\/ first-host:/) on=1} on && /^```$/{exit} on{print}' README.md)
[ -n "$readme_host" ] || fail "README.md has no C++ block that starts with \"// first-host:\""
readme_line=$(awk '/^    g\+\+ /{on=1} on{print; if (!/\\$/) exit}' README.md)
[[ $readme_line == *pkg-config* ]] || fail "README.md has no g++ line with pkg-config's flags"
readme_prints=$(awk '/^    \.\/first-host$/{on=1; next} on && !/^    /{exit} on{print substr($0, 5)}' README.md)
[ -n "$readme_prints" ] || fail "README.md does not say what ./first-host prints"

# Builds the example against the package under a prefix and runs it; PKG_ENV
# is what pkg-config needs to find it there.
check_prefix() {
  local what=$1 prefix=$2 example=$work/build-$1 flags
  shift 2
  local pkg_env=("$@")
  echo "package: $what: $prefix"
  if grep -rIl -e "$source_dir" -e "$build" "$prefix/include" "$prefix/lib/cmake" $(find "$prefix/lib" -name '*.pc'); then
    fail "$what: these files point into the source or build tree"
  fi
  cmake -S "$work/examples/minimal-host" -B "$example" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON \
    -DCMAKE_BUILD_TYPE=Release >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "$what: the example does not configure"; }
  cmake --build "$example" >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "$what: the example does not build"; }
  if grep -rl -e "$source_dir" -e "$build" "$example" --include='*.txt' --include='*.make' --include='*.cmake'; then
    fail "$what: the example's build reaches into the source or build tree"
  fi
  expect_example "$example/minimal-host"
  # ddhost finds the module beside its own file, through the link in bin/.
  "$prefix/bin/ddhost" --lang de describe phys_write_locking | grep -q '"label": "Schreibverriegelung"' \
    || fail "$what: ddhost --lang de describe phys_write_locking does not print the German label"
  # The module as installed (stripped in the Debian package) carries the
  # digest of its loaded bytes, which ddhost checked above; a copy with one
  # loaded byte changed is refused by it.
  local module=$prefix/lib/vortex-flowmeter-dd/libQGNVHPB153B0101.so
  readelf -n "$module" | grep -q '^  DDM ' || fail "$what: the module carries no digest note"
  cp "$module" "$work/damaged-$what.so"
  printf '\x02' | dd of="$work/damaged-$what.so" bs=1 seek=64 conv=notrunc status=none
  if "$prefix/bin/ddhost" --module "$work/damaged-$what.so" info >/dev/null 2>"$work/log" \
    || ! grep -q 'its loaded bytes do not match the digest it carries' "$work/log"; then
    fail "$what: a copy of the module with a loaded byte changed is not refused by its digest: $(cat "$work/log")"
  fi
  # ddhost serve runs the panel's server beside ddhost; ddhost itself links
  # no TLS or compression library.
  [ -x "$prefix/lib/vortex-flowmeter-dd/ddhost-serve" ] || fail "$what: no ddhost-serve beside ddhost"
  if ldd "$prefix/lib/vortex-flowmeter-dd/ddhost" | grep -E 'lib(ssl|crypto|z|brotli[a-z]*)\.so'; then
    fail "$what: ddhost links the libraries above"
  fi
  zcat "$prefix/share/man/man1/ddhost.1.gz" | grep -q '^\.TH DDHOST "1"' || fail "$what: no ddhost(1)"
  # ddhost(1) tells every subcommand's options, and has examples.
  local man subcommand
  man=$(zcat "$prefix/share/man/man1/ddhost.1.gz")
  for subcommand in $("$prefix/bin/ddhost" --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z]\+\) .*/\1/p'); do
    grep -qx ".SS \"$subcommand\"" <<<"$man" || fail "$what: ddhost(1) has no section for $subcommand"
  done
  grep -q '^\\fB\\-\\-abort\\-after N\\fR$' <<<"$man" || fail "$what: ddhost(1) does not tell transfer's --abort-after"
  # Each "Options:" or "Positionals:" heading is followed by what it heads.
  local empty
  empty=$(awk '/^(Options|Positionals):$/ {heading = $0; next} heading && !/^\.TP$/ {print section ": " heading} {heading = ""}
    /^\.SS / {section = $2} END {if (heading) print section ": " heading}' <<<"$man")
  [ -z "$empty" ] || fail "$what: ddhost(1) has headings over nothing: $empty"
  grep -q '^\.SH EXAMPLES' <<<"$man" || fail "$what: ddhost(1) has no examples"
  [ "$("$prefix/bin/ddhost" --version)" = "ddhost $version" ] || fail "$what: ddhost --version does not print $version"
  [ -f "$prefix/share/doc/vortex-flowmeter-dd/html/index.html" ] || fail "$what: no API reference"
  local doc=$prefix/share/doc/vortex-flowmeter-dd
  [ "$(head -n 1 "$doc/copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] \
    || fail "$what: $doc/copyright is not in the machine-readable format"
  [ "$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)" = "$version" ] \
    || fail "$what: $doc/changelog.gz does not name version $version"

  [ "$(env "${pkg_env[@]}" pkg-config --modversion vortex-flowmeter-dd)" = "$version" ] \
    || fail "$what: pkg-config does not give version $version"
  flags=$(env "${pkg_env[@]}" pkg-config --cflags --libs vortex-flowmeter-dd)
  [[ " $flags " == *" -I$prefix/include/vortex-flowmeter-dd "*"-L$prefix/lib/vortex-flowmeter-dd "* ]] \
    || fail "$what: pkg-config's paths are not under $prefix: $flags"
  [[ $flags != *..* && $flags != */./* && $flags != *//* ]] || fail "$what: pkg-config's paths are not plain: $flags"
  # The README's host built with the README's line, against this prefix alone.
  mkdir "$work/pc-$what"
  printf '%s\n' "$readme_host" >"$work/pc-$what/first-host.cpp"
  (cd "$work/pc-$what" && env "${pkg_env[@]}" bash -euo pipefail -c "$readme_line") >"$work/log" 2>&1 \
    || { cat "$work/log" >&2; fail "$what: the README's pkg-config line does not build the README's host"; }
  local printed
  printed=$("$work/pc-$what/first-host") || fail "$what: the README's host failed"
  [ "$printed" = "$readme_prints" ] || fail "$what: the README's host printed: $printed"
  # The Python module, where the build made one, imports from the site folder
  # and opens the module installed beside it.
  if [ -n "$python" ]; then
    (cd "$work" && PYTHONPATH=$prefix/lib/python3/dist-packages PYTHONDONTWRITEBYTECODE=1 "$python" -c '
import pathlib, sys, vortex_flowmeter_dd as dd
package = pathlib.Path(dd.__file__).parent
assert package == pathlib.Path(sys.argv[1], "lib/python3/dist-packages/vortex_flowmeter_dd"), dd.__file__
assert (package / "py.typed").is_file(), "no py.typed"
assert (package / "__init__.pyi").is_file(), "no type stubs"
device = dd.open(lang="de")
assert pathlib.Path(device.module).resolve().is_relative_to(pathlib.Path(sys.argv[1]).resolve()), device.module
assert device.describe("phys_write_locking")[0]["label"] == "Schreibverriegelung"
' "$prefix") || fail "$what: the Python module does not import from $prefix/lib/python3/dist-packages or answer there"
  fi
}

# The package carries the API reference where it was built (scripts/test.sh builds it first).
cmake --build "$build" --target docs >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "the API reference does not build"; }

mkdir "$work/examples"
cp -r examples/minimal-host "$work/examples/minimal-host"

# The prefix as given may be written with "." and doubled "/": the pkg-config
# file must name it plainly all the same.
cmake --install "$build" --prefix "$work//prefix/." >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "install failed"; }
check_prefix installed "$work/prefix" PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig"

(cd "$build" && cpack -G DEB -B "$work/deb") >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "cpack failed"; }
deb=$(echo "$work"/deb/*.deb)
[ -f "$deb" ] || fail "cpack made no Debian package"
for field in Package Version Maintainer Description Depends; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the Debian package has no $field field"
done
[ "$(dpkg-deb -f "$deb" Package)" = vortex-flowmeter-dd ] || fail "the Debian package is not named vortex-flowmeter-dd"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the Debian package's version is not $version"
if [ -n "$python" ]; then
  # The compiled Python module runs only on the interpreter version it was built for.
  pyversion=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
  dpkg-deb -f "$deb" Depends | grep -qF "python3 (>= $pyversion)" \
    || fail "the Debian package holds a Python module for $pyversion and does not depend on that python3"
fi
for library in libc6 libstdc++6 libcpp-httplib; do
  dpkg-deb -f "$deb" Depends | grep -qF ", $library" || fail "the Debian package does not depend on $library, which its programs load"
done
echo "package: $(basename "$deb"): Depends: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -x "$deb" "$work/root"
# The static libraries keep their symbols (the example links against them) but no debugging
# information.
for archive in "$work"/root/usr/lib/vortex-flowmeter-dd/*.a; do
  if readelf -S "$archive" | grep -q ' \.debug_'; then
    fail "the Debian package's $(basename "$archive") carries debugging information"
  fi
done
# What it runs and loads is built with Debian's hardening (cmake/hardening.cmake): read-only
# relocations bound at load (relro, now), the stack protector, and fortify's checked calls
# where the compiler knows a buffer's size (the module's calls all take sizes known only as
# they run: it has none).
elves=("$work"/root/usr/lib/vortex-flowmeter-dd/{ddhost,ddhost-serve,*.so} "$work"/root/usr/lib/vortex-flowmeter-dd/*/*.so)
for elf in "${elves[@]}"; do
  name=${elf#"$work/root"}
  [ -f "$elf" ] || continue
  # (Read whole first: grep -q would close the pipe under readelf.)
  segments=$(readelf -lW "$elf") dynamic=$(readelf -dW "$elf") symbols=$(readelf --dyn-syms -W "$elf")
  grep -q ' GNU_RELRO ' <<<"$segments" || fail "$name has no read-only relocations (relro)"
  grep -qE '\(FLAGS\) +BIND_NOW|\(FLAGS_1\) +Flags: .*\bNOW\b' <<<"$dynamic" || fail "$name is not bound at load (BIND_NOW)"
  grep -q ' __stack_chk_fail\b' <<<"$symbols" || fail "$name has no stack protector"
  if [[ $name != */libQGNVHPB153B0101.so ]]; then
    grep -qE ' __[a-z0-9_]+_chk\b' <<<"$symbols" || fail "$name calls none of fortify's checked functions"
  fi
done
echo "package: hardened: ${elves[*]#"$work/root"}"
# Stack-clash and control-flow protection, where the compiler takes them for its target
# (cmake/hardening.cmake). Neither shows in every linked file: the stack-clash probes appear only
# in a function whose frame may pass a page, and the linker marks a program or shared object IBT
# and SHSTK only when every object in it is marked, the C library's start files (Scrt1.o, crti.o,
# crtn.o) too, which Debian 12's are not. So: every object of what the package ships was
# compiled with both flags (the build's compile commands: src/, host/, tools/, python/); every
# object of its static libraries is marked; and its programs and shared objects are marked
# wherever the start files are.
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
protections=()
for flag in -fstack-clash-protection -fcf-protection; do
  if "$cxx" -Werror "$flag" -x c++ -c /dev/null -o /dev/null 2>/dev/null; then protections+=("$flag"); fi
done
if [ ${#protections[@]} -gt 0 ]; then
  unprotected=$(/usr/bin/python3 - "$build/compile_commands.json" "${protections[@]}" <<'PY'
import json, re, shlex, sys
flags = sys.argv[2:]
for entry in json.load(open(sys.argv[1])):
    words = shlex.split(entry["command"])
    output = words[words.index("-o") + 1] if "-o" in words else entry["file"]
    if not re.match(r"(src|host|tools|python)/", output):
        continue
    missing = [f for f in flags if not any(w == f or w.startswith(f + "=") and w != f + "=none" for w in words)]
    if missing:
        print(output, " ".join(missing))
PY
  ) || fail "the build's compile commands cannot be read"
  [ -z "$unprotected" ] || fail "compiled without ${protections[*]}: $unprotected"
fi
if [[ " ${protections[*]} " == *" -fcf-protection "* ]]; then
  for archive in "$work"/root/usr/lib/vortex-flowmeter-dd/*.a; do
    members=$(ar t "$archive" | wc -l) marked=$(readelf -nW "$archive" | grep -c 'x86 feature: IBT, SHSTK' || true)
    [ "$members" = "$marked" ] || fail "$(basename "$archive"): $marked of its $members objects marked IBT and SHSTK"
  done
  starts_marked=yes
  for start in Scrt1.o crti.o crtn.o; do
    readelf -nW "$("$cxx" -print-file-name=$start)" | grep -q 'x86 feature: IBT, SHSTK' || starts_marked=no
  done
  for elf in "${elves[@]}"; do
    [ -f "$elf" ] && [ $starts_marked = yes ] || continue
    readelf -nW "$elf" | grep -q 'x86 feature: IBT, SHSTK' || fail "${elf#"$work/root"} is not marked IBT and SHSTK"
  done
  [ $starts_marked = yes ] || echo "package: the C library's start files are not marked IBT and SHSTK: nor can the programs and shared objects be"
fi
echo "package: compiled with ${protections[*]:-neither stack-clash nor control-flow protection (the compiler takes neither)}"
# Lintian, pedantic: no error and no warning (what it still notes: docs/building.md).
command -v lintian >/dev/null || fail "no lintian (scripts/setup.sh installs it)"
lintian --pedantic --display-info --display-experimental --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
if grep -E '^[EW]: ' "$work/lintian"; then
  fail "lintian (pedantic) finds the errors or warnings above in $(basename "$deb")"
fi
echo "package: $(basename "$deb"): lintian --pedantic: $(grep -c '^[IPX]: ' "$work/lintian") notes (no error, no warning)"
echo "package: $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, $(dpkg-deb -f "$deb" Installed-Size) KiB installed"
# The Debian package's pkg-config file names /usr; read from the unpacked root,
# as from a system root of its own.
# It lies in the architecture's folder.
pcdir=$work/root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/pkgconfig
[ -f "$pcdir/vortex-flowmeter-dd.pc" ] || fail "the Debian package's pkg-config file is not in ${pcdir#"$work/root"}"
[ "$(PKG_CONFIG_PATH=$pcdir pkg-config --variable=prefix vortex-flowmeter-dd)" = /usr ] \
  || fail "the Debian package's pkg-config file does not name the prefix /usr"
check_prefix debian "$work/root/usr" PKG_CONFIG_PATH="$pcdir" PKG_CONFIG_SYSROOT_DIR="$work/root"
echo "package: done"
