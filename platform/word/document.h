// A document of floating shapes, one section to a page. Lengths are points, and a shape's position counts
// from the left and top margins of its page.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "platform/office/shape.h"
#include "platform/word/options.h"
#include "platform/word/page_setup.h"

namespace norvex::word {

enum class SaveFormat { kDocument = 0, kRtf = 6, kHtml = 8 };

// Without the dot.
std::string_view ExtensionOf(SaveFormat format);

class DocumentWriter;

class Document {
 public:
  // One blank section.
  explicit Document(const Options& options);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // The application's, as they are at the moment.
  const Options& GetOptions() const { return options_; }

  // Of every section.
  PageSetup pageSetup;

  // Adds a page at the end. While the document is saved as it goes, the page before goes into the file.
  void AddSection();
  // The pages that the document holds: all of them, or the last while it is saved as it goes.
  const std::deque<office::Shapes>& Sections() const { return sections_; }
  // Those in the file and those held.
  int SectionCount() const { return savedSections_ + static_cast<int>(sections_.size()); }
  // The shapes anchored in the last section.
  office::Shapes& Shapes() { return sections_.back(); }

  // New shapes start with the line, fill and text frame of this one.
  void SetShapesDefaultProperties(const office::Shape& shape) { resources_.defaults = shape; }
  const office::PictureStore& Pictures() const { return resources_.pictures; }

  // Saves the document as it goes, so that a long one needs no more memory than a page: from now on each
  // page goes into the file as soon as the next one is added, and SaveAs() with the same path and format ends
  // the file. The page setup must stay as it is. Throws when the file cannot be made.
  void StartSaveAs(const std::string& path, SaveFormat format);
  // Throws, leaving a file of that name as it was, when it cannot be written, and also when pages have gone
  // into another file.
  void SaveAs(const std::string& path, SaveFormat format);
  // Empty until the document has been saved.
  const std::string& FullName() const { return fullName_; }

 private:
  const Options& options_;
  office::ShapeResources resources_;
  std::deque<office::Shapes> sections_;
  int savedSections_ = 0;                   // in the file, no longer held
  std::unique_ptr<DocumentWriter> writer_;  // while the document is saved as it goes
  std::string savingTo_;
  SaveFormat savingAs_ = SaveFormat::kDocument;
  std::string fullName_;
};

}  // namespace norvex::word
