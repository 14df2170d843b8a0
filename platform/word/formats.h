// The files that a document can be saved as, written page by page.
#pragma once

#include <memory>
#include <string>

#include "platform/office/shape.h"

namespace norvex::word {

class Document;

// Puts a document's pages into its file, in their order, as they come. It throws when the file cannot be
// written, and a writer that is dropped before it has finished leaves no file, and a file of that name as it
// was.
class DocumentWriter {
 public:
  virtual ~DocumentWriter() = default;

  // Every page but the last.
  virtual void WritePage(const office::Shapes& page) = 0;
  // The last page, then the end of the file.
  virtual void Finish(const office::Shapes& lastPage) = 0;
};

// Each creates its file at once. The document's page setup must stay as it is while the writer lives.
std::unique_ptr<DocumentWriter> StartDocx(const Document& document, const std::string& path);
std::unique_ptr<DocumentWriter> StartRtf(const Document& document, const std::string& path);
std::unique_ptr<DocumentWriter> StartHtml(const Document& document, const std::string& path);

}  // namespace norvex::word
