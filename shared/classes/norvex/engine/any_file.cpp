/*
 * Carries a conversion from its source to the delivered output, for the writers derived from it. A
 * report run reads the definition, starts the data environment and lays out the records; an export
 * from the preview takes pages that are already laid out. Both paths open the output file first
 * and then meet in WriteDocument, which calls the writer's hooks, completes or drops the file and
 * starts the output action. Errors in a run end as a result code, with their text in diagnostics_.
 */
#include "shared/classes/norvex/engine/any_file.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/desktop.h"
#include "platform/files/paths.h"
#include "platform/pictures/picture_file.h"
#include "platform/text/error.h"
#include "platform/text/finally.h"
#include "platform/text/strings.h"
#include "shared/classes/norvex/engine/any_de.h"
#include "shared/classes/norvex/engine/record_loop.h"
#include "shared/classes/norvex/engine/report_reader.h"

namespace norvex {

// The model exists from the start, since SavePreview() fills in its page without reading a report.
AnyFile::AnyFile(const Host& host, Kind kind)
    : host_(host),
      kind_(kind),
      evaluator_(host.runtime, diagnostics_),
      model_(std::make_unique<ReportModel>()) {}

AnyFile::~AnyFile() {
  Release();
  EraseOwnPictures();
}

void AnyFile::Release() {
  oDataEnvironment.reset();
  totals_.reset();
}

// Reading the report.

ResultCode AnyFile::InitDataEnvironment(std::string_view reportPath) {
  const ResultCode result = CreateFileObject(reportPath);
  // A page-count pass stops here: it has no data environment of its own and runs over the tables
  // that are already open.
  if (result != cnOK || lFirstPass) return result;

  std::string problem;
  try {
    oDataEnvironment->InitDE();
  } catch (const Error& error) {
    problem = error.what();
  }
  // Open tables decide, not the success of the program. If it fails after opening one, the report
  // can still run and the failure is only a warning.
  if (HasOpenTable()) {
    if (!problem.empty()) diagnostics_.Warn("data environment: " + problem);
    return cnOK;
  }
  diagnostics_.Fail(problem);
  return oDataEnvironment->HasObject() ? cnNO_OPEN_TABLE : cnDE_INIT_RETURN_FALSE;
}

bool AnyFile::HasDataEnvironment() const {
  return oDataEnvironment && oDataEnvironment->HasObject();
}

bool AnyFile::HasOpenTable() const {
  return !host_.runtime.Session().OpenAreas().empty();
}

ResultCode AnyFile::CreateFileObject(std::string_view reportPath) {
  if (IsBlank(reportPath) || kind_.nExportFileType == cnBMP) return cnNO_PARAMETERS;
  const std::string wanted = ForceExtension(reportPath, ccREPORT_EXT);
  // A path that already has the report extension, in any letter case, is looked for as it is
  // spelt.
  const auto file = FindFile(EqualsIgnoringCase(wanted, reportPath) ? reportPath : wanted);
  diagnostics_.subject = FileNameOf(file.value_or(wanted));
  if (!file) return NoReportFile({wanted, reportPath});
  if (const auto problem = ReportReadingProblem(*file)) {
    diagnostics_.Fail(*problem);
    return cnREP_FILE_NOT_FOUND;
  }

  // The old environment must go before a new one is made: its destructor restores the run time,
  // and the new one notes that state as the caller's. totals_ goes too, as it was built on the
  // model replaced below. A file that failed the checks above leaves the earlier report loaded.
  Release();
  cReportName = FullPath(*file);
  cReportPath = FolderOf(cReportName);
  // In a page-count pass CountPages() has already set the rules, and they must survive the
  // reading.
  if (!lFirstPass) rules_ = Rules();
  model_ = std::make_unique<ReportModel>();
  try {
    const ReportDefinition definition = ReadReportDefinition(cReportName);
    const Reading reading{host_, rules_, evaluator_, cReportPath, *model_};
    if (!ReportReader(reading, *this, diagnostics_).Read(definition)) throw Error("it has no header record");
    totals_ = std::make_unique<Totals>(*model_, evaluator_);
    if (!lFirstPass)
      oDataEnvironment = std::make_unique<AnyDE>(host_.runtime, diagnostics_, definition, cReportName);
    return cnOK;
  } catch (const EndlessCode& error) {
    // The definition is sound; the report cannot run.
    diagnostics_.Fail(error.what());
    return kind_.writeFailure;
  } catch (const Error& error) {
    diagnostics_.Fail(error.what());
    return cnNO_HEADER_RECORD;
  }
}

// The report file was looked for under the first name, then the second.
ResultCode AnyFile::NoReportFile(std::array<std::string_view, 2> names) {
  for (const std::string_view name : names) {
    const auto folder = FindFolder(name);
    if (!folder) continue;
    diagnostics_.subject = FileNameOf(TrimRight(*folder, "/"));
    diagnostics_.Fail("is a folder");
    break;
  }
  return cnREP_FILE_NOT_FOUND;
}

// A report run.

ResultCode AnyFile::Save(std::string_view reportPath) {
  const ResultCode result = CommonSaveStep(reportPath);
  if (result != cnOK) return result;
  return WriteDocument([&] {
    RunRecordLoop();
    SetPercentage(100 * LoopShare());
    return cnOK;
  });
}

ResultCode AnyFile::CommonSaveStep(std::string_view reportPath) {
  // After cnNO_OPEN_TABLE the environment exists although it opened nothing, so a caller that has
  // since opened a table does not run the report's program a second time.
  if (!oDataEnvironment) {
    if (const ResultCode result = InitDataEnvironment(reportPath); result != cnOK) return result;
  }
  if (!HasOpenTable()) return cnNO_OPEN_TABLE;
  // Report code may have left an empty work area selected. The run goes over the first table that is open.
  DataSession& session = host_.runtime.Session();
  if (!session.Selected()) session.Select(session.OpenAreas().front()->Number());

  rules_ = Rules();
  ResultCode result = OpenExportFile(reportPath) ? cnOK : cnERR_CREATING_FILE;
  // A band that is too tall outranks a file that could not be created: its code replaces the
  // other, and a file that was opened is dropped unwritten.
  if (const ResultCode tooLarge = CheckBandHeights(); tooLarge != cnOK) {
    result = tooLarge;
    diagnostics_.Fail("");
    exportFile_.reset();
  }
  try {
    // The count comes before the variables are set up, so that the page total is already known to
    // the run time when they get their first values.
    if (model_->lPageTotalIsUsed) CountPages();
    totals_->InitReportVariables();
  } catch (const Error& error) {
    diagnostics_.Fail(error.what());
    exportFile_.reset();
    return kind_.writeFailure;
  }
  return result;
}

ResultCode AnyFile::CheckBandHeights() const {
  const auto isTooLarge = [&](const auto& band) {
    return band && Exceeds(band->nHeight, Page().nPageHeight);
  };
  // Output of data alone has no page for a band to outgrow.
  if (rules_.dataOnly) return cnOK;
  if (isTooLarge(model_->oTitleBand)) return cnTITLE_BAND_IS_TOO_LARGE;
  return isTooLarge(model_->oPageHeaderBand) ? cnPAGEHEADER_BAND_IS_TOO_LARGE : cnOK;
}

// A second writer lays the whole report out in a model of its own, by this writer's rules, and draws nothing.
// A writer whose output has no pages counts those that the second writer's own rules make. When it fails, the
// report runs without a page count, unless its code does not come to an end: that stops the run at once.
void AnyFile::CountPages() {
  const bool inPixels = kind_.nExportFileType == cnHTML || kind_.nExportFileType == cnPREVIEW;
  const auto counter = host_.writers.Create(WriterClassName(inPixels ? cnHTML : cnPDF), host_);
  if (!counter) return;
  // This must be set before InitDataEnvironment(), which would otherwise replace the rules given
  // here and start the data environment again.
  counter->lFirstPass = true;
  counter->rules_ = rules_.dataOnly ? counter->Rules() : rules_;
  // The cast limits the assignment to the RunSettings part of this writer.
  static_cast<RunSettings&>(*counter) = *this;
  try {
    if (counter->InitDataEnvironment(cReportName) != cnOK) throw Error("{}", counter->diagnostics_.Failure());
    counter->totals_->InitReportVariables();
    counter->RunRecordLoop();
    host_.runtime.PageTotal() = counter->nPage;
  } catch (const EndlessCode&) {
    throw;
  } catch (const Error& error) {
    diagnostics_.Warn(fmt::format("the pages cannot be counted: {}", error.what()));
  }
}

bool AnyFile::RunRecordLoop() {
  // Without a writer, the layout goes through the same records but draws nothing.
  Layout layout{*this, rules_, cReportPath, *model_, evaluator_, *totals_, lFirstPass ? nullptr : this};
  RecordLoop loop(layout);
  const bool isComplete = loop.Run();
  // CountPages() reads this from the second writer as the page total.
  nPage = layout.nPage;
  // The page-count pass prints nothing.
  if (!lFirstPass) TellDeletedRecords(loop.PrintedDeletedRecords());
  return isComplete;
}

// Deleted records print unless the report hides them, and a user who does not know that they are there
// would take them for live ones.
void AnyFile::TellDeletedRecords(const DeletedRecords& printed) {
  for (std::string& warning : printed.Warnings()) diagnostics_.Warn(std::move(warning));
}

DrawingOrigin AnyFile::Origin() const {
  return {.left = Page().nLeftMargin, .titleTop = Page().nTopMargin};
}

void AnyFile::BeginRecord(double percentage) {
  // With a loop share of 0.5, a loop that is 80 percent through shows as 40.
  SetPercentage(percentage * LoopShare());
}

std::string AnyFile::GetBMPFromGenField(std::string_view content) {
  constexpr std::string_view kExtensions[] = {"bmp", "png", "jpg", "gif"};  // by PictureFormat
  const std::string_view picture = UnwrapPicture(content);
  const auto info = InspectPicture(picture);
  // Content that is not a recognized picture gives an empty path, and no file is written.
  if (!info) return {};
  std::string path =
      fmt::format("{}{}.{}", cSaveFolder, UniqueName(), kExtensions[static_cast<int>(info->format)]);
  WriteFile(path, picture);
  if (!kind_.keepsExtractedPictures) ownPictures_.push_back(path);
  return path;
}

bool AnyFile::IsOwnPicture(std::string_view path) const {
  return std::ranges::find(ownPictures_, path) != ownPictures_.end();
}

void AnyFile::EraseOwnPictures() {
  for (const std::string& picture : ownPictures_) EraseFile(picture);
  ownPictures_.clear();
}

// An export from the preview.

ResultCode AnyFile::SavePreview(PreviewPages& window, const PageSelection& selection) {
  const AnyFile& renderer = window.Renderer();
  diagnostics_.subject = renderer.diagnostics_.subject;
  // With no report path, an empty folder setting falls back to the program's folder.
  if (!OpenExportFile({})) return kind_.previewCreateFailure;
  rules_ = Rules();
  cReportName = renderer.cReportName;
  cReportPath = renderer.cReportPath;
  // The scale comes from rules_, so the rules must be set before this.
  model_->page = renderer.Page().Scaled(rules_.UnitsPerPixel());
  model_->aContentsField = renderer.Model().aContentsField;

  // window_ stays set until this function returns, and so through the output action and EndRun()
  // as well.
  const auto inWindow = Temporarily(window_, &window);
  return WriteDocument([&] {
    const auto copies = ChoosePageCopies(selection, window.TotalReportPages());
    int outputPage = 0;
    MissingPictures missingPictures;
    DeletedRecords deletedRecords;
    for (const PageCopy& copy : copies) {
      // The pages were laid out without them, and a page may even be empty for want of one.
      for (const MissingPicture& missing : window.MissingPicturesOf(copy.page))
        diagnostics_.Warn(missingPictures.WarningFor(missing), missing.record);
      for (const DeletedRecord& printed : window.DeletedRecordsOf(copy.page)) deletedRecords.Add(printed);
      // A copy without rows takes no output number, though its warnings above are kept. If the
      // second of three copies is empty, the others become 1 and 2, and progress stands at 67
      // percent until the final step sets 100.
      if (!window.HasRows(copy.page)) continue;
      if (const ResultCode result = InsertPreviewPage(window, copy.page, ++outputPage); result != cnOK)
        return result;
      SetPercentage(100.0 * outputPage / static_cast<double>(copies.size()));
    }
    TellDeletedRecords(deletedRecords);
    SetPercentage(100);
    return cnOK;
  });
}

int64_t AnyFile::GetTotalPagesToPrint(const PreviewPages& window, const PageSelection& selection) {
  return std::ssize(ChoosePageCopies(selection, window.TotalReportPages()));
}

ResultCode AnyFile::InsertPreviewPage(PreviewPages& window, int page, int outputPage) {
  const auto rows = window.RowsOf(page);
  StartPreviewPage(rows, outputPage);
  for (const PreviewRow& row : rows) InsertPreviewObject(row, outputPage);
  return cnOK;
}

void AnyFile::StartPreviewPage(std::span<const PreviewRow> /*rows*/, int outputPage) {
  if (outputPage > 1) AddPage(outputPage);
}

// The output file.

bool AnyFile::OpenExportFile(std::string_view reportPath) {
  cExportFileName = IsBlank(cExportFileName) ? StemOf(reportPath) : Trim(cExportFileName);
  if (!IsBlank(cSaveFolder)) {
    // A relative folder counts from where the caller stood, even if the report's program has
    // changed the current folder since.
    const std::string base = oDataEnvironment ? oDataEnvironment->CallersFolder() : CurrentFolder();
    cSaveFolder = WithSeparator(ResolvePath(base, Trim(cSaveFolder)));
  } else {
    // The report's folder as it is spelt on this host, which may be in another letter case.
    cSaveFolder = reportPath.empty() ? ProgramFolder() : cReportPath;
  }
  // With the extension bmp, list.BMP keeps its name and list.v2 becomes list.v2.bmp.
  const bool hasExtension = EqualsIgnoringCase(ExtensionOf(cExportFileName), Extension());
  const std::string path =
      cSaveFolder + cExportFileName + (hasExtension ? "" : "." + std::string(Extension()));
  try {
    if (!kind_.writesFile) {
      ProbeNewFile(path);
      return true;
    }
    exportFile_.emplace(path);
  } catch (const Error& error) {
    diagnostics_.Fail(error.what());
    return false;
  }
  outputPath_ = exportFile_->Path();
  return true;
}

OutputFile& AnyFile::ExportFile() {
  if (!exportFile_) throw Error("{}: the file is not open", outputPath_);
  return *exportFile_;
}

void AnyFile::HandOverExportFile() {
  exportFile_.reset();
}

void AnyFile::CloseExportFile() {
  // Close() puts the file in its place; a reset() without it drops the file unwritten.
  if (exportFile_) exportFile_->Close();
  exportFile_.reset();
}

template <typename Body>
ResultCode AnyFile::WriteDocument(Body body) {
  // Being outermost, this runs on every way out, and on success only after Deliver(). The writer's
  // state and its own pictures therefore last through the output action.
  const Finally end([&] {
    exportFile_.reset();
    EndRun();
    EraseOwnPictures();
  });
  try {
    const Finally clearStatus([&] {
      // -1 means that no percentage was shown, and then the status line is left alone. The
      // exchange also readies the field for another run.
      if (std::exchange(shownPercentage_, -1) >= 0) host_.desktop.ShowStatus("");
    });
    ResultCode result = StartDocument();
    if (result == cnOK) result = body();
    // Leaving before CloseExportFile() means that the file is dropped and nothing is delivered.
    if (result != cnOK) return result;
    FinishDocument();
    // Closing belongs inside the try block: a failure to put the file in place must count as a
    // write failure and prevent delivery.
    CloseExportFile();
  } catch (const std::exception& error) {
    // Other standard exceptions arrive here too, such as std::bad_alloc from a large document.
    diagnostics_.Fail(error.what());
    exportFile_.reset();
    return kind_.writeFailure;
  }
  return Deliver();
}

void AnyFile::SetPercentage(double percentage) {
  if (!lDisplayStatus) return;
  const auto whole = static_cast<int>(std::lround(std::min(percentage, 100.0)));
  // Only a change of the whole number reaches the desktop: 41.2 followed by 41.4 shows one
  // message.
  if (std::exchange(shownPercentage_, whole) != whole)
    host_.desktop.ShowStatus(fmt::format("{}% converted", whole));
}

// The output actions.

ResultCode AnyFile::Deliver() {
  try {
    if (nOutPutType == cnOUTPUT_SCREEN) ShowOutPut();
    if (nOutPutType == cnOUTPUT_PRINT) PrintOutPut();
  } catch (const Error& error) {
    if (nOutPutType == cnOUTPUT_PRINT && kind_.printFailure != cnOK) {
      diagnostics_.Fail(error.what());
      return kind_.printFailure;
    }
    diagnostics_.Warn(error.what());
  }
  // Mail stands outside the try block because EMailOutPut() catches its own errors, and its
  // failure is a result instead of a warning.
  return nOutPutType == cnOUTPUT_EMAIL ? EMailOutPut() : cnOK;
}

void AnyFile::ShowOutPut() {
  host_.desktop.ShellExecute(ShellVerb::kOpen, outputPath_);
}

void AnyFile::PrintOutPut() {
  host_.desktop.ShellExecute(ShellVerb::kPrint, outputPath_);
}

void AnyFile::FillMail(MailItem& mail) {
  mail.attachments.push_back(outputPath_);
}

ResultCode AnyFile::EMailOutPut() {
  try {
    MailItem mail{.to = cSendTo, .cc = cSendCc, .subject = cSubject};
    FillMail(mail);
    // Without a recipient the mail cannot simply be sent, so it is displayed whatever the setting
    // says.
    if (lDisplayBeforeEMail || IsBlank(cSendTo)) {
      host_.desktop.DisplayMail(mail);
    } else {
      host_.desktop.SendMail(mail);
    }
    return cnOK;
  } catch (const Error& error) {
    diagnostics_.Fail(error.what());
    return cnCANNOT_INSTANCE_OUTLOOK_APP;
  }
}

}  // namespace norvex
