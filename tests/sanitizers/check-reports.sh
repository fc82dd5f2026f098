#!/usr/bin/env bash
# Reads the reports every sanitized process of a test run wrote into one folder and fails when
# any of them is not an excused leak: every AddressSanitizer error fails, and so does every leak
# with a frame outside the modules of the allow-list. Failing reports are printed with their frames
# turned into functions and lines, since the processes write them unsymbolized.
# Usage: check-reports.sh <reports folder> <allow-list>
set -euo pipefail
reports=$1
allowlist=$2

shopt -s nullglob
files=("$reports"/*)
if [ ${#files[@]} -eq 0 ]; then
  echo "Sanitizers: no reports."
  exit 0
fi

# One line per file: "ok <file> <bytes excused>" or "bad <file> <reason>".
verdicts=$(awk -v allowlist="$allowlist" '
  BEGIN {
    while ((getline line < allowlist) > 0) {
      if (line !~ /^#/ && line != "") allowed[++allowedCount] = line
    }
  }
  function moduleOf(frame,    text) {
    # "    #3 0x7f12 (/usr/lib/x.so+0x1234)" or "    #1 0x7f34 (<unknown module>)", with
    # " (BuildId: 85d9...)" after it from newer runtimes (GCC 14, Clang 19)
    text = frame
    sub(/ \(BuildId: [0-9a-f]+\)$/, "", text)
    sub(/^[^(]*\(/, "", text)
    sub(/\)[^)]*$/, "", text)
    sub(/\+0x[0-9a-f]+$/, "", text)
    return text
  }
  function allowedModule(module,    i) {
    for (i = 1; i <= allowedCount; ++i) {
      if (index(module, allowed[i]) > 0) return 1
    }
    return 0
  }
  function verdict() {
    if (file == "") return
    if (bad != "") print "bad " file " " bad
    else print "ok " file " " excused
  }
  FNR == 1 { verdict(); file = FILENAME; bad = ""; excused = 0; inLeaks = 0; inBlock = 0 }
  /^=+$/ || /^$/ {
    if (inBlock && !pastAllocator && bad == "") bad = "a leak with no frame past the allocator"
    inBlock = 0
    next
  }
  /ERROR: LeakSanitizer: detected memory leaks/ { inLeaks = 1; next }
  inLeaks && /^(Direct|Indirect) leak of [0-9]+ byte/ {
    inBlock = 1; pastAllocator = 0; blockBytes = $4; next
  }
  inBlock && /^ +#[0-9]+ / {
    module = moduleOf($0)
    # The allocator frames (malloc, calloc, operator new) are the sanitizer runtime own: frame #0
    # always, and any more in the shared runtime of g++. Clang links its runtime into the
    # executable, so there the allocator frame has the module of the executable.
    if (!pastAllocator && ($1 == "#0" || module ~ /\/libasan\.so/)) next
    if (!pastAllocator) excused += blockBytes
    pastAllocator = 1
    if (!allowedModule(module) && bad == "") bad = "a leak with a frame in " module
    next
  }
  inLeaks && /^SUMMARY: AddressSanitizer: [0-9]+ byte\(s\) leaked/ { next }
  { if (bad == "") bad = "a report other than a leak: " $0 }
  END { verdict() }
' "${files[@]}")

# Turns "(module+0xoffset)" frames into functions with file and line, where the module is there.
symbolize() {
  local line module offset
  while IFS= read -r line; do
    if [[ $line =~ ^(\ +#[0-9]+\ 0x[0-9a-f]+)\ +\((/[^+]+)\+(0x[0-9a-f]+)\)(\ \(BuildId:\ [0-9a-f]+\))?$ ]]; then
      module=${BASH_REMATCH[2]}
      offset=${BASH_REMATCH[3]}
      echo "${BASH_REMATCH[1]} $(addr2line -C -f -i -p -e "$module" "$offset" 2>/dev/null |
        tr '\n' ' ') ($module+$offset)"
    else
      echo "$line"
    fi
  done
}

failed=0
processes=0
bytes=0
while read -r kind file rest; do
  processes=$((processes + 1))
  if [ "$kind" = ok ]; then
    bytes=$((bytes + rest))
    continue
  fi
  failed=1
  echo "Sanitizer report not excused, $(basename "$file"): $rest"
  symbolize < "$file"
done <<< "$verdicts"

if [ "$failed" -ne 0 ]; then
  echo "Sanitizers: reports above fail the run (allow-list: $allowlist)."
  exit 1
fi
echo "Sanitizers: $processes processes reported only excused leaks, $bytes bytes in all."
