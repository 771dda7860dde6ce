#!/usr/bin/env bash
# Every refused command-line value ends the game at once with status 2 and a message naming the option
# and the value; the accepted forms of --lang reach the game as a language.
# Usage: command-line.sh GAME DATA_DIR
set -uo pipefail
game=$1 data=$2
rm -rf "$data"
mkdir -p "$data/folder"
touch "$data/file"
failures=0

# refused OPTION VALUE MESSAGE: the run is refused, saying MESSAGE.
refused() {
  local output status
  output=$("$game" --headless --frames 1 --data-dir "$data/run" "$1" "$2" 2>&1)
  status=$?
  if [[ $status != 2 || $output != *"$3"* ]]; then
    echo "$1 '$2': status $status, said: $output (wanted status 2 and: $3)"
    failures=$((failures + 1))
  fi
}

refused --fps 0 "--fps: '0' is not a number from 1 to 1000"
refused --fps nan "--fps: 'nan' is not a number from 1 to 1000"
refused --fps 1e9 "--fps: '1e9' is not a number from 1 to 1000"
refused --frames -1 "--frames: '-1' is not a whole number of 0 or more"
refused --frames 2.5 "--frames: '2.5' is not a whole number of 0 or more"
refused --seed abc "--seed: 'abc' is not a whole number from 0 to 4294967295"
refused --seed 4294967296 "--seed: '4294967296' is not a whole number from 0 to 4294967295"
refused --ads-fill 7 "--ads-fill: '7' is not a number from 0 to 1"
refused --ads-fill nan "--ads-fill: 'nan' is not a number from 0 to 1"
refused --data-dir "" "--data-dir: an empty folder name"
refused --data-dir "$data/file" "--data-dir: '$data/file' is not a folder"
refused --script "$data/folder" "--script: '$data/folder' is a folder, not a script"
refused --script "$data/none.txt" "--script: '$data/none.txt': no such script file"
refused --lang Russain "--lang: 'Russain' is neither a language tag (ru, de-DE) nor a language name (Russian)"
refused --lang "de DE" "--lang: 'de DE' is neither a language tag"
refused --lang "" "--lang: '' is neither a language tag"

# accepted VALUE LANGUAGE: --lang VALUE starts the game in LANGUAGE.
accepted() {
  rm -rf "$data/run"
  local output
  if ! output=$("$game" --headless --data-dir "$data/run" --probe-url http://127.0.0.1:9/ --lang "$1" \
    --script - 2>&1 <<<"expect prefs.localization == \"$2\""); then
    echo "--lang '$1': $output (wanted $2)"
    failures=$((failures + 1))
  fi
}

accepted Russian Russian
accepted russian Russian
accepted ru Russian
accepted de-DE German
accepted pt_BR English
accepted zh-Hant-TW English

if ((failures > 0)); then
  echo "command line: $failures case(s) wrong"
  exit 1
fi
echo "command line: ok"
