/*
 * Finds and creates writers by class name, maps export file types to those names, and opens a
 * table that the user picks. A caller can pass the result of WriterClassName() to Create(), which
 * gives null for the empty name unless a factory was registered under it.
 */
#include "shared/classes/norvex/engine/host.h"

#include "platform/desktop/desktop.h"
#include "platform/language/runtime.h"
#include "platform/text/error.h"
#include "platform/text/utf8.h"
#include "shared/classes/norvex/engine/any_file.h"

namespace norvex {

void WriterRegistry::Register(std::string_view className, Factory factory) {
  // Both this and Create() convert the name to upper case, which is what makes letter case
  // irrelevant.
  factories_[ToUpper(className)] = std::move(factory);
}

std::unique_ptr<AnyFile> WriterRegistry::Create(std::string_view className, const Host& host,
                                                int fileType) const {
  const auto found = factories_.find(ToUpper(className));
  return found == factories_.end() ? nullptr : found->second(host, fileType);
}

std::string_view WriterClassName(int fileType) {
  switch (fileType) {
    case cnWORD:
    case cnRTF: return "WordFile";
    case cnHTML: return "HTMLFile";
    case cnEXCEL: return "ExcelFile";
    case cnXML: return "XMLFile";
    case cnPREVIEW: return "PreviewFile";
    case cnBMP: return "BMPFile";
    case cnPDF: return "PDFFile";
    default: return {};
  }
}

void OpenPickedTable(const Host& host) {
  const auto table = host.desktop.PickTable();
  // Without a pick, the work area stays as it was.
  if (!table) return;
  try {
    host.runtime.Use(*table, {}, host.runtime.Session().SelectedNumber());
  } catch (const Error& error) {
    host.desktop.Log(fmt::format("error: {}", error.what()));
  }
}

}  // namespace norvex
