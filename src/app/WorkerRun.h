#pragma once

#include <functional>

namespace quillmere {

// Runs work on a thread of its own and handles the window's events until it
// has returned, so the window stays live; an exception of work is thrown
// again here. Calls that work makes into the window (queued or blocking) are
// served meanwhile. Keeps waiting even after the application was told to
// quit, so nothing work uses is freed under it.
void RunOnWorker(const std::function<void()>& work);

}  // namespace quillmere
