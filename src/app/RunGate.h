#pragma once

namespace quillmere {

// Holds a run on its worker thread while the window asks the user something
// about it. The engine and the folder search call HoldPoint (as the yield
// hook) after every block, page and directory entry; it waits while any hold
// is in place.
namespace RunGate {
void Hold();
void Release();
void HoldPoint();
}  // namespace RunGate

// A hold for the lifetime of the object.
class TRunHold {
 public:
  TRunHold() { RunGate::Hold(); }
  ~TRunHold() { RunGate::Release(); }
  TRunHold(const TRunHold&) = delete;
  TRunHold& operator=(const TRunHold&) = delete;
};

}  // namespace quillmere
