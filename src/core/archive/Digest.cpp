/*
 * Computes labelled digests and writes them in the form an existing header value uses.
 * DigestForm::of reads algorithm, label and encoding from that value; a DigestBuilder made with
 * the form takes bytes through add, in order, and finish turns the raw digest into text. digestOf
 * wraps this for bytes held whole, and recordDigestsOf handles a record's two digests together.
 */
#include "core/archive/Digest.h"

#include <nettle/sha1.h>
#include <nettle/sha2.h>

#include <cctype>
#include <cstdint>

#include "core/archive/Base32.h"
#include "core/archive/Sha1Pair.h"

namespace quillmere {

namespace {

// Empty text passes too, so DigestForm::of checks the length as well.
bool isHexDigits(std::string_view text) {
  for (const char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string textOf(const DigestForm& form, std::string_view raw) {
  return form.label + ":" +
         (form.encoding == DigestForm::Encoding::Base16 ? base16(raw) : base32(raw));
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

DigestForm DigestForm::of(std::string_view value) {
  DigestForm form;
  const std::size_t colon = value.find(':');
  // A missing colon, like an unknown name below, returns the defaults untouched.
  if (colon == std::string_view::npos) return form;
  const std::string name = lower(value.substr(0, colon));
  const std::string_view digits = value.substr(colon + 1);
  std::size_t hexLength = 0;
  if (name == "sha1") {
    form.algorithm = Algorithm::Sha1;
    hexLength = 40;
  } else if (name == "sha256" || name == "sha-256") {
    form.algorithm = Algorithm::Sha256;
    hexLength = 64;
  } else if (name == "sha512" || name == "sha-512") {
    form.algorithm = Algorithm::Sha512;
    hexLength = 128;
  } else {
    return form;
  }
  form.label = std::string(value.substr(0, colon));
  // The length tells the encodings apart: a sha1 digest is 20 bytes, so 40 characters in
  // hexadecimal but 32 in base 32. Anything but full-length hexadecimal counts as base 32.
  form.encoding =
      digits.size() == hexLength && isHexDigits(digits) ? Encoding::Base16 : Encoding::Base32;
  return form;
}

// Keeps the Nettle contexts out of the header. All three are set up, but only the one
// m_form.algorithm selects is fed and read.
struct DigestBuilder::State {
  sha1_ctx sha1;
  sha256_ctx sha256;
  sha512_ctx sha512;
};

DigestBuilder::DigestBuilder(DigestForm form) : m_form(std::move(form)), m_state(new State) {
  sha1_init(&m_state->sha1);
  sha256_init(&m_state->sha256);
  sha512_init(&m_state->sha512);
}

// Copying is deleted, so each state has one owner and is freed once.
DigestBuilder::~DigestBuilder() {
  delete m_state;
}

void DigestBuilder::add(std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  switch (m_form.algorithm) {
    case DigestForm::Algorithm::Sha1:
      sha1_update(&m_state->sha1, bytes.size(), data);
      break;
    case DigestForm::Algorithm::Sha256:
      sha256_update(&m_state->sha256, bytes.size(), data);
      break;
    case DigestForm::Algorithm::Sha512:
      sha512_update(&m_state->sha512, bytes.size(), data);
      break;
  }
}

std::string DigestBuilder::finishRaw() {
  std::string raw;
  // Sizes raw and hands back its storage, so the digest call writes straight into the string.
  const auto out = [&](std::size_t size) {
    raw.resize(size);
    return reinterpret_cast<std::uint8_t*>(raw.data());
  };
  // Nettle resets a context when it reads out the digest, so bytes added after this begin a new
  // one.
  switch (m_form.algorithm) {
    case DigestForm::Algorithm::Sha1:
      sha1_digest(&m_state->sha1, SHA1_DIGEST_SIZE, out(SHA1_DIGEST_SIZE));
      break;
    case DigestForm::Algorithm::Sha256:
      sha256_digest(&m_state->sha256, SHA256_DIGEST_SIZE, out(SHA256_DIGEST_SIZE));
      break;
    case DigestForm::Algorithm::Sha512:
      sha512_digest(&m_state->sha512, SHA512_DIGEST_SIZE, out(SHA512_DIGEST_SIZE));
      break;
  }
  return raw;
}

std::string DigestBuilder::finish() {
  return textOf(m_form, finishRaw());
}

std::string digestOf(const DigestForm& form, std::string_view bytes) {
  DigestBuilder builder(form);
  builder.add(bytes);
  return builder.finish();
}

RecordDigests recordDigestsOf(const DigestForm& blockForm, const DigestForm& payloadForm,
                              std::string_view head, std::string_view payload) {
  using Algorithm = DigestForm::Algorithm;
  // Only the algorithms must match; label and encoding are applied afterwards and may differ
  // between the two forms.
  if (blockForm.algorithm == Algorithm::Sha1 && payloadForm.algorithm == Algorithm::Sha1) {
    const Sha1Pair pair = sha1Pair(head, payload);
    return {textOf(blockForm, pair.whole), textOf(payloadForm, pair.payload)};
  }
  // The block digest covers head and then payload, so the order of the adds matters. The payload
  // is hashed a second time for its own digest.
  DigestBuilder block(blockForm);
  block.add(head);
  block.add(payload);
  return {block.finish(), digestOf(payloadForm, payload)};
}

}  // namespace quillmere
