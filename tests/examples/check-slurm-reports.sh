#!/usr/bin/env bash
# The reports of examples/slurm without a Slurm: the batch script run as the
# tasks of an array would run it, one with a page that fails, one never run;
# check-tasks must name exactly those two, each with its reason.
#
# Usage: check-slurm-reports.sh QUILLMERE_CLI EXAMPLES_FOLDER
set -euo pipefail

cli=$(realpath "$1")
examples=$(realpath "$2")
script=$examples/slurm/quillmere-array.sbatch
check=$examples/slurm/check-tasks
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "slurm reports: $*" >&2
  exit 1
}

# Five entries: the missing page, at position 4, is task 1's (4 modulo 3).
mkdir "$work/site"
for i in 0 1 2 3; do
  printf '<p>%d</p><script>x()</script>\n' "$i" >"$work/site/p$i.htm"
  echo "$work/site/p$i.htm"
done >"$work/list.txt"
echo "$work/site/missing.htm" >>"$work/list.txt"

run_task() {
  SLURM_ARRAY_TASK_ID=$1 QUILLMERE_CLI=$cli "$script" 3 "$work/out" --files-from "$work/list.txt"
}
run_task 0 2>/dev/null || fail "task 0 failed"
status=0
run_task 1 2>/dev/null || status=$?
[[ $status -eq 1 ]] || fail "task 1, with the missing page, ended with $status, not 1"
[[ -f $work/out.tasks/task-0.jsonl && -f $work/out.tasks/task-1.failed.jsonl ]] ||
  fail "reports: $(ls "$work/out.tasks")"
grep -q '"type":"summary".*"failed":1' "$work/out.tasks/task-1.failed.jsonl" ||
  fail "task 1's report does not count the failed page"

rerun=$("$check" 3 "$work/out.tasks" 2>"$work/check.txt") && fail "check-tasks found no task to rerun"
[[ $rerun == 1,2 ]] || fail "check-tasks says to run '$rerun' again, not 1,2"
{ grep -q "task 1: failed" "$work/check.txt" && grep -q "task 2: no report" "$work/check.txt"; } ||
  fail "check-tasks: $(cat "$work/check.txt")"

# Run again once the page is there: its old failure report goes.
cp "$work/site/p0.htm" "$work/site/missing.htm"
for task in 1 2; do run_task "$task" 2>/dev/null || fail "task $task failed when run again"; done
[[ ! -e $work/out.tasks/task-1.failed.jsonl ]] || fail "the old failure report of task 1 stayed"
"$check" 3 "$work/out.tasks" 2>/dev/null || fail "check-tasks still finds tasks to run again"

# Outside an array the script says how to submit it.
message=$(QUILLMERE_CLI=$cli "$script" 3 "$work/out" 2>&1) && fail "the script ran outside an array"
[[ $message == *"not a task of a job array"* ]] || fail "outside an array: $message"
echo "the reports of the batch script and check-tasks agree"
