// The renderer and its child reports, with a window that only runs the layout.
#include <filesystem>
#include <optional>

#include "platform/files/paths.h"
#include "platform/pictures/picture_file.h"
#include "shared/classes/norvex/preview/child_report.h"
#include "shared/classes/norvex/preview/contents_entries.h"
#include "shared/classes/norvex/preview/preview_file.h"
#include "shared/classes/norvex/preview/text_search.h"
#include "tests/support/reports/browser_links.h"
#include "tests/support/reports/conversion_test.h"

namespace norvex::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Texts = std::vector<std::string>;
using Hook = std::function<void(PreviewFile&)>;

// Takes the place of the preview window. Showing it runs the whole layout at once, the yield hook
// runs while the layout is under way and the done hook after it, when the renderer's table can be
// read. It keeps a reference to its renderer and so must not outlive it.
class ScriptedForm : public PreviewForm {
 public:
  ScriptedForm(PreviewFile& renderer, Hook onYield, Hook onDone)
      : renderer_(renderer), onYield_(std::move(onYield)), onDone_(std::move(onDone)) {}

  void ShowModal() override {
    renderer_.LayOut();
    if (onDone_) onDone_(renderer_);
  }
  // The layout calls this between its steps, which lets a test abort, move the record pointer or
  // open a child report in the middle of a run.
  void Yield() override {
    if (onYield_) onYield_(renderer_);
  }
  // Closing the window stops a layout that is still running.
  void Release() override { renderer_.Abort(); }

 private:
  PreviewFile& renderer_;
  Hook onYield_;
  Hook onDone_;
};

Texts TextsOf(const PreviewFile& renderer) {
  Texts texts;
  // Rows are numbered from 1 without gaps across all pages, so the first number that is not found
  // marks the end. Rows that are not texts are passed over.
  for (int64_t number = 1; const auto row = renderer.Table().Find(number); ++number) {
    if (row->IsText()) texts.push_back(row->mSource);
  }
  return texts;
}

// Runs a report through the renderer with hooks in place of a user. The result codes come from the
// save, while the checks on the rows run inside the hooks, because the table goes away with the
// renderer.
class Renderer : public ConversionTest {
 protected:
  // For the renderers that are created from now on.
  void UseForm(const Hook& onYield, const Hook& onDone) {
    // Registering again replaces the form for later renderers, and those already running keep
    // theirs. The hooks are captured by copy, since the factories are called after this method has
    // returned.
    library.Writers().Register("PreviewFile", [=](const Host& host, int) {
      return std::make_unique<PreviewFile>(host, [=](PreviewFile& renderer) {
        return std::make_unique<ScriptedForm>(renderer, onYield, onDone);
      });
    });
  }

  // Writes the report anew each time, so changes made to the builder between two calls take
  // effect. The renderer is gone when this returns.
  ResultCode Preview(const Hook& onDone, const Hook& onYield = nullptr) {
    UseForm(onYield, onDone);
    return library.CreateWriter("PreviewFile")->Save(report.Write());
  }

  // What the report that the first row links to prints; nothing when it is not shown.
  std::optional<Texts> FollowLink(const PreviewFile& parent, const Hook& look = nullptr) {
    // Stays empty unless the child's window gets as far as its done hook, which tells a child that
    // was not shown from one that was shown without texts.
    std::optional<Texts> texts;
    UseForm(look, [&](PreviewFile& child) { texts = TextsOf(child); });
    // The first row must carry a link, since neither the row nor its link is checked before it is
    // used. The child gets a copy of the link.
    RunChildReport(parent, ChildReportLink(*parent.Table().Find(1)->childReport), [](PreviewFile&) {});
    return texts;
  }

  // The path stands in brackets, which delimit a string in the report's language, and the
  // parameters follow on lines of their own in the object's comment.
  static Record LinkTo(const std::string& path, const std::string& parameters = "") {
    return Label("link").Comment("ReportLink=[" + path + "]\r\n" + parameters);
  }

  // A second builder with a folder of its own, so the child's files do not mix with the parent's.
  ReportBuilder child;
};

TEST_F(Renderer, TouchesNoFileOfTheUsersAndLeavesNone) {
  const std::string path = report.Detail(15, {Field("id")}).Write();
  // A file that the user already has beside the report must neither be overwritten nor deleted by
  // a preview.
  const std::string users = report.Folder() / "report.norvex-preview";
  WriteFile(users, "the user's own");
  const auto before = FilesIn(report.Folder().Path());
  const auto expectUntouched = [&] {
    EXPECT_EQ(FilesIn(report.Folder().Path()), before);
    EXPECT_EQ(ReadFile(users), "the user's own");
  };
  // No form has been registered yet, so the renderer cannot create its window. This check must
  // come before the first call of Preview.
  EXPECT_EQ(library.CreateWriter("PreviewFile")->Save(path), cnCANNOT_INSTANCE_PREVIEW_FORM);
  expectUntouched();
  const auto elsewhere = library.CreateWriter("PreviewFile");
  elsewhere->cSaveFolder = report.Folder() / "missing";
  EXPECT_EQ(elsewhere->Save(path), cnERR_CREATING_FILE);
  // The folder is looked at while the window is open as well as afterwards, so a working file that
  // exists only in between would be noticed too.
  EXPECT_EQ(Preview([&](PreviewFile&) { expectUntouched(); }), cnOK);
  expectUntouched();

  // Once more without the user's file, since a preview might leave a file behind only where none
  // was there before.
  EraseFile(users);
  const auto without = FilesIn(report.Folder().Path());
  EXPECT_EQ(Preview([](PreviewFile&) {}), cnOK);
  EXPECT_EQ(FilesIn(report.Folder().Path()), without);
  // A title higher than the page ends the run before a window is shown, and this way out must
  // leave no file either.
  report.Title(5000, {Label("too high")});
  EXPECT_EQ(Preview([](PreviewFile&) { FAIL() << "a window was shown"; }), cnTITLE_BAND_IS_TOO_LARGE);
  EXPECT_EQ(FilesIn(report.Folder().Path()), without);
}

// The pages that the renderer has laid out, as its window hands them to a writer.
class RendererPages : public PreviewPages {
 public:
  // Keeps a reference only, so it may be used while the renderer lives, which here means inside
  // the done hook.
  explicit RendererPages(const PreviewFile& renderer) : renderer_(renderer) {}
  const AnyFile& Renderer() const override { return renderer_; }
  int TotalReportPages() const override { return renderer_.Table().PageCount(); }
  std::vector<PreviewRow> RowsOf(int page) const override { return renderer_.Table().RowsOf(page); }
  std::span<const MissingPicture> MissingPicturesOf(int /*page*/) const override { return {}; }
  std::span<const DeletedRecord> DeletedRecordsOf(int /*page*/) const override { return {}; }

 private:
  const PreviewFile& renderer_;
};

TEST_F(Renderer, ThePicturesOfGeneralFieldsGoWithTheWindowAndAPageExportedFromItKeepsCopies) {
  // A picture of one pixel, whose exact bytes serve to recognise the copies later on.
  const std::string png = EncodePng({1, 1, {1, 2, 3, 255}});
  report.Rows("PHOTO:G", {{Binary{png}}, {Binary{png}}})
      .Detail(40, {Image("", 30, 30).Set("OFFSET", 1).Set("NAME", "data.photo")});
  const TemporaryFolder exported;
  std::vector<std::string> shown;
  std::string page;
  const auto exportPage = [&](PreviewFile& renderer) {
    // The table names each picture by a file path. Its content is compared while the window is
    // open, and the path is kept to see whether the file goes away afterwards.
    for (const PreviewRow& row : renderer.Table().RowsOf(1)) {
      if (row.nObjectType == cnREPOBJ_IMAGE && ReadFile(row.mSource) == png) shown.push_back(row.mSource);
    }
    const auto html = library.CreateWriter("HTMLFile");
    html->cSaveFolder = exported.Path();
    html->cExportFileName = "page";
    RendererPages pages(renderer);
    EXPECT_EQ(html->SavePreview(pages, {}), cnOK);
    page = html->OutputPath();
  };
  EXPECT_EQ(Preview(exportPage), cnOK);

  // Both records must have been found, or the loop below would pass without checking anything.
  ASSERT_EQ(shown.size(), 2);
  for (const std::string& picture : shown) EXPECT_FALSE(FindFile(picture)) << picture;
  const auto sources = AttributeValues(ReadFile(page), "SRC");
  ASSERT_EQ(sources.size(), 2);
  for (const std::string& source : sources) EXPECT_EQ(ReadFile(exported / source), png) << source;
  // The page and two pictures: the records hold equal bytes, yet each gets a copy of its own.
  EXPECT_EQ(FilesIn(exported.Path()).size(), 3);
}

TEST_F(Renderer, NumbersItsRowsAcrossPagesThatMayBeEmpty) {
  // Each band of 400 takes a page. The condition leaves out records 2 and 3, and the blank text
  // makes no row, so pages 2 and 3 are empty but still counted.
  report.Numbered(6).Detail(400, {Field("id").When("id # 2 AND id # 3"), Field("[  ]")});
  EXPECT_EQ(Preview([](PreviewFile& renderer) {
              const PreviewTable& table = renderer.Table();
              EXPECT_EQ(table.PageCount(), 6);
              EXPECT_THAT(TextsOf(renderer), ElementsAre("1", "4", "5", "6"));
              // Row 2 comes from record 4: numbers pass over empty pages, while page numbers do
              // not.
              EXPECT_EQ(table.Find(2), table.RowsOf(4).at(0));
              EXPECT_EQ(table.Find(2)->nPage, 4);
              // A page that is empty and pages before the first or after the last give an empty
              // list, not an error.
              for (const int page : {0, 2, 7}) EXPECT_TRUE(table.RowsOf(page).empty());
            }),
            cnOK);
}

TEST_F(Renderer, SettlesColoursAndTransparencyAndPutsStretchingBoxesLast) {
  // The label is listed last but must come first in the table, because rows drawn later would
  // otherwise be covered by the stretching shapes.
  report.Detail(40, {Box(72, 30).Stretch(), VerticalLine(30).Stretch().Set("PENSIZE", 0),
                     Box(36, 30).Stretch().Fill(1, 2, 3).Set("MODE", 1), Label("text")});
  Preview([](PreviewFile& renderer) {
    const auto rows = renderer.Table().RowsOf(1);
    ASSERT_EQ(rows.size(), 4);
    const PreviewRow &label = rows[0], &line = rows[1], &filled = rows[2], &empty = rows[3];
    EXPECT_EQ(std::pair(label.nDisabledForeColor, label.nDisabledBackColor), std::pair(kBlack, kWhite));
    EXPECT_EQ(std::pair(line.nBorderWidth, line.nBorderColor), std::pair(0.0, kBlack));
    // Colours in the table hold red in the lowest byte, so a fill of (1, 2, 3) becomes 0x030201.
    EXPECT_EQ(std::pair(filled.lTransparent, filled.nFillColor), std::pair(false, 0x030201));
    EXPECT_EQ(std::pair(empty.lTransparent, empty.nFillColor), std::pair(true, kWhite));
    // The table measures in pixels, 96 to the inch, so the 72 points of the box become 96.
    EXPECT_NEAR(empty.nWidth, 96, 0.01);
  });
}

TEST_F(Renderer, AnAbortStopsAfterThePresentRecordAndIsNoFailure) {
  report.Numbered(5).Detail(15, {Field("id")}).Summary(15, {Label("sum")}).PageFooter(15, {Label("foot")});
  // The counter lives in the lambda, which therefore has to be mutable. The layout yields once a
  // record, so the third yield falls on record 3.
  const auto abortAtThird = [yields = 0](PreviewFile& renderer) mutable {
    if (++yields == 3) renderer.Abort();
  };
  // The third record is still printed, but neither summary nor footer follows, and the result is
  // that of a finished preview.
  EXPECT_EQ(Preview([](PreviewFile& renderer) { EXPECT_THAT(TextsOf(renderer), ElementsAre("1", "2", "3")); },
                    abortAtThird),
            cnOK);
}

TEST_F(Renderer, CodeThatNeverEndsStopsTheLayoutAtItsFirstRecord) {
  const std::string code = report.Folder() / "spin.prg";
  WriteFile(code, "FUNCTION spin\nDO WHILE .T.\nENDDO\nENDFUNC\n");
  // Stops the endless loop after 1000 steps. Without the limit the test would hang.
  library.GetRuntime().stepLimit = 1000;
  library.GetRuntime().Run("SET PROCEDURE TO [" + code + "]");
  // The id is placed before the link, so its text is in the table when the parameter fails. The
  // linked label itself does not get there.
  report.Numbered(40).Detail(15, {Field("id"), LinkTo("child", "ReportLinkParameter=p spin()").At(100, 0)});
  const auto shown = [&](PreviewFile& renderer) {
    EXPECT_THAT(TextsOf(renderer), ElementsAre("1"));
    // The failure names the parameter, the program file and the line where the code was stopped.
    // It is reported as the failure and not repeated in the log.
    EXPECT_EQ(renderer.GetDiagnostics().Failure(),
              "link parameter \"spin()\": spin.prg, line 2 (DO WHILE .T.): the code does not come to an end");
    EXPECT_THAT(Logged(renderer), IsEmpty());
  };
  // The window is shown with the rows laid out so far, and the save still returns an error.
  EXPECT_EQ(Preview(shown), cnERR_CREATING_FILE);
}

TEST_F(Renderer, TheLayoutKeepsItsPlaceWhateverTheWindowDoesToThePointer) {
  // Nothing of the detail band would notice.
  report.Numbered(3).Detail(15, {Label("x")}).Summary(15, {Field("id")});
  // Moves the pointer of the report's table to its first record at each yield, as a window that
  // reads the table might do.
  const auto backToTheTop = [&](PreviewFile&) { library.GetRuntime().Session().Selected()->GoTop(); };
  EXPECT_EQ(
      Preview([](PreviewFile& renderer) { EXPECT_THAT(TextsOf(renderer), ElementsAre("x", "x", "x", "3")); },
              backToTheTop),
      cnOK);
}

TEST_F(Renderer, ContentsEntriesAreSortedOneLineTexts) {
  // The tiny font keeps 300 letters within the field. Each record makes two rows, so the names get
  // the odd numbers 1, 3, 5, 7 and 9.
  report.Rows("NAME:M", {{"b"}, {"two\r\nlines"}, {"B"}, {"b"}, {std::string(300, 'x')}})
      .Detail(15, {Field("name").Stretch().Size(500, 12).Font("Arial", 2).Comment("ReportContents=Names"),
                   Field("[other]")});
  Preview([](PreviewFile& renderer) {
    std::vector<std::pair<std::string, int64_t>> entries;
    for (const auto& entry : ContentsEntries(renderer.Table(), renderer.Model().aContentsField.at(0).key)) {
      entries.emplace_back(entry.cButtonCaption, entry.nObjectNumber);
    }
    // Capitals sort before small letters, and equal texts stay in the order of their rows. A line
    // break becomes one space, and a caption ends after 254 characters.
    EXPECT_EQ(entries, (decltype(entries){
                           {"B", 5}, {"b", 1}, {"b", 7}, {"two lines", 3}, {std::string(254, 'x'), 9}}));
  });
}

// Rows that differ from the first in one thing each, for the table to keep apart.
std::vector<PreviewRow> Variants() {
  const auto link = [](std::string path, std::string parameters) {
    return std::make_shared<const ChildReportLink>(ChildReportLink{std::move(path), std::move(parameters)});
  };
  const PreviewRow base{{.nObjectType = cnREPOBJ_FIELD,
                         .nTop = 10.25,
                         .nLeft = 20,
                         .nWidth = 30,
                         .nHeight = 12,
                         .mSource = "text",
                         .nFontSize = 9,
                         .mFontName = "Arial"}};
  // The first entry leaves the row as it is. A third has no exact binary form, so a place kept
  // with less precision would not compare equal, and the links differ from one another in a single
  // part, so none may be taken for another.
  const std::function<void(PreviewRow&)> changes[] = {
      [](PreviewRow&) {},
      [](PreviewRow& row) { row.nTop = 1.0 / 3; },
      [](PreviewRow& row) { row.nLeft = 21; },
      [](PreviewRow& row) { row.nWidth = 0; },
      [](PreviewRow& row) { row.nHeight = 480.5; },
      [](PreviewRow& row) { row.mSource = ""; },
      [](PreviewRow& row) { row.mSource = "two\nlines " + std::string(300, 'x'); },
      [](PreviewRow& row) { row.nObjectType = cnREPOBJ_TEXT; },
      [](PreviewRow& row) { row.mHyperLink = "https://a.example/1"; },
      [](PreviewRow& row) { row.mHyperLink = "https://a.example/2"; },
      [](PreviewRow& row) { row.lTransparent = false; },
      [](PreviewRow& row) { row.lStretch = true; },
      [](PreviewRow& row) { row.nAlignment = cnALIGN_RIGHT; },
      [](PreviewRow& row) { row.lNumeric = true; },
      [](PreviewRow& row) { row.lFontBold = true; },
      [](PreviewRow& row) { row.lFontItalic = true; },
      [](PreviewRow& row) { row.lFontUnderline = true; },
      [](PreviewRow& row) { row.lFontStrikeThru = true; },
      [](PreviewRow& row) { row.nFontSize = 10; },
      [](PreviewRow& row) { row.mFontName = "Courier New"; },
      [](PreviewRow& row) { row.mFormat = "@Z 999"; },
      [](PreviewRow& row) { row.cReportObjectName = "_KEY000001"; },
      [](PreviewRow& row) { row.nStringHeight = 13.8; },
      [](PreviewRow& row) { row.nDisabledForeColor = 0x0000FF; },
      [](PreviewRow& row) { row.nDisabledBackColor = 0x00FF00; },
      [](PreviewRow& row) { row.nBorderWidth = 2; },
      [](PreviewRow& row) { row.nBorderColor = 0xFF0000; },
      [](PreviewRow& row) { row.nFillColor = 0x010203; },
      [](PreviewRow& row) { row.nBorderStyle = cnREPORT_PEN_PATTERN_DASHED; },
      [](PreviewRow& row) { row.nFillStyle = cnREPORT_FILL_PATTERN_GRID; },
      [](PreviewRow& row) { row.nBorderSite = BorderSite::kNoBottom; },
      [](PreviewRow& row) { row.lVertical = true; },
      [](PreviewRow& row) { row.nRectangleType = 99; },
      [](PreviewRow& row) { row.nStretch = PictureFit::kStretch; },
      [&](PreviewRow& row) { row.childReport = link("child", ""); },
      [&](PreviewRow& row) { row.childReport = link("child", "p= [1]\r"); },
      [&](PreviewRow& row) { row.childReport = link("other", "p= [1]\r"); },
  };
  std::vector<PreviewRow> rows;
  // The reference to the new row is used at once, because the next row may move the whole vector.
  for (const auto& change : changes) change(rows.emplace_back(base));
  return rows;
}

TEST(PreviewTable, GivesBackEachRowAsItWasAppended) {
  PreviewTable table;
  std::vector<std::vector<PreviewRow>> pages{Variants(), {}, Variants()};
  // Turning the last page around makes the looks follow one another in another order, so a table
  // that relied on their sequence would mix them up.
  std::ranges::reverse(pages.back());
  int64_t number = 0;
  for (int page = 1; auto& rows : pages) {
    table.AddPage();
    for (PreviewRow& row : rows) {
      // A copy is appended. The page and number are then set on the expected row alone, so the
      // comparison below shows that the table assigns them itself.
      table.Append(row);
      row.nPage = page;
      row.nObjectNumber = ++number;
    }
    ++page;
  }

  std::vector<std::pair<int64_t, std::string>> searched;
  const auto stop = [&](const RowText& row) {
    // Notes each row that the search visits and stops at the vertical one on page 3, passing by
    // its twin on page 1.
    searched.emplace_back(row.nObjectNumber, row.mSource);
    return row.nPage == 3 && row.look.lVertical;
  };
  // Each full page has 37 rows and the empty one takes no numbers. The vertical row is 32nd in the
  // list, so sixth when reversed, which makes it number 43.
  const int64_t vertical = std::ranges::find_if(pages.back(), &PreviewRow::lVertical)->nObjectNumber;
  EXPECT_EQ(table.Search(0, 9, stop), vertical);
  // As many visits as the number found: the search went through the rows from the first, each
  // once, and no further.
  ASSERT_EQ(std::ssize(searched), vertical);
  for (int page = 1; page <= 3; ++page) {
    EXPECT_EQ(table.RowsOf(page), pages[page - 1]) << page;
    for (const PreviewRow& row : pages[page - 1]) {
      EXPECT_EQ(table.Find(row.nObjectNumber), row) << row.nObjectNumber;
      if (row.nObjectNumber <= vertical) {
        EXPECT_EQ(searched[row.nObjectNumber - 1], std::pair(row.nObjectNumber, row.mSource));
      }
    }
  }
  for (const int64_t missing : {int64_t{0}, int64_t{-1}, number + 1}) EXPECT_FALSE(table.Find(missing));
  EXPECT_TRUE(table.RowsOf(4).empty());
}

// A long report's pages repeat the same few looks: a row costs its place, its text and a little more. Links
// that change with every record cost what they say and less than a look of their own.
TEST(PreviewTable, KeepsALongReportInLittleMoreThanItsPlacesTextsAndLinks) {
  constexpr int kPages = 300;
  const std::vector<PreviewRow> variants = Variants();
  const size_t rows = kPages * variants.size();
  const auto bytesBeyondTexts = [&](bool linksChange) {
    // Each run starts with an empty table, so the two totals differ only by the cost of the
    // changing links.
    PreviewTable table;
    size_t texts = 0;
    for (int page = 0; page < kPages; ++page) {
      table.AddPage();
      for (PreviewRow row : variants) {
        row.nTop += page;
        // Place and text change with every page while the looks do not, so sharing the looks is
        // what can save space.
        row.mSource = row.mSource.substr(0, 12) + std::to_string(page);
        texts += row.mSource.size();
        if (linksChange) {
          // The running byte count makes each address different, so no two rows can share a link.
          row.mHyperLink = fmt::format("https://a.example/{}/{}", page, texts);
          row.childReport = std::make_shared<const ChildReportLink>(ChildReportLink{"child", row.mHyperLink});
          // The address is kept twice, as the link and as the child's parameters, and the child's
          // link is an object of its own.
          texts += 2 * row.mHyperLink.size() + sizeof(ChildReportLink);
        }
        table.Append(std::move(row));
      }
    }
    // The difference is unsigned: a table that reported fewer bytes than its texts would give a
    // huge number and fail the checks.
    return table.Bytes() - texts;
  };
  const size_t fixedLinks = bytesBeyondTexts(false);
  // Four measures and 16 bytes make 48 a row where a double has 8 bytes, or 532,800 for the 11,100
  // rows.
  EXPECT_LT(fixedLinks, rows * (4 * sizeof(double) + 16));
  EXPECT_LT(bytesBeyondTexts(true) - fixedLinks, rows * sizeof(PreviewRow));
}

TEST(TextSearch, FollowsItsOptions) {
  // A line break is dropped before comparing, so it matches no space. For a whole word, letters
  // (accented ones too) and digits count as part of the word, an underscore does not, and the
  // first occurrence in any case decides: "concatenate cat" is refused.
  const std::tuple<TextSearch, const char*, bool> cases[] = {
      {{.text = "total"}, "Sub-TOTAL", true},
      {{.text = "итог"}, "ИТОГО", true},
      {{.text = "total", .matchCase = true}, "Total", false},
      {{.text = "total", .matchCase = true}, "Total total", true},
      {{.text = "GrandTotal"}, "Grand\nTotal", true},
      {{.text = "Grand Total"}, "Grand\nTotal", false},
      {{.text = "cat", .wholeWord = true}, "é cat.", true},
      {{.text = "cat", .wholeWord = true}, "cat_1", true},
      {{.text = "cat", .wholeWord = true}, "cat1", false},
      {{.text = "cat", .wholeWord = true}, "écat", false},
      {{.text = "cat", .wholeWord = true}, "concatenate cat", false},
      {{.text = "Cat", .matchCase = true, .wholeWord = true}, "cats Cat", false},
  };
  for (const auto& [search, source, matches] : cases) {
    EXPECT_EQ(search.Matches(source), matches) << search.text << " in " << source;
  }
}

TEST(ChildReportPath, IsSeenFromTheParentsFolder) {
  // Blanks around the name are cut, backslashes become slashes and the extension gives way to FRX.
  // From /r/s/ two steps up reach the root, and a third would leave it, so that step back is
  // ignored and the child is looked for beside the parent.
  const std::pair<const char*, const char*> cases[] = {
      {" child ", "/r/s/child.FRX"},
      {R"(sub\child.lbl)", "/r/s/sub/child.FRX"},
      {R"(..\t\child.frx)", "/r/t/child.FRX"},
      {R"(..\..\child)", "/child.FRX"},
      {R"(..\..\..\child)", "/r/s/child.FRX"},
      {R"(sub\..\child)", "/r/s/child.FRX"},
      {"/x/child", "/x/child.FRX"},
  };
  for (const auto& [link, path] : cases) EXPECT_EQ(ChildReportPath("/r/s/", link), path) << link;
}

TEST_F(Renderer, ParametersReachTheChildUnchangedAndHideOtherVariablesMeanwhile) {
  // Values that would suffer if they were passed as program text: brackets and quotes, line breaks
  // that look like another parameter, a very long string, a trailing blank, and numbers and dates
  // whose last digits must survive.
  const Value values[] = {"a] + [b",
                          "'\"[]\r\nq= 1\n&x",
                          std::string(700, 'x') + " ",
                          "Жёлудь",
                          "",
                          Number{0.1 + 0.2, 2},
                          -7,
                          Currency{922337203685477580},
                          Date{2415100},
                          Date{},
                          DateTime{2415100 * DateTime::kSecondsPerDay + 86399},
                          true,
                          Null{}};
  Runtime& runtime = library.GetRuntime();
  // Two parameters: p takes the value under test, and other is worked out from the parent's
  // record, so that the child prints 1 + 1 = 2.
  report.Detail(15, {LinkTo(child.Detail(15, {Field("other")}).Write(),
                            "ReportLinkParameter=p source\r\nReportLinkParameter=other id + 1")});
  runtime.DeclarePublic("p") = "outside";
  for (const Value& value : values) {
    runtime.DeclarePublic("source") = value;
    Preview([&](PreviewFile& parent) {
      // Runs while the child is being laid out, when the name must mean the parameter and not the
      // public variable declared outside.
      const auto look = [&](PreviewFile&) { EXPECT_EQ(runtime.Evaluate("p"), value) << Literal(value); };
      EXPECT_EQ(FollowLink(parent, look), Texts{"2"});
    });
  }
  // Once the children are closed, the hidden variable is back with its old value, and a parameter
  // that hid nothing is gone.
  EXPECT_EQ(runtime.Evaluate("p"), Value("outside"));
  EXPECT_EQ(runtime.FindVariable("other"), nullptr);
  EXPECT_THAT(desktop.errors, IsEmpty());
}

TEST_F(Renderer, AChildDuringTheLayoutChangesNothingOfTheParent) {
  // Both have a table "data" and a variable "running". The child's clean-up closes every table that it can
  // see.
  child.Numbered(3)
      .Variable("running", "id", "100", cnTOTAL_SUM)
      .Environment("TAG", "PROCEDURE Destroy\r\nCLOSE TABLES ALL\r\nSET DATE GERMAN\r\nENDPROC")
      .Detail(400, {Field("TRANSFORM(running) + [ of ] + TRANSFORM(_PAGETOTAL)")});
  // Bands of 300 put the four records on two pages, and the sum of the ids ends at 10. The child
  // starts its sum at 100 and so prints 101, 103 and 106.
  report.Numbered(4)
      .Variable("running", "id", "0", cnTOTAL_SUM)
      .Detail(300, {LinkTo(child.Write()),
                    Field("TRANSFORM(id) + [ ] + TRANSFORM(running) + [ ] + DTOC({^2020-01-31})"),
                    Field("TRANSFORM(_PAGENO) + [/] + TRANSFORM(_PAGETOTAL)")});
  // A first run without children gives the texts to compare with.
  Texts undisturbed;
  Preview([&](PreviewFile& parent) { undisturbed = TextsOf(parent); });
  // The date shows the month first. Had the child's setting leaked into the parent, the second run
  // would print it in the German order.
  ASSERT_THAT(std::span(undisturbed).last(2), ElementsAre("4 10 01/31/20", "2/2"));

  // The child is opened at every yield, so each record of the parent is followed by a whole run
  // over tables and variables of the same names.
  Preview([&](PreviewFile& parent) { EXPECT_EQ(TextsOf(parent), undisturbed); },
          [&](PreviewFile& parent) {
            EXPECT_EQ(FollowLink(parent), (Texts{"101 of 3", "103 of 3", "106 of 3"}));
          });
  EXPECT_THAT(desktop.log, IsEmpty());
}

TEST_F(Renderer, AChildWithoutTablesRunsOverTheParentsAsTheyAreArranged) {
  WriteTable(report.Folder() / "names.dbf", "NAME:C5", {{"one"}, {"two"}, {"three"}, {"four"}});
  // Opens the table in a free work area, so the current one stays selected.
  library.GetRuntime().Run("USE [" + report.Folder() / "names" + "] IN 0");
  const Record field = Field("names.name");
  // Ordered by the negative id and without record 3, the parent runs through 4, 2 and 1. The
  // relation uses the id as a record number in the other table, which gives four, two and one.
  report.Numbered(4)
      .Environment("TAG",
                   "PROCEDURE Init\r\nSELECT data\r\nINDEX ON -id TAG down\r\nSET FILTER TO id # 3\r\n"
                   "SET RELATION TO id INTO names\r\nENDPROC")
      .Detail(15, {LinkTo(child.WithoutCursor().Detail(15, {field}).Write()), field});
  Preview(
      [](PreviewFile& parent) {
        EXPECT_THAT(TextsOf(parent), ElementsAre("link", "four", "link", "two", "link", "one"));
      },
      [&](PreviewFile& parent) {
        // The child prints the whole set each time, although the parent is in the middle of it,
        // and the parent then goes on from its own record.
        EXPECT_EQ(FollowLink(parent), (Texts{"four", "two", "one"}));
      });
}

TEST_F(Renderer, AMissingChildIsNamedAndARefusingOneIsNotShown) {
  // The link names a report that has not been written yet. The steps below change what lies at
  // that path while the parent stays open.
  report.Detail(15, {LinkTo(child.Folder() / "report")});
  Preview([&](PreviewFile& parent) {
    EXPECT_EQ(FollowLink(parent), std::nullopt);
    EXPECT_THAT(desktop.errors, ElementsAre("File " + child.Folder() / "report.FRX" + " does not exist."));

    desktop.errors.clear();
    // A folder under the report's name gets a message of its own. It has to be removed before the
    // child can be written there.
    std::filesystem::create_directory(child.Folder() / "report.FRX");
    EXPECT_EQ(FollowLink(parent), std::nullopt);
    EXPECT_THAT(desktop.errors, ElementsAre(child.Folder() / "report.FRX" + " is a folder."));
    std::filesystem::remove(child.Folder() / "report.FRX");

    desktop.errors.clear();
    // This child has to ask for its table. With none picked it is not shown, and after one is
    // picked it prints that table's record.
    child.WithoutCursor().Environment("ENVIRON", true).Detail(15, {Field("id")}).Write();
    EXPECT_EQ(FollowLink(parent), std::nullopt);
    desktop.pickedTable = child.Folder() / "data.dbf";
    EXPECT_EQ(FollowLink(parent), Texts{"1"});

    // An Init that returns false refuses the run, which is a decision of the report and brings up
    // no error message.
    child.Environment("TAG", "PROCEDURE Init\r\nRETURN .F.\r\nENDPROC").Write();
    EXPECT_EQ(FollowLink(parent), std::nullopt);
    EXPECT_THAT(desktop.errors, IsEmpty());
  });
}

// The child's session holds the parent's tables as well; they must not stand in for the child's own.
TEST_F(Renderer, AChildWhoseTableIsMissingShowsNothingOfTheParentsAndThePreviewGoesOn) {
  // The parent's table has an id as well, so a child that ran in spite of its missing table would
  // print the parent's records.
  child.WithoutCursor()
      .Member("cursor", "Alias = \"orders\"\r\nCursorSource = orders.dbf")
      .Detail(15, {Field("id")});
  report.Numbered(3).Detail(15, {LinkTo(child.Write()), Field("id")});
  Preview(
      [](PreviewFile& parent) {
        EXPECT_THAT(TextsOf(parent), ElementsAre("link", "1", "link", "2", "link", "3"));
      },
      [&](PreviewFile& parent) { EXPECT_EQ(FollowLink(parent), std::nullopt); });
  EXPECT_THAT(desktop.errors, IsEmpty());
  // The missing table is noted in the log and not shown as an error, so the parent's preview is
  // not interrupted.
  EXPECT_THAT(desktop.log, testing::Contains(HasSubstr("orders.dbf")));
}

}  // namespace
}  // namespace norvex::test
