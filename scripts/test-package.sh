#!/usr/bin/env bash
# Checks the package a host project installs, from a build that is already
# made (default: build/): installs it into a temporary prefix and, separately,
# makes its Debian package and unpacks that into a temporary root; builds
# examples/minimal-host against each (copied out of the tree, so nothing can
# reach into it), runs it and checks what it prints, and checks ddhost and the
# pkg-config file there, and that the Python module imports there. Builds
# nothing of the module again.
#   scripts/test-package.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build=$(cd "${1:-build}" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
# The Python the module was built for; empty when the build made none.
python=$(compgen -G "$build/bin/vortex_flowmeter_dd*.so" >/dev/null && sed -n 's/^Python_EXECUTABLE:[A-Z]*=//p' "$build/CMakeCache.txt" || true)
work=$(mktemp -d "${TMPDIR:-/tmp}/ddm-package.XXXXXX")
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

# Builds the example against the package under a prefix and runs it.
check_prefix() {
  local what=$1 prefix=$2 example=$work/build-$1
  echo "package: $what: $prefix"
  if grep -rIl -e "$source_dir" -e "$build" "$prefix/include" "$prefix/lib/cmake" "$prefix/lib/pkgconfig"; then
    fail "$what: these files point into the source or build tree"
  fi
  cmake -S "$work/minimal-host" -B "$example" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON \
    -DCMAKE_BUILD_TYPE=Release >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "$what: the example does not configure"; }
  cmake --build "$example" >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "$what: the example does not build"; }
  if grep -rl -e "$source_dir" -e "$build" "$example" --include='*.txt' --include='*.make' --include='*.cmake'; then
    fail "$what: the example's build reaches into the source or build tree"
  fi
  expect_example "$example/minimal-host"
  # ddhost finds the module beside its own file, through the link in bin/.
  "$prefix/bin/ddhost" --lang de describe phys_write_locking | grep -q '"label": "Schreibverriegelung"' \
    || fail "$what: ddhost --lang de describe phys_write_locking does not print the German label"
  [ "$(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --modversion vortex-flowmeter-dd)" = "$version" ] \
    || fail "$what: pkg-config does not give version $version"
  # The Python module, where the build made one, imports from the site folder
  # and opens the module installed beside it.
  if [ -n "$python" ]; then
    (cd "$work" && PYTHONPATH=$prefix/lib/python3/dist-packages PYTHONDONTWRITEBYTECODE=1 "$python" -c '
import pathlib, sys, vortex_flowmeter_dd as dd
device = dd.open(lang="de")
assert pathlib.Path(device.module).resolve().is_relative_to(pathlib.Path(sys.argv[1]).resolve()), device.module
assert device.describe("phys_write_locking")[0]["label"] == "Schreibverriegelung"
' "$prefix") || fail "$what: the Python module does not import from $prefix/lib/python3/dist-packages or answer there"
  fi
}

cp -r examples/minimal-host "$work/minimal-host"

cmake --install "$build" --prefix "$work/prefix" >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "install failed"; }
check_prefix installed "$work/prefix"
# The pkg-config file alone is enough to build a host.
module=$(PKG_CONFIG_PATH=$work/prefix/lib/pkgconfig pkg-config --variable=module vortex-flowmeter-dd)
# shellcheck disable=SC2046
g++ -std=c++17 -o "$work/minimal-host-pc" "$work/minimal-host/main.cpp" -DMINIMAL_HOST_MODULE="\"$module\"" \
  $(PKG_CONFIG_PATH=$work/prefix/lib/pkgconfig pkg-config --cflags --libs vortex-flowmeter-dd) \
  || fail "the example does not build with pkg-config's flags"
expect_example "$work/minimal-host-pc"

(cd "$build" && cpack -G DEB -B "$work/deb") >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "cpack failed"; }
deb=$(echo "$work"/deb/*.deb)
[ -f "$deb" ] || fail "cpack made no Debian package"
for field in Package Version Maintainer Description Depends; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the Debian package has no $field field"
done
[ "$(dpkg-deb -f "$deb" Package)" = vortex-flowmeter-dd ] || fail "the Debian package is not named vortex-flowmeter-dd"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the Debian package's version is not $version"
echo "package: $(basename "$deb"): Depends: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -x "$deb" "$work/root"
check_prefix debian "$work/root/usr"
echo "package: done"
