#pragma once

#include <QString>

namespace quillmere {

// Kinds of message box; the number is also the key of its caption in section
// "MessageBox" of a language file.
enum class MessageKind { Information = 0, Confirm = 1, Warning = 2, Error = 3 };

// The English caption of a kind ("Information", "Confirm", "Warning",
// "Error"), the same in every interface language.
QString builtInCaption(MessageKind kind);

// The caption of a kind from the language file of the interface language,
// else the built-in one.
QString messageCaption(MessageKind kind);

}  // namespace quillmere
