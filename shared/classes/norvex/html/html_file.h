#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/pictures/picture_file.h"
#include "shared/classes/norvex/engine/any_file.h"
#include "shared/classes/norvex/engine/print_document.h"
#include "shared/classes/norvex/engine/printed_pages.h"
#include "shared/classes/norvex/html/html_markup.h"

namespace norvex {

inline constexpr std::string_view ccHTML_EXT = "html";

// Writes one HTML file with one block for each page. It prints the pages as it laid them out, through
// `createPrintDocument`.
class HTMLFile final : public AnyFile {
 public:
  // Without `createPrintDocument` it cannot print; its texts should have the sizes of html::TextSizeOf(), as
  // on the page.
  explicit HTMLFile(const Host& host, PrintDocumentFactory createPrintDocument = nullptr);

 private:
  LayoutRules Rules() const override;
  std::string_view Extension() const override { return ccHTML_EXT; }
  DrawingOrigin Origin() const override;
  ResultCode StartDocument() override;
  void AddPage(int page) override;
  void DrawObject(const PlacedObject& placed, const AnyObject& object, const AnyBand& band) override;
  void InsertPreviewObject(const PreviewRow& row, int outputPage) override;
  void FinishDocument() override;
  void EndRun() override;
  void PrintOutPut() override;
  void FillMail(MailItem& mail) override;

  void Write(const PlacedObject& object, const html::Element& element);
  // The element as the page shows it, for the printer; `left` and `top` place the element's origin on the
  // paper.
  void DrawForPrinter(PlacedObject object, const html::Element& element, double left, double top);
  // The picture in the file, once for each file; nothing when it cannot be read.
  const std::optional<PictureInfo>& Inspect(const std::string& file);
  // Sizes a picture's element by the report's sizing.
  void Fit(html::Element& element, const PlacedObject& picture, const std::optional<PictureInfo>& size);
  std::string Reference(const std::string& file, bool mustTravel = false);
  std::string ExtractedReference(const std::string& file);

  std::string line_;
  std::map<std::string, std::optional<PictureInfo>> naturalSizes_;
  std::map<std::string, std::string> copies_;  // the source of each picture file beside the document
  std::vector<std::string> aImgFilesToSend;
  PrintDocumentFactory createPrintDocument_;
  std::optional<PrintedPages> printed_;  // only when the output action is printing
};

}  // namespace norvex
