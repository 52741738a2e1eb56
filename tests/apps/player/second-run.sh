#!/usr/bin/env bash
# second-run.sh PLAYER CONTENT FOLDER TOUR
# Plays the tour twice on one phone. The second run may ask the server for the bookshelf, the
# init file and the catalogues, which say what is current, but downloads nothing else.
set -euo pipefail
player=$1 content=$2 folder=$3 tour=$4

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
for run in first second; do
  "$player" --headless --script "$tour" --content "$content" --data phone >"$run.log" 2>&1 || {
    cat "$run.log"
    exit 1
  }
done
grep -q "content server answers GET .*/Asset/.* with 200" first.log ||
  { echo "The first run downloaded no bundle, so the second proves nothing."; exit 1; }
downloads=$(grep -o "content server answers GET [^ ]*" second.log | awk '{print $5}' |
  grep -Ev '/(bookShelf|init)\.json$|/_[a-z]*hash\.json$' || true)
if [[ -n $downloads ]]; then
  printf 'The second run downloaded again:\n%s\n' "$downloads"
  exit 1
fi
