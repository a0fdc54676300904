/*
 * Measures a run from runStarted() to isDue() on the clock passed in; exactly five seconds already
 * counts as long.
 */
#include "gui/RunEndNotice.h"

#include <utility>

namespace quillmere {

RunEndNotice::RunEndNotice(Clock clock) : m_clock(std::move(clock)), m_started(m_clock()) {}

void RunEndNotice::runStarted() {
  m_started = m_clock();
}

bool RunEndNotice::isDue(bool windowActive) const {
  return !windowActive && m_clock() - m_started >= kLongRun;
}

}  // namespace quillmere
