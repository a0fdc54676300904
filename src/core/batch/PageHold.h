#pragma once

#include <functional>
#include <string>

namespace quillmere {

// Where a test holds a run between reading a page and writing its output, to
// change the page under the run. Set before a run starts and cleared after;
// the programs never set it.
using PageHold = std::function<void(const std::string& source)>;
void setPageHold(PageHold hold);

// Called by the run's threads with each page read.
void holdPage(const std::string& source);

// Told when a page has to wait for room in the run's memory budget, so that
// a test knows it is held back there.
void setRoomWaitHold(std::function<void()> hold);
void holdForRoom();

}  // namespace quillmere
