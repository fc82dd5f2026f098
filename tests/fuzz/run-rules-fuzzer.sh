#!/usr/bin/env bash
# One bounded fuzzing run from the committed corpus. New inputs go to a fresh folder of the build,
# never into the committed corpus, so every run starts from the same seeds and reads no pile of
# inputs left by earlier runs; crashes go to the build folder too, not to the working directory.
# Usage: run-rules-fuzzer.sh <rules_fuzzer> <build folder> <seconds> <committed corpus>
set -euo pipefail
fuzzer=$1
out=$2
seconds=$3
corpus=$4
rm -rf "$out/corpus"
mkdir -p "$out/corpus" "$out/artifacts"
exec "$fuzzer" -max_total_time="$seconds" -timeout=5 -print_final_stats=1 \
  -artifact_prefix="$out/artifacts/" "$out/corpus" "$corpus"
