/*
 * Keeps one process-wide hook in an atomic pointer, so one thread can replace it while others call
 * it.
 */
#include "core/YieldProcess.h"

#include <atomic>

namespace quillmere {

namespace {
std::atomic<YieldHook> g_hook{nullptr};
}

void SetYieldHook(YieldHook hook) {
  g_hook.store(hook, std::memory_order_release);
}

void YieldProcess() {
  if (YieldHook hook = g_hook.load(std::memory_order_acquire)) hook();
}

}  // namespace quillmere
