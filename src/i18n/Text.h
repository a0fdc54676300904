#pragma once

#include <QString>

#include <initializer_list>

#include "i18n/Language.h"

namespace quillmere {

// Every text the windows show, by what it is for. The English texts are kept
// in Text.cpp; the Chinese ones are Qt translation files keyed by the context
// "Text", the English text and the comment there, so translators work with
// the usual Qt tools.
enum class Text {
  ExitWhileRunningQuestion,
  SearchingFiles,
  OverwriteQuestion,
  StoppedStatus,
  SourceFolderMissing,
  MakerName,
  SourceFolderLabel,
  TargetFolderLabel,
  IncludeSubfolders,
  RemoveScriptsOption,
  RemoveCommentsOption,
  RemoveAllOption,
  StartButton,
  FileMenu,
  ExitCommand,
  HelpMenu,
  ContentsCommand,
  TipsCommand,
  MakerProducts,
  WebsiteCommand,
  FeedbackCommand,
  AboutCommand,
  MoreCommand,
  StopQuestion,
  StopButton,
  ContentsText,
  TipsText,
  RemoveOptionTitle,
  AboutNotice,
  ProductName,
  PreferencesCommand,
  OptionsMenu,
  LanguagesMenu,
  EnglishLanguage,
  SimplifiedChineseLanguage,
  TraditionalChineseLanguage,
  SourceTitle,
  ProcessByFiles,
  ProcessByFolder,
  SaveResultsTitle,
  SameFolderChoice,
  OwnFolderChoice,
  RebuildStructure,
  AddFilesHint,
  RemoveFileHint,
  ClearListHint,
  SourcePage,
  AddFilesButton,
  RemoveFileButton,
  ClearListButton,
  OkButton,
  CancelButton,
  PreferencesTitle,
  DestinationPage,
  RemoveOptionPage,
  ProcessMethodTitle,
  EmailLabel,
  WebsiteLabel,
  ProductsCommand,
  ResetButton,
  ResetQuestion,
  AutomaticLanguage,
  LanguageTitle,
  ScriptsResult,
  CommentsResult,
  AllResult,
  IFramesResult,
  RemoveIFramesOption,
  FailedPages,
  NoLinkOpener,
  LinkNotValid,
  LinkNotOpened,
  CopyAddressButton,
  IncludeSubfoldersHint,
  EmailHint,
  WebsiteHint,
  UnexpectedError,
  SettingsNotWritten,
  FailedPage,
  PassedOverMissing,
  PassedOverNotRegular,
  FolderNotMade,
  PageNotRead,
  PageNotWritten,
  OutputIsLink,
  OutputOutsideDestination,
  OutputIsSource,
  OutputShared,
  ReasonNoSuchFile,
  ReasonPermissionDenied,
  ReasonNoSpace,
  ReasonReadOnlyFileSystem,
  ReasonIsFolder,
  ReasonNotFolder,
  ReasonNameTooLong,
  ReasonNoMemory,
  ReasonQuota,
  ReasonInputOutput,
  ReasonReadOnlyFile,
  ReasonNotRegular,
  ReasonNoTemporaryName,
  ReasonChangedMeanwhile,
  ReasonOther,
  DestinationMissing,
  LineBreaksLabel,
  KeepLineBreaksChoice,
  CrLfLineBreaksChoice,
  OverwriteQuestionOne,
  ClashRefused,
  CancelledStatus,
  RelativeDestination,
  SealingLabel,
  SealNoneChoice,
  SealedChoice,
  OfflineChoice,
  SealingHint,
  StylesLabel,
  AllStylesChoice,
  HeadStyleChoice,
  PagesStatus,
  NoPagesStatus,
  SearchArchives,
  RecordsStatus,
  ArgumentsNotUsed,
};

inline constexpr int kTextCount = static_cast<int>(Text::ArgumentsNotUsed) + 1;

// The text in the interface language (chosen from the system first when none
// is set yet).
QString uiText(Text id);
// The text in a language; Automatic counts as English.
QString uiTextIn(Language language, Text id);
// The text with its "%d" placeholders filled in, in order.
QString uiText(Text id, std::initializer_list<qint64> numbers);
// A text with "%d" placeholders, each replaced by the next of numbers.
QString fillNumbers(const QString& format, std::initializer_list<qint64> numbers);
// The text with its "%s" placeholders filled in, in order.
QString uiText(Text id, std::initializer_list<QString> values);
// A caption without the '&' that marks its Alt key (nor the "(&X)" Chinese
// captions append), for where it shows as a title: "&About" is "About".
QString withoutMnemonic(const QString& caption);

}  // namespace quillmere
