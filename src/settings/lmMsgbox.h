#pragma once

#include <QString>

#include <cstdint>

namespace quillmere {

// Kinds of box; the number is also the key of its caption in a language file.
enum class MessageKind { Information = 0, Confirm = 1, Warning = 2, Error = 3 };

// Message-box flags and answers, numbered as the desktop's message boxes
// number them, so callers and language files keep their meaning.
namespace mb {
inline constexpr std::uint32_t Ok = 0x0;
inline constexpr std::uint32_t OkCancel = 0x1;
inline constexpr std::uint32_t AbortRetryIgnore = 0x2;
inline constexpr std::uint32_t YesNoCancel = 0x3;
inline constexpr std::uint32_t YesNo = 0x4;
inline constexpr std::uint32_t RetryCancel = 0x5;
inline constexpr std::uint32_t IconHand = 0x10;
inline constexpr std::uint32_t IconQuestion = 0x20;
inline constexpr std::uint32_t IconExclamation = 0x30;
inline constexpr std::uint32_t IconInformation = 0x40;
inline constexpr std::uint32_t SetForeground = 0x10000;
}  // namespace mb

inline constexpr int IdOk = 1;
inline constexpr int IdCancel = 2;
inline constexpr int IdAbort = 3;
inline constexpr int IdRetry = 4;
inline constexpr int IdIgnore = 5;
inline constexpr int IdYes = 6;
inline constexpr int IdNo = 7;

// The English caption of a kind ("Information", "Confirm", "Warning", "Error").
QString BuiltInCaption(MessageKind kind);

// Shows a modal box over the active window and returns the answer (IdOk ...).
// The kind's icon is added when the flags hold none; the caption comes from
// the language file, else the built-in one.
int ShowMessageBox(const QString& text, MessageKind kind, std::uint32_t flags);

void ShowInformation(const QString& text);
void ShowError(const QString& text);
// Yes and No, or Yes, No and Cancel; returns IdYes, IdNo or IdCancel.
int AskConfirmation(const QString& text, bool withCancel);

}  // namespace quillmere
