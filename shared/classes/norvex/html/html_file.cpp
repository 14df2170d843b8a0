#include "shared/classes/norvex/html/html_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/files/paths.h"
#include "platform/text/error.h"
#include "shared/classes/norvex/engine/picture_area.h"

namespace norvex {
namespace {

// A page is measured from the printer's offset, which the footers already take off the usable height; the
// test of whether a band fits adds no offset again, so that a page holds what it holds on the PDF's paper.
constexpr LayoutRules kHtmlRules{
    .unitsPerInch = cnPIXELS_PER_INCH,
    .footersAddPrinterOffset = true,
    .pageTop = LayoutRules::PageTop::kLessPrinterOffset,
    .drawsSpanningBoxesInPieces = true,
    .lastPiece = LayoutRules::LastPiece::kLongerOnWholePage,
    .laysOutBeyondRightEdge = true,
    .drawsMissingPictures = true,
    .trimsWrappedLines = false,
    .wideNumbersGrowLeft = true,
};

// A stretching box comes after the texts inside it, and its fill would hide them.
bool IsFilled(const PlacedObject& object) {
  return object.nFillStyle == cnREPORT_FILL_PATTERN_NO_FILL_ONLY_COLOR && !object.lStretch;
}

// A browser shows nothing for a file that holds no picture, so the file is named. Of a missing file the
// layout has told already.
std::optional<PictureInfo> InspectFile(const std::string& file, Diagnostics& diagnostics) {
  std::string bytes;
  try {
    bytes = ReadFile(file);
  } catch (const Error&) {
    return std::nullopt;
  }
  auto picture = InspectPicture(bytes);
  if (!picture) diagnostics.Warn(fmt::format("{}: not a BMP, PNG, JPEG or GIF picture", file));
  return picture;
}

// A file as a page in `folder` names it, so that the page finds it wherever the two are served from together.
std::string RelativeTo(std::string_view folder, std::string_view file) {
  const std::filesystem::path path = std::filesystem::path(file).lexically_normal();
  const std::filesystem::path relative =
      path.lexically_relative(std::filesystem::path(folder).lexically_normal());
  return relative.empty() ? path.string() : relative.string();
}

bool TryToCopy(const std::string& from, const std::string& to) {
  try {
    CopyFile(from, to);
    return true;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace

HTMLFile::HTMLFile(const Host& host, PrintDocumentFactory createPrintDocument)
    : AnyFile(host, {.nExportFileType = cnHTML,
                     .writeFailure = cnCANNOT_INSTANCE_HTML_FILE,
                     .previewCreateFailure = cnCANNOT_INSTANCE_HTML_FILE,
                     .keepsExtractedPictures = true}),
      createPrintDocument_(std::move(createPrintDocument)) {}

LayoutRules HTMLFile::Rules() const {
  return kHtmlRules;
}

// A page block is the printable area of the paper.
DrawingOrigin HTMLFile::Origin() const {
  return {.left = Page().nLeftMargin - Page().nPhysicalPaperLeftMargin,
          .titleTop = Page().nBottomMargin - Page().nPhysicalPaperTopMargin};
}

ResultCode HTMLFile::StartDocument() {
  ExportFile().Write(html::StartPage(Page()));
  if (nOutPutType == cnOUTPUT_PRINT && createPrintDocument_)
    printed_.emplace(createPrintDocument_, GetHost().fonts, Page(), Rules().UnitsPerPixel());
  return cnOK;
}

void HTMLFile::AddPage(int /*page*/) {
  ExportFile().Write(html::PageBreak(Page()));
  if (printed_) printed_->AddPage();
}

void HTMLFile::DrawObject(const PlacedObject& placed, const AnyObject& object, const AnyBand& /*band*/) {
  html::Element element{.top = placed.nTop,
                        .left = placed.nLeft,
                        .width = placed.nWidth,
                        .height = placed.nHeight,
                        .isFilled = IsFilled(placed),
                        .sides = placed.nBorderSite};
  std::string reference;
  if (placed.nObjectType == cnREPOBJ_IMAGE) {
    const bool isExtracted = static_cast<const AnyImage&>(object).nImageSourceType == cnIMAGE_SOURCE_FIELD;
    reference = isExtracted ? ExtractedReference(placed.mSource) : Reference(placed.mSource);
    element.pictureFile = reference;
    Fit(element, placed, Inspect(placed.mSource));
  }
  Write(placed, element);
  // The page block is the printable area of the paper.
  DrawForPrinter(placed, element, Page().nPhysicalPaperLeftMargin, Page().nPhysicalPaperTopMargin);
}

void HTMLFile::InsertPreviewObject(const PreviewRow& row, int /*outputPage*/) {
  html::Element element{.top = row.nTop - Page().nPhysicalPaperTopMargin,
                        .left = row.nLeft - Page().nPhysicalPaperLeftMargin,
                        .width = row.nWidth,
                        .height = row.nHeight,
                        .isFilled = IsFilled(row) && !row.lTransparent};
  std::string reference;
  if (row.nObjectType == cnREPOBJ_IMAGE) {
    // The preview erases the pictures of General fields when it closes, and the page still needs them.
    const bool isThePreviews = PreviewWindow() && PreviewWindow()->Renderer().IsOwnPicture(row.mSource);
    reference = Reference(row.mSource, isThePreviews);
    element.pictureFile = reference;
    Fit(element, row, Inspect(row.mSource));
  }
  Write(row, element);
  DrawForPrinter(row, element, 0, 0);
}

void HTMLFile::FinishDocument() {
  ExportFile().Write(html::EndPage());
}

void HTMLFile::EndRun() {
  printed_.reset();
}

// A browser or an office suite would lay the page out again, and the suites know no positioned blocks.
void HTMLFile::PrintOutPut() {
  if (!printed_) throw Error("{}: cannot print: this writer has no drawing for the printer", OutputPath());
  printed_->Print(GetHost().desktop, FileNameOf(OutputPath()));
}

void HTMLFile::FillMail(MailItem& mail) {
  if (lAsAttachment) {
    AnyFile::FillMail(mail);
  } else {
    mail.htmlBody = ReadFile(OutputPath());
  }
  mail.attachments.insert(mail.attachments.end(), aImgFilesToSend.begin(), aImgFilesToSend.end());
}

void HTMLFile::Write(const PlacedObject& object, const html::Element& element) {
  line_.clear();
  html::AppendElement(line_, object, element);
  ExportFile().Write(line_);
}

// A fill that the page leaves out is left out on paper too.
void HTMLFile::DrawForPrinter(PlacedObject object, const html::Element& element, double left, double top) {
  if (!printed_) return;
  if (object.nObjectType == cnREPOBJ_BOX && !element.isFilled)
    object.nFillStyle = cnREPORT_FILL_PATTERN_NO_FILL_NO_COLOR;
  printed_->Draw(object, left, top);
}

const std::optional<PictureInfo>& HTMLFile::Inspect(const std::string& file) {
  const auto [known, isNew] = naturalSizes_.try_emplace(file);
  if (isNew) known->second = InspectFile(file, EditDiagnostics());
  return known->second;
}

// A picture whose size cannot be read fills its frame.
void HTMLFile::Fit(html::Element& element, const PlacedObject& picture,
                   const std::optional<PictureInfo>& size) {
  if (picture.nStretch == PictureFit::kStretch || !size) return;
  const PictureArea frame{element.left, element.top, element.width, element.height};
  const PictureArea area =
      PlacePicture(frame, {size->width, size->height}, cnPIXELS_PER_INCH, picture.nStretch);
  element.width = area.width;
  element.height = area.height;
  element.cutRight = std::max(area.Right() - frame.Right(), 0.0);
  element.cutBottom = std::max(area.Bottom() - frame.Bottom(), 0.0);
}

// How the document names a picture file, which is first copied beside it if it has to travel with it.
std::string HTMLFile::Reference(const std::string& file, bool mustTravel) {
  const std::string_view folder = FolderOf(OutputPath());
  if (!mustTravel && !lKeepImgFileWithOutPut && nOutPutType != cnOUTPUT_EMAIL)
    return RelativeTo(folder, file);
  const std::string copy = std::string(folder).append(FileNameOf(file));
  if (const auto known = copies_.find(copy); known != copies_.end()) {
    // Another picture of the same name is there already, and is still needed.
    if (known->second != file) return RelativeTo(folder, file);
  } else if (TryToCopy(file, copy)) {
    copies_.emplace(copy, file);
  } else {
    return std::string(FileNameOf(file));
  }
  aImgFilesToSend.push_back(copy);
  return std::string(FileNameOf(file));
}

// The picture of a General field lies beside the document from the start.
std::string HTMLFile::ExtractedReference(const std::string& file) {
  if (nOutPutType == cnOUTPUT_EMAIL) aImgFilesToSend.push_back(file);
  return RelativeTo(FolderOf(OutputPath()), file);
}

}  // namespace norvex
