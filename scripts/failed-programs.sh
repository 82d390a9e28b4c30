# Shows what failed after a run of test programs that marks each failed
# program with <logs>/<program>.failed beside its log <logs>/<program>.log.
# Sourced, not run.

# show_failed_programs <logs dir> <heading function> <program...>
# For each failed program: the line the heading function prints for it, its
# failures and the last lines of its log. Answers 1 when one failed, 0 else.
show_failed_programs() {
  local logs=$1 heading=$2 program failed=0
  shift 2
  for program in "$@"; do
    [ -e "$logs/$program.failed" ] || continue
    failed=1
    echo "===== $("$heading" "$program")"
    # A failure with the lines after it: the values compared and the trace.
    grep -E -A10 'Failure$|Segmentation|Aborted|terminate' "$logs/$program.log" | head -80
    grep -E '^\[  FAILED  \]' "$logs/$program.log" | head -20
    echo "----- last lines"
    tail -n 30 "$logs/$program.log"
  done
  return $failed
}
