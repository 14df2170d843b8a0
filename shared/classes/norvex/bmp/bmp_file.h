#pragma once

#include <optional>

#include "shared/classes/norvex/bmp/bitmap_image.h"
#include "shared/classes/norvex/engine/any_file.h"

namespace norvex {

// Writes pages of the preview, as the window shows them, into one picture. It cannot run a report.
class BMPFile final : public AnyFile {
 public:
  explicit BMPFile(const Host& host);

  // The window must also be a PageCapture.
  ResultCode SavePreview(PreviewPages& window, const PageSelection& selection) override;

 private:
  std::string_view Extension() const override { return "bmp"; }
  ResultCode StartDocument() override;
  ResultCode InsertPreviewPage(PreviewPages& window, int page, int outputPage) override;
  void FinishDocument() override { ExportFile().Write(image_->FileContent()); }
  void EndRun() override { image_.reset(); }
  void FillMail(MailItem& mail) override;

  PageCapture* capture_ = nullptr;
  int64_t pageCopies_ = 0;
  std::optional<BitmapImage> image_;
};

}  // namespace norvex
