#!/usr/bin/env bash
# Formats the C++ sources with clang-format (.clang-format; the rows, texts and
# tables of src/items/, src/menus/ and src/transfer/ keep their own layout,
# and so do tables fenced with "clang-format off").
#   scripts/format.sh           formats every tracked source in place
#   scripts/format.sh --check   changes nothing; lists the sources that are
#                               not formatted and fails if there are any
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$format" ] || { echo "format: clang-format is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
if [ "${1:-}" = --check ]; then
  mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$(nproc)" "$format" --dry-run 2>&1 |
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: .*code should be clang-formatted.*/\1/p' | sort -u)
  if ((${#bad[@]})); then
    echo "format: ${#bad[@]} source(s) not formatted; scripts/format.sh formats them:" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
  fi
  echo "format: ${#files[@]} sources formatted"
else
  "$format" -i "${files[@]}"
fi
