/*
 * Holds a document's pages and hands them to the writer of the chosen format. SaveAs() alone
 * writes them all at once; after StartSaveAs() each page goes to the writer, and out of memory,
 * when the next is added, and SaveAs() ends the file.
 */
#include "platform/word/document.h"

#include "platform/files/file.h"
#include "platform/text/error.h"
#include "platform/word/formats.h"

namespace norvex::word {
namespace {

struct Format {
  std::string_view extension;
  std::unique_ptr<DocumentWriter> (*start)(const Document&, const std::string& path);
};

Format Describe(SaveFormat format) {
  switch (format) {
    case SaveFormat::kRtf: return {"rtf", StartRtf};
    case SaveFormat::kHtml: return {"html", StartHtml};
    default: return {"docx", StartDocx};
  }
}

}  // namespace

std::string_view ExtensionOf(SaveFormat format) {
  return Describe(format).extension;
}

Document::Document(const Options& options) : options_(options) {
  AddSection();
}

Document::~Document() = default;

void Document::AddSection() {
  if (writer_) {
    writer_->WritePage(sections_.back());
    sections_.pop_back();
    ++savedSections_;
  }
  sections_.emplace_back(resources_);
}

void Document::StartSaveAs(const std::string& path, SaveFormat format) {
  if (writer_ || savedSections_ > 0) throw Error("{}: the document is saved as {} already", path, savingTo_);
  writer_ = Describe(format).start(*this, path);
  savingTo_ = path;
  savingAs_ = format;
  // The last page stays, as it may still get shapes.
  for (; sections_.size() > 1; ++savedSections_) {
    writer_->WritePage(sections_.front());
    sections_.pop_front();
  }
}

void Document::SaveAs(const std::string& path, SaveFormat format) {
  if (writer_ && (path != savingTo_ || format != savingAs_))
    throw Error("{}: the document is being saved as {}", path, savingTo_);
  // The writer is gone but so are the earlier pages, so a second file would be incomplete.
  if (!writer_ && savedSections_ > 0)
    throw Error("{}: the pages before the last have gone into {}", path, savingTo_);
  // Moving the writer out ends saving as it goes, even if a later step throws.
  const auto writer = writer_ ? std::move(writer_) : Describe(format).start(*this, path);
  for (size_t page = 0; page + 1 < sections_.size(); ++page) writer->WritePage(sections_[page]);
  writer->Finish(sections_.back());
  // Set only after Finish() has succeeded, so a failed save keeps the earlier name.
  fullName_ = path;
}

}  // namespace norvex::word
