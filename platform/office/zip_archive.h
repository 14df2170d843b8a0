#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace norvex::office {

// A zip file whose members are compressed while they are written, so that none is ever held whole.
class ZipArchive {
 public:
  using Sink = std::function<void(std::string_view)>;

  struct Member {
    std::string name;
    std::string deflated;
    uint64_t size = 0;
    uint32_t checksum = 0;
  };

  // `write` hands the member's bytes to the sink, in as many pieces as it likes.
  void Add(std::string_view name, const std::function<void(const Sink&)>& write);

  // Throws when the file cannot be written.
  void Save(std::string_view path) const;

 private:
  std::vector<Member> members_;
};

}  // namespace norvex::office
