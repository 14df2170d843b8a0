#pragma once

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

}  // namespace norvex::test
