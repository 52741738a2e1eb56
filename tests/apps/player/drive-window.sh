#!/usr/bin/env bash
# Clicks a button in the player's window with the X server's own pointer, once with a sound device
# and once with none. The desktop is lower than the phone, so the window shows it scaled.
set -euo pipefail
player=$1
folder=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$folder"' EXIT
cp "$(dirname "$0")"/scene/* "$folder"
cd "$folder"

ffmpeg -loglevel error -f lavfi -i sine=duration=1 Tone.wav
echo '{"template": "Buttons.scene",
       "children": [{"name": "Tone", "AudioSource": {"clip": "Tone", "loop": true}}]}' >Loud.scene
printf 'wait Corner/Clicked 60\nframes 20\n' >click.tour

click() {
  "$player" --size 360x780 --scene Loud.scene --script click.tour 2>log &
  local pid=$! window
  while kill -0 $pid 2>/dev/null; do
    if window=$(xdotool search --onlyvisible --name '^Miravo$' 2>/dev/null); then
      xdotool mousemove --window "$window" 60 60 click 1 2>/dev/null || true
    fi
    sleep 0.2
  done
  wait $pid || { cat log; exit 1; }
}

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=heard.raw click
tr -d '\0' <heard.raw >sound.raw
[[ -s sound.raw ]] || { echo "Only silence was played."; exit 1; }

SDL_AUDIODRIVER=none click
grep -q "the player is silent" log
