#!/usr/bin/env bash
# The memcheck report check on a report kept from a real run of fixtures/fault-of-ours.c (built
# as /build/leak), which reads past a block and loses one: judged as that program's report, the
# error and the leak are ours and fail it, with their stacks printed; judged as another
# program's, no frame is ours and both are only counted.
# Usage: memcheck-report-test.sh <tests/valgrind folder>
set -uo pipefail
here=$1
failures=0

expect() { # <executable> <status> <what the output must hold>
  local output actual
  output=$(python3 "$here/memcheck-report.py" "$here/fixtures/fault-of-ours.xml" "$1" 2>&1)
  actual=$?
  if [ "$actual" -ne "$2" ] || [[ $output != *"$3"* ]]; then
    echo "FAIL: as a report of $1: status $actual (expected $2), output:"
    echo "$output"
    failures=$((failures + 1))
  fi
}

expect /build/leak 1 "memcheck: 1 errors in our code, 0 elsewhere; definitely lost: 40 bytes from our code, 0 elsewhere"
expect /build/leak 1 "error in our code, InvalidRead: Invalid read of size 4
    main (fault-of-ours.c:14)"
expect /build/leak 1 "definitely lost from our code: 40 bytes in 1 blocks"
expect /usr/games/skewblox 0 "memcheck: 0 errors in our code, 1 elsewhere; definitely lost: 0 bytes from our code, 40 elsewhere"

[ "$failures" -eq 0 ] && echo "memcheck report check: ok"
exit "$((failures > 0))"
