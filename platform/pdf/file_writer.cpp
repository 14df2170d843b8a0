/*
 * Collects the bytes of a PDF with the offset of each object, and ends them with the table and
 * trailer. Append sends bytes straight on to the file, or to memory while it has no name, unless
 * streams are waiting to be packed; then the bytes queue behind the last of these. WritePacked
 * gathers streams, PackGathered passes a batch to the worker, and WritePackedStreams puts the
 * results in the file and settles their offsets. Finish empties both stages first, and later
 * writes throw.
 */
#include "platform/pdf/file_writer.h"

#include <fmt/format.h>
#include <libdeflate.h>

#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/files/paths.h"
#include "platform/text/error.h"

namespace norvex::pdf {
namespace {

// The second line tells programs that the file holds binary data.
constexpr std::string_view kHeader = "%PDF-1.6\n%\xBF\xF7\xA2\xFE\n";

// Tells this file from others, and from later versions of itself.
std::string FileIdentifier(std::string_view path, uint64_t size) {
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  const size_t first = std::hash<std::string_view>()(path) ^ static_cast<size_t>(now);
  const size_t second = std::hash<std::string>()(fmt::format("{} {} {}", path, now, size));
  return fmt::format("{:016x}{:016x}", first, second);
}

constexpr int kFastestLevel = 1;
// Each batch of streams wakes the worker once; pictures that wait with them are held to a bound.
constexpr size_t kStreamsAtATime = 8;
constexpr size_t kMostBytesGathered = 4 << 20;

}  // namespace

Packer::Packer() : compressor_(libdeflate_alloc_compressor(kFastestLevel), libdeflate_free_compressor) {
  if (!compressor_) throw std::bad_alloc();
}

// The bound covers the worst case, so packing does not fail for want of room. The buffer is kept
// between calls and only grows.
std::string_view Packer::Pack(std::string_view data) {
  const size_t bound = libdeflate_zlib_compress_bound(compressor_.get(), data.size());
  if (bound > capacity_) {
    packed_ = std::make_unique_for_overwrite<char[]>(bound);
    capacity_ = bound;
  }
  return {packed_.get(),
          libdeflate_zlib_compress(compressor_.get(), data.data(), data.size(), packed_.get(), bound)};
}

FileWriter::FileWriter(std::string_view path) {
  if (!path.empty()) file_.emplace(path);
  Append(kHeader);
}

int FileWriter::Reserve() {
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size()) - 1;
}

// With nothing gathered, nothing is being packed either, so size_ is the object's final place.
// Otherwise that depends on packed sizes not yet known, and the position within `after` is noted
// instead.
void FileWriter::Write(int number, std::initializer_list<std::string_view> body) {
  uint64_t& offset = offsets_.at(number);
  if (gathered_.empty()) {
    offset = size_;
  } else {
    gathered_.back().afterOffsets.emplace_back(number, gathered_.back().after.size());
  }
  Append(fmt::format("{} 0 obj\n", number));
  for (const std::string_view part : body) Append(part);
  Append("\nendobj\n");
}

void FileWriter::WritePacked(int number, std::string data) {
  CheckUnfinished();
  if (number <= 0 || std::cmp_greater_equal(number, offsets_.size()))
    throw std::out_of_range(fmt::format("the PDF has no object {}", number));
  // With small streams, the ninth call hands the first eight to the worker; the seventeenth waits
  // for them, writes them and hands over the next eight.
  if (gathered_.size() == kStreamsAtATime || gatheredBytes_ > kMostBytesGathered) PackGathered();
  gatheredBytes_ += data.size();
  gathered_.push_back({number, std::move(data)});
}

// Once the streams that the worker has are in the file, it takes those that were gathered since.
void FileWriter::PackGathered() {
  WritePackedStreams();
  if (gathered_.empty()) return;
  packing_ = std::exchange(gathered_, {});
  gatheredBytes_ = 0;
  worker_.Start([this] {
    for (Packed& stream : packing_) {
      const std::string_view packed = packer_.Pack(stream.data);
      stream.data =
          fmt::format("<< /Filter /FlateDecode /Length {} >>\nstream\n{}endstream", packed.size(), packed);
    }
  });
}

// The streams that the worker has packed, each with what came after it.
void FileWriter::WritePackedStreams() {
  if (packing_.empty()) return;
  worker_.Wait();
  // Append would queue these bytes behind the streams gathered since, hence AppendToFile. Offsets
  // are settled before `after` is written: if it starts at 5000, an object at 120 in it lies at
  // 5120.
  for (const Packed& stream : packing_) {
    offsets_[stream.number] = size_;
    AppendToFile(fmt::format("{} 0 obj\n", stream.number));
    AppendToFile(stream.data);
    AppendToFile("\nendobj\n");
    for (const auto& [number, offset] : stream.afterOffsets) offsets_[number] = size_ + offset;
    AppendToFile(stream.after);
  }
  packing_.clear();
}

void FileWriter::SetFile(std::string_view path) {
  if (!file_) {
    file_.emplace(path);
    file_->Write(std::exchange(waiting_, {}));
  } else if (file_->Path() != HostPath(path)) {
    throw Error("{}: the PDF is written to {}", path, file_->Path());
  }
}

void FileWriter::Finish(int root, int info) {
  if (!file_) throw Error("the PDF has no file");
  // The first call writes the batch that is out and starts the last one; the second waits for
  // that. Only then is size_ the place of the table.
  PackGathered();
  WritePackedStreams();
  const uint64_t table = size_;
  Append(fmt::format("xref\n0 {}\n0000000000 65535 f \n", offsets_.size()));
  std::string entry;
  for (size_t number = 1; number < offsets_.size(); ++number) {
    entry.clear();
    // The format demands exactly 20 bytes for each entry, so offset 15 becomes 0000000015.
    fmt::format_to(std::back_inserter(entry), "{:010} 00000 n \n", offsets_[number]);
    Append(entry);
  }
  const std::string id = FileIdentifier(file_->Path(), size_);
  Append(
      fmt::format("trailer << /Info {} 0 R /Root {} 0 R /Size {} /ID [<{}><{}>] >>\nstartxref\n{}\n%%EOF\n",
                  info, root, offsets_.size(), id, id, table));
  // Set after the last Append, which would throw otherwise.
  isFinished_ = true;
  file_->Close();
}

void FileWriter::CheckUnfinished() const {
  if (isFinished_) throw Error("{}: the PDF is finished", file_->Path());
}

void FileWriter::Append(std::string_view bytes) {
  CheckUnfinished();
  if (gathered_.empty()) {
    AppendToFile(bytes);
  } else {
    gathered_.back().after += bytes;
    gatheredBytes_ += bytes.size();
  }
}

void FileWriter::AppendToFile(std::string_view bytes) {
  // Counted in memory too, so offsets still hold when the file is named later.
  size_ += bytes.size();
  if (file_) {
    file_->Write(bytes);
  } else {
    waiting_ += bytes;
  }
}

}  // namespace norvex::pdf
