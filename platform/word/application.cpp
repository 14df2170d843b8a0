/*
 * Sets up the options and holds the single current document, which the desktop shows from its
 * saved file.
 */
#include "platform/word/application.h"

#include "platform/desktop/desktop.h"

namespace norvex::word {

Application::Application(Desktop& desktop, int version) : desktop_(desktop), version_(version) {
  // Every option up to the last named here gets an entry; one numbered higher would have none.
  for (int option = 0; option <= static_cast<int>(TextOption::kWritePassword); ++option)
    options.text[static_cast<TextOption>(option)] = "";
  for (int option = 0; option <= static_cast<int>(LogicalOption::kShowHighlight); ++option)
    options.logical[static_cast<LogicalOption>(option)] = false;
  options.logical[LogicalOption::kCheckSpellingAsYouType] = true;
  options.logical[LogicalOption::kCheckGrammarAsYouType] = true;
}

Document& Application::AddDocument() {
  // The new document replaces the old, so references to the old one end here. It keeps a reference
  // to `options`, not a copy.
  document_ = std::make_unique<Document>(options);
  return *document_;
}

void Application::MakeVisible() {
  desktop_.ShellExecute(ShellVerb::kOpen, document_->FullName());
  // Reached only when the desktop has not thrown.
  visible_ = true;
}

}  // namespace norvex::word
