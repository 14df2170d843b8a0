#pragma once

#include <map>

#include "platform/files/file.h"
#include "shared/classes/norvex/preview/preview_file.h"
#include "tests/support/reports/conversion_test.h"

namespace norvex::test {

struct Format {
  std::string name;
  int fileType;
  std::string pageMark;  // stands once for every page in the text of the file
  bool plainExcel = false;
  bool fullPlainExcel = false;
};

inline const Format kEveryFormat[] = {
    {"Pdf", cnPDF, "\f"},
    {"Html", cnHTML, "<DIV CLASS"},
    {"Xml", cnXML, ""},
    {"Word", cnWORD, "<w:sectPr"},
    {"Rtf", cnRTF, "\\sectd"},
    {"Excel", cnEXCEL, "<sheet "},
    {"ExcelPlain", cnEXCEL, "<sheet ", true},
    {"ExcelFullPlain", cnEXCEL, "<sheet ", false, true},
};

// There is no data file of preview pages.
inline std::vector<Format> FormatsOfPreviews() {
  std::vector<Format> formats(std::begin(kEveryFormat), std::end(kEveryFormat));
  std::erase_if(formats, [](const Format& format) { return format.fileType == cnXML; });
  return formats;
}

inline std::string FormatName(const testing::TestParamInfo<Format>& info) {
  return info.param.name;
}

class EveryWriter : public ConversionTest, public testing::WithParamInterface<Format> {
 protected:
  std::unique_ptr<AnyFile> NewWriter(const Format& format) {
    auto writer = library.CreateWriter(WriterClassName(format.fileType), format.fileType);
    writer->lPlainExcel = format.plainExcel;
    writer->lPlainExcelFull = format.fullPlainExcel;
    return writer;
  }
};

// The text of a written file, in the order in which the document holds it.
inline std::string TextOf(const std::string& file, const Format& format) {
  if (format.fileType == cnPDF) return OutputOf({"pdftotext", "-raw", file, "-"});
  const bool isZipped = format.fileType == cnWORD || format.fileType == cnEXCEL;
  return isZipped ? OutputOf({"unzip", "-p", file, "*.xml"}) : ReadFile(file);
}

// A word that can be found again in any format: a letter for its kind, and a number, between two Zs.
inline std::string Token(char kind, int number) {
  return fmt::format("Z{}{}Z", kind, number);
}

// The numbers of the words of that kind, in the order of the text.
inline std::vector<int> TokensIn(const std::string& text, char kind) {
  std::vector<int> numbers;
  const std::string start{'Z', kind};
  for (size_t at = 0; (at = text.find(start, at)) != std::string::npos; ++at) {
    const size_t end = text.find_first_not_of("0123456789", at + 2);
    if (end > at + 2 && end != std::string::npos && text[end] == 'Z')
      numbers.push_back(std::stoi(text.substr(at + 2, 9)));
  }
  return numbers;
}

inline std::map<int, int> CountTokens(const std::string& text, char kind) {
  std::map<int, int> counts;
  for (const int number : TokensIn(text, kind)) ++counts[number];
  return counts;
}

// A window that only runs the layout, and keeps the text of every row, a page mark before each page's.
class LayoutOnlyForm : public PreviewForm {
 public:
  LayoutOnlyForm(PreviewFile& renderer, std::string& text) : renderer_(renderer), text_(text) {}

  void ShowModal() override {
    EXPECT_EQ(renderer_.LayOut(), cnOK) << renderer_.GetDiagnostics().Failure();
    for (int page = 1; page <= renderer_.Table().PageCount(); ++page) {
      text_ += '\f';
      for (const PreviewRow& row : renderer_.Table().RowsOf(page)) text_ += row.mSource + '\n';
    }
  }
  void Yield() override {}
  void Release() override { renderer_.Abort(); }

 private:
  PreviewFile& renderer_;
  std::string& text_;
};

// Every preview of the library only lays its report out, and adds the text of its pages to `text`.
inline void LayOutPreviewsInto(Norvex& library, std::string& text) {
  library.Writers().Register("PreviewFile", [&](const Host& host, int) {
    return std::make_unique<PreviewFile>(
        host, [&](PreviewFile& renderer) { return std::make_unique<LayoutOnlyForm>(renderer, text); });
  });
}

}  // namespace norvex::test
