#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file.h"
#include "platform/mail/mail_item.h"
#include "shared/classes/norvex/engine/diagnostics.h"
#include "shared/classes/norvex/engine/export_settings.h"
#include "shared/classes/norvex/engine/host.h"
#include "shared/classes/norvex/engine/layout_rules.h"
#include "shared/classes/norvex/engine/page_writer.h"
#include "shared/classes/norvex/engine/preview_pages.h"

namespace norvex {

class AnyDE;
class Totals;

// One conversion, and the base of every writer. A caller sets the settings, calls InitDataEnvironment() and
// then Save() (or only SavePreview()), and releases or drops the writer. No operation throws or shows
// anything: it answers with a code and leaves the details in GetDiagnostics().
class AnyFile : public ExportSettings, protected PageWriter {
 public:
  ~AnyFile() override;
  AnyFile(const AnyFile&) = delete;
  AnyFile& operator=(const AnyFile&) = delete;

  // Reads the report and opens its tables. On cnNO_OPEN_TABLE the caller may open one and save all the same.
  ResultCode InitDataEnvironment(std::string_view reportPath);

  // Whether the report's own data environment has started. False when its program failed or its Init
  // refused, even where InitDataEnvironment() answered cnOK for tables that the session already held.
  bool HasDataEnvironment() const;

  // Runs the report into the output file and carries out the output action.
  virtual ResultCode Save(std::string_view reportPath);

  // Writes pages that a preview has laid out. cExportFileName and cSaveFolder must be set.
  virtual ResultCode SavePreview(PreviewPages& window, const PageSelection& selection);
  static int64_t GetTotalPagesToPrint(const PreviewPages& window, const PageSelection& selection);

  // Closes the report's tables, leaves its private data session and releases its variables.
  void Release();

  static std::string_view GetVersion() { return "08.09.01"; }
  ExportFileType GetExportFileType() const { return kind_.nExportFileType; }
  const Diagnostics& GetDiagnostics() const { return diagnostics_; }
  const Host& GetHost() const { return host_; }

  // The file that the run writes; empty until its name is known and a new file could be made there.
  const std::string& OutputPath() const { return outputPath_; }
  // The report's folder: a full path that ends in a separator.
  const std::string& ReportPath() const { return cReportPath; }
  const std::string& ReportName() const { return cReportName; }

  // During SavePreview() the page and the contents list are the previewed report's, in this writer's units.
  const ReportModel& Model() const { return *model_; }
  const PageMetrics& Page() const { return model_->page; }

  // Whether the file is the picture of a General field that this writer extracted for its own use.
  bool IsOwnPicture(std::string_view path) const;

 protected:
  struct Kind {
    ExportFileType nExportFileType;
    ResultCode writeFailure;                                // when an Error ends the run
    ResultCode previewCreateFailure = cnERR_CREATING_FILE;  // when SavePreview() cannot create the file
    ResultCode printFailure = cnOK;  // when the pages cannot be printed; cnOK makes that only a warning
    // Whether Save() makes the output file. Without, it names the file and only proves that one could be
    // made there, touching no file of that name.
    bool writesFile = true;
    // Whether the document names the pictures of General fields, which lie beside it. Without, they are
    // only for the writer's own use, and are erased when the run ends.
    bool keepsExtractedPictures = false;
  };
  AnyFile(const Host& host, Kind kind);

  // What a writer supplies, beside the drawing of PageWriter. After an Error from any of them the new output
  // file is dropped, a file of that name that was there stays as it was, the output action is skipped and the
  // result is Kind::writeFailure. None is called in a page-count pass.

  virtual LayoutRules Rules() const { return {}; }
  virtual std::string_view Extension() const = 0;  // in lower case, without the dot
  DrawingOrigin Origin() const override;           // the top left corner of the paper

  // Starts the document with its first page. A code other than 0 ends the run and writes no file.
  virtual ResultCode StartDocument() { return cnOK; }
  // Completes the document, through ExportFile() or, after HandOverExportFile(), through an OutputFile of its
  // own at OutputPath().
  virtual void FinishDocument() {}
  // After the output action, and after any failure from StartDocument() on. Must not throw.
  virtual void EndRun() {}

  // SavePreview(), for each copy of a chosen page that has rows. `outputPage` counts these copies from 1; the
  // document already has its first page. Unless overridden: AddPage() from the second on.
  virtual void StartPreviewPage(std::span<const PreviewRow> rows, int outputPage);
  virtual void InsertPreviewObject(const PreviewRow& /*row*/, int /*outputPage*/) {}
  // Unless overridden: the two above. A code other than 0 ends the run and writes no file.
  virtual ResultCode InsertPreviewPage(PreviewPages& window, int page, int outputPage);
  // The window whose pages are being written; null in a report run.
  PreviewPages* PreviewWindow() const { return window_; }

  // The output actions. An Error from the first two is only a warning, unless Kind::printFailure says
  // otherwise.
  virtual void ShowOutPut();
  virtual void PrintOutPut();
  // Gives the addressed mail its content. Unless overridden: the output file as an attachment.
  virtual void FillMail(MailItem& mail);

  // How much of the progress, from 0 to 1, the record loop stands for.
  virtual double LoopShare() const { return 1; }
  void BeginRecord(double percentage) override;

  // What a writer may use.

  OutputFile& ExportFile();
  // For a writer that writes OutputPath() itself: drops ExportFile() unwritten, so that a file of that name
  // stays as it was until the writer's own file replaces it.
  void HandOverExportFile();
  void SetPercentage(double percentage);
  Evaluator& GetEvaluator() { return evaluator_; }
  Diagnostics& EditDiagnostics() { return diagnostics_; }

  // The steps of Save(), for a writer that makes no file: everything up to the page-count pass, and the
  // record loop. The loop answers false when EndRecord() stopped it, and throws what the tables or the writer
  // throw.
  ResultCode CommonSaveStep(std::string_view reportPath);
  bool RunRecordLoop();
  // Erases the pictures that were only for this writer's own use. Save() does so when it ends.
  void EraseOwnPictures();

 private:
  ResultCode CreateFileObject(std::string_view reportPath);
  ResultCode NoReportFile(std::array<std::string_view, 2> names);
  // Whether the current data session holds a table to run over: the one test of both InitDataEnvironment()
  // and Save().
  bool HasOpenTable() const;
  bool OpenExportFile(std::string_view reportPath);
  void CloseExportFile();  // puts the file in its place
  ResultCode CheckBandHeights() const;
  void CountPages();
  void TellDeletedRecords(const DeletedRecords& printed);
  template <typename Body>
  ResultCode WriteDocument(Body body);
  ResultCode Deliver();
  ResultCode EMailOutPut();
  std::string GetBMPFromGenField(std::string_view content) override;

  Host host_;
  Kind kind_;
  Diagnostics diagnostics_;
  Evaluator evaluator_;
  LayoutRules rules_;
  bool lFirstPass = false;  // this writer only counts the pages of another

  std::string cReportName = "None";
  std::string cReportPath;
  std::unique_ptr<ReportModel> model_;
  std::unique_ptr<Totals> totals_;
  std::unique_ptr<AnyDE> oDataEnvironment;
  int nPage = 0;  // the last one that was laid out

  PreviewPages* window_ = nullptr;
  std::string outputPath_;
  std::optional<OutputFile> exportFile_;
  std::vector<std::string> ownPictures_;
  int shownPercentage_ = -1;
};

}  // namespace norvex
