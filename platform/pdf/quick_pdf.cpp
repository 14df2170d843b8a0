/*
 * Keeps open documents by number and passes drawing calls to the canvas of the selected one.
 * Setters mostly store values there, and a drawing call hands them to the current layer, turning
 * the caller's coordinates into the page's on the way. The layers gather the one unfinished page,
 * which is put together when the next page starts or the document is saved. Calls that set or draw
 * something throw until a document is selected.
 */
#include "platform/pdf/quick_pdf.h"

#include <algorithm>

#include "platform/files/file.h"
#include "platform/pdf/document.h"
#include "platform/pdf/font_set.h"
#include "platform/pdf/images.h"
#include "platform/pdf/layer.h"
#include "platform/text/error.h"

namespace norvex::pdf {

// A document, its unfinished page and the current drawing settings.
struct iSEDQuickPDF::Canvas {
  explicit Canvas(std::string_view path) : document(path) {}

  // In the page's own coordinates, where y runs upwards.
  double Y(double y) const { return origin == Origin::kTopLeft ? document.PageHeight() - y : y; }
  // Only the top edge is converted, as the height reaches down from it under either origin. On a
  // page 800 high, 100 from the top becomes 700.
  Rect OnPage(const Rect& box) const { return {box.left, Y(box.top), box.width, box.height}; }

  Layer& CurrentLayer() { return layers[layer]; }
  bool HasLayer(int number) const { return number >= 1 && std::cmp_less_equal(number, layers.size()); }

  void FinishPage() {
    content.clear();
    // Layers go in from first to last, so later ones cover earlier ones. The next page starts with
    // a single empty layer, while pen, font and the other settings carry over.
    for (Layer& each : layers) each.FinishInto(content);
    document.FinishPage(content);
    layers.assign(1, {});
    layer = 0;
  }

  Document document;
  FontSet fonts;
  Origin origin = Origin::kBottomLeft;
  // One layer: the 1 cannot turn into a Layer, so it is taken as a count.
  std::vector<Layer> layers{1};
  size_t layer = 0;

  Pen pen;
  Rgb fillColor;
  // Null until a font is selected. Points to an object owned by `fonts`, which stays in place when
  // more are added.
  TextFont* font = nullptr;
  TextStyle textStyle;
  TextAlign textAlign = TextAlign::kLeft;
  bool underline = false;
  bool strikeOut = false;
  int image = 0;

  // Of the encoded text, drawn from the top of the box.
  Point Baseline(const Rect& box) const {
    const double size = textStyle.size;
    // The encoded width is for size 1. A width of 5 at size 12 takes 60 points and leaves 140 of a
    // box 200 wide, so centred text starts 70 in. Text wider than the box makes this negative, and
    // then sticks out on the left when aligned right, on both sides when centred.
    const double room = box.width - encoded.width * size;
    const double indent = textAlign == TextAlign::kLeft    ? 0
                          : textAlign == TextAlign::kRight ? room
                                                           : room / 2;
    return {box.left + indent, Y(box.top) - font->Ascent() * size};
  }

  bool HasStrokes() const { return underline || strikeOut; }

  // Across the encoded text's advance. Kept apart from the drawing of the text itself, since few texts have
  // strokes.
  [[gnu::noinline]] void DrawStrokes(const Rect& box) {
    const FaceMetrics& metrics = font->Metrics();
    const double size = textStyle.size;
    const double width = encoded.width * size;
    const Point baseline = Baseline(box);
    const auto draw = [&](double middle, double thickness) {
      // The metrics give the middle of a stroke, but a Rect starts at its top: at size 10, a
      // middle of -0.1 and a thickness of 0.05 put the top 0.75 below the baseline and make the
      // stroke 0.5 high.
      const Rect stroke{baseline.x, baseline.y + (middle + thickness / 2) * size, width, thickness * size};
      CurrentLayer().DrawBox(stroke, 0, Paint::kFill, pen, textStyle.color);
    };
    if (width <= 0) return;
    if (underline) draw(metrics.underlinePosition, metrics.underlineThickness);
    if (strikeOut) draw(metrics.strikePosition, metrics.strikeThickness);
  }

  // Kept for their memory.
  EncodedText encoded;
  std::string content;
};

iSEDQuickPDF::iSEDQuickPDF(FontLibrary& fonts) : fonts_(fonts) {}
iSEDQuickPDF::~iSEDQuickPDF() = default;

iSEDQuickPDF::Canvas& iSEDQuickPDF::Selected() const {
  if (!selected_) throw Error("no PDF document is selected");
  return *selected_;
}

int iSEDQuickPDF::iSEDNewDocument(std::string_view path) {
  // Numbers go up and are not given out again after a removal. The new document still has to be
  // selected.
  documents_[++lastDocument_] = std::make_unique<Canvas>(path);
  return lastDocument_;
}

bool iSEDQuickPDF::iSEDSelectDocument(int document) {
  const auto found = documents_.find(document);
  // An unknown number leaves no document selected, rather than the former one.
  selected_ = found == documents_.end() ? nullptr : found->second.get();
  return selected_ != nullptr;
}

bool iSEDQuickPDF::iSEDRemoveDocument(int document) {
  const auto removed = documents_.extract(document);
  // The extracted node keeps the canvas alive until the return, and `selected_` must not outlast
  // it.
  if (removed && removed.mapped().get() == selected_) selected_ = nullptr;
  return !removed.empty();
}

void iSEDQuickPDF::iSEDSetOrigin(Origin origin) {
  Selected().origin = origin;
}
void iSEDQuickPDF::iSEDSetPageDimensions(double width, double height) {
  Selected().document.SetPageSize(width, height);
}
void iSEDQuickPDF::iSEDCompressContent() {
  Selected().document.CompressPages();
}

void iSEDQuickPDF::iSEDSaveToFile(std::string_view path) {
  Canvas& canvas = Selected();
  canvas.document.SetFile(path);
  canvas.FinishPage();
  canvas.fonts.AddTo(canvas.document);
  canvas.document.Save();
}

int iSEDQuickPDF::iSEDNewPage() {
  Selected().FinishPage();
  Selected().document.StartPage();
  return iSEDPageCount();
}

bool iSEDQuickPDF::iSEDSelectPage(int page) {
  // Changes nothing: only the last page, which is still being drawn, counts as selectable.
  return page == iSEDPageCount();
}
int iSEDQuickPDF::iSEDPageCount() const {
  return Selected().document.PageCount();
}

void iSEDQuickPDF::iSEDNewLayer() {
  Canvas& canvas = Selected();
  canvas.layer = canvas.layers.size();
  canvas.layers.emplace_back();
}

bool iSEDQuickPDF::iSEDSelectLayer(int layer) {
  if (!Selected().HasLayer(layer)) return false;
  Selected().layer = layer - 1;
  return true;
}

bool iSEDQuickPDF::iSEDMoveLayer(int from, int to) {
  Canvas& canvas = Selected();
  if (!canvas.HasLayer(from) || !canvas.HasLayer(to)) return false;
  // `to` is the place after the move: of A, B and C, moving 3 to 1 gives C, A, B. Afterwards the
  // last layer is the selected one, whichever was selected before.
  Layer moved = std::move(canvas.layers[from - 1]);
  canvas.layers.erase(canvas.layers.begin() + (from - 1));
  canvas.layers.insert(canvas.layers.begin() + (to - 1), std::move(moved));
  canvas.layer = canvas.layers.size() - 1;
  return true;
}

int iSEDQuickPDF::iSEDNewOutline(int parent, std::string_view title, int page, double position) {
  return Selected().document.AddOutline(parent, title, page, Selected().Y(position));
}

void iSEDQuickPDF::iSEDAddLinkToWeb(const Rect& area, std::string_view link) {
  Selected().document.AddLink(Selected().OnPage(area), link);
}

void iSEDQuickPDF::iSEDSetLineColor(Rgb color) {
  Selected().pen.color = color;
}
void iSEDQuickPDF::iSEDSetFillColor(Rgb color) {
  Selected().fillColor = color;
}
void iSEDQuickPDF::iSEDSetLineWidth(double width) {
  // Negative widths become 0, which in a PDF is the thinnest line the device can draw, not an
  // absent one.
  Selected().pen.width = std::max(0.0, width);
}
void iSEDQuickPDF::iSEDSetLineDash(double on, double off) {
  Selected().pen.dash = {on, off};
}

void iSEDQuickPDF::iSEDDrawLine(Point from, Point to) {
  Canvas& canvas = Selected();
  canvas.CurrentLayer().DrawLine({from.x, canvas.Y(from.y)}, {to.x, canvas.Y(to.y)}, canvas.pen);
}

void iSEDQuickPDF::iSEDDrawBox(const Rect& box, Paint paint) {
  iSEDDrawRoundedBox(box, 0, paint);
}

void iSEDQuickPDF::iSEDDrawRoundedBox(const Rect& box, double radius, Paint paint) {
  Canvas& canvas = Selected();
  // Width 0 would still put a hairline around the fill. An outline on its own keeps it.
  if (paint == Paint::kFillAndOutline && canvas.pen.width == 0) paint = Paint::kFill;
  canvas.CurrentLayer().DrawBox(canvas.OnPage(box), radius, paint, canvas.pen, canvas.fillColor);
}

int iSEDQuickPDF::iSEDAddTrueTypeFont(std::string_view name, FontStyle style, bool embed) {
  return Selected().fonts.Add(fonts_.FindTypeface(name, style), embed);
}

void iSEDQuickPDF::iSEDSelectFont(int font) {
  Canvas& canvas = Selected();
  // An unknown number throws here, before the former font is replaced.
  canvas.font = &canvas.fonts.Get(font);
  canvas.textStyle.feigned = canvas.font->FeignedStyle();
}

void iSEDQuickPDF::iSEDSetTextColor(Rgb color) {
  Selected().textStyle.color = color;
}
void iSEDQuickPDF::iSEDSetTextSize(double size) {
  Selected().textStyle.size = size;
}
void iSEDQuickPDF::iSEDSetTextAlign(TextAlign align) {
  Selected().textAlign = align;
}
void iSEDQuickPDF::iSEDSetTextStrokes(bool underline, bool strikeOut) {
  Canvas& canvas = Selected();
  canvas.underline = underline;
  canvas.strikeOut = strikeOut;
}

DrawnText iSEDQuickPDF::iSEDDrawTextBox(const Rect& box, std::string_view text) {
  Canvas& canvas = Selected();
  if (!canvas.font) throw Error("no font is selected");
  // Encoding comes first, since the baseline and the strokes depend on the width it finds. The
  // text stays on one line, and the height of the box plays no part.
  canvas.font->Encode(text, canvas.encoded);
  canvas.CurrentLayer().DrawText(canvas.Baseline(box), canvas.encoded, canvas.textStyle);
  if (canvas.HasStrokes()) canvas.DrawStrokes(box);
  return {canvas.encoded.isComplete, canvas.encoded.startsEmbedding};
}

int iSEDQuickPDF::iSEDAddBMPImageFromFile(std::string_view path) {
  Document& document = Selected().document;
  const std::string bytes = ReadFile(path);
  try {
    return document.AddImage(MakeImage(document, bytes));
  } catch (const Error& error) {
    // MakeImage gets only the bytes, so its errors cannot name the file.
    throw Error("{}: {}", path, error.what());
  }
}

void iSEDQuickPDF::iSEDSelectImage(int image) {
  Selected().image = image;
}

int iSEDQuickPDF::iSEDImageWidth() const {
  const Canvas& canvas = Selected();
  return canvas.document.ImageSize(canvas.image).first;
}

int iSEDQuickPDF::iSEDImageHeight() const {
  const Canvas& canvas = Selected();
  return canvas.document.ImageSize(canvas.image).second;
}

void iSEDQuickPDF::iSEDDrawImage(const Rect& box) {
  Canvas& canvas = Selected();
  canvas.document.UseImage(canvas.image);
  canvas.CurrentLayer().DrawImage(canvas.OnPage(box), canvas.image);
}

void iSEDQuickPDF::iSEDDrawClippedImage(const Rect& box, const Rect& clip) {
  Canvas& canvas = Selected();
  canvas.document.UseImage(canvas.image);
  // The clip is converted like the box, since the layer takes both in page coordinates.
  canvas.CurrentLayer().DrawImage(canvas.OnPage(box), canvas.image, canvas.OnPage(clip));
}

}  // namespace norvex::pdf
