/*
 * Reads a temporary print report back into preview rows and prints them as one PDF job. The
 * constructor goes through the records once, takes the paper from the header and notes the record
 * numbers of the objects under their conditions. Print then reads the records of one page copy
 * after another, rebuilds the rows through ReadObject, and hands the finished document to the
 * desktop. ReadObject undoes what CreateObjectRecord did when the report was written.
 */
#include "shared/classes/norvex/preview/report_printer.h"

#include "platform/desktop/desktop.h"
#include "platform/files/file.h"
#include "platform/fonts/font_library.h"
#include "platform/language/runtime.h"
#include "platform/text/code_page.h"
#include "platform/text/error.h"
#include "shared/classes/norvex/engine/object_reader.h"
#include "shared/classes/norvex/engine/text_layout.h"
#include "shared/classes/norvex/preview/print_report.h"

namespace norvex {
namespace {

void ReadShape(PreviewRow& row, const ReportRecord& record) {
  row.lStretch = record.STRETCH;
  row.nBorderWidth = record.PENSIZE;
  row.nBorderStyle = record.GetPenPattern();
  row.nBorderColor = record.PenColor();
}

void ReadLine(PreviewRow& row, const ReportRecord& record) {
  ReadShape(row, record);
  // The record holds the line's thickness as its size across. The row has it in nBorderWidth
  // already, so that size goes back to 0.
  row.lVertical = record.OFFSET == 0;
  (row.lVertical ? row.nWidth : row.nHeight) = 0;
}

void ReadBox(PreviewRow& row, const ReportRecord& record) {
  ReadShape(row, record);
  row.nRectangleType = static_cast<uint8_t>(record.OFFSET);
  row.nFillStyle = record.GetFillPattern();
  row.nFillColor = record.FillColor();
}

}  // namespace

// The code page is asked of report_, which therefore has to be declared, and so built, before
// codePage_.
ReportPrinter::ReportPrinter(const Host& host, std::string_view reportPath)
    : host_(host), report_(reportPath), codePage_(CodePage::Get(report_.CodePageNumber())) {
  for (RecordNumber number = 1; number <= report_.RecordCount(); ++number) {
    const auto record = ReadRecord(number);
    if (!record) continue;
    if (record->OBJTYPE == cnREPOBJ_HEADER)
      page_ = PageSettings(*record, {.unitsPerInch = cnPIXELS_PER_INCH}, host);
    // Numbers are added in record order, which keeps the order in which the rows of a page were
    // written.
    if (ObjectReader::IsObject(*record)) objects_[record->SUPEXPR].push_back(number);
  }
}

std::optional<ReportRecord> ReportPrinter::ReadRecord(RecordNumber number) const {
  auto record = report_.Read(number);
  // Reading has decoded the memos by the table's code page, though they were UTF-8 already.
  if (record) {
    // Encoding by the same code page gives the first bytes back. Under code page 1252, for
    // example, the two UTF-8 bytes of é are read as Ã and ©, and encoding those restores the two
    // bytes.
    for (std::string* memo : {&record->EXPR, &record->PICTURE, &record->FONTFACE})
      *memo = codePage_.Encode(*memo);
  }
  return record;
}

void ReportPrinter::Print(std::span<const int64_t> sequences, std::string_view title,
                          const PrintDocumentFactory& createDocument) {
  const auto document = createDocument(host_.fonts, page_);
  for (const int64_t sequence : sequences) document->AddPage(RowsOf(sequence));

  // The job holds only the path of the file, so the folder has to live until the desktop call has
  // returned.
  const TemporaryFolder folder;
  const PrintJob job{.file = folder / "pages.pdf",
                     .title = std::string(title),
                     .paperWidth = page_.nPhysicalPaperWidth * cnPOINTS_PER_PIXELS,
                     .paperHeight = page_.nPhysicalPaperLength * cnPOINTS_PER_PIXELS};
  WriteFile(job.file, document->Finish());
  host_.desktop.Print(job);
}

std::vector<PreviewRow> ReportPrinter::RowsOf(int64_t sequence) {
  const auto found = objects_.find(PageCondition(sequence));
  // The sequences must be those that WritePrintReport returned, which leave out the copies without
  // rows.
  if (found == objects_.end()) throw Error("the print report lacks page {}", sequence);
  std::vector<PreviewRow> rows;
  rows.reserve(found->second.size());
  for (const RecordNumber number : found->second) {
    const auto record = ReadRecord(number);
    if (!record) throw Error("the print report has lost its record {}", number);
    rows.push_back(ReadObject(*record));
  }
  return rows;
}

PreviewRow ReportPrinter::ReadObject(const ReportRecord& record) {
  // Takes back the shift and the factor of the stored place: a VPOS of exactly cnBAND_HEIGHT
  // becomes nTop 0.
  PreviewRow row{{.nObjectType = static_cast<ObjectType>(record.OBJTYPE),
                  .nTop = record.VPOS / cnFACTOR - cnBAND_HEIGHT_IN_PIXELS,
                  .nLeft = record.HPOS / cnFACTOR,
                  .nWidth = record.WIDTH / cnFACTOR,
                  .nHeight = record.HEIGHT / cnFACTOR,
                  .lTransparent = record.MODE == 1,
                  .nStretch = record.GetPictureFit()}};
  if (row.IsText()) ReadText(row, record);
  if (row.nObjectType == cnREPOBJ_LINE) ReadLine(row, record);
  if (row.nObjectType == cnREPOBJ_BOX) ReadBox(row, record);
  // PICTURE holds an expression, not the plain text, and has to be evaluated.
  if (row.nObjectType == cnREPOBJ_IMAGE) row.mSource = host_.runtime.Evaluate(record.PICTURE).AsText();
  return row;
}

void ReportPrinter::ReadText(PreviewRow& row, const ReportRecord& record) {
  // A label loses its two delimiters: [Total] has 7 characters, and the 5 from index 1 are Total.
  // A field is evaluated, and its expression may call GetObjectValue, so the variable named by
  // kRendererVariable must be set by then.
  row.mSource = row.nObjectType == cnREPOBJ_TEXT ? record.EXPR.substr(1, record.EXPR.size() - 2)
                                                 : host_.runtime.Evaluate(record.EXPR).AsText();
  // The line feeds of the preview were written as carriage returns, in labels directly and in
  // fields as CHR(13).
  UnifyLineBreaks(row.mSource);
  row.nAlignment = record.GetAlignment();
  // The row refers to the string in the set. Elements of an unordered_set stay where they are when
  // it grows, so earlier rows keep valid names, and a known name is not stored twice.
  row.mFontName = *fontNames_.insert(record.FONTFACE).first;
  row.nFontSize = record.FONTSIZE;
  row.lFontBold = record.FONTSTYLE & kBoldBit;
  row.lFontItalic = record.FONTSTYLE & kItalicBit;
  row.lFontUnderline = record.FONTSTYLE & kUnderlineBit;
  row.lFontStrikeThru = record.FONTSTYLE & kStrikeThruBit;
  // The record has no line height, so it is taken anew from the font.
  row.nStringHeight = host_.fonts.Find(record.FONTFACE, record.FONTSIZE).LineHeight();
  row.nDisabledForeColor = record.PenColor();
  row.nDisabledBackColor = record.FillColor();
}

}  // namespace norvex
