#include "cli/JobCount.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "core/batch/Processors.h"
#include "core/batch/ThreadStarts.h"

namespace quillmere::cli {

namespace {

std::atomic<void*> heapTouch{nullptr};

// Starts up to wanted threads that wait until all are counted, then ends
// them. Tells how many could be started, and why no more could. Each thread
// uses the heap as a worker does, so that the memory the allocator sets aside
// for a thread (and keeps for the workers) is counted too, and the next one
// starts only once it has: else it could take the room a count found free.
unsigned startableThreads(unsigned wanted, std::string& why) {
  std::mutex mutex;
  std::condition_variable changed;
  unsigned ready = 0;
  bool done = false;
  std::vector<std::thread> threads;
  const unsigned started = startThreads(
      threads, wanted,
      [&](unsigned) {
        std::thread thread([&] {
          std::free(heapTouch.exchange(std::malloc(64)));
          std::unique_lock lock(mutex);
          ++ready;
          changed.notify_all();
          changed.wait(lock, [&] { return done; });
        });
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return ready == threads.size() + 1; });
        return thread;
      },
      &why);
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  changed.notify_all();
  for (std::thread& thread : threads) thread.join();
  return started;
}

}  // namespace

unsigned jobsThatCanRun(unsigned asked, Console& console) {
  const unsigned wanted = asked != 0 ? asked : usableProcessors();
  if (wanted <= 1) return asked;
  std::string why;
  const unsigned started = startableThreads(wanted, why);
  if (started == wanted) return asked;
  // The run starts its threads anew, while its list and pages take memory of
  // their own: one fewer leaves room for that.
  const unsigned jobs = started > 1 ? started - 1 : 1;
  console.error("only " + std::to_string(started) + " of " + std::to_string(wanted) +
                " threads could be started (" + why + "): cleaning " + std::to_string(jobs) +
                (jobs == 1 ? " page" : " pages") + " at once");
  return jobs;
}

}  // namespace quillmere::cli
