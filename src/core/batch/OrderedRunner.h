#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace quillmere {

// Works through a list with several threads while everything but the work
// itself happens on the calling thread in list order: each item is prepared,
// then worked on by any thread, then finished, and finish comes for item i
// only after finish for every item before it.
class OrderedRunner {
 public:
  // Whether an item is started at all, asked just before its work begins.
  enum class Gate {
    Open,    // work on it
    Closed,  // no work on it or on any later item; the list is still walked
    End,     // no work on it or on any later item; the walk ends
  };

  // What prepare found out about an item.
  struct Prepared {
    bool work = true;                  // false: nothing to do but finish it
    std::uint64_t weight = 0;          // its size, to share the work out evenly
    std::optional<std::size_t> after;  // an earlier item whose work must end before this one starts
  };

  class Steps {
   public:
    virtual ~Steps() = default;
    virtual Prepared prepare(std::size_t index) = 0;  // calling thread, list order
    virtual Gate gate() = 0;                          // any thread, concurrently
    virtual void work(std::size_t index) = 0;         // any thread, concurrently
    // Calling thread, list order; worked tells whether work ran.
    virtual void finish(std::size_t index, bool worked) = 0;
  };

  // jobs 0: one per processor.
  explicit OrderedRunner(unsigned jobs);

  // Returns false when a gate ended or closed the walk before the end.
  bool run(std::size_t count, Steps& steps);

  // Threads the last run used: fewer than asked when the system could not
  // make them all (at least one, the calling thread).
  unsigned jobsUsed() const { return m_jobsUsed; }

 private:
  unsigned m_jobs;
  unsigned m_jobsUsed = 1;
};

}  // namespace quillmere
