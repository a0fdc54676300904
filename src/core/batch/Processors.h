#pragma once

namespace quillmere {

// The processors this process may run on: those of its affinity mask, which
// taskset, cgroups and cluster schedulers such as Slurm narrow, else all the
// system has. The default number of jobs.
unsigned usableProcessors();

}  // namespace quillmere
