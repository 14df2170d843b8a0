/*
 * Checks that an exported bitmap equals, pixel for pixel, the page that the preview draws. The
 * fixture's report has three pages; a test opens it in the preview, exports it, decodes the file
 * with ImageMagick and compares it with a grab of the page view. Shown() enlarges the window
 * before it grabs, so whatever depends on the window's current size has to be checked before it is
 * called.
 */
#include <filesystem>

#include "tests/shared/classes/printpreview/output_fixture.h"

namespace norvex::test {
namespace {

class PageBitmap : public OutputFixture {
 protected:
  PageBitmap() {
    // A band of 500 points leaves no room for a second one on a Letter page, so the three records
    // make three pages.
    report.Numbered(3).Detail(500, {Field("id").Font("Arial", 40).Size(300, 60).Pen(0, 0, 200),
                                    Box(100, 100).At(450, 380).Fill(250, 120, 10)});
  }

  // As ImageMagick reads it.
  QImage Decoded() const {
    const std::string pixels = OutputOf({"convert", "-regard-warnings", Exported("bmp"), "ppm:-"});
    // Images of different formats never compare equal in Qt, so both sides of a comparison are
    // brought to RGB32.
    return QImage::fromData(QByteArray::fromStdString(pixels)).convertToFormat(QImage::Format_RGB32);
  }

  // The page in a window that has room for it.
  static QImage Shown(PrintPreviewForm& form) {
    form.resize(1200, 1400);
    QApplication::processEvents();
    return Visible(form);
  }

  // The page as the window shows it now, all of which must be in view.
  static QImage Visible(PrintPreviewForm& form) {
    const QImage view = form.Page().viewport()->grab().toImage();
    return view.copy(form.Page().PageRect().toRect()).convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(PageBitmap, IsTheShownPageWhateverTheWindowsSize) {
  Preview([&](PrintPreviewForm& form) {
    form.GoToPage(2);
    // At 10 % a row needs padding.
    for (const auto& [zoom, page] : {std::pair(kZoom100, QSize(816, 1056)), {kZoom10, {82, 106}}}) {
      form.Page().ChangeScale(zoom);
      for (const QSize window : {QSize(300, 250), QSize(1200, 1400)}) {
        form.resize(window);
        QApplication::processEvents();
        // Scrolled away from the origin where the window is too small for the page, so that an
        // export that moved the view would be noticed.
        form.Page().Scroll({70, 90});
        const QRectF view = form.Page().PageRect();
        Output(form, "cmdNorvBMP");
        EXPECT_EQ(form.Page().PageRect(), view);
        EXPECT_EQ(Decoded().size(), page);
        EXPECT_TRUE(Decoded() == Shown(form)) << zoom << " in " << window.width();
      }
    }
  });
  // The last export was at 10 %: a row of 82 pixels takes 246 bytes, padded to 248 as BMP rows end
  // on a multiple of four, and 106 rows follow 54 bytes of headers.
  EXPECT_EQ(ReadFile(Exported("bmp")).size(), 54 + 248 * 106);
  EXPECT_THAT(desktop.opened, testing::AllOf(testing::SizeIs(4), testing::Each(Exported("bmp"))));
}

TEST_F(PageBitmap, StacksThePagesAndDocksAFloatingToolbar) {
  settings.nToolBarDockType = kNotDocked;
  Preview([&](PrintPreviewForm& form) {
    ASSERT_EQ(form.PrintReport(cnBMP, {.choice = PagesChoice::kOdd}), cnOK);
    EXPECT_TRUE(form.ToolBar().isVisible() && !form.ToolBar().isFloating());
    const QImage image = Decoded();
    ASSERT_EQ(image.height(), 2 * 1056);
    // Odd pages of three are 1 and 3. There is no GoToPage() before this comparison, so the
    // preview must have stayed on page 3, the last one exported.
    EXPECT_TRUE(image.copy(0, 1056, 816, 1056) == Shown(form));
    form.GoToPage(1);
    EXPECT_TRUE(image.copy(0, 0, 816, 1056) == Shown(form));
  });
}

TEST_F(PageBitmap, FitsEveryPageAlikeWhenAFloatingToolbarDocks) {
  settings.nToolBarDockType = kNotDocked;
  Preview([&](PrintPreviewForm& form) {
    form.resize(700, 600);
    form.Page().ChangeScale(kZoomToFit);
    QApplication::processEvents();
    ASSERT_EQ(form.PrintReport(cnBMP, {}), cnOK);
    EXPECT_FALSE(form.ToolBar().isFloating());
    // Read after the export, since docking the toolbar changes the room for the page and with it
    // the scale. All three pages must have the size that results. Visible() serves below because
    // Shown() would resize the window and fit the page anew.
    const QSize page = form.Page().PageRect().size().toSize();
    const QImage image = Decoded();
    ASSERT_EQ(image.size(), QSize(page.width(), 3 * page.height()));
    for (int number = 1; number <= 3; ++number) {
      form.GoToPage(number);
      QApplication::processEvents();
      EXPECT_TRUE(image.copy(0, (number - 1) * page.height(), page.width(), page.height()) == Visible(form))
          << "page " << number;
    }
  });
}

TEST_F(PageBitmap, RefusesWhatItCannotMake) {
  Preview([&](PrintPreviewForm& form) {
    EXPECT_EQ(form.PrintReport(cnBMP, {.pages = {4}}), cnTHERE_IS_NO_PAGES_TO_PRINT);
    // Pages are stacked in one image, so 1000 copies of three pages would make it 3000 pages tall.
    EXPECT_EQ(form.PrintReport(cnBMP, {.copies = 1000}), cnCANNOT_CREATE_COMPATIBLE_BITMAP);
    // The refusals leave an empty file.
    std::filesystem::remove(Exported("bmp"));
    // create_symlink() throws if the name is taken, hence the removal before it.
    std::filesystem::create_symlink("/dev/full", Exported("bmp"));
    EXPECT_EQ(form.PrintReport(cnBMP, {}), cnCANNOT_CREATE_BMP_FILE);
    const auto writer = library.CreateWriter("BMPFile");
    writer->cExportFileName = "page";
    writer->cSaveFolder = report.Folder() / "missing";
    EXPECT_EQ(writer->SavePreview(form, {}), cnCANNOT_INSTANCE_BMP_FILE);
  });
  EXPECT_THAT(desktop.opened, testing::IsEmpty());
}

}  // namespace
}  // namespace norvex::test
