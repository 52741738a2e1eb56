#!/usr/bin/env bash
# play-tour.sh PLAYER CONTENT FOLDER TOUR [PLAYER OPTIONS...]
# Plays a tour of the module against a built content tree, in FOLDER, on a phone that starts
# empty. With LOCAL_CONFIGS=RESOURCES the run is the editor's with local configuration: FOLDER
# becomes an authoring project whose data folder holds RESOURCES, build settings that read local
# configuration, and the tree's bookshelf, configuration and init file; the run may then not ask
# the server for the bookshelf or the init file.
set -euo pipefail
player=$1 content=$2 folder=$3 tour=$4
shift 4

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
options=()
if [[ -n ${LOCAL_CONFIGS:-} ]]; then
  cp -r "$LOCAL_CONFIGS" Assets
  printf '%s\n' '{"Environment": "DEVELOPMENT",' \
    ' "ProjectSymbols": {"LOAD_FROM_ASSET_BUNDLES": true, "LOAD_LOCAL_CONFIGS": true}}' \
    >Assets/Settings.json
  version=$(basename "$content"/*/)
  mkdir -p Assets/GameConfig Assets/Local
  cp "$content/$version/bookShelf.json" Assets/GameConfig/
  for world in "$content/$version"/*/; do
    name=$(basename "$world")
    mkdir -p "Assets/GameConfig/$name"
    cp -r "$world/Config" "$world/Localization" "Assets/GameConfig/$name/"
  done
  cp "$content/$version/magic/init.json" Assets/Local/init.json
  options=(--runtime editor --resources Assets)
fi
status=0
"$player" --headless --script "$tour" --content "$content" --data phone "${options[@]}" "$@" \
  >player.log 2>&1 || status=$?
cat player.log
((status == 0)) || exit $status
if [[ -n ${LOCAL_CONFIGS:-} ]] && grep -E "answers GET .*/(bookShelf|init)\.json" player.log; then
  echo "The editor asked the server for what it reads from its own folder."
  exit 1
fi
