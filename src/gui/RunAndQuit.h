#pragma once

namespace quillmere {

class MainWindow;

// For benchmarks and tests, not for users: with QUILLMERE_TEST_RUN_AND_QUIT
// naming a folder, the shown window cleans its source folder (from the
// command line) with all subfolders, removing everything, into that folder,
// as a user pressing Start would; when the run has ended the program does,
// with status 0, or 1 when a page failed. The run's own seconds, from Start
// to its end, go to standard error. False when the variable is not set.
bool runAndQuitWhenAsked(MainWindow& window);

}  // namespace quillmere
