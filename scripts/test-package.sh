#!/usr/bin/env bash
# Checks the package a host project installs, from a build that is already
# made (default: build/): installs it into a temporary prefix and, separately,
# makes its Debian package and unpacks that into a temporary root; builds
# examples/minimal-host against each (copied out of the tree, so nothing can
# reach into it) with CMake and with the README's pkg-config line, runs it and
# checks what it prints, and checks there ddhost, ddhost(1), the copyright and
# the changelog, the pkg-config file's paths, and that the Python package
# imports. Builds nothing of the module again.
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

# The README's line that builds the example with pkg-config's flags, run as
# it stands (in a folder holding a copy of examples/), so that it cannot go
# stale: the lines of the code block that starts with "g++".
readme_line=$(awk '/^    g\+\+ /{on=1} on{print; if (!/\\$/) exit}' README.md)
[[ $readme_line == *pkg-config* ]] || fail "README.md has no g++ line with pkg-config's flags"

# Builds the example against the package under a prefix and runs it; PKG_ENV
# is what pkg-config needs to find it there.
check_prefix() {
  local what=$1 prefix=$2 example=$work/build-$1 flags
  shift 2
  local pkg_env=("$@")
  echo "package: $what: $prefix"
  if grep -rIl -e "$source_dir" -e "$build" "$prefix/include" "$prefix/lib/cmake" "$prefix/lib/pkgconfig"; then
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
  # ddhost serve runs the panel's server beside ddhost; ddhost itself links
  # no TLS or compression library.
  [ -x "$prefix/lib/vortex-flowmeter-dd/ddhost-serve" ] || fail "$what: no ddhost-serve beside ddhost"
  if ldd "$prefix/lib/vortex-flowmeter-dd/ddhost" | grep -E 'lib(ssl|crypto|z|brotli[a-z]*)\.so'; then
    fail "$what: ddhost links the libraries above"
  fi
  zcat "$prefix/share/man/man1/ddhost.1.gz" | grep -q '^\.TH DDHOST "1"' || fail "$what: no ddhost(1)"
  local doc=$prefix/share/doc/vortex-flowmeter-dd
  [ "$(head -n 1 "$doc/copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] \
    || fail "$what: $doc/copyright is not in the machine-readable format"
  [ "$(zcat "$doc/changelog.Debian.gz" | dpkg-parsechangelog -l - -S Version)" = "$version" ] \
    || fail "$what: $doc/changelog.Debian.gz does not name version $version"

  [ "$(env "${pkg_env[@]}" pkg-config --modversion vortex-flowmeter-dd)" = "$version" ] \
    || fail "$what: pkg-config does not give version $version"
  flags=$(env "${pkg_env[@]}" pkg-config --cflags --libs vortex-flowmeter-dd)
  [[ " $flags " == *" -I$prefix/include/vortex-flowmeter-dd "*"-L$prefix/lib/vortex-flowmeter-dd "* ]] \
    || fail "$what: pkg-config's paths are not under $prefix: $flags"
  [[ $flags != *..* && $flags != */./* && $flags != *//* ]] || fail "$what: pkg-config's paths are not plain: $flags"
  # The example built with the README's line, against this prefix alone.
  mkdir "$work/pc-$what"
  ln -s "$work/examples" "$work/pc-$what/examples"
  (cd "$work/pc-$what" && env "${pkg_env[@]}" bash -euo pipefail -c "$readme_line") >"$work/log" 2>&1 \
    || { cat "$work/log" >&2; fail "$what: the README's pkg-config line does not build the example"; }
  expect_example "$work/pc-$what/minimal-host"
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
echo "package: $(basename "$deb"): Depends: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -x "$deb" "$work/root"
# The Debian package's pkg-config file names /usr; read from the unpacked root,
# as from a system root of its own.
[ "$(PKG_CONFIG_PATH=$work/root/usr/lib/pkgconfig pkg-config --variable=prefix vortex-flowmeter-dd)" = /usr ] \
  || fail "the Debian package's pkg-config file does not name the prefix /usr"
check_prefix debian "$work/root/usr" PKG_CONFIG_PATH="$work/root/usr/lib/pkgconfig" PKG_CONFIG_SYSROOT_DIR="$work/root"
echo "package: done"
