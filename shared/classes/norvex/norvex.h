#pragma once

#include <memory>
#include <string_view>

#include "platform/desktop/desktop.h"
#include "platform/fonts/font_library.h"
#include "platform/language/runtime.h"
#include "shared/classes/norvex/engine/any_file.h"

namespace norvex {

// The class library: a run time, the host's fonts and every writer by its class name. It must outlive its
// writers.
class Norvex {
 public:
  explicit Norvex(Desktop& desktop);

  // "PDFFile", "WordFile" (with cnWORD or cnRTF), "ExcelFile", "HTMLFile", "XMLFile", "PreviewFile" or
  // "BMPFile". Null for any other name.
  std::unique_ptr<AnyFile> CreateWriter(std::string_view className, int fileType = 0);

  Runtime& GetRuntime() { return runtime_; }
  WriterRegistry& Writers() { return writers_; }
  const Host& GetHost() const { return host_; }

 private:
  Runtime runtime_;
  FontLibrary fonts_;
  WriterRegistry writers_;
  Host host_;
};

}  // namespace norvex
