/*
 * Lays a report out with a RecordingWriter at pixel resolution and takes over the pages it
 * recorded, so that a test can hand them to a writer as a preview. The writer itself is kept to
 * serve as Renderer().
 */
#include "tests/support/reports/fake_preview.h"

#include <gtest/gtest.h>

#include "tests/support/reports/recording_writer.h"

namespace norvex::test {

FakePreview::FakePreview(const Host& host, const std::string& reportPath) {
  auto renderer = std::make_unique<RecordingWriter>(host, LayoutRules{.unitsPerInch = cnPIXELS_PER_INCH,
                                                                      .fitTestAddsPrinterOffset = true,
                                                                      .stretchingBoxesLast = true});
  EXPECT_EQ(renderer->Save(reportPath), cnOK) << renderer->GetDiagnostics().Failure();
  EraseFile(renderer->OutputPath());
  renderer->Release();
  // The lists must be moved out while the pointer still has the RecordingWriter type, as renderer_
  // only knows AnyFile.
  pages = std::move(renderer->pages);
  missingPictures = std::move(renderer->missingPictures);
  deletedRecords = std::move(renderer->deletedRecords);
  renderer_ = std::move(renderer);
  for (auto& page : pages) {
    for (PreviewRow& row : page) {
      for (Color* pen : {&row.nBorderColor, &row.nDisabledForeColor}) *pen = ColorOr(*pen, kBlack);
      for (Color* fill : {&row.nFillColor, &row.nDisabledBackColor}) *fill = ColorOr(*fill, kWhite);
    }
  }
}

std::span<const MissingPicture> FakePreview::MissingPicturesOf(int page) const {
  // Pages count from 1: with two recorded, page 3 gives an empty span, while page 0 makes at()
  // throw.
  if (page > std::ssize(missingPictures)) return {};
  return missingPictures.at(page - 1);
}

std::span<const DeletedRecord> FakePreview::DeletedRecordsOf(int page) const {
  if (page > std::ssize(deletedRecords)) return {};
  return deletedRecords.at(page - 1);
}

}  // namespace norvex::test
