#pragma once

#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace quillmere {

// Starts up to wanted threads, start(i) making the i-th, as many as the
// system gives: a run goes on with fewer rather than failing when threads
// run short. Returns how many were started; why, when given, tells what
// stopped the rest.
template <typename Start>
unsigned startThreads(std::vector<std::thread>& threads, unsigned wanted, Start&& start,
                      std::string* why = nullptr) {
  threads.reserve(threads.size() + wanted);
  unsigned started = 0;
  for (; started < wanted; ++started) {
    try {
      threads.push_back(start(started));
    } catch (const std::system_error& e) {
      if (why != nullptr) *why = e.code().message();
      break;
    }
  }
  return started;
}

}  // namespace quillmere
