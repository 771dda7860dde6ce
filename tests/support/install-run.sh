#!/usr/bin/env bash
# Installs the game into a fresh prefix and runs the installed copy headless: it must find its data and
# sounds beside itself, under the prefix, and never the source tree's. A copy of the executable with no
# data beside it must refuse to start rather than fall back to the source tree.
# Usage: install-run.sh CMAKE BUILD_DIR WORK_DIR
set -euo pipefail
cmake=$1 build=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"

for file in bin/fishing share/fishing/data/scene.json share/fishing/data/art/icon.png \
  share/applications/fishing.desktop share/icons/hicolor/256x256/apps/fishing.png; do
  [[ -s $prefix/$file ]] || { echo "install: $file is missing under $prefix" >&2; exit 1; }
done
ls "$prefix"/share/fishing/audio/*.ogg >/dev/null || { echo "install: no sounds under $prefix" >&2; exit 1; }
[[ -s $prefix/share/fishing/atlas/index.json ]] && ls "$prefix"/share/fishing/atlas/*.png >/dev/null ||
  { echo "install: no atlases under $prefix" >&2; exit 1; }
if [[ -e $prefix/share/fishing/audio/soundgen.stamp ]]; then
  echo "install: the build's stamp file was installed" >&2
  exit 1
fi
desktop-file-validate "$prefix/share/applications/fishing.desktop"
grep -qx 'Icon=fishing' "$prefix/share/applications/fishing.desktop"
grep -qx 'Exec=fishing' "$prefix/share/applications/fishing.desktop"

# Run from another folder, so that nothing is found relative to the current one.
cd "$work"
"$prefix/bin/fishing" --headless --frames 30 --log --data-dir "$work/user" --shot "$work/shot.png" \
  --probe-url http://127.0.0.1:9/ 2>"$work/run.log" || { cat "$work/run.log" >&2; exit 1; }
real_work=$(realpath "$work")
real_prefix=$real_work/prefix
if ! grep -qF "game data: $real_prefix/share/fishing/data, sounds: $real_prefix/share/fishing/audio, atlases: $real_prefix/share/fishing/atlas" "$work/run.log"; then
  echo "install: the installed game did not use its own data:" >&2
  grep "game data" "$work/run.log" >&2 || cat "$work/run.log" >&2
  exit 1
fi
if grep -E "not found|cannot be read|no sound named|atlas: " "$work/run.log" >&2; then
  echo "install: the installed game misses some of its files" >&2
  exit 1
fi
[[ -s $work/shot.png ]] || { echo "install: no screenshot of the installed game" >&2; exit 1; }

# The executable alone, away from its data: no silent fallback to the source tree.
mkdir -p "$work/stray/bin"
cp "$prefix/bin/fishing" "$work/stray/bin/"
status=0
"$work/stray/bin/fishing" --headless --frames 1 --data-dir "$work/user" 2>"$work/stray.log" || status=$?
if [[ $status -ne 2 ]] || ! grep -qF "no game data found: $real_work/stray/share/fishing/data" "$work/stray.log"; then
  echo "install: a stray executable (status $status) did not refuse to start:" >&2
  cat "$work/stray.log" >&2
  exit 1
fi
echo "install: ok"
