/*
 * Joins chosen preview pages into one bitmap. SavePreview finds the capturing side of the window
 * and counts the page copies, then lets the base class drive the run: StartDocument sizes the
 * image and InsertPreviewPage fills one slot at a time. The image stays in memory until the
 * document is finished.
 */
#include "shared/classes/norvex/bmp/bmp_file.h"

#include "platform/files/paths.h"
#include "platform/text/markup.h"

namespace norvex {
namespace {

std::string PageShowing(std::string_view picture) {
  std::string page =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r"
      "<HTML><HEAD>\r"
      "<META http-equiv=Content-Type content=\"text/html; charset=iso-8859-1\">\r"
      "<META content=\"MSHTML 6.00.2600.0\" name=GENERATOR></HEAD>\r"
      "<BODY>\r"
      "<DIV><IMG alt=\"\" hspace=0 src=\"";
  AppendXmlEscaped(page, picture);
  return page + "\" align=left border=0></DIV></BODY></HTML>";
}

}  // namespace

BMPFile::BMPFile(const Host& host)
    : AnyFile(host, {cnBMP, cnCANNOT_CREATE_BMP_FILE, cnCANNOT_INSTANCE_BMP_FILE}) {}

ResultCode BMPFile::SavePreview(PreviewPages& window, const PageSelection& selection) {
  capture_ = dynamic_cast<PageCapture*>(&window);
  pageCopies_ = GetTotalPagesToPrint(window, selection);
  // StartDocument() uses capture_ without a test, so a window that cannot capture is turned away
  // here.
  return capture_ ? AnyFile::SavePreview(window, selection) : cnCANNOT_FIND_WINDOW;
}

ResultCode BMPFile::StartDocument() {
  if (pageCopies_ < 1) return cnTHERE_IS_NO_PAGES_TO_PRINT;
  const CaptureFormat format = capture_->PrepareCapture();
  if (!BitmapImage::IsPossible(format, pageCopies_)) return cnCANNOT_CREATE_COMPATIBLE_BITMAP;
  image_.emplace(format, static_cast<int>(pageCopies_));
  return cnOK;
}

ResultCode BMPFile::InsertPreviewPage(PreviewPages& /*window*/, int page, int outputPage) {
  // A failed capture gives an empty bitmap, which fits no slot, so SetSlot() reports that failure
  // too.
  return image_->SetSlot(outputPage, capture_->CapturePage(page)) ? cnOK : cnFORM_TO_COMPATIBLE_BIT_FAILED;
}

void BMPFile::FillMail(MailItem& mail) {
  if (!lAsAttachment) mail.htmlBody = PageShowing(FileNameOf(OutputPath()));
  AnyFile::FillMail(mail);
}

}  // namespace norvex
