/*
 * Holds the interface texts in one table indexed by Text, with the English compiled in and the
 * Chinese looked up in embedded translation files. uiTextIn() takes the entry of an id and returns
 * its English, or asks the translator that table() loads on first use. uiText() does this for the
 * language in effect, and its overloads then put numbers or strings in place of the placeholders.
 * The static asserts tie the table to the enum, because an id is used as an index without a check
 * at run time. withoutMnemonic() stands apart and works on a caption from any source.
 */
#include "i18n/Text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTranslator>

#include <array>
#include <memory>

namespace quillmere {

namespace {

// One text with the source strings that find its translation. The inner struct has its two members
// in the order in which QT_TRANSLATE_NOOP3 expands to a braced pair, text first and comment
// second, so the macro initialises it directly. Changing the order or adding a member in front
// would break that.
struct TextEntry {
  // The lookup goes by position and does not read this; inOrder() compares it with the position at
  // compile time.
  Text id;
  struct {
    const char* english;  // UTF-8
    const char* comment;  // tells translators where the text shows
  } source;
};

// QT_TRANSLATE_NOOP3 marks the entries for lupdate; its context is the one the
// translation files use.
constexpr const char* kContext = "Text";
// The entries stand in the order of Text. The "Text" in each macro is read by lupdate only and
// does not reach the table, so it must agree with kContext, which the lookup uses. Placeholders
// are filled from left to right, so a translation has to keep them in the order of the English:
// OutputShared takes the page, the earlier page and the output. An entry has either %d or %s, not
// both, as each uiText() overload fills one kind. Singular and plural are separate entries, such
// as FailedPage and FailedPages, and the caller picks one by its id.
constexpr TextEntry kTexts[] = {
    {Text::ExitWhileRunningQuestion,
     QT_TRANSLATE_NOOP3("Text", "The program is working, exit now?", "close during a run")},
    {Text::SearchingFiles,
     QT_TRANSLATE_NOOP3("Text", "Searching files...", "status while searching")},
    {Text::OverwriteQuestion,
     QT_TRANSLATE_NOOP3("Text", "The cleaned copies will overwrite %d original pages. Continue?",
                        "overwrite question")},
    {Text::StoppedStatus,
     QT_TRANSLATE_NOOP3("Text", "Stopped: %d cleaned, %d unchanged, %d failed; ",
                        "status after Stop, before the blocks removed")},
    {Text::SourceFolderMissing,
     QT_TRANSLATE_NOOP3("Text", "The source path is not existed.", "missing source")},
    {Text::MakerName, QT_TRANSLATE_NOOP3("Text", "Lumaret Soft", "maker name in the status bar")},
    {Text::SourceFolderLabel, QT_TRANSLATE_NOOP3("Text", "Source pa&th:", "source folder label")},
    {Text::TargetFolderLabel, QT_TRANSLATE_NOOP3("Text", "Target path:", "not shown")},
    {Text::IncludeSubfolders,
     QT_TRANSLATE_NOOP3("Text", "&Include all Subfolders", "subfolder check box")},
    {Text::RemoveScriptsOption,
     QT_TRANSLATE_NOOP3("Text", "Remove Scri&pts only", "remove option 0")},
    {Text::RemoveCommentsOption,
     QT_TRANSLATE_NOOP3("Text", "Remove Comme&nts only", "remove option 2")},
    {Text::RemoveAllOption,
     QT_TRANSLATE_NOOP3("Text", "&Remove Scripts, IFrame and Comments", "remove option 3")},
    {Text::StartButton, QT_TRANSLATE_NOOP3("Text", "&Start", "Start button")},
    {Text::FileMenu, QT_TRANSLATE_NOOP3("Text", "&File", "File menu")},
    {Text::ExitCommand, QT_TRANSLATE_NOOP3("Text", "E&xit", "Exit command")},
    {Text::HelpMenu, QT_TRANSLATE_NOOP3("Text", "&Help", "Help menu")},
    {Text::ContentsCommand, QT_TRANSLATE_NOOP3("Text", "&Contents", "Help, Contents")},
    {Text::TipsCommand, QT_TRANSLATE_NOOP3("Text", "&Tips", "Help, Tips")},
    {Text::MakerProducts, QT_TRANSLATE_NOOP3("Text", "Products of Lumaret Soft", "not shown")},
    {Text::WebsiteCommand, QT_TRANSLATE_NOOP3("Text", "Go to &website...", "Help, web site")},
    {Text::FeedbackCommand,
     QT_TRANSLATE_NOOP3("Text", "Send &feedback (Email)...", "Help, feedback mail")},
    {Text::AboutCommand, QT_TRANSLATE_NOOP3("Text", "&About", "Help, About")},
    {Text::MoreCommand, QT_TRANSLATE_NOOP3("Text", "More...", "not shown")},
    {Text::StopQuestion, QT_TRANSLATE_NOOP3("Text", "Stop now?", "stop question")},
    {Text::StopButton, QT_TRANSLATE_NOOP3("Text", "&Stop", "Stop button")},
    {Text::ContentsText,
     QT_TRANSLATE_NOOP3("Text",
                        "Step by step:\n\n  1. Add .htm files to be processed or select a folder "
                        "to let the program to search for .htm files;\n\n  2. Set the 'Remove "
                        "option', by default it is 'Remove Scripts only';\n\n  3. Click button "
                        "'Start' to start, if you want to stop just click the button 'Stop'.",
                        "help text")},
    {Text::TipsText,
     QT_TRANSLATE_NOOP3(
         "Text",
         "Tips:\n\n 1. Script removal takes every block from '<script' to '</script>', in any "
         "case, "
         "and every '<noscript>...</noscript>' block.\n\n 2. Comment removal takes every text from "
         "'"
         "<!--' to '-->', but keeps the comments inside style blocks (from '<style' to '</style>')"
         ": in every style block, or, with the earlier rule chosen in Preferences, only in the hea"
         "d's first one.\n\n 3. Scripts inside tags, such as 'onload' attributes or 'javascript:' "
         "li"
         "nks, stay unless the pages are sealed: choose 'sealed' or 'offline' to make them inert.\n"
         "\n 4. A script without an end tag (no '</script>' after it) stays.\n\n 5. Scripts and "
         "comme"
         "nts between '<xmp>' and '</xmp>' stay.",
         "tips text")},
    {Text::RemoveOptionTitle, QT_TRANSLATE_NOOP3("Text", "Remove option:", "remove option group")},
    {Text::AboutNotice,
     QT_TRANSLATE_NOOP3(
         "Text",
         "\nQuillmere cleans saved web pages in batch: it removes script blocks (with noscript bloc"
         "ks), inline frames and HTML comments from HTML pages, as you choose, and saves the resul"
         "ts over the pages or into a folder of yours.\n\nCopyright (c) 2026 Quillmere developers. "
         "Q"
         "uillmere is free software under the MIT License: you may use, copy, modify and pass it o"
         "n, commercial purposes included, as the license that comes with it says.\n\nThe software "
         "i"
         "s provided \"as is\", without warranty of any kind, express or implied. In no event "
         "shall "
         "the authors be liable for any claim, damages or other liability arising from the use of "
         "the software.",
         "about notice")},
    {Text::ProductName, QT_TRANSLATE_NOOP3("Text", "Quillmere", "product name")},
    {Text::PreferencesCommand, QT_TRANSLATE_NOOP3("Text", "P&references...", "File, Preferences")},
    {Text::OptionsMenu, QT_TRANSLATE_NOOP3("Text", "&Options", "Options menu")},
    {Text::LanguagesMenu, QT_TRANSLATE_NOOP3("Text", "Lang&uages", "Languages submenu")},
    {Text::EnglishLanguage, QT_TRANSLATE_NOOP3("Text", "&English", "language 1")},
    {Text::SimplifiedChineseLanguage,
     QT_TRANSLATE_NOOP3("Text", "Si&mplified Chinese", "language 2")},
    {Text::TraditionalChineseLanguage,
     QT_TRANSLATE_NOOP3("Text", "T&raditional Chinese", "language 3")},
    {Text::SourceTitle, QT_TRANSLATE_NOOP3("Text", "Source", "source group")},
    {Text::ProcessByFiles, QT_TRANSLATE_NOOP3("Text", "Process b&y files", "file-list page")},
    {Text::ProcessByFolder, QT_TRANSLATE_NOOP3("Text", "Process by fol&der", "folder page")},
    {Text::SaveResultsTitle, QT_TRANSLATE_NOOP3("Text", "Save results to:", "destination group")},
    {Text::SameFolderChoice,
     QT_TRANSLATE_NOOP3("Text", "The same folder as the ori&ginal", "destination choice")},
    {Text::OwnFolderChoice, QT_TRANSLATE_NOOP3("Text", "This fold&er:", "destination choice")},
    {Text::RebuildStructure,
     QT_TRANSLATE_NOOP3("Text", "Re&build the original folder structure", "structure check box")},
    {Text::AddFilesHint, QT_TRANSLATE_NOOP3("Text", "Add files...", "hint")},
    {Text::RemoveFileHint, QT_TRANSLATE_NOOP3("Text", "Remove a file from list", "hint")},
    {Text::ClearListHint, QT_TRANSLATE_NOOP3("Text", "Clear", "hint")},
    {Text::SourcePage, QT_TRANSLATE_NOOP3("Text", "&Source", "preferences page")},
    {Text::AddFilesButton,
     QT_TRANSLATE_NOOP3("Text", "&Add files...",
                        "button beside the file list, shows its picture only")},
    {Text::RemoveFileButton,
     QT_TRANSLATE_NOOP3("Text", "Remo&ve selected",
                        "button beside the file list, shows its picture only")},
    {Text::ClearListButton,
     QT_TRANSLATE_NOOP3("Text", "&Clear list",
                        "button beside the file list, shows its picture only")},
    {Text::OkButton, QT_TRANSLATE_NOOP3("Text", "O&K", "OK button")},
    {Text::CancelButton, QT_TRANSLATE_NOOP3("Text", "&Cancel", "Cancel button")},
    {Text::PreferencesTitle, QT_TRANSLATE_NOOP3("Text", "Preferences", "preferences dialog")},
    {Text::DestinationPage, QT_TRANSLATE_NOOP3("Text", "Destinati&on", "preferences page")},
    {Text::RemoveOptionPage, QT_TRANSLATE_NOOP3("Text", "Remo&ve Option", "preferences page")},
    {Text::ProcessMethodTitle,
     QT_TRANSLATE_NOOP3("Text", "Default process method", "source-mode list")},
    {Text::EmailLabel, QT_TRANSLATE_NOOP3("Text", "&Email", "about box label")},
    {Text::WebsiteLabel, QT_TRANSLATE_NOOP3("Text", "&Web site", "about box label")},
    {Text::ProductsCommand,
     QT_TRANSLATE_NOOP3("Text", "&Products of Lumaret Soft", "Help, products")},
    {Text::ResetButton, QT_TRANSLATE_NOOP3("Text", "Rese&t", "Reset button")},
    {Text::ResetQuestion,
     QT_TRANSLATE_NOOP3("Text", "This will restore the default settings. Continue?",
                        "reset question")},
    {Text::AutomaticLanguage, QT_TRANSLATE_NOOP3("Text", "&Auto", "language 0")},
    {Text::LanguageTitle, QT_TRANSLATE_NOOP3("Text", "Default Language", "language list")},
    {Text::ScriptsResult, QT_TRANSLATE_NOOP3("Text", "Script removed: %d", "result, scripts only")},
    {Text::CommentsResult,
     QT_TRANSLATE_NOOP3("Text", "Comment removed: %d", "result, comments only")},
    {Text::AllResult,
     QT_TRANSLATE_NOOP3("Text", "Script removed: %d; IFrame removed: %d; Comment removed: %d",
                        "result, all three")},
    {Text::IFramesResult,
     QT_TRANSLATE_NOOP3("Text", "IFrame removed: %d", "result, inline frames only")},
    {Text::RemoveIFramesOption,
     QT_TRANSLATE_NOOP3("Text", "Remove IFra&me only", "remove option 1")},
    {Text::FailedPages,
     QT_TRANSLATE_NOOP3("Text", "%d pages could not be cleaned:", "failed pages")},
    {Text::NoLinkOpener, QT_TRANSLATE_NOOP3("Text", "No application is associated with this link.",
                                            "no program opens links")},
    {Text::LinkNotValid,
     QT_TRANSLATE_NOOP3("Text", "The link is not valid.", "a link that is none")},
    {Text::LinkNotOpened,
     QT_TRANSLATE_NOOP3("Text", "The desktop could not open the link (exit status %d).",
                        "the opener of links failed")},
    {Text::CopyAddressButton,
     QT_TRANSLATE_NOOP3("Text", "&Copy address", "box of a link that could not be opened")},
    {Text::IncludeSubfoldersHint,
     QT_TRANSLATE_NOOP3(
         "Text", "When checked, the files of the folder and of all its subfolders are processed",
         "hint of the subfolder check box")},
    {Text::EmailHint, QT_TRANSLATE_NOOP3("Text", "Tell the author your opinions and suggestions",
                                         "about box, hint of the mail link")},
    {Text::WebsiteHint, QT_TRANSLATE_NOOP3("Text", "Visit the web site of Lumaret Soft",
                                           "about box, hint of the web-site link")},
    {Text::UnexpectedError,
     QT_TRANSLATE_NOOP3("Text", "An unexpected error occurred.", "an error of unknown kind")},
    {Text::SettingsNotWritten,
     QT_TRANSLATE_NOOP3("Text", "Unable to write to %s", "the settings file could not be written")},
    {Text::FailedPage,
     QT_TRANSLATE_NOOP3("Text", "%d page could not be cleaned:", "failed pages, one")},
    {Text::PassedOverMissing,
     QT_TRANSLATE_NOOP3("Text", "%s: passed over: no such file", "failure, the entry is missing")},
    {Text::PassedOverNotRegular,
     QT_TRANSLATE_NOOP3("Text", "%s: passed over: not a regular file",
                        "failure, a folder or device named like a page")},
    {Text::FolderNotMade,
     QT_TRANSLATE_NOOP3("Text", "%s: cannot create the folder: %s", "failure, with its reason")},
    {Text::PageNotRead,
     QT_TRANSLATE_NOOP3("Text", "%s: cannot read the page: %s", "failure, with its reason")},
    {Text::PageNotWritten, QT_TRANSLATE_NOOP3("Text", "%s: cannot write the cleaned page: %s",
                                              "failure, with its reason")},
    {Text::OutputIsLink,
     QT_TRANSLATE_NOOP3("Text", "%s: output is a symbolic link: %s", "failure, page and output")},
    {Text::OutputOutsideDestination,
     QT_TRANSLATE_NOOP3(
         "Text", "%s: the output folder leads outside the destination through a symbolic link: %s",
         "failure, page and output")},
    {Text::OutputIsSource, QT_TRANSLATE_NOOP3("Text", "%s: the output is the page itself: %s",
                                              "failure, page and output")},
    {Text::OutputShared,
     QT_TRANSLATE_NOOP3("Text", "%s: would overwrite the cleaned copy of %s: %s",
                        "failure, page, earlier page and output")},
    {Text::ReasonNoSuchFile, QT_TRANSLATE_NOOP3("Text", "no such file", "reason of a failure")},
    {Text::ReasonPermissionDenied,
     QT_TRANSLATE_NOOP3("Text", "permission denied", "reason of a failure")},
    {Text::ReasonNoSpace,
     QT_TRANSLATE_NOOP3("Text", "no space left on the disk", "reason of a failure")},
    {Text::ReasonReadOnlyFileSystem,
     QT_TRANSLATE_NOOP3("Text", "the file system is read-only", "reason of a failure")},
    {Text::ReasonIsFolder, QT_TRANSLATE_NOOP3("Text", "is a folder", "reason of a failure")},
    {Text::ReasonNotFolder,
     QT_TRANSLATE_NOOP3("Text", "a part of the path is no folder", "reason of a failure")},
    {Text::ReasonNameTooLong,
     QT_TRANSLATE_NOOP3("Text", "the name is too long", "reason of a failure")},
    {Text::ReasonNoMemory, QT_TRANSLATE_NOOP3("Text", "not enough memory", "reason of a failure")},
    {Text::ReasonQuota,
     QT_TRANSLATE_NOOP3("Text", "the disk quota is used up", "reason of a failure")},
    {Text::ReasonInputOutput,
     QT_TRANSLATE_NOOP3("Text", "input/output error", "reason of a failure")},
    {Text::ReasonReadOnlyFile,
     QT_TRANSLATE_NOOP3("Text", "the file is read-only", "reason of a failure")},
    {Text::ReasonNotRegular,
     QT_TRANSLATE_NOOP3("Text", "not a regular file", "reason of a failure")},
    {Text::ReasonNoTemporaryName,
     QT_TRANSLATE_NOOP3("Text", "no free temporary file name", "reason of a failure")},
    {Text::ReasonChangedMeanwhile,
     QT_TRANSLATE_NOOP3("Text", "the page changed while it was cleaned; it was left as it is",
                        "reason of a failure: the page was replaced during the run")},
    {Text::ReasonOther, QT_TRANSLATE_NOOP3("Text", "system error %d",
                                           "reason of a failure without a text of its own")},
    {Text::DestinationMissing, QT_TRANSLATE_NOOP3("Text", "No destination folder is given.",
                                                  "a run into a blank destination")},
    {Text::LineBreaksLabel,
     QT_TRANSLATE_NOOP3("Text", "Line breaks:", "preferences, line breaks of written pages")},
    {Text::KeepLineBreaksChoice,
     QT_TRANSLATE_NOOP3("Text", "&as in the page", "line-break choice: each page keeps its own")},
    {Text::CrLfLineBreaksChoice,
     QT_TRANSLATE_NOOP3("Text", "C&R LF", "line-break choice: every line ends in CR LF")},
    {Text::OverwriteQuestionOne,
     QT_TRANSLATE_NOOP3("Text", "The cleaned copy will overwrite %d original page. Continue?",
                        "overwrite question, one page")},
    {Text::ClashRefused,
     QT_TRANSLATE_NOOP3("Text", "Nothing was written: some pages would have the same output file.",
                        "a run refused before it starts")},
    {Text::CancelledStatus,
     QT_TRANSLATE_NOOP3("Text", "Cancelled: nothing was written.",
                        "status after a run that wrote nothing by the user's answer or a refusal")},
    {Text::RelativeDestination,
     QT_TRANSLATE_NOOP3(
         "Text",
         "The destination folder \"%s\" is not a full path; give a folder that starts with /.",
         "a relative destination")},
    {Text::SealingLabel, QT_TRANSLATE_NOOP3("Text", "Sea&ling:", "label of the sealing choice")},
    {Text::SealNoneChoice,
     QT_TRANSLATE_NOOP3("Text", "as removed", "sealing choice: only the chosen kinds go")},
    {Text::SealedChoice,
     QT_TRANSLATE_NOOP3("Text", "sealed", "sealing choice: nothing on the page can run")},
    {Text::OfflineChoice,
     QT_TRANSLATE_NOOP3("Text", "offline",
                        "sealing choice: sealed, and nothing loads from the network")},
    {Text::SealingHint, QT_TRANSLATE_NOOP3("Text",
                                           "Sealed: no script on the page can run. Offline: "
                                           "sealed, and nothing loads from the network.",
                                           "tooltip of the sealing choice")},
    {Text::StylesLabel, QT_TRANSLATE_NOOP3("Text", "Comments in st&yle blocks:",
                                           "label of the style protection choice")},
    {Text::AllStylesChoice,
     QT_TRANSLATE_NOOP3("Text", "kept in every style block",
                        "style protection: every style block keeps its comments")},
    {Text::HeadStyleChoice,
     QT_TRANSLATE_NOOP3(
         "Text", "kept in the head's first only",
         "style protection: as earlier versions, only the head's first style block")},
    {Text::PagesStatus,
     QT_TRANSLATE_NOOP3("Text", "Pages: %d cleaned, %d unchanged, %d failed; ",
                        "status at the end of a run, before the blocks removed")},
    {Text::NoPagesStatus,
     QT_TRANSLATE_NOOP3("Text", "No pages found.", "status after a run that found no page")},
    {Text::SearchArchives,
     QT_TRANSLATE_NOOP3("Text", "&Web archives (.warc)",
                        "check box: the folder search looks for web archives")},
    {Text::RecordsStatus,
     QT_TRANSLATE_NOOP3("Text", "Records: %d read, %d cleaned; ",
                        "status at the end of a run with web archives, after the pages")},
    {Text::DropRefused,
     QT_TRANSLATE_NOOP3(
         "Text", "Drop one folder, or pages (.htm, .html) and web archives (.warc, .warc.gz).",
         "status after a drop the window cannot use")},
    {Text::RecentFoldersHint,
     QT_TRANSLATE_NOOP3("Text", "Recent folders", "tooltip of the button beside a folder box")},
    {Text::NoRecentFolders,
     QT_TRANSLATE_NOOP3("Text", "No recent folders", "the recent folders menu when it is empty")},
    {Text::RunFinishedTitle,
     QT_TRANSLATE_NOOP3("Text", "Quillmere: the run has finished",
                        "title of the desktop notification at the end of a run")},
    {Text::OpenDestinationButton,
     QT_TRANSLATE_NOOP3("Text", "Open destinatio&n",
                        "button after a run: opens the folder of the results")},
    {Text::ShowChangedPagesButton,
     QT_TRANSLATE_NOOP3("Text", "Show changed pa&ges",
                        "button after a run: lists the pages that changed")},
    {Text::ChangedPagesTitle,
     QT_TRANSLATE_NOOP3("Text", "Changed pages", "title of the list of changed pages")},
    {Text::ChangedPagesHeading,
     QT_TRANSLATE_NOOP3("Text", "Pages the run changed: %d", "above the list of changed pages")},
    {Text::WouldChangePagesHeading,
     QT_TRANSLATE_NOOP3("Text", "Pages the run would change: %d",
                        "above the list of changed pages after a dry run")},
    {Text::CopyButton, QT_TRANSLATE_NOOP3("Text", "&Copy", "copies the list of changed pages")},
    {Text::CloseButton, QT_TRANSLATE_NOOP3("Text", "C&lose", "closes the list of changed pages")},
    {Text::DryRunBox, QT_TRANSLATE_NOOP3("Text", "Dry r&un", "check box beside Start")},
    {Text::DryRunHint, QT_TRANSLATE_NOOP3("Text", "Count what would be removed, and write nothing",
                                          "tooltip of the dry run check box")},
    {Text::DryRunStatus,
     QT_TRANSLATE_NOOP3("Text",
                        "Dry run, nothing written: %d would change, %d unchanged, %d failed; ",
                        "status at the end of a dry run, before the blocks found")},
    {Text::BackupLabel,
     QT_TRANSLATE_NOOP3("Text", "Backu&ps in place:", "label of the backup choice")},
    {Text::BackupNoneChoice, QT_TRANSLATE_NOOP3("Text", "none", "backup choice: no backup")},
    {Text::BackupSimpleChoice,
     QT_TRANSLATE_NOOP3("Text", "simple", "backup choice: NAME and the suffix")},
    {Text::BackupNumberedChoice,
     QT_TRANSLATE_NOOP3("Text", "numbered", "backup choice: NAME.~1~, NAME.~2~ and so on")},
    {Text::BackupExistingChoice,
     QT_TRANSLATE_NOOP3("Text", "existing",
                        "backup choice: numbered where there are numbered backups, else simple")},
    {Text::BackupHint,
     QT_TRANSLATE_NOOP3("Text",
                        "Before a page is rewritten in place its original is kept. Simple: the "
                        "name and the suffix. Numbered: NAME.~1~, NAME.~2~ and so on. Existing: "
                        "numbered where the page has numbered backups already, else simple.",
                        "tooltip of the backup choice")},
    {Text::BackupSuffixLabel, QT_TRANSLATE_NOOP3("Text", "Suffi&x:", "label of the backup suffix")},
    {Text::BackupSuffixRefused,
     QT_TRANSLATE_NOOP3("Text",
                        "The backup suffix \"%s\" cannot be used: give one such as ~ or .orig, "
                        "without a /, that does not end like a page.",
                        "a run refused for its backup suffix")},
    {Text::ArgumentsNotUsed, QT_TRANSLATE_NOOP3("Text",
                                                "These arguments were not used: give one existing "
                                                "folder, or pages ending in .htm or .html:",
                                                "arguments of the program that it could not use")},
    {Text::FolderDialogTitle,
     QT_TRANSLATE_NOOP3("Text", "Choose a folder", "title of the folder chooser")},
    {Text::FolderPathLabel,
     QT_TRANSLATE_NOOP3("Text",
                        "&Folder:", "folder chooser: the box with the path of the folder shown")},
    {Text::SubfoldersLabel,
     QT_TRANSLATE_NOOP3(
         "Text", "&Subfolders:", "folder chooser: the list of the folders in the folder shown")},
    {Text::UpFolderButton,
     QT_TRANSLATE_NOOP3("Text", "&Up", "folder chooser: goes to the folder above")},
    {Text::HomeFolderButton,
     QT_TRANSLATE_NOOP3("Text", "&Home", "folder chooser: goes to the home folder")},
    {Text::DesktopFolderButton,
     QT_TRANSLATE_NOOP3("Text", "&Desktop", "folder chooser: goes to the desktop folder")},
    {Text::ShowHiddenFolders,
     QT_TRANSLATE_NOOP3("Text", "Show h&idden folders",
                        "folder chooser: also lists folders whose names begin with a dot")},
    {Text::NewFolderButton,
     QT_TRANSLATE_NOOP3("Text", "&New folder...",
                        "folder chooser: makes a folder in the folder shown")},
    {Text::NewFolderNameLabel,
     QT_TRANSLATE_NOOP3("Text", "Name of the new folder:",
                        "folder chooser: asks for the name of the folder to make")},
};
// The array takes its size from its entries, so a forgotten one would not show by itself. This
// also catches an entry too many, which inOrder() would miss because its loop ends at kTextCount.
static_assert(std::size(kTexts) == kTextCount, "one entry for every text");

// True when the entry at place i has the id with the value i. uiTextIn() relies on this: with the
// first two entries swapped, the question about exiting during a run would read "Searching
// files...". Being constexpr, it runs in the compiler and costs nothing in the program.
constexpr bool inOrder() {
  for (int i = 0; i < kTextCount; ++i)
    if (static_cast<int>(kTexts[i].id) != i) return false;
  return true;
}
// Size and order together make each enumerator of Text a valid index of its own entry. A new text
// therefore goes to the same place in the enum and in the table, and kTextCount has to count it;
// otherwise the build stops here or at the assert above.
static_assert(inOrder(), "entries in the order of Text");

// The Chinese tables, loaded from the embedded .qm files on first use.
const QTranslator* table(Language language) {
  // Slot 0 is Simplified and slot 1 Traditional. The translators are kept until the program ends,
  // so a pointer handed out stays valid after the call. An empty slot means not tried yet or
  // failed to load, and only the flags below tell which.
  static std::unique_ptr<QTranslator> tables[2];
  // Remembers the attempt and not its success, so a file that cannot be loaded is tried once and
  // not again for every text. Both arrays change without a lock, so the function expects calls
  // from one thread at a time.
  static bool tried[2] = {false, false};
  // Whatever is not Simplified gets the Traditional slot. That is right only because uiTextIn()
  // has answered for English and Automatic before it calls this function.
  const int slot = language == Language::SimplifiedChinese ? 0 : 1;
  if (!tried[slot]) {
    tried[slot] = true;
    // This translator is not installed in the application; uiTextIn() asks it directly. Both
    // Chinese tables can thus be loaded side by side, and a text can be had in a language other
    // than the one in effect.
    auto loaded = std::make_unique<QTranslator>();
    // The ":/" prefix names Qt's resource system, so these tables are read out of the program
    // itself. They have nothing to do with the .lng files in the languages folder.
    const char* file = slot == 0 ? ":/i18n/quillmere_zh_CN.qm" : ":/i18n/quillmere_zh_TW.qm";
    // Only a translator that has loaded moves into the slot. After a failure it is destroyed at
    // the end of this block and the slot stays empty.
    if (loaded->load(QString::fromLatin1(file))) tables[slot] = std::move(loaded);
  }
  // Null when the table failed to load, on this call or on an earlier one, so the caller has to
  // check it.
  return tables[slot].get();
}

}  // namespace

// The text in the language asked for, whatever the interface language is. Missing Chinese does not
// fall back to English: without the table, or without a translation for the entry, the result is a
// null string. A caller that wants English instead has to test for that itself.
QString uiTextIn(Language language, Text id) {
  // There is no range check here. The asserts cover the enumerators of Text, so id must be one of
  // them and not some number cast to the type.
  const TextEntry& entry = kTexts[static_cast<int>(id)];
  // Automatic ends up here as well and gives English, since this function does not look at the
  // system language. uiText() does not meet that case, because currentLanguage() has resolved it.
  if (language != Language::SimplifiedChinese && language != Language::TraditionalChinese)
    return QString::fromUtf8(entry.source.english);
  const QTranslator* chinese = table(language);
  if (!chinese) return {};
  // The English wording is part of the key, and so is the comment. After the wording of an entry
  // changes, its old translation no longer matches until the translation files are updated and the
  // .qm files are built again.
  return chinese->translate(kContext, entry.source.english, entry.source.comment);
}

// Asks for the language on every call, so a text fetched after setLanguage() is in the new
// language, while strings fetched before keep the old one and have to be set again. The first call
// can itself choose the language: when none is set, currentLanguage() takes it from the system and
// switches Qt's own texts with it.
QString uiText(Text id) {
  return uiTextIn(currentLanguage(), id);
}

// Puts the numbers in place of "%d" from left to right. "Pages: %d cleaned, %d unchanged, %d
// failed; " with 3, 5 and 0 gives "Pages: 3 cleaned, 5 unchanged, 0 failed; ". This is not printf:
// only the exact pair "%d" counts, there are no widths, and "%%" is no escape, so "%%d" with 5
// gives "%5". Numbers left over are ignored, and a "%d" left over stays in the text.
QString fillNumbers(const QString& format, std::initializer_list<qint64> numbers) {
  QString result;
  auto number = numbers.begin();
  for (qsizetype i = 0; i < format.size(); ++i) {
    // The bound is tested before the next character is read, so a '%' at the very end is copied
    // and nothing past the end is touched. The last test keeps the iterator from being read once
    // the numbers are used up.
    if (format.at(i) == QLatin1Char('%') && i + 1 < format.size() &&
        format.at(i + 1) == QLatin1Char('d') && number != numbers.end()) {
      // Plain decimal digits without group separators, whatever the locale: 12345 appears as
      // "12345". The increment moves on to the number for the next placeholder.
      result += QString::number(*number++);
      // Moves to the 'd', and the loop's own step then moves past it. Without this the letter
      // would be copied behind the number.
      ++i;
    } else {
      // Takes ordinary characters and also the '%' of anything that is not a "%d", so a "%s"
      // passes through unchanged.
      result += format.at(i);
    }
  }
  return result;
}

// Fetches the text in the language in effect and fills it in one step: ReasonOther with 5 gives
// "system error 5" in English. The choice between this overload and the next follows from the type
// of the braced values, so it has to fit the placeholders of the entry.
QString uiText(Text id, std::initializer_list<qint64> numbers) {
  return fillNumbers(uiText(id), numbers);
}

// Fills "%s" with strings by the same single pass as fillNumbers(). Values go straight to the
// result and are not searched for placeholders, which matters because paths may contain any
// characters. PageNotRead with "/a/%s.htm" and "permission denied" gives "/a/%s.htm: cannot read
// the page: permission denied"; replacing step by step in one string would put the reason into the
// file name.
QString uiText(Text id, std::initializer_list<QString> values) {
  const QString format = uiText(id);
  QString result;
  auto value = values.begin();
  for (qsizetype i = 0; i < format.size(); ++i) {
    // With the values used up this fails at the last test, and a remaining "%s" is copied as it
    // stands. A "%d" is not filled here either.
    if (format.at(i) == QLatin1Char('%') && i + 1 < format.size() &&
        format.at(i + 1) == QLatin1Char('s') && value != values.end()) {
      // Each value is used once, so one that should appear twice has to be given twice.
      result += *value++;
      ++i;
    } else {
      result += format.at(i);
    }
  }
  // Values beyond the last placeholder are dropped without notice, and with an empty list the
  // format comes back unchanged.
  return result;
}

// Gives a caption as plain text, in two passes: first it removes a mnemonic in brackets, as in
// "(&F)", then the single '&' marks. "Sea&ling:" becomes "Sealing:" and "Open(&O)..." becomes
// "Open...". Colons and dots stay, so a caller that does not want them has to cut them off.
QString withoutMnemonic(const QString& caption) {
  QString text = caption;
  // This has to come before the loop: once the '&' is gone, "(F)" could not be told from brackets
  // that belong to the wording. The pattern takes exactly one character other than '&', so "(&&)"
  // is left to the loop, which turns it into "(&)".
  text.remove(QRegularExpression(QStringLiteral("\\(&[^&]\\)")));
  QString plain;
  // The index moves in two places. The test in the loop steps over a '&' and leaves i at the
  // character behind it, and the step happens only for a '&' because the right side of && is not
  // evaluated otherwise. In "C&lose" the loop copies 'C', steps from '&' to 'l' and goes on to
  // "Close".
  for (qsizetype i = 0; i < text.size(); ++i) {
    // "&&" shows one '&'.
    if (text.at(i) == QLatin1Char('&') && ++i == text.size()) break;
    // The character behind a '&' is copied without being looked at again, which is how the second
    // one of a pair survives: "R && D" gives "R & D". A single '&' at the very end has nothing
    // behind it, so the loop has ended before this line and the mark is dropped.
    plain += text.at(i);
  }
  return plain;
}

}  // namespace quillmere
