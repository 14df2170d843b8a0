#pragma once

#include "shared/classes/norvex/engine/any_file.h"
#include "shared/classes/norvex/engine/print_document.h"
#include "shared/classes/norvex/preview/preview_form.h"
#include "shared/classes/norvex/preview/preview_settings.h"
#include "shared/classes/norvex/preview/preview_table.h"

namespace norvex {

// The writer that makes no file: it lays the report out in pixels, into the preview table, while a window
// shows the pages. A renderer serves one preview.
class PreviewFile : public AnyFile, public PreviewSettings {
 public:
  explicit PreviewFile(const Host& host, PreviewFormFactory createPreviewForm = nullptr,
                       PrintDocumentFactory createPrintDocument = nullptr);

  // Returns when the window has closed: 0 also when the user closed it during the layout.
  ResultCode Save(std::string_view reportPath) override;

  // For the window.

  // The layout run. Answers cnUSER_INTERRUPTED after Abort(); on any other code but 0 the report is
  // incomplete and the diagnostics say why.
  ResultCode LayOut();
  // Prints the chosen pages as one job on the default printer. The answer is always 0; a failure is logged.
  ResultCode SavePreview(PreviewPages& window, const PageSelection& selection) override;
  // Stops the layout after the present record.
  void Abort() { lAbortIt = true; }
  // A page is complete once a later one has begun or the layout has ended. Empty outside Save().
  const PreviewTable& Table() const { return table_; }
  // Null outside Save().
  PreviewForm* Form() const { return oPreviewForm.get(); }

 private:
  LayoutRules Rules() const override;
  std::string_view Extension() const override { return "norvex-preview"; }
  void AddPage(int /*page*/) override { table_.AddPage(); }
  void DrawObject(const PlacedObject& placed, const AnyObject& object, const AnyBand& band) override;
  void LeaveOutPicture(const MissingPicture& picture) override { table_.LeaveOut(picture); }
  void PrintDeletedRecord(const DeletedRecord& record) override { table_.NoteDeleted(record); }
  void BeginRecord(double /*percentage*/) override {}
  bool EndRecord() override;

  void Print(const PageSelection& selection);
  Value GetObjectValue(std::span<const Value> arguments) const;

  PreviewFormFactory createPreviewForm_;
  PrintDocumentFactory createPrintDocument_;
  PreviewTable table_;
  std::unique_ptr<PreviewForm> oPreviewForm;
  bool lAbortIt = false;
  ResultCode layoutFailure_ = cnOK;
};

}  // namespace norvex
