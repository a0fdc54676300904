#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// A digest as a WARC header gives it ("sha1:AB2C..."): the algorithm and the
// form it is written in, so that a recomputed digest reads like the original.
struct DigestForm {
  enum class Algorithm { Sha1, Sha256, Sha512 };
  enum class Encoding { Base32, Base16 };
  Algorithm algorithm = Algorithm::Sha1;
  Encoding encoding = Encoding::Base32;
  std::string label = "sha1";  // as written, in the original's case

  // The form of a field's value; sha1 in base 32 for a value that names an
  // algorithm this program does not compute (md5, say) or none.
  static DigestForm of(std::string_view value);
};

// "label:digest" of bytes.
std::string digestOf(const DigestForm& form, std::string_view bytes);

// A record's block digest, of head + payload, and payload digest, each in
// its form. Two sha1 digests (the usual pair) are computed side by side in
// one pass.
struct RecordDigests {
  std::string block;
  std::string payload;
};
RecordDigests recordDigestsOf(const DigestForm& blockForm, const DigestForm& payloadForm,
                              std::string_view head, std::string_view payload);

// The same, over bytes given in pieces.
class DigestBuilder {
 public:
  explicit DigestBuilder(DigestForm form);
  ~DigestBuilder();
  DigestBuilder(const DigestBuilder&) = delete;
  DigestBuilder& operator=(const DigestBuilder&) = delete;

  void add(std::string_view bytes);
  std::string finish();
  // The raw digest bytes, for names derived from content.
  std::string finishRaw();

 private:
  struct State;
  DigestForm m_form;
  State* m_state;
};

}  // namespace quillmere
