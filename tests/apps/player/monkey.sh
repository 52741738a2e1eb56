#!/usr/bin/env bash
# monkey.sh PLAYER CONTENT FOLDER SEED STEPS [PLAYER OPTIONS...]
# Plays seeded random input on the module against a built content tree, in FOLDER, on a phone that
# starts empty. The player prints the seed, the step and the last steps if anything goes wrong.
set -euo pipefail
player=$1 content=$2 folder=$3 seed=$4 steps=$5
shift 5

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
status=0
"$player" --headless --monkey "$seed" "$steps" --content "$content" --data phone "$@" \
  >player.log 2>&1 || status=$?
cat player.log
exit $status
