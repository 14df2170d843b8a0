/*
 * Writes a zip file strictly forwards, without going back to fill in a header. Each member is a
 * local header, the deflated data and a descriptor with the checksum and sizes; its directory
 * entry waits in a scratch file until Close() copies the directory behind the last member. Bytes
 * for the file go through Put(), whose running total supplies the offsets. One member is open at a
 * time, and starting another ends it.
 */
#include "platform/office/zip_archive.h"

#include <libdeflate.h>
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <limits>
#include <new>

#include "platform/text/error.h"

namespace norvex::office {
namespace {

constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr uint32_t kDataDescriptor = 0x08074b50;
constexpr uint32_t kCentralHeader = 0x02014b50;
constexpr uint32_t kLargeEnd = 0x06064b50;
constexpr uint32_t kLargeEndLocator = 0x07064b50;
constexpr uint32_t kEnd = 0x06054b50;

constexpr uint16_t kVersion = 20;
// The version a reader needs for 64-bit sizes and offsets; other members ask only for kVersion.
constexpr uint16_t kLargeVersion = 45;
// The high byte names the system, which tells readers to take the upper half of the external
// attributes as a Unix mode.
constexpr uint16_t kMadeOnUnix = 3 << 8;
constexpr uint16_t kSizesFollow = 0x0008;  // in the descriptor after the data
constexpr uint16_t kDeflated = 8;
constexpr uint16_t kLargeSizes = 0x0001;  // the extra field of the sizes and offsets that need 64 bits
constexpr uint32_t kRegularFile = 0100666U << 16;  // rw-rw-rw-, as a Unix program reads it

// These two are also the marks for a number held elsewhere in 64 bits, so a value equal to one of
// them already counts as too large.
constexpr uint64_t kFull32 = std::numeric_limits<uint32_t>::max();
constexpr uint64_t kFull16 = std::numeric_limits<uint16_t>::max();

// Little-endian, as in every zip file.
class Record {
 public:
  Record& Add(uint64_t value, int bytes) {
    // The lowest byte goes first: kLocalHeader in four bytes comes out as 50 4B 03 04.
    for (int byte = 0; byte < bytes; ++byte) bytes_ += static_cast<char>(value >> (8 * byte) & 0xFF);
    return *this;
  }
  Record& Add16(uint64_t value) { return Add(value, 2); }
  Record& Add32(uint64_t value) { return Add(value, 4); }
  Record& Add64(uint64_t value) { return Add(value, 8); }
  Record& Add(std::string_view bytes) {
    bytes_ += bytes;
    return *this;
  }

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// All ones stand for a value that needs 64 bits and is given in another field.
uint64_t Low32(uint64_t value) {
  // Five gigabytes become 0xFFFFFFFF, and the true number goes into the extra field or the large
  // end.
  return std::min(value, kFull32);
}

}  // namespace

// Hands the compressed bytes to the archive as they come.
class ZipArchive::Deflater {
 public:
  Deflater(ZipArchive& archive, Entry& entry) : archive_(archive), entry_(entry) {
    constexpr int kMemoryLevel = 8;
    // The negative window size makes zlib write raw deflate data, without the header and trailer
    // of its own that a zip member must not have.
    if (deflateInit2(&stream_, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK)
      throw std::bad_alloc();
  }
  ~Deflater() { deflateEnd(&stream_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  void Write(std::string_view bytes) {
    if (bytes.empty()) return;
    stream_.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream_.avail_in = static_cast<uInt>(bytes.size());
    entry_.size += stream_.avail_in;
    // The same checksum as zlib's, in a fraction of the time.
    entry_.checksum = libdeflate_crc32(entry_.checksum, bytes.data(), bytes.size());
    // May put out nothing at all, as zlib holds data back until it has enough or Finish() is
    // called.
    Drain(Z_NO_FLUSH);
  }

  void Finish() { Drain(Z_FINISH); }

 private:
  void Drain(int flush) {
    std::array<char, 32 * 1024> buffer;
    // A buffer filled to the end may mean that more output is waiting, so the loop goes on until
    // some of it stays free. By then the input is used up or, with Z_FINISH, the stream has ended.
    do {
      stream_.next_out = reinterpret_cast<Bytef*>(buffer.data());
      stream_.avail_out = buffer.size();
      deflate(&stream_, flush);
      const size_t count = buffer.size() - stream_.avail_out;
      // Counted in the archive's own entry, where EndMember() reads it for the descriptor.
      entry_.compressedSize += count;
      archive_.Put({buffer.data(), count});
    } while (stream_.avail_out == 0);
  }

  ZipArchive& archive_;
  Entry& entry_;
  z_stream stream_{};
};

ZipArchive::ZipArchive(std::string_view path) : directory_(path), file_(path) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  constexpr int kFirstYear = 1980;
  // Hours, minutes and seconds share 16 bits as 5, 6 and 5, so seconds are halved: 13:45:30 gives
  // 13, 45 and 15. The archive takes the time once and uses it for each member.
  time_ = static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
  // The year counts from 1980 in the upper seven bits; an earlier clock gives year 0.
  date_ = static_cast<uint16_t>(std::max(local.tm_year + 1900 - kFirstYear, 0) << 9 |
                                (local.tm_mon + 1) << 5 | local.tm_mday);
}

// Defined here, where Deflater is a complete type, so that the pointer to it can be deleted.
ZipArchive::~ZipArchive() = default;

// The sizes and the checksum are known only at the end, so they follow the data.
void ZipArchive::StartMember(std::string_view name, Size size) {
  EndMember();
  const bool mayPass4GB = size == Size::kMayPass4GB;
  // The offset has to be taken before the header is put out, since the directory points to the
  // header. The entry must also be set before the Deflater below, which keeps a reference to it.
  entry_ = {.name = std::string(name), .offset = written_, .mayPass4GB = mayPass4GB};
  // The sizes in 64 bits are zero here as well: both kinds follow the data, in the descriptor.
  Record large;
  // The 16 is the length of the two sizes that follow, eight bytes each.
  if (mayPass4GB) large.Add16(kLargeSizes).Add16(16).Add64(0).Add64(0);
  // All ones send the reader to the extra field; a member without that field has plain zeros.
  const uint64_t sizes = mayPass4GB ? kFull32 : 0;
  Record header;
  header.Add32(kLocalHeader)
      .Add16(mayPass4GB ? kLargeVersion : kVersion)
      .Add16(kSizesFollow)
      .Add16(kDeflated);
  header.Add16(time_).Add16(date_).Add32(0).Add32(sizes).Add32(sizes).Add16(name.size());
  header.Add16(large.Bytes().size()).Add(name).Add(large.Bytes());
  Put(header.Bytes());
  deflater_ = std::make_unique<Deflater>(*this, entry_);
}

void ZipArchive::Write(std::string_view bytes) {
  if (!deflater_) throw Error("{}: no member is open", Path());
  deflater_->Write(bytes);
}

void ZipArchive::Add(std::string_view name, const std::function<void(const Sink&)>& write) {
  StartMember(name);
  write([this](std::string_view bytes) { Write(bytes); });
  EndMember();
}

void ZipArchive::EndMember() {
  if (!deflater_) return;
  // Must run before the descriptor is built: it puts out the last compressed bytes, and only then
  // is the compressed size final.
  deflater_->Finish();
  // An empty pointer means that no member is open, so a second EndMember() does nothing and
  // Write() throws.
  deflater_.reset();
  Record descriptor;
  descriptor.Add32(kDataDescriptor).Add32(entry_.checksum);
  // A member started with kMayPass4GB gets eight bytes per size even when it stays small, because
  // its local header has already announced the 64-bit form.
  const bool isLarge = entry_.mayPass4GB || entry_.size >= kFull32 || entry_.compressedSize >= kFull32;
  const int sizeBytes = isLarge ? 8 : 4;
  // The compressed size goes first here, the other way round from the extra field in
  // DirectoryEntryOf().
  descriptor.Add(entry_.compressedSize, sizeBytes).Add(entry_.size, sizeBytes);
  Put(descriptor.Bytes());
  const std::string directoryEntry = DirectoryEntryOf(entry_);
  directory_.Write(directoryEntry);
  directorySize_ += directoryEntry.size();
  ++count_;
}

void ZipArchive::Close() {
  EndMember();
  // Taken before the copy, which moves written_ on to the end of the directory.
  const uint64_t start = written_;
  directory_.CopyTo([this](std::string_view piece) { Put(piece); });
  WriteEnd(start, directorySize_);
  file_.Close();
}

void ZipArchive::Put(std::string_view bytes) {
  file_.Write(bytes);
  written_ += bytes.size();
}

std::string ZipArchive::DirectoryEntryOf(const Entry& entry) const {
  Record large;  // in the order that the format fixes
  for (const uint64_t value : {entry.size, entry.compressedSize, entry.offset}) {
    // Only the values that do not fit are added, and the reader finds them by the all ones in the
    // fixed fields. A small member that starts at 5 GB gets just its offset, eight bytes.
    if (value >= kFull32) large.Add64(value);
  }
  const bool isLarge = !large.Bytes().empty();
  Record header;
  header.Add32(kCentralHeader).Add16(kMadeOnUnix | kLargeVersion).Add16(isLarge ? kLargeVersion : kVersion);
  header.Add16(kSizesFollow).Add16(kDeflated).Add16(time_).Add16(date_).Add32(entry.checksum);
  header.Add32(Low32(entry.compressedSize)).Add32(Low32(entry.size)).Add16(entry.name.size());
  // The 4 is for the tag and the length in front of the values: one value makes 12 bytes, three
  // make 28. The three zeros are the comment length, the disk number and the internal attributes.
  header.Add16(isLarge ? 4 + large.Bytes().size() : 0).Add16(0).Add16(0).Add16(0).Add32(kRegularFile);
  header.Add32(Low32(entry.offset)).Add(entry.name);
  if (isLarge) header.Add16(kLargeSizes).Add16(large.Bytes().size()).Add(large.Bytes());
  return header.Bytes();
}

// With a second end in 64 bits before it when the first cannot hold the numbers.
void ZipArchive::WriteEnd(uint64_t start, uint64_t size) {
  // The fields after it add up as 2 + 2 + 4 + 4 and four times 8.
  constexpr int kLargeEndSize = 44;  // of what follows its size
  Record end;
  if (count_ >= kFull16 || size >= kFull32 || start >= kFull32) {
    end.Add32(kLargeEnd).Add64(kLargeEndSize).Add16(kMadeOnUnix | kLargeVersion).Add16(kLargeVersion);
    end.Add32(0).Add32(0).Add64(count_).Add64(count_).Add64(size).Add64(start);
    // The locator gives the position of the large end. That is still written_, because nothing in
    // this record has been put out yet. The final 1 is the number of disks.
    end.Add32(kLargeEndLocator).Add32(0).Add64(written_).Add32(1);
  }
  // The short end is always written, with all ones in place of a number that is too large for it.
  const uint64_t shortCount = std::min(count_, kFull16);
  end.Add32(kEnd).Add16(0).Add16(0).Add16(shortCount).Add16(shortCount);
  Put(end.Add32(Low32(size)).Add32(Low32(start)).Add16(0).Bytes());
}

}  // namespace norvex::office
