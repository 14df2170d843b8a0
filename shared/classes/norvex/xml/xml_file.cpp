/*
 * Writes the report's fields as rows of an XML file, behind a schema that names the columns.
 * StartDocument lays out one cell for each field and writes the schema; DrawObject then only fills
 * cells. A row reaches the file when the next record begins or, for the last one, in
 * FinishDocument, which also closes the root element. BeginRecord and WriteRow share the flag that
 * says whether a row is pending.
 */
#include "shared/classes/norvex/xml/xml_file.h"

#include <algorithm>

#include "platform/files/paths.h"
#include "platform/text/error.h"
#include "platform/text/markup.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

// The schema lets itself stand among the rows, so that the file validates as it is.
constexpr std::string_view kHead = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<NorvexData>
  <xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" id="NorvexData">
    <xsd:element name="NorvexData">
      <xsd:complexType>
        <xsd:sequence>
          <xsd:any namespace="http://www.w3.org/2001/XMLSchema" processContents="skip" minOccurs="0"/>
          <xsd:element name="{}" minOccurs="0" maxOccurs="unbounded">
            <xsd:complexType>
              <xsd:sequence>
{}              </xsd:sequence>
            </xsd:complexType>
          </xsd:element>
        </xsd:sequence>
      </xsd:complexType>
    </xsd:element>
  </xsd:schema>
)";

// The Latin and Cyrillic letters that every edition of XML allows in a name.
bool IsNameLetter(char32_t c) {
  // The first range spans more than a name allows. The bound 0xC0 keeps out letters such as µ
  // (0xB5), and IsLetter the signs between, such as × (0xD7).
  constexpr std::pair<char32_t, char32_t> kRanges[] = {
      {'A', 0x131}, {0x141, 0x148}, {0x14A, 0x17E}, {0x410, 0x44F}};
  return IsLetter(c) && (c < 0x80 || c >= 0xC0) &&
         std::ranges::any_of(kRanges, [&](auto range) { return c >= range.first && c <= range.second; });
}

std::string ElementName(std::string_view text) {
  std::string name;
  for (size_t offset = 0; offset < text.size();) {
    const char32_t c = NextCharacter(text, offset);
    const bool mayFollow = (c >= '0' && c <= '9') || c == '-' || c == '.';
    // Digits, hyphens and dots may not begin a name, so "2024 Sales" becomes "_2024_Sales": one
    // underscore put in front, one in place of the blank.
    if (mayFollow && name.empty()) name += '_';
    AppendCharacter(name, mayFollow || IsNameLetter(c) ? c : '_');
  }
  return name;
}

}  // namespace

ResultCode XMLFile::StartDocument() {
  if (PreviewWindow()) return cnWRONG_EXPORT_FILE_TYPE;
  if (Model().nFieldNumber == 0) {
    EditDiagnostics().Fail("the report has no field");
    return cnCANNOT_INSTANCE_XML_FILES;
  }
  cNewReportDataTableAlias = ElementName(std::string(StemOf(ReportName())) + "_NorvXML");
  row_.clear();
  // Names count from 1 but cells from 0, so a field whose nDataColumn is 2 fills F3.
  for (int number = 1; number <= Model().nFieldNumber; ++number) row_.push_back({fmt::format("F{}", number)});
  WriteSchema();
  return cnOK;
}

void XMLFile::BeginRecord(double percentage) {
  AnyFile::BeginRecord(percentage);
  // The previous row must go out before the flag is set. At the first record the flag is still
  // off, so nothing is written.
  WriteRow();
  hasRow_ = true;
}

void XMLFile::DrawObject(const PlacedObject& placed, const AnyObject& object, const AnyBand& /*band*/) {
  // The cast is unchecked and relies on the layout handing over fields only. A later print in the
  // same record replaces the earlier text.
  row_[static_cast<const AnyField&>(object).nDataColumn].text = placed.mSource;
}

void XMLFile::FinishDocument() {
  WriteRow();
  ExportFile().Write("</NorvexData>\n");
}

void XMLFile::FillMail(MailItem& mail) {
  if (lAsAttachment) return AnyFile::FillMail(mail);
  mail.htmlBody = ReadFile(OutputPath());
}

void XMLFile::WriteSchema() {
  std::string columns;
  for (const Cell& cell : row_) {
    columns +=
        fmt::format("{:16}<xsd:element name=\"{}\" type=\"xsd:string\"/>\n", "", cell.cBoundedDataField);
  }
  ExportFile().Write(fmt::format(kHead, cNewReportDataTableAlias, columns));
}

// A row is complete only when the next record begins: group footers and the summary still write into it.
void XMLFile::WriteRow() {
  if (!std::exchange(hasRow_, false)) return;
  std::string& out = rowText_;
  out.assign("  <").append(cNewReportDataTableAlias).append(">\n");
  for (auto& [name, text] : row_) {
    out.append("    <").append(name) += '>';
    // Only the text needs escaping, since the names are built from allowed characters.
    AppendXmlEscaped(out, text);
    out.append("</").append(name).append(">\n");
    // A field that does not print in the next record then gives an empty element, not the old
    // value.
    text.clear();
  }
  ExportFile().Write(out.append("  </").append(cNewReportDataTableAlias).append(">\n"));
}

}  // namespace norvex
