/*
 * Prints files on the default CUPS queue and reports the paper that the queue is set to.
 * DefaultQueue looks up the queue when it is made, and Exists() must be true before Metrics() or
 * Submit() is called, since they use the queue unchecked. PrintOnDefaultPrinter() submits a file
 * as it is, unless its extension calls for LibreOffice; then ConvertToPdf() makes a PDF of it
 * first.
 */
#include "platform/printing/printer.h"

#include <cups/cups.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/files/process.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

constexpr int kConnectMilliseconds = 2000;
constexpr double kAnswerSeconds = 10;
constexpr std::chrono::minutes kConversionLimit{30};
// Paper is measured in hundredths of a millimetre, 2540 to the inch, and a job in points, 72 to
// the inch: Letter, 612 by 792 points, is 21590 by 27940.
constexpr double kPaperUnitsPerPoint = 2540.0 / 72;
constexpr std::array kOfficeExtensions{"htm", "html", "doc", "docx", "rtf", "xls", "xlsx"};

struct CupsDeleter {
  void operator()(http_t* connection) const { httpClose(connection); }
  void operator()(ipp_t* message) const { ippDelete(message); }
  // A queue looked up by itself is an array of one.
  void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};
template <typename T>
using Owned = std::unique_ptr<T, CupsDeleter>;

// A missing attribute or collection counts as 0, because libcups accepts null in both calls.
int IntegerOf(ipp_t* collection, const char* name) {
  return ippGetInteger(ippFindAttribute(collection, name, IPP_TAG_INTEGER), 0);
}

// The result belongs to the message that holds it and must not be deleted by itself.
ipp_t* CollectionOf(ipp_t* collection, const char* name) {
  return ippGetCollection(ippFindAttribute(collection, name, IPP_TAG_BEGIN_COLLECTION), 0);
}

// The standard name of the paper, or one made of its size. Printers list their papers upright.
const char* PaperName(const PrintJob& job) {
  // A sheet of 792 by 612 points is looked up as 612 by 792.
  const auto [width, length] = std::minmax(job.paperWidth, job.paperHeight);
  // A job without a paper size gets no name, which leaves the queue's own paper in force. The
  // upper limit keeps the converted sizes within an int.
  if (!(width > 0 && length < 1e6)) return nullptr;
  const pwg_media_t* media = pwgMediaForSize(static_cast<int>(std::lround(width * kPaperUnitsPerPoint)),
                                             static_cast<int>(std::lround(length * kPaperUnitsPerPoint)));
  return media ? media->pwg : nullptr;
}

class DefaultQueue {
 public:
  // Connects first: without a scheduler, libcups would go on to search the network for printers.
  DefaultQueue()
      : connection_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 kConnectMilliseconds, nullptr)) {
    if (!connection_) return;
    // With no callback to ask for more time, a scheduler that stays silent for this long makes the
    // request fail.
    httpSetTimeout(connection_.get(), kAnswerSeconds, nullptr, nullptr);
    // A null name asks for the default queue.
    queue_.reset(cupsGetNamedDest(connection_.get(), nullptr, nullptr));
  }

  bool Exists() const { return queue_ != nullptr; }

  std::optional<PrinterMetrics> Metrics() const {
    // Must live until the numbers are read, since the collections below point into it.
    const Owned<ipp_t> answer = Ask("media-col-default");
    ipp_t* paper = CollectionOf(answer.get(), "media-col-default");
    ipp_t* size = CollectionOf(paper, "media-size");
    // One test is enough for a failed request, an answer without paper and paper without a size,
    // as null passes through the calls above.
    if (!size) return std::nullopt;
    const int height = IntegerOf(size, "y-dimension");
    const int top = IntegerOf(paper, "media-top-margin");
    // The offsets run from the top left corner. A height of 27940 with margins of 400 at the top
    // and 600 at the bottom leaves 26940 printable.
    return PrinterMetrics{.physicalWidth = IntegerOf(size, "x-dimension"),
                          .physicalHeight = height,
                          .offsetX = IntegerOf(paper, "media-left-margin"),
                          .offsetY = top,
                          .printableHeight = height - top - IntegerOf(paper, "media-bottom-margin")};
  }

  // The user's own options for the queue apply, but for those that the job sets.
  void Submit(const std::string& file, const PrintJob& job) {
    // Left to itself, CUPS takes an XML file for MusicXML, which no printer takes.
    if (EqualsIgnoringCase(ExtensionOf(file), "xml")) SetOption("document-format", "text/plain");
    if (const char* paper = PaperName(job)) {
      SetOption("media", paper);
      // Otherwise the page may be shrunk to fit the margins, and its measurements would no longer
      // hold.
      SetOption("print-scaling", "none");
    }
    const std::string title = job.title.empty() ? std::string(FileNameOf(job.file)) : job.title;
    // The answer is the number of the job, and 0 means failure.
    if (cupsPrintFile2(connection_.get(), queue_->name, file.c_str(), title.c_str(), queue_->num_options,
                       queue_->options) == 0)
      throw Error("{}: cannot print on {}: {}", job.file, queue_->name, cupsLastErrorString());
  }

 private:
  Owned<ipp_t> Ask(const char* attribute) const {
    const char* address = cupsGetOption("printer-uri-supported", queue_->num_options, queue_->options);
    if (!address) return nullptr;
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, address);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, attribute);
    // The request is not owned here, because cupsDoRequest() frees it whether it succeeds or not.
    return Owned<ipp_t>(cupsDoRequest(connection_.get(), request, "/"));
  }

  void SetOption(const char* name, const char* value) {
    // Adding an option can move the array, so both count and pointer are stored anew. A value
    // already set under the name is replaced.
    queue_->num_options = cupsAddOption(name, value, queue_->num_options, &queue_->options);
  }

  Owned<http_t> connection_;
  Owned<cups_dest_t> queue_;
};

bool NeedsOffice(std::string_view file) {
  return std::ranges::any_of(kOfficeExtensions, [&](const char* extension) {
    return EqualsIgnoringCase(ExtensionOf(file), extension);
  });
}

// The PDF lies inside the folder, so the caller must keep the folder until the PDF has been used.
std::string ConvertToPdf(const std::string& file, const TemporaryFolder& folder) {
  const auto office = FindProgram("soffice");
  if (!office) throw Error("{}: printing this type of file needs LibreOffice", file);
  // With the user's profile the request would go to a running LibreOffice, which ignores it.
  const std::string profile = "-env:UserInstallation=file://" + ReplaceAll(folder / "profile", " ", "%20");
  std::vector<std::string> command{*office, profile,    "--headless", "--convert-to",
                                   "pdf",   "--outdir", folder.Path()};
  // Read as a web page, HTML gets an empty first sheet.
  if (StartsWithIgnoringCase(ExtensionOf(file), "htm")) command.emplace_back("--infilter=HTML (StarWriter)");
  command.push_back(FullPath(file));
  RunToEnd(command, "", kConversionLimit);
  // The output keeps the input's name, so report.docx becomes report.pdf; if it is not there, the
  // conversion has failed.
  const auto pdf = FindFile(folder / ForceExtension(FileNameOf(file), "pdf"));
  if (!pdf) throw Error("{}: LibreOffice cannot read the file", file);
  return *pdf;
}

}  // namespace

// Nothing when there is no scheduler, no default queue or no paper size in its answer.
std::optional<PrinterMetrics> DefaultPrinterMetrics() {
  const DefaultQueue queue;
  return queue.Exists() ? queue.Metrics() : std::nullopt;
}

void PrintOnDefaultPrinter(const PrintJob& job) {
  const auto file = FindFile(job.file);
  if (!file) throw Error("{}: no such file", job.file);
  DefaultQueue queue;
  if (!queue.Exists()) throw Error("{}: cannot print: there is no default printer", job.file);
  // The file and the queue are checked before this, so that no long conversion is done in vain.
  if (!NeedsOffice(*file)) return queue.Submit(*file, job);
  const TemporaryFolder folder;
  // The job still names the original file, so the title and any message from Submit() show that
  // and not the temporary PDF.
  queue.Submit(ConvertToPdf(*file, folder), job);
}

}  // namespace norvex
