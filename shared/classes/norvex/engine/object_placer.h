#pragma once

#include <string>

#include "shared/classes/norvex/engine/layout.h"

namespace norvex {

// Whether what does not fit of a band goes on over the next page or column. Headers and footers are cut at
// the end of their room instead.
bool ContinuesOnNextPage(const AnyBand& band);

// Puts one object of a band on the page: its position, its text, its stretch, and its split at the page end.
// What does not fit goes to the band's aOverItems.
class ObjectPlacer {
 public:
  enum class Mode {
    kFlowing,  // carried to the next page when it starts below the page end
    kFixed,    // placed wherever it stands
    kCarried,  // as kFlowing, but at the top of a page, where something must be placed however little room
               // there is
  };

  explicit ObjectPlacer(Layout& layout);

  // True when the object starts below the page end, so that nothing of it is on this page.
  bool InsertObject(AnyObject& object, AnyBand& band, Mode mode);

 private:
  double PageEnd(Mode mode) const;
  double FooterEnd(const AnyBand& band, Mode mode) const;
  bool StartsBelowPage(const AnyObject& object, const AnyBand& band, Mode mode) const;
  void Carry(const AnyObject& object, AnyBand& band, Mode mode) const;

  void LayOutField(AnyField& field, AnyBand& band, Mode mode);
  bool WrapField(AnyField& field) const;
  void SplitAtPageEnd(AnyField& field, AnyBand& band, Mode mode) const;
  void CutAtBandEnd(AnyField& field, const AnyBand& band, Mode mode) const;

  void Draw(const AnyObject& object, const AnyBand& band);
  void DrawData(AnyObject& object, const AnyBand& band);
  // The object's link as it is written. One that would run code is left out, and the run says so.
  std::string LinkOf(const AnyObject& object);
  bool TakePicture(const AnyImage& image);
  PictureFile FindPicture(const AnyImage& image);
  MissingPicture TellMissing(const AnyImage& image, std::string path);

  Layout& layout_;
  const PageMetrics& page_;
  DrawingOrigin origin_;
  PlacedObject placed_;  // kept for the sake of its text buffers
  MissingPictures missingPictures_;
};

}  // namespace norvex
