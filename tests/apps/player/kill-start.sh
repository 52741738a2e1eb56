#!/usr/bin/env bash
# kill-start.sh PLAYER CHECK CONTENT FOLDER [--moments N] [--seed S] [--at MS] [--world ID]
#
# Kills the player with SIGKILL in the middle of a first start, and starts it again on the same
# phone: that start must reach the landing page and leave every stored record whole, as
# CHECK (CheckStoredRecords.cpp) sees it against a first start that nothing interrupted.
#
# A first start is the tour first-start.tour on an empty phone: the storybook downloads, the
# landing page shows, and the visitor starts, accepting the terms. The moments are drawn
# from the seed across the time that an uninterrupted first start took in this run, in
# milliseconds from the player's launch. --at MS kills at that one moment, to repeat a failure.
# Every moment is tried; the failures are listed at the end, each with its seed and moment.
set -euo pipefail
player=$1 check=$2 content=$3 folder=$4
shift 4
moments=3 seed=1 at= world=magic
while (($#)); do
  case $1 in
    --moments) moments=$2 ;;
    --seed) seed=$2 ;;
    --at) at=$2 ;;
    --world) world=$2 ;;
    *) echo "kill-start.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
tours=$(cd "$(dirname "${BASH_SOURCE[0]}")/tours" && pwd)
player_options=(--headless --content "$content" --world "$world")

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# A 64-bit linear congruential generator: the same seed draws the same moments on any machine.
# It sets `drawn`, since a command substitution would draw in a subshell and keep nothing.
state=$seed drawn=0
draw_below() {
  state=$(((state * 6364136223846793005 + 1442695040888963407) & 0x7FFFFFFFFFFFFFFF))
  drawn=$(((state >> 31) % $1))
}

# The uninterrupted first start: its phone is what every recovered one is compared with.
mkdir reference
started=$(now_ms)
if ! "$player" "${player_options[@]}" --script "$tours/first-start.tour" --data reference/phone \
  >reference/first.log 2>&1; then
  cat reference/first.log
  echo "An uninterrupted first start failed: nothing to compare with."
  exit 1
fi
span=$(($(now_ms) - started))
echo "A first start of '$world' takes $span ms here; seed $seed."

# The check must be able to fail: a cut bundle and a stray temporary file are both reported.
mkdir spoilt
cp -r reference/phone spoilt/phone
bundle=$(find spoilt/phone/files/Download -type f -size +1k | sort | head -n 1)
truncate -s 1000 "$bundle"
touch "spoilt/phone/files/StoredSettings.json.Ab12Cd"
if report=$("$check" "$content" Android spoilt/phone/files reference/phone/files); then
  echo "check_stored_records passed a phone with a cut bundle and a stray file."
  exit 1
fi
grep -q "^not whole: Download/" <<<"$report" && grep -q "^left behind: StoredSettings" <<<"$report" ||
  { printf 'check_stored_records missed a fault:\n%s\n' "$report"; exit 1; }
rm -rf spoilt

if [[ -n $at ]]; then
  plan=("$at")
else
  plan=()
  for ((i = 0; i < moments; i++)); do
    draw_below "$span"
    plan+=("$drawn")
  done
fi

failures=()
for ((i = 0; i < ${#plan[@]}; i++)); do
  ms=${plan[i]}
  moment="moment $((i + 1)) of ${#plan[@]}: killed at $ms ms (seed $seed)"
  run=run-$((i + 1))
  mkdir "$run"
  "$player" "${player_options[@]}" --script "$tours/first-start.tour" --data "$run/phone" \
    >"$run/killed.log" 2>&1 &
  pid=$!
  sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null || echo "($run: the first start had ended before $ms ms)"
  wait "$pid" 2>/dev/null || true

  # A frame that never ends, or a start that waits forever, is a failure too.
  fault=
  if ! timeout 600 "$player" "${player_options[@]}" --script "$tours/landing.tour" \
    --data "$run/phone" >"$run/next.log" 2>&1; then
    fault="the next start did not reach the landing page (its log: $PWD/$run/next.log)"
  elif ! report=$("$check" "$content" Android "$run/phone/files" reference/phone/files); then
    fault=$(printf 'the stored records are not whole:\n%s' "$report")
  fi
  if [[ -n $fault ]]; then
    echo "FAILED, $moment: $fault"
    tail -n 20 "$run/next.log"
    failures+=("$moment: ${fault%%$'\n'*}")
  else
    echo "held, $moment"
    rm -rf "$run"
  fi
done

if ((${#failures[@]})); then
  echo "${#failures[@]} of ${#plan[@]} moments failed; repeat one with --at MS:"
  printf '  %s\n' "${failures[@]}"
  exit 1
fi
echo "All ${#plan[@]} moments held."
