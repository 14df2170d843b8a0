// A document of floating shapes, one section to a page. Lengths are points, and a shape's position counts
// from the left and top margins of its page.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/office/shape.h"
#include "platform/word/options.h"
#include "platform/word/page_setup.h"

namespace norvex::word {

enum class SaveFormat { kDocument = 0, kRtf = 6, kHtml = 8 };

// Without the dot.
std::string_view ExtensionOf(SaveFormat format);

class Document {
 public:
  // One blank section.
  explicit Document(const Options& options) : options_(options) { AddSection(); }

  // The application's, as they are at the moment.
  const Options& GetOptions() const { return options_; }

  // Of every section.
  PageSetup pageSetup;

  // Adds a page at the end.
  void AddSection() { sections_.emplace_back(resources_); }
  const std::deque<office::Shapes>& Sections() const { return sections_; }
  // The shapes anchored in the last section.
  office::Shapes& Shapes() { return sections_.back(); }

  // New shapes start with the line, fill and text frame of this one.
  void SetShapesDefaultProperties(const office::Shape& shape) { resources_.defaults = shape; }
  const office::PictureStore& Pictures() const { return resources_.pictures; }

  // Throws, leaving no file, when it cannot be written.
  void SaveAs(const std::string& path, SaveFormat format);
  // Empty until the document has been saved.
  const std::string& FullName() const { return fullName_; }

 private:
  const Options& options_;
  office::ShapeResources resources_;
  std::deque<office::Shapes> sections_;
  std::string fullName_;
};

}  // namespace norvex::word
