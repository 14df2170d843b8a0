#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace norvex {

class AnyFile;
class Desktop;
class FontLibrary;
class Runtime;
class WriterRegistry;

// The surroundings of a writer, which must outlive it.
struct Host {
  Runtime& runtime;
  Desktop& desktop;
  FontLibrary& fonts;
  const WriterRegistry& writers;
};

// Creates writers by class name, in any letter case.
class WriterRegistry {
 public:
  // Only WordFile reads the export file type: 3 makes it save RTF.
  using Factory = std::function<std::unique_ptr<AnyFile>(const Host& host, int fileType)>;

  // Replaces a factory of the same name.
  void Register(std::string_view className, Factory factory);

  template <typename Writer>
  void Register(std::string_view className) {
    Register(className, [](const Host& host, int) { return std::make_unique<Writer>(host); });
  }

  // Null when there is no such class.
  std::unique_ptr<AnyFile> Create(std::string_view className, const Host& host, int fileType = 0) const;

 private:
  std::map<std::string, Factory> factories_;
};

// For cnNO_OPEN_TABLE: lets the user pick a table, and opens it in the selected work area. A failure is
// logged.
void OpenPickedTable(const Host& host);

// "PDFFile" for cnPDF, and so on; empty for a number that is no export file type.
std::string_view WriterClassName(int fileType);

}  // namespace norvex
