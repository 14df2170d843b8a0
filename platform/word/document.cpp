#include "platform/word/document.h"

#include "platform/files/file.h"
#include "platform/word/formats.h"

namespace norvex::word {
namespace {

struct Format {
  std::string_view extension;
  void (*write)(const Document&, const std::string& path);
};

Format Describe(SaveFormat format) {
  switch (format) {
    case SaveFormat::kRtf: return {"rtf", WriteRtf};
    case SaveFormat::kHtml: return {"html", WriteHtml};
    default: return {"docx", WriteDocx};
  }
}

}  // namespace

std::string_view ExtensionOf(SaveFormat format) {
  return Describe(format).extension;
}

void Document::SaveAs(const std::string& path, SaveFormat format) {
  try {
    Describe(format).write(*this, path);
  } catch (...) {
    EraseFile(path);
    throw;
  }
  fullName_ = path;
}

}  // namespace norvex::word
