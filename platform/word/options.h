#pragma once

#include <map>
#include <string>

namespace norvex::word {

enum class TextOption { kUserName, kUserInitials, kUserAddress, kPassword, kWritePassword };

enum class LogicalOption {
  // Of the document.
  kReadOnlyRecommended,
  kSaveFormsData,
  // Of the application.
  kDisplayStatusBar,
  kWPHelp,
  kEnableSound,
  kConfirmConversions,
  kAnimateScreenMovements,
  kAllowAccentedUppercase,
  kOvertype,
  kCreateBackup,
  kSaveNormalPrompt,
  kCheckSpellingAsYouType,
  kCheckGrammarAsYouType,
  kSuggestSpellingCorrections,
  kSuggestFromMainDictionaryOnly,
  kCheckGrammarWithSpelling,
  kShowReadabilityStatistics,
  // Of the window and its view.
  kDisplayRulers,
  kDisplayHorizontalScrollBar,
  kDisplayVerticalScrollBar,
  kDisplayVerticalRuler,
  kDisplayScreenTips,
  kShowAnimation,
  kShowPicturePlaceHolders,
  kShowFieldCodes,
  kShowBookmarks,
  kShowTabs,
  kShowSpaces,
  kShowParagraphs,
  kShowHyphens,
  kShowHiddenText,
  kShowAll,
  kShowDrawings,
  kShowObjectAnchors,
  kShowTextBoundaries,
  kShowHighlight,
};

// An option that the application does not offer has no entry.
struct Options {
  std::map<TextOption, std::string> text;
  std::map<LogicalOption, bool> logical;

  bool IsOn(LogicalOption option) const { return logical.contains(option) && logical.at(option); }
  bool operator==(const Options&) const = default;
};

}  // namespace norvex::word
