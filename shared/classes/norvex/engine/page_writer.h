#pragma once

#include <string>
#include <string_view>

#include "shared/classes/norvex/engine/deleted_records.h"
#include "shared/classes/norvex/engine/missing_pictures.h"
#include "shared/classes/norvex/engine/report_model.h"

namespace norvex {

// What a writer's positions count from. The engine adds these to every object's own.
struct DrawingOrigin {
  double left = 0;
  double top = 0;       // added to the running height of the page
  double titleTop = 0;  // in place of the running height, for a shape that spans bands from the title
};

// Where the layout sends its pages. Any of these may throw an Error, which ends the run.
class PageWriter {
 public:
  virtual ~PageWriter() = default;

  virtual DrawingOrigin Origin() const = 0;

  // For every page but the first.
  virtual void AddPage(int /*page*/) {}

  // `object` is the model's (a carried copy lives only for this call), for what `placed` does not tell. A
  // text is never blank, except with LayoutRules::dataOnly, where only fields come.
  virtual void DrawObject(const PlacedObject& /*placed*/, const AnyObject& /*object*/,
                          const AnyBand& /*band*/) {}

  // For a picture that is left out of the page because its file does not exist. The run has been warned.
  virtual void LeaveOutPicture(const MissingPicture& /*picture*/) {}
  // For a record marked deleted that the page prints, each time that it prints it. The run tells them.
  virtual void PrintDeletedRecord(const DeletedRecord& /*record*/) {}

  // Before the first band of a record that is printed, with how far the loop has come (0 to 100).
  virtual void BeginRecord(double percentage) = 0;
  // After its last band. False stops the layout there, without the summary and the last footers.
  virtual bool EndRecord() { return true; }

  // Writes the picture of a General field to a new file and returns its path; empty when the field holds
  // none.
  virtual std::string GetBMPFromGenField(std::string_view content) = 0;
};

}  // namespace norvex
