#include "cli/EntryNames.h"

namespace quillmere::cli {

namespace {

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

EntryNames::EntryNames(std::vector<std::string> sources, std::vector<std::string> shown,
                       std::string target, std::string given)
    : sources_(std::move(sources)),
      shown_(std::move(shown)),
      target_(WithSlash(std::move(target))),
      given_(WithSlash(std::move(given))) {}

const std::string& EntryNames::entry(std::size_t position) const {
  static const std::string kNone;
  return position > 0 && position <= shown_.size() ? shown_[position - 1] : kNone;
}

std::string EntryNames::output(std::size_t position, const std::string& path) const {
  if (!target_.empty() && path.compare(0, target_.size(), target_) == 0) {
    return given_ + path.substr(target_.size());
  }
  if (position == 0 || position > shown_.size()) return path;
  const std::string& source = sources_[position - 1];
  if (path.compare(0, source.size(), source) != 0) return path;
  return shown_[position - 1] + path.substr(source.size());
}

PageFailure EntryNames::failure(const PageFailure& failure) const {
  PageFailure shown = failure;
  if (failure.position == 0 || failure.position > shown_.size()) return shown;
  shown.page = shown_[failure.position - 1];
  if (failure.otherPosition != 0) shown.otherPage = entry(failure.otherPosition);
  shown.path = output(failure.position, failure.path);
  return shown;
}

EntryNames EntryNames::only(const std::vector<std::size_t>& positions) const {
  EntryNames part({}, {}, {}, {});
  part.target_ = target_;
  part.given_ = given_;
  for (const std::size_t i : positions) {
    part.sources_.push_back(sources_[i]);
    part.shown_.push_back(shown_[i]);
  }
  return part;
}

}  // namespace quillmere::cli
