#!/usr/bin/env bash
# Copies the README's pictures of the device panel from the browser tests'
# screenshots, so that they show the panel as it is (the browser stage of
# scripts/test.sh runs it after the tests):
#   scripts/panel-pictures.sh [SHOTS]     SHOTS: the screenshots (build/web-tests)
set -euo pipefail
cd "$(dirname "$0")/.."
shots=${1:-build/web-tests}
# The README's picture, and the screenshot it is.
pictures=(
  "docs/panel.png           panel-channel.png"
  "docs/panel-method.png    panel-method-dialog.png"
  "docs/panel-transfer.png  panel-transfer.png"
  "docs/panel-download.png  panel-download.png"
  "docs/panel-compare.png   panel-compare.png"
  "docs/panel-report.png    panel-report.png"
)
for row in "${pictures[@]}"; do
  read -r picture shot <<<"$row"
  [ -f "$shots/$shot" ] || { echo "panel-pictures: no screenshot $shots/$shot (run the browser tests first)" >&2; exit 1; }
  if ! cmp -s "$shots/$shot" "$picture"; then
    cp "$shots/$shot" "$picture"
    echo "panel-pictures: $picture is new"
  fi
done
