#!/bin/bash
# One task of a Slurm job array that cleans a collection with quillmere-cli.
# Task K of TASKS cleans its share (--shard K/TASKS) of the inputs, web
# archives or pages, into OUT and leaves its JSON Lines report in SUMMARIES
# (default: OUT.tasks):
# task-K.jsonl when it succeeded, task-K.failed.jsonl when an input failed,
# nothing but task-K.part when it was stopped before its end.
#
#   sbatch --array=0-15 quillmere-array.sbatch 16 OUT --files-from archives.txt
#   sbatch --array=0-15 quillmere-array.sbatch 16 OUT -r sites/one sites/two
#   sbatch --array="$(check-tasks 16 OUT.tasks)" quillmere-array.sbatch 16 OUT ...
#
# The arguments after OUT go to quillmere-cli as they are; every task must
# get the same ones, and TASKS is given, not taken from the array, so that a
# rerun of some tasks cleans the same shares.
#SBATCH --job-name=quillmere
#SBATCH --cpus-per-task=4
#SBATCH --output=quillmere-%A_%a.log
#SBATCH --requeue
set -euo pipefail

usage="usage: sbatch --array=0-(TASKS-1) $(basename "$0") TASKS OUT [quillmere-cli options and inputs]"
tasks=${1:?$usage}
out=${2:?$usage}
shift 2
task=${SLURM_ARRAY_TASK_ID:?not a task of a job array; $usage}
summaries=${SUMMARIES:-${out%/}.tasks}
mkdir -p "$summaries"
report=$summaries/task-$task

# A report of an earlier run of this task says nothing about this one.
rm -f "$report.jsonl" "$report.failed.jsonl"
status=0
"${QUILLMERE_CLI:-quillmere-cli}" --shard "$task/$tasks" -j "${SLURM_CPUS_PER_TASK:-1}" \
  -o "$out" --json "$@" >"$report.part" || status=$?
if ((status == 0)); then
  mv "$report.part" "$report.jsonl"
else
  mv "$report.part" "$report.failed.jsonl"
fi
exit "$status"
