#!/usr/bin/env bash
# `zelvanor board` into a full device, and with stdout closed: exit 1 and one
# line on stderr each time.
set -uo pipefail
zelvanor=$1
status=0
check() {
  local what=$1 code=$2 err=$3
  local lines
  lines=$(printf '%s' "$err" | grep -c '')
  if [ "$code" -ne 1 ] || [ "$lines" -ne 1 ] || [[ "$err" != "zelvanor board: cannot write the output"* ]]; then
    echo "FAIL $what: exit $code, stderr: $err"
    status=1
  else
    echo "ok $what: $err"
  fi
}
err=$("$zelvanor" board --level 3 2>&1 >/dev/full); code=$?
check "/dev/full" "$code" "$err"
err=$("$zelvanor" board --level 3 2>&1 >&-); code=$?
check "closed stdout" "$code" "$err"
exit $status
