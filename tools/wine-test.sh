#!/usr/bin/env bash
# Runs a Windows test program under wine for ctest. Now and then, with many programs starting at
# once, wine ends one before it has run at all: it fails having printed nothing, not even the
# test framework's first line. Such a start is made once more; a run that printed anything
# counts as it ended.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
for attempt in 1 2; do
  wine "$@" 2>&1 | tee "$output"
  status=${PIPESTATUS[0]}
  [ "$status" -ne 0 ] && [ ! -s "$output" ] && [ "$attempt" -eq 1 ] || break
  echo "wine ended $1 before it ran (status $status): started again" >&2
done
exit "$status"
