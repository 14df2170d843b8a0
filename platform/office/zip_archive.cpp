#include "platform/office/zip_archive.h"

#define ZLIB_CONST
#include <zip.h>
#include <zlib.h>

#include <array>
#include <deque>
#include <memory>
#include <new>

#include "platform/files/file.h"
#include "platform/text/error.h"

namespace norvex::office {
namespace {

using Buffer = std::array<char, 32 * 1024>;

class Deflater {
 public:
  explicit Deflater(ZipArchive::Member& member) : member_(member) {
    constexpr int kMemoryLevel = 8;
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
    member_.size += stream_.avail_in;
    member_.checksum = static_cast<uint32_t>(crc32(member_.checksum, stream_.next_in, stream_.avail_in));
    Drain(Z_NO_FLUSH);
  }

  void Finish() { Drain(Z_FINISH); }

 private:
  void Drain(int flush) {
    Buffer buffer;
    do {
      stream_.next_out = reinterpret_cast<Bytef*>(buffer.data());
      stream_.avail_out = buffer.size();
      deflate(&stream_, flush);
      member_.deflated.append(buffer.data(), buffer.size() - stream_.avail_out);
    } while (stream_.avail_out == 0);
  }

  ZipArchive::Member& member_;
  z_stream stream_{};
};

// Offers a member to libzip as compressed data, which it then stores as it is.
struct MemberSource {
  const ZipArchive::Member* member;
  size_t offset = 0;

  zip_int64_t Describe(zip_stat_t* stat) const {
    zip_stat_init(stat);
    stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
    stat->size = member->size;
    stat->comp_size = member->deflated.size();
    stat->comp_method = ZIP_CM_DEFLATE;
    stat->crc = member->checksum;
    return sizeof *stat;
  }

  zip_int64_t Read(char* data, size_t length) {
    const size_t count = member->deflated.copy(data, length, offset);
    offset += count;
    return static_cast<zip_int64_t>(count);
  }

  static zip_int64_t Serve(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto& source = *static_cast<MemberSource*>(self);
    switch (command) {
      case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_READABLE;
      case ZIP_SOURCE_STAT: return source.Describe(static_cast<zip_stat_t*>(data));
      case ZIP_SOURCE_READ: return source.Read(static_cast<char*>(data), length);
      default: return 0;
    }
  }
};

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

bool AddMember(zip_t* archive, MemberSource& member) {
  zip_source_t* source = zip_source_function(archive, MemberSource::Serve, &member);
  if (source && zip_file_add(archive, member.member->name.c_str(), source, 0) >= 0) return true;
  zip_source_free(source);
  return false;
}

// libzip seeks in what it writes, so the archive is put together in memory.
Source Assemble(const std::vector<ZipArchive::Member>& members, std::string_view path) {
  Source memory(zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
  zip_t* archive = memory ? zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr) : nullptr;
  if (!archive) throw std::bad_alloc();
  zip_source_keep(memory.get());

  std::deque<MemberSource> sources;
  bool added = true;
  for (const auto& member : members)
    added = added && AddMember(archive, sources.emplace_back(MemberSource{&member}));
  if (added && zip_close(archive) == 0) return memory;
  const std::string reason = zip_strerror(archive);
  zip_discard(archive);
  throw Error("cannot write {}: {}", path, reason);
}

}  // namespace

void ZipArchive::Add(std::string_view name, const std::function<void(const Sink&)>& write) {
  Member member{std::string(name)};
  Deflater deflater(member);
  write([&](std::string_view bytes) { deflater.Write(bytes); });
  deflater.Finish();
  members_.push_back(std::move(member));
}

void ZipArchive::Save(std::string_view path) const {
  const Source archive = Assemble(members_, path);
  OutputFile file(path);
  Buffer buffer;
  zip_int64_t count = zip_source_open(archive.get());
  while (count >= 0 && (count = zip_source_read(archive.get(), buffer.data(), buffer.size())) > 0)
    file.Write({buffer.data(), static_cast<size_t>(count)});
  if (count < 0)
    throw Error("cannot write {}: {}", path, zip_error_strerror(zip_source_error(archive.get())));
  file.Close();
}

}  // namespace norvex::office
