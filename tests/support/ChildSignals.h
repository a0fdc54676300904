#pragma once

namespace quillmere::test {

// Called in a child between fork and exec (it is async-signal-safe): gives
// the program the stop signals as a terminal would, at their defaults and
// unblocked. A test started from a script's background job has SIGINT
// ignored, and the program rightly keeps an ignored SIGINT ignored, so its
// interrupt tests would test nothing.
void resetStopSignalsForChild();

}  // namespace quillmere::test
