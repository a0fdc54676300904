#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace quillmere::test {

// A tree of generated pages, each with the bytes it must hold once cleaned in
// place (remove mode all): its cleaned text when something is removed from
// it, else its own bytes, since an unchanged page is never rewritten.
struct GeneratedSite {
  std::map<std::string, std::string> original;  // by path relative to the root
  std::map<std::string, std::string> cleaned;
};

// Pages of a few hundred bytes to a few hundred kilobytes, in folders of a
// hundred, with LF or CR LF line breaks; most lose scripts, comments or inline
// frames, some lose nothing. Cleaning a cleaned page removes nothing more.
// largePercent of the pages are the large ones.
GeneratedSite makeGeneratedSite(std::size_t pages, unsigned seed, int largePercent = 3);

// Writes every page of the site under root with its original bytes.
void writeSite(const std::string& root, const GeneratedSite& site);

}  // namespace quillmere::test
