#pragma once

#include <memory>

#include "platform/word/document.h"
#include "platform/word/options.h"

namespace norvex {
class Desktop;
}

namespace norvex::word {

enum class WindowState { kNormal, kMaximized };

// The word processor, with one document at a time. It has no window of its own: the desktop's program for the
// saved file shows it. Printing is the writer's, which draws the pages that it laid out.
class Application {
 public:
  static constexpr int kCurrentVersion = 16;

  explicit Application(Desktop& desktop, int version = kCurrentVersion);

  int Version() const { return version_; }

  Options options;
  WindowState windowState = WindowState::kNormal;

  // A blank document, which lives until the next one is added or the application quits.
  Document& AddDocument();
  // Null when there is none.
  Document* ActiveDocument() { return document_.get(); }

  // This needs the document saved, and throws what the desktop throws.
  void MakeVisible();

  bool IsVisible() const { return visible_; }
  void Quit() { document_.reset(); }

 private:
  Desktop& desktop_;
  int version_;
  std::unique_ptr<Document> document_;
  bool visible_ = false;
};

}  // namespace norvex::word
