// The find dialog, the contents bar and links.
#include <QComboBox>
#include <QPushButton>
#include <QToolTip>

#include "shared/classes/printpreview/print_preview_find.h"
#include "shared/classes/printpreview/shortcuts_bar_folder.h"
#include "tests/shared/classes/printpreview/window_fixture.h"

namespace norvex::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Collects the descendants of type Widget that are on screen, in the order of findChildren. The
// dynamic_cast also serves classes without a Qt meta object of their own. A caller that takes
// at(0) gets an exception if there is no such widget.
template <typename Widget>
std::vector<Widget*> Visible(QWidget& window) {
  std::vector<Widget*> found;
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (auto* widget = dynamic_cast<Widget*>(child); widget && widget->isVisible()) found.push_back(widget);
  }
  return found;
}

// True only if the whole row lies in the viewport; a row that is partly scrolled away does not
// count.
bool IsInSight(PrintPreviewForm& form, const PreviewRow& row) {
  return QRectF(form.Page().viewport()->rect()).contains(form.Page().RectOf(row));
}

// The six records fill three pages: cat and dog, Cats and the CAT, eel and cat 6. Each record
// gives two rows, its ID and then its name, so "dog" is RowsOf(1)[3].
class FindDialog : public WindowFixture {
 protected:
  FindDialog() {
    // Two records to a page, the second far down and to the right.
    report
        .Rows("ID:I NAME:C20",
              {{1, "cat"}, {2, "dog"}, {3, "Cats"}, {4, "the CAT"}, {5, "eel"}, {6, "cat 6"}})
        .Detail(330, {Field("Paused(id)"), Field("name").At(450, 310).Size(100, 12)});
  }

  // Opens the dialog by its key and types into whatever control has the focus there, leaving the
  // text that was in it.
  static QWidget& Open(PrintPreviewForm& form, const char* text) {
    Press(form, Qt::Key_F, Qt::ControlModifier);
    QWidget& dialog = *Visible<PrintPreviewFind>(form).at(0);
    // The dialog must have got its focus before the keys are sent to its focusWidget.
    QApplication::processEvents();
    QTest::keyClicks(dialog.focusWidget(), text);
    return dialog;
  }

  // The page that is shown and the highlighted text after each of that many searches.
  static std::vector<std::string> Hits(PrintPreviewForm& form, QWidget& dialog, int searches) {
    std::vector<std::string> hits;
    while (searches-- > 0) {
      Press(dialog, Qt::Key_Return);
      // The highlight is looked up in the table of rows. Without one, the entry ends after the
      // colon, as in "1:". Each hit must also have been scrolled into view.
      const auto hit = form.Renderer().Table().Find(form.Page().Highlighted());
      EXPECT_TRUE(!hit || IsInSight(form, *hit));
      hits.push_back(std::to_string(form.ActiveReportPage()) + ":" + (hit ? hit->mSource : ""));
    }
    return hits;
  }
};

TEST_F(FindDialog, SearchesByScopeAndOptions) {
  Preview([](PrintPreviewForm& form) {
    QWidget& dialog = Open(form, " cat ");
    // The blanks around the typed word do not count. The first scope stays on the page, where
    // "cat" is the only match, so the second search ends on it again.
    EXPECT_THAT(Hits(form, dialog, 2), ElementsAre("1:cat", "1:cat"));
    Click(dialog, "optFromFirstPage");
    // Without wrapping, the fifth search finds nothing after "cat 6" and stays there.
    EXPECT_THAT(Hits(form, dialog, 5), ElementsAre("1:cat", "2:Cats", "2:the CAT", "3:cat 6", "3:cat 6"));
    Click(dialog, "chkWrapAround");
    Click(dialog, "chkMatchWholeWord");
    // Wrapping leads from page 3 back to page 1, and whole words leave out "Cats".
    EXPECT_THAT(Hits(form, dialog, 2), ElementsAre("1:cat", "2:the CAT"));
    Click(dialog, "optToTheEnd");
    // This scope starts at the page shown, page 2, and wraps back to that page and not to the
    // first one.
    EXPECT_THAT(Hits(form, dialog, 3), ElementsAre("2:the CAT", "3:cat 6", "2:the CAT"));
    Click(dialog, "chkCase");
    // "the CAT" now fails on its case, so the search passes on to page 3.
    EXPECT_THAT(Hits(form, dialog, 1), ElementsAre("3:cat 6"));

    Click(dialog, "optFromFirstPage");
    QTest::keyClicks(&Find(dialog, "cmbText"), "x");
    // No name contains an x. The search still goes from page 3 to the first page, and nothing is
    // highlighted there.
    EXPECT_THAT(Hits(form, dialog, 1), ElementsAre("1:"));
    auto& list = Find<QComboBox>(dialog, "cmbText");
    // Thirteen searches for the same word made one entry, stored without its blanks; the second is
    // the text with the x.
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.itemText(0), "cat");
  });
}

TEST_F(FindDialog, HighlightsItsHitAndDisablesTheToolBarUntilItIsClosed) {
  Preview([](PrintPreviewForm& form) {
    const std::string enabled = Enabled(form);
    // Samples a pixel three units inside the lower right corner of the "dog" field. The short word
    // does not reach it, so it shows the background: black when highlighted, else white. The place
    // is worked out anew at each call because a search may scroll the page.
    const auto colorAtEndOfHit = [&] {
      const QRectF hit = form.Page().RectOf(form.RowsOf(1)[3]);
      return form.Page().viewport()->grab().toImage().pixelColor(
          (hit.bottomRight() - QPointF(3, 3)).toPoint());
    };
    QWidget& dialog = Open(form, "  ");
    EXPECT_EQ(Enabled(form), "");
    // Blanks alone are no text to search for.
    EXPECT_FALSE(Find(dialog, "cmdFind").isEnabled());
    QTest::keyClicks(dialog.focusWidget(), "dog");
    Click(dialog, "cmdFind");
    EXPECT_EQ(colorAtEndOfHit(), Qt::black);
    Click(dialog, "cmdCancel");
    EXPECT_EQ(colorAtEndOfHit(), Qt::white);
    EXPECT_EQ(Enabled(form), enabled);
    EXPECT_TRUE(form.isVisible());
  });
}

TEST_F(FindDialog, ReachesThePagesLaidOutSoFar) {
  // Set by the first script and used by the second: the dialog stays open while the layout goes
  // on. Preview returns only after both have run, so the captured references stay valid.
  QWidget* dialog = nullptr;
  DuringLayout(3, [&](PrintPreviewForm& form) {
    dialog = &Open(form, "cat");
    Click(*dialog, "optToTheEnd");
    // The layout has reached record 3, so "Cats" is the last match there is and the third search
    // stays on it.
    EXPECT_THAT(Hits(form, *dialog, 3), ElementsAre("1:cat", "2:Cats", "2:Cats"));
    QTest::qWait(120);
    EXPECT_EQ(Enabled(form), "");
  });
  Preview([&](PrintPreviewForm& form) {
    EXPECT_EQ(Enabled(form), "");
    // The search continues from "Cats" into the rows that were added since.
    EXPECT_THAT(Hits(form, *dialog, 2), ElementsAre("2:the CAT", "3:cat 6"));
  });
}

TEST_F(FindDialog, OffersNoScopeForOnePage) {
  report.Rows("ID:I NAME:C20", {{1, "cat"}});
  Preview([](PrintPreviewForm& form) { EXPECT_FALSE(Find(Open(form, "cat"), "optToTheEnd").isEnabled()); });
}

using ContentsBar = WindowFixture;

TEST_F(ContentsBar, JumpsToAnEntryOfTheOpenFolder) {
  // Two records to a page make 30 pages. The first folder's captions count down from 99 to 40
  // while the pages go up, which tells sorting by caption from the order of the records.
  report.Numbered(60).Detail(
      330, {Field("[<b>] + STR(100 - id, 2)").Comment("ReportContents=R&D and other costs"),
            Field("STR(id, 2)").At(400, 310).Size(100, 12).Comment("ReportContents=Numbers")});
  Preview([](PrintPreviewForm& form) {
    const auto headers = form.findChildren<QPushButton*>("FolderHeader");
    ASSERT_EQ(headers.size(), 2);
    // A single ampersand in a button's text would mark a shortcut key, so the caption doubles it;
    // a long caption is cut.
    EXPECT_EQ(headers[0]->text(), "R&&D and other ...");

    ShortcutsBarFolder* folder = Visible<ShortcutsBarFolder>(form).at(0);
    QHelpEvent help(QEvent::ToolTip, folder->RectOf(0).center(), {});
    QApplication::sendEvent(folder, &help);
    // The caption has to be escaped, or the tool tip would take its <b> for markup.
    EXPECT_THAT(QToolTip::text().toStdString(), HasSubstr("&lt;b&gt;40"));
    QTest::mouseClick(folder, Qt::LeftButton, {}, folder->RectOf(0).center());
    // The smallest caption, 40, belongs to record 60 on page 30.
    EXPECT_EQ(form.ActiveReportPage(), 30);

    QTest::mouseClick(headers[1], Qt::LeftButton);
    QApplication::processEvents();
    // Opening one folder closes the other.
    ASSERT_EQ(Visible<ShortcutsBarFolder>(form).size(), 1);
    folder = Visible<ShortcutsBarFolder>(form).at(0);
    QTest::mouseClick(folder, Qt::LeftButton, {}, folder->RectOf(3).center());
    // Entry 3 is record 4, the second one on page 2. Its field lies far down, so the jump has to
    // scroll as well.
    EXPECT_EQ(form.ActiveReportPage(), 2);
    EXPECT_TRUE(IsInSight(form, form.RowsOf(2).back()));

    EXPECT_FALSE(Find(*folder, "ScrollUp").isVisible());
    // The limit on the clicks lets a button that never disappears fail the test instead of hanging
    // it.
    for (int clicks = 0; clicks < 60 && Find(*folder, "ScrollDn").isVisible(); ++clicks)
      Click(*folder, "ScrollDn");
    EXPECT_TRUE(Find(*folder, "ScrollUp").isVisible());
    EXPECT_TRUE(folder->rect().contains(folder->RectOf(59)));
    QTest::mouseClick(folder, Qt::LeftButton, {}, folder->RectOf(59).center());
    EXPECT_EQ(form.ActiveReportPage(), 30);
  });
}

TEST_F(ContentsBar, HasAFolderForEachOfTheFirstEightDirectives) {
  MakePages(1);
  // Without directives there is no bar, and the page takes the full width.
  Preview([](PrintPreviewForm& form) { EXPECT_EQ(form.Page().width(), form.width()); });
  // Ten directives with the same caption: equal captions are not merged, and those after the
  // eighth get no folder.
  report.Summary(15, std::vector(10, Field("id").Comment("ReportContents=Numbers")));
  Preview([](PrintPreviewForm& form) { EXPECT_EQ(Visible<QPushButton>(form).size(), 8); });
}

class Links : public WindowFixture {
 protected:
  Links() {
    child.Numbered(2).Detail(15, {Field("TRANSFORM(wanted) + [.] + TRANSFORM(id)")});
    // The child is written first because the link holds its path. The parameter hands it `wanted`,
    // ten times the ID of the record clicked: record 1 makes the child print 10.1 and 10.2.
    const std::string link = "ReportLink=[" + child.Write() + "]\r\nReportLinkParameter=wanted id * 10";
    report.Numbered(4).Detail(
        400,
        {Field("Paused(id)").Comment(link),
         Label("both").At(0, 20).Comment(link + "\r\nHyperLink=[ https://a.example/] + STR(id, 1)"),
         Label("plain").At(0, 40),
         Label("script").At(0, 60).Comment("HyperLink='java' + CHR(127) + 'script:alert(1)'"), Box(300, 80)});
  }

  // Moves the pointer over the row and returns the picture of the cursor that results. Qt gives a
  // null pixmap for its standard shapes, so a null image means that the row is no link.
  static QImage PointerOver(PrintPreviewForm& form, const PreviewRow& row) {
    const QPointF position = form.Page().RectOf(row).center();
    QMouseEvent move(QEvent::MouseMove, position, position, {}, {}, {});
    QApplication::sendEvent(form.Page().viewport(), &move);
    return form.Page().viewport()->cursor().pixmap().toImage();
  }

  ReportBuilder child;
};

TEST_F(Links, AHyperlinkWinsAndOpensOnTheDesktopAndAScriptIsNone) {
  Preview([&](PrintPreviewForm& form) {
    Press(form, Qt::Key_PageDown);
    const auto rows = form.RowsOf(2);
    EXPECT_FALSE(PointerOver(form, rows[0]).isNull());
    EXPECT_FALSE(PointerOver(form, rows[1]).isNull());
    EXPECT_NE(PointerOver(form, rows[0]), PointerOver(form, rows[1]));
    // These clicks must open nothing; the exact list of opened addresses below proves it.
    for (const PreviewRow& noLink : {rows[2], rows[3]}) {
      EXPECT_TRUE(PointerOver(form, noLink).isNull()) << noLink.mSource;
      Click(form, noLink);
    }
    Click(form, rows[1]);
    // The address ends in 2, the ID of the row's own record, and has lost its leading blank.
    EXPECT_THAT(desktop.opened, ElementsAre("https://a.example/2"));

    desktop.deliveryFails = true;
    Click(form, rows[1]);
    EXPECT_THAT(desktop.errors, IsEmpty());
  });
}

TEST_F(Links, AChildReportRunsInsideTheParentsLayout) {
  settings.cPrintPreviewFormTitle = "Sales";
  DuringLayout(2, [&](PrintPreviewForm& parent) {
    parent.addToolBar(Qt::BottomToolBarArea, &parent.ToolBar());
    // Must be set up before the click, which returns only when the child has closed. With the
    // parent open it waits for a second form, while the script given to Preview waits for a single
    // one.
    WhenDone([&](PrintPreviewForm& form) {
      EXPECT_EQ(form.windowTitle().toStdString(), "Sales   Page 1");
      // The child takes over the place to which the parent's toolbar was moved.
      EXPECT_EQ(form.toolBarArea(&form.ToolBar()), Qt::BottomToolBarArea);
      EXPECT_EQ(form.RowsOf(1).back().mSource, "10.2");
      EXPECT_EQ(Enabled(parent), "");
      Press(form, Qt::Key_Escape);
    });
    Click(parent, parent.RowsOf(1)[0]);
    // The parent is usable again, but its layout still goes on, so only paging and leaving are
    // enabled.
    EXPECT_EQ(Enabled(parent), "cmdNextPage cmdExit");
  });
  Preview([](PrintPreviewForm& form) {
    ASSERT_EQ(form.TotalReportPages(), 4);
    // The child ran in the middle of the parent's layout and must not have moved the parent's
    // records.
    for (int page = 1; page <= 4; ++page) EXPECT_EQ(form.RowsOf(page)[0].mSource, std::to_string(page));
    Press(form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
  });
}

TEST_F(Links, ClosingTheParentClosesItsChild) {
  DuringLayout(2, [&](PrintPreviewForm& parent) {
    WhenDone([&](PrintPreviewForm& form) {
      // The parent is paged and closed while its child is still showing; the child has to go with
      // it.
      parent.GoToNextPage();
      parent.Release();
      EXPECT_FALSE(form.isVisible());
    });
    Click(parent, parent.RowsOf(1)[0]);
  });
  // No script is passed to close the window, so this returns only because the parent was released
  // above.
  EXPECT_EQ(Preview(nullptr), cnOK);
  EXPECT_TRUE(QApplication::topLevelWidgets().empty());
}

}  // namespace
}  // namespace norvex::test
