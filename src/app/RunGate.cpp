/*
 * Counts holds under a mutex and blocks HoldPoint until the count is back at zero, so overlapping
 * holds must all be released.
 */
#include "app/RunGate.h"

#include <condition_variable>
#include <mutex>

namespace quillmere::RunGate {

namespace {
std::mutex g_mutex;
std::condition_variable g_released;
int g_holds = 0;
}  // namespace

void Hold() {
  const std::lock_guard lock(g_mutex);
  ++g_holds;
}

void Release() {
  {
    const std::lock_guard lock(g_mutex);
    // A surplus release is ignored; a negative count would keep HoldPoint waiting.
    if (g_holds > 0) --g_holds;
  }
  g_released.notify_all();
}

void HoldPoint() {
  std::unique_lock lock(g_mutex);
  g_released.wait(lock, [] { return g_holds == 0; });
}

}  // namespace quillmere::RunGate
