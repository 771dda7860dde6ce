#!/usr/bin/env bash
# Checks the save files against a real .NET BinaryFormatter (Mono's): files our formatter writes must
# deserialise under it to the sample values, and files it writes must read back through our formatter
# as the same sample. Also says whether its bytes equal ours and whether the committed reference files
# are still what it writes.
# Usage: run-interop.sh INTEROP_SAMPLE WORK_DIR [--update-reference]
#   --update-reference copies the .NET-written files to tests/interop/reference/<case>/.
set -euo pipefail
sample=$1 work=$2 update=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
reference=$here/reference

missing=()
for tool in mcs mono; do command -v "$tool" >/dev/null 2>&1 || missing+=("$tool"); done
if ((${#missing[@]} > 0)); then
  echo "interop: ${missing[*]} not found; this test needs Mono's compiler and runtime." >&2
  echo "interop: install them with: apt-get install -y --no-install-recommends mono-mcs mono-runtime" >&2
  echo "interop: (scripts/setup.sh installs them)" >&2
  exit 1
fi

rm -rf "$work"
mkdir -p "$work"
# The assembly must be called Fishing, version 1.0.0.0, like the library our files name.
mcs -nologo -warnaserror+ -out:"$work/Fishing.exe" "$here/SaveInterop.cs"
harness=("mono" "$work/Fishing.exe")

cases=$("$sample" cases)
for case in $cases; do
  ours=$work/cpp/$case theirs=$work/net/$case
  echo "== $case: our writer, .NET reader"
  "$sample" write "$ours" "$case"
  "${harness[@]}" read "$ours/SaveGame.ass" "$ours/SaveAchiev.ass" "$ours/expected.json"
  echo "== $case: .NET writer, our reader"
  "${harness[@]}" write "$theirs" "$ours/expected.json"
  "$sample" read "$theirs" "$case"

  target=$reference/$case
  for file in SaveGame.ass SaveAchiev.ass; do
    if cmp -s "$ours/$file" "$theirs/$file"; then
      echo "interop: $case/$file: our bytes equal the .NET bytes ($(stat -c %s "$theirs/$file") bytes)"
    else
      echo "interop: $case/$file: our bytes differ from the .NET bytes: $(cmp "$ours/$file" "$theirs/$file" || true)"
    fi
    if [[ $update == --update-reference ]]; then
      mkdir -p "$target"
      cp "$theirs/$file" "$target/$file"
      echo "interop: updated $target/$file"
    elif ! cmp -s "$theirs/$file" "$target/$file"; then
      # Not a failure by itself: another Mono may lay out the same values differently, and the unit
      # test on the reference files fails on its own when the samples change.
      echo "interop: note: $target/$file is not what this Mono writes; refresh with --update-reference" >&2
    fi
  done
done
echo "interop: all checks passed"
