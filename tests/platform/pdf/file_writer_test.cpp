#include <libdeflate.h>

#include <array>
#include <regex>

#include "platform/files/file.h"
#include "platform/pdf/file_writer.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using testing::ElementsAre;

std::string Inflated(std::string_view packed, size_t size) {
  std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> decompressor(
      libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
  std::string data(size, '\0');
  size_t actual = 0;
  EXPECT_EQ(libdeflate_zlib_decompress(decompressor.get(), packed.data(), packed.size(), data.data(), size,
                                       &actual),
            LIBDEFLATE_SUCCESS);
  data.resize(actual);
  return data;
}

// Packing goes on while the next objects are written: the file must still hold every object in the order in
// which it came, at the place that its table gives.
TEST(PdfFile, ObjectsWrittenWhileAStreamIsPackedFollowItAtTheirOwnPlaces) {
  TemporaryFolder folder;
  const std::string path = folder / "out.pdf";
  const std::string page(200'000, 'a');
  std::string picture;
  for (int64_t index = 0; index < 300'000; ++index) picture += static_cast<char>(index * 7919 % 251);
  {
    pdf::FileWriter file(path);
    std::array<int, 6> numbers{};
    for (int& number : numbers) number = file.Reserve();
    file.Write(numbers[0], {"<< /First true >>"});
    file.WritePacked(numbers[1], page);
    file.Write(numbers[2], {"<< /Held ", "true >>"});
    file.Write(numbers[3], {"(held too)"});
    file.WritePacked(numbers[4], picture);
    file.Write(numbers[5], {"<< /Last true >>"});
    file.Finish(numbers[0], numbers[2]);
  }

  const std::string bytes = ReadFile(path);
  std::vector<int> order;
  const std::regex object("(\\d+) 0 obj\n");
  for (auto found = std::sregex_iterator(bytes.begin(), bytes.end(), object); found != std::sregex_iterator();
       ++found) {
    order.push_back(std::stoi((*found)[1]));
  }
  EXPECT_THAT(order, ElementsAre(1, 2, 3, 4, 5, 6));

  const size_t table = bytes.find("xref\n");
  ASSERT_NE(table, std::string::npos);
  std::istringstream entries(bytes.substr(table + 5));
  int first = 0, count = 0;
  entries >> first >> count;
  ASSERT_EQ(count, 7);
  std::string offset, generation, kind;
  entries >> offset >> generation >> kind;
  for (int number = 1; number < count; ++number) {
    entries >> offset >> generation >> kind;
    EXPECT_EQ(bytes.substr(std::stoull(offset), 8), std::to_string(number) + " 0 obj\n") << number;
  }

  const std::regex stream("<< /Filter /FlateDecode /Length (\\d+) >>\nstream\n");
  std::vector<std::string> streams;
  for (auto found = std::sregex_iterator(bytes.begin(), bytes.end(), stream); found != std::sregex_iterator();
       ++found) {
    const auto start = static_cast<size_t>(found->position() + found->length());
    const size_t length = std::stoull((*found)[1]);
    EXPECT_EQ(bytes.substr(start + length, 17), "endstream\nendobj\n");
    streams.push_back(Inflated(std::string_view(bytes).substr(start, length), 1'000'000));
  }
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(streams[0], page);
  EXPECT_EQ(streams[1], picture);
}

TEST(PdfFile, AWriterLetGoWhilePackingEndsAndAFinishedOneTakesNothingMore) {
  TemporaryFolder folder;
  const std::string large(5'000'000, 'x');
  {
    pdf::FileWriter unfinished(folder / "unfinished.pdf");
    unfinished.WritePacked(unfinished.Reserve(), large);
  }
  pdf::FileWriter file(folder / "out.pdf");
  const int number = file.Reserve();
  file.WritePacked(number, large);
  EXPECT_THROW(file.WritePacked(number + 1, "no such number"), std::out_of_range);
  file.Finish(number, number);
  EXPECT_THAT([&] { file.WritePacked(number, "more"); }, FailsWith("out.pdf: the PDF is finished"));
  EXPECT_EQ(ReadFile(folder / "out.pdf").find("1 0 obj\n<< /Filter /FlateDecode"), 15u);
}

}  // namespace
}  // namespace norvex::test
