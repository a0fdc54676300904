/*
 * Turns numeric text ids into interface texts in English or Chinese. LoadTextById splits an id
 * into a language and a position and finds the position in the English table through
 * FindTextEntry. It then returns the English words or uses them, with their disambiguation, as the
 * key into a Qt translator. Table loads a translator when it is first asked for and keeps it for
 * later calls. As the position is part of the id, moving an entry within the English table changes
 * which text an id gives. A text that cannot be found comes back empty.
 */
#include "settings/TextTable.h"

#include <QCoreApplication>
#include <QTranslator>

#include <array>
#include <memory>

namespace quillmere {

namespace {

// QT_TRANSLATE_NOOP3 marks the entries for lupdate; the context must match
// TextContext.
constexpr std::array<TextEntry, TextCount> kEnglish = {{
    QT_TRANSLATE_NOOP3("uRCLanguage", "The program is working, exit now?", "0 close during a run"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Searching files...", "1 status while searching"),
    QT_TRANSLATE_NOOP3("uRCLanguage",
                       "Save to the original path which will overwrite the original file, "
                       "\ncontinue?",
                       "2 overwrite question"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Deleted %d places toally.", "3 status after Stop"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "The source path is not existed.", "4 missing source"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Lumaret Soft", "5 maker name in the status bar"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Source path:", "6 source folder label"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Target path:", "7 not shown"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Include all Subfolders", "8 subfolder check box"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Remove Scripts only", "9 remove option 0"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Remove Comments only", "10 remove option 2"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Remove Scripts, IFrame and Comments", "11 remove option 3"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "&Start", "12 Start button"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "&File", "13 File menu"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "E&xit", "14 Exit command"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "&Help", "15 Help menu"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Contents", "16 Help, Contents"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Tips", "17 Help, Tips"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Products of Lumaret Soft", "18 not shown"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Go to website...", "19 Help, web site"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Send feedback (Email)...", "20 Help, feedback mail"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "About", "21 Help, About"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "More...", "22 not shown"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Stop now?", "23 stop question"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Stop", "24 Stop button"),
    QT_TRANSLATE_NOOP3(
        "uRCLanguage",
        "Step by step:\n\n  1. Add .htm files to be processed or select a folder to let the "
        "program to search for .htm files;\n\n  2. Set the 'Remove option', by default it is "
        "'Remove Scripts only';\n\n  3. Click button 'Start' to start, if you want to stop just "
        "click the button 'Stop'.",
        "25 help text"),
    QT_TRANSLATE_NOOP3(
        "uRCLanguage",
        "Tips:\n\n 1. The program will automatically remove all SCRIPTS started with '<Script ' "
        "and end with '</script>' case-insensitively, and the NOSCRIPT like "
        "'<noscript>...</noscript>' will be removed.\n\n 2. If you selected the 'Remove Comments "
        "only', the program will auto remove all texts between the comment command (i.e. start "
        "with '<!--' and end with '-->'), but the program will ignore the inline style (texts "
        "between '<style' and '/style').\n\n 3. The program will not process the SCRIPTS '<body ' "
        "and '<a href=', for example, scripts like 'OnLoad' or '<a href=Javascript:' will be "
        "ignored now. Maybe we'll remove those SCRIPTS in the next version.\n\n 4. The program "
        "will not remove those SCRIPTS without end tag, for example, no end tag like '/script>' "
        "found.\n\n 5. The program will ignore all the SCRIPTS and COMMENTS between '<xmp>' and "
        "'</xmp>'.",
        "26 tips text"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Remove option:", "27 remove option group"),
    QT_TRANSLATE_NOOP3(
        "uRCLanguage",
        "\nQuillmere and its documentation are the property of Lumaret Soft. Copyright (C) "
        "2004-2026 Lumaret Soft. All rights reserved.\n\nQuillmere is freeware.\n\nThis product "
        "is provided \"as is\", without warranty of any kind, express or implied. In no event "
        "shall Lumaret Soft be liable for any damages whatsoever arising out of the use of, or "
        "the inability to use, this product.\n\nYou may use this product for any purpose, "
        "commercial purposes included, and you may pass it on to others freely.",
        "28 about notice"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Quillmere", "29 product name"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "P&references...", "30 File, Preferences"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "&Options", "31 Options menu"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Languages", "32 Languages submenu"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "English", "33 language 1"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Simplified Chinese", "34 language 2"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Traditional Chinese", "35 language 3"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Source", "36 source group"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Process by files", "37 file-list page"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Process by folder", "38 folder page"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Save results to:", "39 destination group"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "The same folder as the original", "40 destination choice"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "This folder:", "41 destination choice"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Rebuild the original folder structure",
                       "42 structure check box"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Add files...", "43 hint"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Remove a file from list", "44 hint"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Clear", "45 hint"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Ok", "46 OK button"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Cancel", "47 Cancel button"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Preferences", "48 preferences dialog"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Destination", "49 preferences page"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Remove Option", "50 preferences page"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Default process method", "51 source-mode list"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Email", "52 about box label"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Web site", "53 about box label"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Products of Lumaret Soft", "54 Help, products"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Reset", "55 Reset button"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "This will resotore the default settings, \ncontinue?",
                       "56 reset question"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Auto", "57 language 0"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Default Language", "58 language list"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Script removed: %d", "59 result, scripts only"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Comment removed: %d", "60 result, comments only"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Script removed: %d; IFrame removed: %d; Comment removed: %d",
                       "61 result, all three"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "IFrame removed: %d", "62 result, inline frames only"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "Remove IFrame only", "63 remove option 1"),
    QT_TRANSLATE_NOOP3("uRCLanguage", "%d pages could not be cleaned:", "64 failed pages"),
}};

// The id of entry 0 in English. An id is kFirstId + kLanguageStep * language + position, so 41123
// is language 1, entry 23: the stop question in Simplified Chinese.
constexpr unsigned kFirstId = 41000;
// Leaves room for positions 0 to 99; a table of more than 100 entries would run into the ids of
// the next language.
constexpr unsigned kLanguageStep = 100;

// The Chinese tables, loaded from the embedded .qm files on first use.
const QTranslator* Table(unsigned language) {
  // Static, so the translators outlive the call and are shared by later ones. They are asked
  // directly here and not installed in the application.
  static std::unique_ptr<QTranslator> tables[2];
  // Kept apart from the pointers, because a null pointer alone could mean either not yet tried or
  // failed to load.
  static bool tried[2] = {false, false};
  // language must be 1 or 2. The subtraction is unsigned, so 0 would wrap to a huge index;
  // LoadTextById sorts out other values before it calls.
  const unsigned slot = language - 1;
  if (!tried[slot]) {
    // Set before the load, so a table that cannot be loaded is tried once and not again on every
    // lookup.
    tried[slot] = true;
    auto table = std::make_unique<QTranslator>();
    // The ":/" prefix names a Qt resource built into the program, so no separate file on disk is
    // read. Slot 0 is Simplified Chinese, slot 1 Traditional.
    const char* file = slot == 0 ? ":/i18n/quillmere_zh_CN.qm" : ":/i18n/quillmere_zh_TW.qm";
    // On failure the slot stays null and the new translator is freed at the end of this block.
    if (table->load(QString::fromLatin1(file))) tables[slot] = std::move(table);
  }
  // The caller only borrows the pointer and must test it for null; the static array keeps
  // ownership.
  return tables[slot].get();
}

}  // namespace

const TextEntry* FindTextEntry(int index) {
  // The index is signed, so both ends are tested: -1 cast to size_t would point far outside the
  // table.
  if (index < 0 || index >= TextCount) return nullptr;
  // The position equals the number that opens the entry's disambiguation, which need not follow
  // the order of a list: remove options 0 to 3 are entries 9, 63, 10 and 11. The pointer refers to
  // constant data and must not be freed.
  return &kEnglish[static_cast<std::size_t>(index)];
}

QString LoadTextById(unsigned id) {
  // Has to come first, because the subtractions below are unsigned: 40999 would wrap to a huge
  // number instead of giving -1.
  if (id < kFirstId) return {};
  // For id 41246 the offset is 246, and 246 / 100 gives language 2, Traditional Chinese.
  const unsigned language = (id - kFirstId) / kLanguageStep;  // 0 English, 1 and 2 Chinese
  // The remainder is the position: 246 % 100 is 46, the OK button. It is at most 99, so the cast
  // to int loses nothing, and FindTextEntry turns away positions beyond the table.
  const TextEntry* entry = FindTextEntry(static_cast<int>((id - kFirstId) % kLanguageStep));
  // The division sets no upper limit: 41300 gives language 3. Such values must be stopped before
  // Table, which has two slots.
  if (!entry || language > 2) return {};
  // English comes straight from the table, so it does not depend on a translation file being
  // loaded.
  if (language == 0) return QString::fromUtf8(entry->english);
  const QTranslator* table = Table(language);
  // A table that failed to load gives an empty text and not the English one, so a caller cannot
  // tell this case from an unknown id.
  if (!table) return {};
  // The lookup matches context, English text and disambiguation together. Entries 18 and 54 have
  // the same English words, and only the disambiguation lets them have separate translations.
  // Rewording an entry without updating the translation files breaks the match.
  return table->translate(TextContext, entry->english, entry->disambiguation);
}

}  // namespace quillmere
