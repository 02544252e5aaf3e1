#!/usr/bin/env bash
# install_test.sh CMAKE BUILD_FOLDER: an installed patchhost, even moved elsewhere, knows what the built one knows.
set -euo pipefail
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT

"$1" --install "$2" --prefix "$place/installed" >/dev/null
mv "$place/installed" "$place/moved"
"$2/bin/patchhost" list >"$place/built"
test -s "$place/built"
"$place/moved/bin/patchhost" list | diff "$place/built" -
