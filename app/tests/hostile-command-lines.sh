#!/usr/bin/env bash
# Command lines that once ran for ever, hung, grew without end or wrote over a
# device: each is refused before any window opens, with its exit code and one
# line on stderr that names the problem.
set -uo pipefail
zelvanor=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/pipe"
mkdir "$work/album"
printf '1e308 quit\n' >"$work/late.txt"
printf '1 screenshot /dev/null\n' >"$work/shot-device.txt"
status=0
check() {
  local what=$1 want=$2 mention=$3
  shift 3
  local err code lines
  err=$(timeout 20 "$zelvanor" --data-dir "$work/data" "$@" 2>&1 >/dev/null); code=$?
  lines=$(printf '%s' "$err" | grep -c '')
  if [ "$code" -ne "$want" ] || [ "$lines" -ne 1 ] || [[ "$err" != *"$mention"* ]]; then
    echo "FAIL $what: exit $code (want $want), stderr: $err"
    status=1
  else
    echo "ok $what: $err"
  fi
}
check "--after 1e30" 2 '"1e30"' --screenshot "$work/a.png" --after 1e30
check "a script line at 1e308" 2 '"1e308"' --script "$work/late.txt"
check "--script /dev/zero" 2 "/dev/zero: not a regular file" --script /dev/zero
check "--script on a pipe" 2 "$work/pipe: not a regular file" --script "$work/pipe"
check "--script on a folder" 2 "$work/album: not a regular file" --script "$work/album"
check "--screenshot /dev/null" 1 "cannot write /dev/null: it is not a regular file" --screenshot /dev/null --after 1
check "--screenshot on a pipe" 1 "cannot write $work/pipe: it is not a regular file" \
  --screenshot "$work/pipe" --after 1
check "--screenshot on a folder" 1 "cannot write $work/album: it is a folder" --screenshot "$work/album" --after 1
check "the script's screenshot on a device" 1 "cannot write /dev/null" --script "$work/shot-device.txt"
exit $status
