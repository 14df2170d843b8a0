// Paging, zoom, the toolbar and the life of the window.
#include <QComboBox>
#include <QScrollBar>

#include "tests/shared/classes/printpreview/window_fixture.h"

namespace norvex::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Window = WindowFixture;

// The controls that need the finished report. Their state does not depend on the page shown,
// unlike that of the paging buttons.
const std::string kAfterLayout =
    "cboZoom cmdPrint cmdNorvWord cmdNorvRTF cmdNorvExcel cmdNorvHTML cmdNorvPDF cmdNorvBMP cmdExit";

// Typing in the closed list picks the entry that begins with these characters.
void Zoom(PrintPreviewForm& form, const char* choice) {
  QTest::keyClicks(form.findChild<QComboBox*>("cboZoom"), choice);
  QApplication::processEvents();
}

QPoint ScrollPosition(PrintPreviewForm& form) {
  return {form.Page().horizontalScrollBar()->value(), form.Page().verticalScrollBar()->value()};
}

TEST_F(Window, PagesByKeysAndButtons) {
  MakePages(5);
  settings.cPrintPreviewFormTitle = "Sales";
  Preview([](PrintPreviewForm& form) {
    EXPECT_EQ(Enabled(form), "cmdFind cmdNextPage cmdLastPage " + kAfterLayout);
    // Each step starts from the page the one before it left. Keys that lead past either end stay
    // on the page, and with Alt the key does nothing.
    const std::pair<QKeyCombination, int> steps[] = {{Qt::Key_PageUp, 1},
                                                     {Qt::Key_PageDown, 2},
                                                     {Qt::SHIFT | Qt::Key_PageDown, 3},
                                                     {Qt::Key_PageUp, 2},
                                                     {Qt::Key_End, 5},
                                                     {Qt::Key_PageDown, 5},
                                                     {Qt::SHIFT | Qt::Key_PageUp, 4},
                                                     {Qt::Key_Home, 1},
                                                     {Qt::CTRL | Qt::Key_PageDown, 5},
                                                     {Qt::CTRL | Qt::Key_PageUp, 1},
                                                     {Qt::ALT | Qt::Key_PageDown, 1}};
    for (const auto& [key, page] : steps) {
      Press(form, key.key(), key.keyboardModifiers());
      EXPECT_EQ(form.ActiveReportPage(), page) << QKeySequence(key).toString().toStdString();
    }
    // Starts from page 1, where the last key step ended, and checks the page through the title.
    for (const auto& [button, page] : {std::pair{"cmdLastPage", 5},
                                       {"cmdPrevPage", 4},
                                       {"cmdFirstPage", 1},
                                       {"cmdNextPage", 2},
                                       {"cmdLastPage", 5}}) {
      Click(form, button);
      EXPECT_EQ(form.windowTitle().toStdString(), "Sales   Page " + std::to_string(page));
    }
    // On the last page the two buttons that lead forward are disabled.
    EXPECT_EQ(Enabled(form), "cmdFirstPage cmdPrevPage cmdFind " + kAfterLayout);
  });
}

TEST_F(Window, ScrollsByKeysAndWheelWithinThePage) {
  MakePages(1);
  Preview([](PrintPreviewForm& form) {
    Press(form, Qt::Key_Up);
    Press(form, Qt::Key_Down);
    Press(form, Qt::Key_Down, Qt::ShiftModifier);
    Press(form, Qt::Key_Right);
    Press(form, Qt::Key_Left, Qt::ShiftModifier);
    // Shift halves a step. Across, one step right and a half left leave a half; down, one and a
    // half remain, as the first Up had nowhere to go.
    EXPECT_EQ(ScrollPosition(form), QPoint(kScrollStep / 2, kScrollStep * 3 / 2));

    // 120 is one notch of a wheel and takes back one whole step: 3/2 - 1 = 1/2.
    QWheelEvent up({50, 50}, {}, {}, {0, 120}, {}, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form.Page().viewport(), &up);
    EXPECT_EQ(ScrollPosition(form).y(), kScrollStep / 2);

    // More steps than the page has room for. Scrolling must stop with the page's lower edge one
    // margin above the end of the view.
    for (int step = 0; step < 50; ++step) Press(form, Qt::Key_Down);
    EXPECT_EQ(form.Page().PageRect().bottom() + cnPREVIEW_WINDOW_MARGIN, form.Page().viewport()->height());
  });
}

TEST_F(Window, KeepsItsZoomAcrossPagesAndFitsAgainAfterAResize) {
  MakePages(2);
  Preview([](PrintPreviewForm& form) {
    Zoom(form, "5");
    Press(form, Qt::Key_PageDown);
    form.resize(600, 500);
    QApplication::processEvents();
    // Half of a Letter page at 96 dots per inch, 816 by 1056. Neither the change of page nor the
    // new window size altered it.
    EXPECT_EQ(form.Page().PageRect(), QRectF(12, 12, 408, 528));

    // The last entry of the list fits the whole page into the window.
    Press(Find(form, "cboZoom"), Qt::Key_End);
    // In the wide window the height limits the page and in the tall one the width does, so the
    // smaller of the two gaps has to equal the margin.
    for (const QSize size : {QSize(700, 500), QSize(300, 700)}) {
      form.resize(size);
      QApplication::processEvents();
      const QRectF view = form.Page().rect();
      const QRectF page = form.Page().PageRect();
      EXPECT_LE((page.center() - view.center()).manhattanLength(), 1);
      EXPECT_EQ(std::min(page.left(), page.top()), cnPREVIEW_WINDOW_ZOOM_MARGIN);
      EXPECT_EQ(form.Page().viewport()->size(), form.Page().size()) << "a scroll bar is shown";
    }
  });
}

TEST_F(Window, ShowsTheDefaultPageWhileTheLayoutGoesOn) {
  MakePages(6);
  settings.nDefaultPageNumber = 2;
  DuringLayout(3, [](PrintPreviewForm& form) {
    EXPECT_EQ(form.windowTitle().toStdString(), "Report Print Preview   Page 3 is loaded");
    // Find, zoom and output have to wait for the end of the layout.
    EXPECT_EQ(Enabled(form), "cmdFirstPage cmdPrevPage cmdNextPage cmdExit");
    // The last page is not known yet, so End does nothing and page 2 stays.
    Press(form, Qt::Key_End);
    EXPECT_EQ(form.ActiveReportPage(), 2);
    Press(form, Qt::Key_PageDown);
    // Closing is refused here but accepted once the layout is done.
    EXPECT_FALSE(form.close());
  });
  Preview([](PrintPreviewForm& form) {
    // The end of the layout leaves the user on the page he had turned to.
    EXPECT_EQ(form.windowTitle().toStdString(), "Report Print Preview   Page 3");
    EXPECT_EQ(form.TotalReportPages(), 6);
    EXPECT_TRUE(form.close());
  });
}

TEST_F(Window, WaitsForADefaultPageBeyondTheEndAndThenShowsTheLast) {
  MakePages(3);
  settings.nDefaultPageNumber = 5;
  DuringLayout(3, [](PrintPreviewForm& form) {
    Press(form, Qt::Key_PageDown);
    // Page 5 may still come, so no page is shown yet and the paging key has no effect.
    EXPECT_EQ(form.ActiveReportPage(), 0);
    EXPECT_EQ(Enabled(form), "cmdExit");
    // Only the grey background is painted where the page would be.
    EXPECT_EQ(form.Page().viewport()->grab().toImage().pixelColor(100, 100), QColor(96, 96, 96));
  });
  // Once it is certain that there are three pages, the last one stands in for page 5.
  Preview([](PrintPreviewForm& form) { EXPECT_EQ(form.ActiveReportPage(), 3); });
}

TEST_F(Window, EachWayOutAbortsTheLayout) {
  MakePages(9);
  // All records belong to one group, whose footer is reached only when the layout runs to its end.
  // Evaluating it therefore shows that the layout was not aborted.
  report.Group("1", {}, {Field("Finished()")});
  library.GetRuntime().DefineFunction("Finished", [](auto) {
    ADD_FAILURE() << "the layout went on";
    return Value();
  });
  const Script ways[] = {[](auto& form) { Press(form, Qt::Key_Escape); },
                         [](auto& form) { Press(form, Qt::Key_F4, Qt::ControlModifier); },
                         [](auto& form) { Click(form, "cmdExit"); }};
  for (const Script& leave : ways) {
    // The hook has to be set again for each way out, as it is spent by one run.
    DuringLayout(4, [&](PrintPreviewForm& form) {
      leave(form);
      EXPECT_FALSE(form.isVisible());
    });
    // Leaving early is no failure, and the window must be gone afterwards.
    EXPECT_EQ(Preview(nullptr), cnOK);
    EXPECT_TRUE(QApplication::topLevelWidgets().empty());
  }
}

TEST_F(Window, ALayoutThatFailsIsNotPassedOffAsComplete) {
  MakePages(5);
  DuringLayout(2, [&](PrintPreviewForm&) {
    // Puts a filter on the table that throws as soon as the layout reads on.
    library.GetRuntime().Session().Selected()->SetFilter(
        Formula{"f", []() -> Value { throw Error("unreadable"); }});
  });
  // The pages made before the failure can still be viewed, three out of five, but the result tells
  // the caller that the report is not complete.
  EXPECT_NE(Preview([](PrintPreviewForm& form) { EXPECT_EQ(form.TotalReportPages(), 3); }), cnOK);
  EXPECT_THAT(desktop.log, ElementsAre(HasSubstr("unreadable")));
  // The failure goes to the log and brings up no message.
  EXPECT_THAT(desktop.errors, IsEmpty());
}

TEST_F(Window, TheToolBarFollowsItsSettings) {
  // A report without records still shows one page, so the paging buttons have nowhere to lead.
  report.Numbered(0).Detail(15, {Field("id")});
  settings.lToolBarFind = settings.lToolBarZoom = settings.lToolBarNorvRTF = settings.lToolBarNorvHTML =
      false;
  settings.nToolBarPositionLeft = 30;
  for (const int dock : {kNotDocked, kDockTop, kDockLeft, kDockRight, kDockBottom}) {
    settings.nToolBarDockType = dock;
    Preview([&](PrintPreviewForm& form) {
      EXPECT_EQ(form.ActiveReportPage(), 1);
      EXPECT_EQ(Enabled(form), "cmdPrint cmdNorvWord cmdNorvExcel cmdNorvPDF cmdNorvBMP cmdExit");
      // A fresh object, so that the values checked come from the toolbar and not from the settings
      // that were passed in.
      PreviewSettings place;
      form.ToolBar().DescribePlace(place);
      EXPECT_TRUE(form.ToolBar().isVisible());
      EXPECT_EQ(place.nToolBarDockType, dock);
      // At the sides the toolbar stands upright; elsewhere, also when floating, it lies flat.
      EXPECT_EQ(form.ToolBar().orientation() == Qt::Vertical, dock == kDockLeft || dock == kDockRight);
      if (dock == kNotDocked) {
        EXPECT_EQ(QPoint(place.nToolBarPositionLeft, place.nToolBarPositionTop), QPoint(30, 25));
      }
    });
  }
  settings.lToolBarDisplay = false;
  Preview([](PrintPreviewForm& form) { EXPECT_FALSE(form.ToolBar().isVisible()); });
}

TEST_F(Window, EachExportButtonAsksForItsFileType) {
  MakePages(1);
  Preview([](PrintPreviewForm& form) {
    std::vector<int> types;
    // Replaces the window's own handler, so the clicks are only recorded.
    form.ToolBar().onExportRequested = [&](ExportFileType type, const QIcon& icon) {
      types.push_back(type);
      EXPECT_FALSE(icon.pixmap(16).isNull());
    };
    // Clicked in the order of their type numbers, which is not the order on the toolbar.
    for (const char* button : {"cmdNorvWord", "cmdNorvHTML", "cmdNorvRTF", "cmdNorvExcel", "cmdPrint",
                               "cmdNorvBMP", "cmdNorvPDF"}) {
      Click(form, button);
    }
    EXPECT_THAT(types, ElementsAre(1, 2, 3, 4, 6, 7, 8));
    for (const QAction* action : form.ToolBar().actions()) {
      // Only separators and embedded controls such as the zoom list may lack an icon.
      EXPECT_EQ(action->icon().pixmap(24).isNull(),
                action->isSeparator() || action->inherits("QWidgetAction"));
    }
  });
}

// Uses no fixture, because that would set the offscreen platform for the program started here. The
// display variables are removed or point to a display that is not there, and the program must end
// with its own exit status and message, not by an abort from Qt.
TEST(NoDisplay, TheExampleFailsWithoutAborting) {
  const Outcome outcome =
      RunProgram({"env", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", "DISPLAY=:987",
                  NORVEX_BIN_DIR "example-preview", ReportBuilder().Detail(15, {Field("id")}).Write()});
  EXPECT_EQ(outcome.status, kExitFailed);
  EXPECT_THAT(outcome.err, HasSubstr(Describe(cnCANNOT_INSTANCE_PREVIEW_FORM)));
}

}  // namespace
}  // namespace norvex::test
