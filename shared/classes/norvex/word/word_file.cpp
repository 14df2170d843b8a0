/*
 * Draws a report into a Word document page by page while the run goes on. StartDocument starts
 * Word, sets up page and options and opens the output. AddPage then begins each section, and
 * objects from the layout and from the preview meet in Draw, which also hands them to the printed
 * copy if there is one. FinishDocument saves, and EndRun clears up what is left: options, working
 * file, application. The Word version decides how positions are counted and which properties a box
 * needs.
 */
#include "shared/classes/norvex/word/word_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "platform/files/paths.h"
#include "platform/text/error.h"
#include "shared/classes/norvex/office/shape_drawing.h"

namespace norvex {
namespace {

constexpr double cnWORD_TEXT_WIDTH_MEASURE_FACTOR = 3;
constexpr double cnWORD_TRANSPARENCY_FACTOR = 0.5;
constexpr double cnWORD_LINE_MEASURE_FACTOR = 1 - cnPOINTS_PER_PIXELS;
// Text boxes have no inner margin that labels and boxes would have to make up for.
constexpr double cnWORD_STEP_MEASURE_FACTOR = 0;

constexpr LayoutRules kWordRules{
    .officeCorrections =
        OfficeCorrections{.step = cnWORD_STEP_MEASURE_FACTOR, .line = cnWORD_LINE_MEASURE_FACTOR},
    .pageTop = LayoutRules::PageTop::kLessPrinterOffsetButNotNegative,
    .fitTestAddsPrinterOffset = true,
    .footersAddTopMargin = false,
    .stretchingBoxesLast = true,
    .overflowTakesNextColumn = true,
    .lastPiece = LayoutRules::LastPiece::kUnchanged,
    .tabsBecomeBlanks = true,
    .trimsWrappedLines = false,
};

}  // namespace

int ConvertPaperSize(int windowsCode) {
  return word::PaperSizeOf(windowsCode);
}

WordFile::WordFile(const Host& host, int fileType, PrintDocumentFactory createPrintDocument)
    : AnyFile(host, {.nExportFileType = cnWORD,
                     .writeFailure = cnERR_CREATING_FILE,
                     .printFailure = cnCANNOT_INSTANCE_WORD_APP}),
      nSaveAsFileType(fileType == cnRTF ? cnRTF : 0),
      startWord([](Desktop& desktop) { return std::make_shared<word::Application>(desktop); }),
      fitter_(host.fonts),
      createPrintDocument_(std::move(createPrintDocument)) {}

LayoutRules WordFile::Rules() const {
  return kWordRules;
}

word::SaveFormat WordFile::Format() const {
  if (nSaveAsFileType == cnRTF) return word::SaveFormat::kRtf;
  return nSaveAsFileType == cnHTML ? word::SaveFormat::kHtml : word::SaveFormat::kDocument;
}

std::string_view WordFile::Extension() const {
  return word::ExtensionOf(Format());
}

DrawingOrigin WordFile::Origin() const {
  const double printerOffset = Page().nPhysicalPaperTopMargin;
  // With a printer offset of 20, top is -20 for a whole page and 0 otherwise.
  return {.top = Page().lWholePage ? -printerOffset : 0, .titleTop = Page().nBottomMargin - printerOffset};
}

ResultCode WordFile::StartDocument() {
  // A file of that name that is there already is the user's own.
  const bool erasesWorkingFile = Format() != word::SaveFormat::kDocument && !FindFile(WorkingFilePath());
  // This is settled before anything is saved, because afterwards a file left by Word could not be
  // told from one that was there before. An empty path makes EndRun erase nothing.
  workingFile_ = erasesWorkingFile ? WorkingFilePath() : "";
  if (!CreateWordFile()) return cnCANNOT_INSTANCE_WORD_APP;
  // Each page goes into the file when the next begins, so that a long report needs no more memory than a
  // page.
  HandOverExportFile();
  oWordDoc->StartSaveAs(OutputPath(), Format());
  // Without this object PrintOutPut throws, so it must exist before the first page is added.
  if (nOutPutType == cnOUTPUT_PRINT && createPrintDocument_)
    printed_.emplace(createPrintDocument_, GetHost().fonts, Page(), Rules().UnitsPerPixel());
  return cnOK;
}

bool WordFile::CreateWordFile() {
  oWordApp = startWord(GetHost().desktop);
  if (!oWordApp) return false;
  nWordVersion = oWordApp->Version();
  lWordVerMoreOrEqual_9 = nWordVersion >= 9;
  oWordDoc = &oWordApp->AddDocument();
  SetUpPage();
  // Older versions get no default style. DrawText sets margins and border on each of their boxes
  // instead.
  if (lWordVerMoreOrEqual_9) {
    oWordDoc->SetShapesDefaultProperties(DefaultShapeStyle());
    SwitchOptionsOff();
  }
  return true;
}

void WordFile::SetUpPage() {
  const PageMetrics& page = Page();
  const bool isPortrait = page.nOrientation == Orientation::kPortrait;
  oWordDoc->pageSetup = {
      .paperSize = ConvertPaperSize(page.nPaperSize),
      .pageWidth = page.nPhysicalPaperWidth,
      .pageHeight = page.nPhysicalPaperLength,
      .orientation = isPortrait ? word::Orientation::kPortrait : word::Orientation::kLandscape,
      .margins = {.left = page.nLeftMargin,
                  .top = page.nPhysicalPaperTopMargin,
                  .right = page.nRightMargin,
                  .bottom = page.nPhysicalPaperTopMargin},
  };
  // The longer side is tested, so the orientation does not matter. The run goes on after the
  // warning.
  if (std::max(page.nPhysicalPaperWidth, page.nPhysicalPaperLength) > word::kLongestPageSide)
    EditDiagnostics().Warn("the paper is larger than Word's 22 inches, so the pages are cut off");
}

void WordFile::SwitchOptionsOff() {
  word::Options& options = oWordApp->options;
  // The copy is taken before the first change, as RestoreOptions puts back the whole set. Of the
  // text options only the two passwords are emptied; the others keep their values.
  savedOptions_ = options;
  for (auto& [option, text] : options.text) {
    if (option == word::TextOption::kPassword || option == word::TextOption::kWritePassword) text.clear();
  }
  for (auto& [option, isOn] : options.logical) isOn = false;
}

void WordFile::RestoreOptions() {
  // Emptying the saved copy makes a second call do nothing. FinishDocument calls this after a
  // complete run, and EndRun calls it again for a run that stopped earlier.
  if (savedOptions_) oWordApp->options = std::move(*savedOptions_);
  savedOptions_.reset();
}

// Word may leave this beside a document that it saves in another format.
std::string WordFile::WorkingFilePath() const {
  // For an output named report.rtf this gives ~report in the same folder, with the extension of a
  // Word document.
  return fmt::format("{}~{}.{}", FolderOf(OutputPath()), StemOf(OutputPath()),
                     word::ExtensionOf(word::SaveFormat::kDocument));
}

void WordFile::AddPage(int /*page*/) {
  // The document and the printed copy get their pages together, so that what Draw adds next lands
  // on the same page in both.
  oWordDoc->AddSection();
  if (printed_) printed_->AddPage();
}

// Old versions count positions from the edge of the paper, not from the margins.
bool WordFile::CountsFromPaper(const PlacedObject& object) const {
  // In version 9, for example, a picture is counted from the paper but a text from the margins.
  return nWordVersion < (object.nObjectType == cnREPOBJ_IMAGE ? 10 : 9);
}

void WordFile::DrawObject(const PlacedObject& placed, const AnyObject& /*object*/, const AnyBand& /*band*/) {
  PlacedObject object = placed;
  if (CountsFromPaper(object)) object.nLeft += Page().nLeftMargin;
  // The extra width is added before Draw, so the printed copy has it too.
  if (object.nObjectType == cnREPOBJ_TEXT && nWordVersion < 10)
    object.nWidth += cnWORD_TEXT_WIDTH_MEASURE_FACTOR;
  Draw(object);
}

void WordFile::InsertPreviewObject(const PreviewRow& row, int /*outputPage*/) {
  const office::Margins& margins = oWordDoc->pageSetup.margins;
  PlacedObject object = FromPreview(row, margins.left, margins.top, cnWORD_LINE_MEASURE_FACTOR);
  if (CountsFromPaper(object)) {
    object.nLeft += margins.left;
    object.nTop += margins.top;
  }
  Draw(object);
}

void WordFile::Draw(const PlacedObject& object) {
  if (printed_) {
    const office::Margins& margins = oWordDoc->pageSetup.margins;
    // The printed copy is told how far the object's origin lies from the paper's edge: by the
    // margins, or by nothing if the object is already counted from there.
    const bool fromPaper = CountsFromPaper(object);
    printed_->Draw(object, fromPaper ? 0 : margins.left, fromPaper ? 0 : margins.top);
  }
  office::Shapes& shapes = oWordDoc->Shapes();
  switch (object.nObjectType) {
    case cnREPOBJ_IMAGE: DrawPicture(shapes, object, EditDiagnostics()); break;
    case cnREPOBJ_LINE: DrawLine(shapes, object); break;
    case cnREPOBJ_BOX: DrawBox(shapes, object, cnWORD_TRANSPARENCY_FACTOR); break;
    case cnREPOBJ_TEXT:
    case cnREPOBJ_FIELD: DrawText(object); break;
    default: break;
  }
}

void WordFile::DrawText(const PlacedObject& text) {
  office::Shape& box = DrawTextBox(oWordDoc->Shapes(), text);
  if (!lWordVerMoreOrEqual_9) {
    Color& color = box.textFrame.font.color;
    // Before version 9 a text gets the nearest colour of the indexed palette instead of its own.
    color = office::ColorOf(office::NearestColorIndex(color));
    box.textFrame.margins = {};
    box.line.visible = false;
  }
  box.textFrame.lineHeight = text.nStringHeight;
  // The layout has broken the lines; a reader that measures a hair wider must not break them again.
  box.textFrame.wordWrap = false;
  // This comes last because Fit reads the line height set above, and it may move the box as well
  // as enlarge it.
  fitter_.Fit(box, oWordDoc->pageSetup);
}

void WordFile::FinishDocument() {
  // Saving comes before the options are restored, so that the user's passwords and switches are
  // still off while the file is written.
  oWordDoc->SaveAs(OutputPath(), Format());
  RestoreOptions();
}

void WordFile::ShowOutPut() {
  oWordApp->windowState = word::WindowState::kMaximized;
  // Being visible also keeps Word open, since EndRun quits only an application that is not.
  oWordApp->MakeVisible();
}

// The saved file would have to be laid out again for the printer, which takes an office suite minutes and
// which no program does for Word's HTML.
void WordFile::PrintOutPut() {
  if (!printed_) throw Error("{}: cannot print: this writer has no drawing for the printer", OutputPath());
  printed_->Print(GetHost().desktop, FileNameOf(OutputPath()));
}

void WordFile::EndRun() {
  printed_.reset();
  // When Word could not be started, there are no options to restore and nothing to quit.
  if (!oWordApp) return;
  RestoreOptions();
  if (!workingFile_.empty()) EraseFile(workingFile_);
  if (!oWordApp->IsVisible()) oWordApp->Quit();
  // The pointer refers to a document of the application, so it is cleared before the application
  // is released.
  oWordDoc = nullptr;
  oWordApp.reset();
}

}  // namespace norvex
