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

inline const auto kEveryFormat = testing::Values(
    Format{"Pdf", cnPDF, "\f"}, Format{"Html", cnHTML, "<DIV CLASS"}, Format{"Xml", cnXML, ""},
    Format{"Word", cnWORD, "<w:sectPr"}, Format{"Rtf", cnRTF, "\\sectd"}, Format{"Excel", cnEXCEL, "<sheet "},
    Format{"ExcelPlain", cnEXCEL, "<sheet ", true}, Format{"ExcelFullPlain", cnEXCEL, "<sheet ", false, true});

inline std::string FormatName(const testing::TestParamInfo<Format>& info) {
  return info.param.name;
}

class EveryWriter : public ConversionTest, public testing::WithParamInterface<Format> {
 protected:
  std::unique_ptr<AnyFile> NewWriter() {
    auto writer = library.CreateWriter(WriterClassName(GetParam().fileType), GetParam().fileType);
    if (!writer) throw Error("no writer for {}", GetParam().name);
    writer->lPlainExcel = GetParam().plainExcel;
    writer->lPlainExcelFull = GetParam().fullPlainExcel;
    return writer;
  }
};

}  // namespace norvex::test
