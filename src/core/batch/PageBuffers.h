#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace quillmere {

// Page buffers that outlive their page, shared by the threads of a run. A
// buffer taken for the next page already has the room of an earlier one, so
// reading a page neither asks the allocator (and the kernel) for fresh memory
// nor moves the page when it grows.
class PageBuffers {
 public:
  // A buffer of more than this much room goes back to the system when its
  // page is done: one huge page must not pin its memory for the whole run.
  static constexpr std::size_t kKeptRoom = std::size_t{64} << 20;
  // Nor do the buffers kept between pages hold more than this in all: with
  // many threads, each would otherwise keep the room of its largest page.
  static constexpr std::size_t kKeptTotal = std::size_t{128} << 20;

  // One buffer, held for one page and given back when the lease ends.
  class Lease {
   public:
    explicit Lease(PageBuffers& buffers) : m_buffers(buffers), m_text(buffers.take()) {}
    ~Lease() { m_buffers.giveBack(std::move(m_text)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    // Holds whatever the last page left in it: a reader overwrites it.
    std::string& text() { return m_text; }

   private:
    PageBuffers& m_buffers;
    std::string m_text;
  };

 private:
  std::string take();
  void giveBack(std::string text) noexcept;

  std::mutex m_mutex;
  std::vector<std::string> m_free;
  std::size_t m_keptRoom = 0;  // the room of the buffers in free_
};

}  // namespace quillmere
