#!/usr/bin/env bash
# Fails when two object files of the given static libraries define the same
# non-inline symbol. The linker would take whichever it meets first and drop
# the other without a word, so a scene could run another scene's code.
# Inline functions, templates and other weak or unique symbols are meant to be
# shared and are left alone.
#   check-duplicate-symbols.sh <nm> <library.a>...
set -euo pipefail

nm_program=$1
shift
if [ $# -eq 0 ]; then
  echo "usage: $0 <nm> <library.a>..." >&2
  exit 2
fi
for library in "$@"; do
  if [ ! -f "$library" ]; then
    echo "no such library: $library" >&2
    exit 2
  fi
done

# POSIX form, one line per symbol: "<library>[<object>]: <symbol> <type> ...";
# a thin archive names its objects by path, so the library's and the object's
# folders are each taken off.
duplicates=$("$nm_program" -A -g --defined-only --format=posix "$@" |
  awk '$3 ~ /^[TDBRGS]$/ { place = $1; sub(/:$/, "", place);
                           if (match(place, /\[.*\]$/)) {
                             library = substr(place, 1, RSTART - 1); object = substr(place, RSTART + 1, RLENGTH - 2);
                             sub(/^.*\//, "", library); sub(/^.*\//, "", object); place = library "[" object "]"
                           } else sub(/^.*\//, "", place);
                           seen[$2] = seen[$2] " " place; count[$2]++ }
       END { for (symbol in count) if (count[symbol] > 1) print symbol seen[symbol] }' | sort)

if [ -n "$duplicates" ]; then
  echo "$duplicates" | while read -r symbol places; do
    echo "duplicate symbol $(echo "$symbol" | c++filt) in: $places"
  done
  echo "$(echo "$duplicates" | wc -l) symbols are defined more than once" >&2
  exit 1
fi
echo "$# libraries, no symbol defined twice"
