#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "platform/fonts/font_library.h"
#include "platform/pdf/geometry.h"

namespace norvex::pdf {

enum class Origin { kBottomLeft = 0, kTopLeft = 1 };
enum class TextAlign { kLeft = 0, kCenter = 1, kRight = 2 };

// What became of a text.
struct DrawnText {
  bool isComplete = true;  // else no font of this host has one of its characters, which shows as an empty box
  // The first text of a font that was not to be embedded for which some of its glyphs are.
  bool startsEmbedding = false;
};

// Makes PDF documents, page after page. Identifiers and the numbers of pages and layers count from 1. Every
// call from iSEDSetOrigin() on acts on the selected document, and throws when there is none.
class iSEDQuickPDF {
 public:
  explicit iSEDQuickPDF(FontLibrary& fonts);
  ~iSEDQuickPDF();

  // A new document has one Letter page with one layer. Each page goes into the file `path` once the next one
  // starts; without a file, the pages wait in memory for iSEDSaveToFile(). Throws when the file cannot be
  // made.
  int iSEDNewDocument(std::string_view path = {});
  bool iSEDSelectDocument(int document);
  // A document removed before it is saved leaves its file unfinished.
  bool iSEDRemoveDocument(int document);

  void iSEDSetOrigin(Origin origin);
  // Of the current page, which must still be empty, and of all later ones.
  void iSEDSetPageDimensions(double width, double height);
  // Of the current page and all later ones. Fonts and pictures are always compressed.
  void iSEDCompressContent();
  // Ends the document in the file that it was made for, or else in `path`. Throws when the file cannot be
  // written, or when the document was made for another.
  void iSEDSaveToFile(std::string_view path);

  // A new page finishes the one before it, which can then no longer be selected.
  int iSEDNewPage();
  bool iSEDSelectPage(int page);
  int iSEDPageCount() const;

  // Layer 1 is the lowest. After a layer has been added or moved, drawing goes to the one on top.
  void iSEDNewLayer();
  bool iSEDSelectLayer(int layer);
  bool iSEDMoveLayer(int from, int to);

  // Parent 0 is the top level. Answers 0 when there is no such parent or page.
  int iSEDNewOutline(int parent, std::string_view title, int page, double position);
  void iSEDAddLinkToWeb(const Rect& area, std::string_view link);

  void iSEDSetLineColor(Rgb color);
  void iSEDSetFillColor(Rgb color);
  // Width 0 is the thinnest line that can be shown, but around a filled box it is no line.
  void iSEDSetLineWidth(double width);
  void iSEDSetLineDash(double on, double off);  // 0, 0 is solid
  void iSEDDrawLine(Point from, Point to);
  void iSEDDrawBox(const Rect& box, Paint paint);
  void iSEDDrawRoundedBox(const Rect& box, double radius, Paint paint);

  // Symbols, characters from a fallback face, characters that the standard fonts may lack and all those of a
  // font that readers do not take for a standard one are embedded even when `embed` is false, since a
  // reader's font of that name may lack them or draw them at other widths.
  int iSEDAddTrueTypeFont(std::string_view name, FontStyle style, bool embed);
  void iSEDSelectFont(int font);
  void iSEDSetTextColor(Rgb color);
  void iSEDSetTextSize(double size);
  void iSEDSetTextAlign(TextAlign align);
  // Strokes in the text's colour across its advance, where the font puts them.
  void iSEDSetTextStrokes(bool underline, bool strikeOut);
  // One line, from the top of the box, neither wrapped nor clipped.
  DrawnText iSEDDrawTextBox(const Rect& box, std::string_view text);

  // A BMP, PNG, JPEG or GIF file, found whatever its letter case. Throws when it is missing or damaged.
  int iSEDAddBMPImageFromFile(std::string_view path);
  void iSEDSelectImage(int image);
  // Of the selected image, in its own pixels.
  int iSEDImageWidth() const;
  int iSEDImageHeight() const;
  void iSEDDrawImage(const Rect& box);
  // Shows only what lies inside `clip`.
  void iSEDDrawClippedImage(const Rect& box, const Rect& clip);

 private:
  struct Canvas;

  Canvas& Selected() const;

  FontLibrary& fonts_;
  std::map<int, std::unique_ptr<Canvas>> documents_;
  int lastDocument_ = 0;
  Canvas* selected_ = nullptr;
};

}  // namespace norvex::pdf
