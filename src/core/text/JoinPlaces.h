#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace quillmere {

// The places of a removal's result where removed bytes were and where one of
// the markers a caller watches for may have formed: a marker the text did not
// hold before spans such a join, so its head ends right before it. Joins
// after any other byte are not kept, so that a page of a million blocks that
// each end a line does not write a list of a million places.
class JoinPlaces {
 public:
  // Markers in lower case, as the block removal takes them.
  explicit JoinPlaces(std::initializer_list<std::string_view> watched);

  const std::vector<std::size_t>& places() const { return m_places; }
  void clear() { m_places.clear(); }
  // Lets go of a list that a very dense page made large.
  void trim(std::size_t keptPlaces) {
    if (m_places.capacity() > keptPlaces) std::vector<std::size_t>().swap(m_places);
  }

  // A removal has joined the kept bytes before at to the bytes after it;
  // before is the byte at at - 1. Joins at or past at are no longer there:
  // a later removal that starts before them took them in.
  void joined(std::size_t at, char before) {
    while (!m_places.empty() && m_places.back() >= at) m_places.pop_back();
    if (m_endsHead[static_cast<unsigned char>(before)]) m_places.push_back(at);
  }
  // The same where nothing is kept before at: no marker can span it.
  void joinedAtStart(std::size_t at) {
    while (!m_places.empty() && m_places.back() >= at) m_places.pop_back();
  }

 private:
  std::vector<std::size_t> m_places;
  bool m_endsHead[256] = {};  // bytes that may end a head of a watched marker
};

}  // namespace quillmere
