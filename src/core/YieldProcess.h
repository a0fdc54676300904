#pragma once

namespace quillmere {

// The engine's cooperative point: called after every removed block and every
// finished page. A front end installs a hook to keep its window live or to hold
// a run while it asks the user something. Without a hook it does nothing.
using YieldHook = void (*)();

void SetYieldHook(YieldHook hook);
void YieldProcess();

}  // namespace quillmere
