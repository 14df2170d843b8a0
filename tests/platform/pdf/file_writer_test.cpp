/*
 * Writes PDF files object by object and takes the bytes apart again, to show that packing streams
 * in the background changes neither order nor content. The first test mixes large and small
 * streams with plain objects, then follows the cross-reference table to each object and inflates
 * each stream. The second covers the ends of a writer's life: dropped with work pending, given a
 * number it has not reserved, and used after it is finished. A number has to be reserved before
 * its object is written, and the file is read only after Finish().
 */
#include <libdeflate.h>

#include <numeric>
#include <regex>

#include "platform/files/file.h"
#include "platform/pdf/file_writer.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using testing::ElementsAre;

// The size is the upper limit for the inflated data, not its exact length. The result is cut to
// what was really unpacked, and a stream that does not fit fails the check.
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
// which it came, at the place that its table gives, however many streams are on their way at once.
TEST(PdfFile, ObjectsWrittenWhileStreamsArePackedFollowThemAtTheirOwnPlaces) {
  TemporaryFolder folder;
  const std::string path = folder / "out.pdf";
  std::string picture;
  // The index has 64 bits because 299,999 * 7919 is about 2.4 billion, more than a 32-bit int
  // holds.
  for (int64_t index = 0; index < 300'000; ++index) picture += static_cast<char>(index * 7919 % 251);
  const std::string large(5'000'000, 'p');
  // Pages, each with one or two objects after it; among them a picture, and streams that alone fill a batch.
  std::vector<std::string> pages;
  // The sizes grow from 200 to 29,200 bytes, so that some streams are packed much sooner than
  // others written before them.
  for (int page = 0; page < 30; ++page) pages.push_back(std::string(200 + page * 1000, 'a' + page % 26));
  pages[3] = picture;
  pages[12] = pages[13] = large;
  std::vector<std::string> written;
  int objectCount = 0;
  {
    pdf::FileWriter file(path);
    const int first = file.Reserve();
    file.Write(first, {"<< /First true >>"});
    for (size_t page = 0; page < pages.size(); ++page) {
      const int stream = file.Reserve();
      const int object = file.Reserve();
      file.WritePacked(stream, pages[page]);
      file.Write(object, {"<< /Page ", std::to_string(page), " >>"});
      // Ten of the thirty pages get this extra object, so plain objects queue up behind streams in
      // groups of different sizes.
      if (page % 3 == 0) file.Write(file.Reserve(), {"(held too)"});
    }
    // Numbers are handed out in sequence from 1, so the last one is also the count: 1 + 60 + 10 +
    // 1 = 72.
    objectCount = file.Reserve();
    file.Write(objectCount, {"<< /Last true >>"});
    file.Finish(first, objectCount);
  }

  const std::string bytes = ReadFile(path);
  std::vector<int> order;
  const std::regex object("(\\d+) 0 obj\n");
  for (auto found = std::sregex_iterator(bytes.begin(), bytes.end(), object); found != std::sregex_iterator();
       ++found) {
    order.push_back(std::stoi((*found)[1]));
  }
  std::vector<int> expected(static_cast<size_t>(objectCount));
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(order, expected);

  // The word startxref contains the same text, but it comes after the table, and the first match
  // is taken.
  const size_t table = bytes.find("xref\n");
  ASSERT_NE(table, std::string::npos);
  std::istringstream entries(bytes.substr(table + 5));
  int start = 0, count = 0;
  entries >> start >> count;
  // The table has one entry more than there are objects, for number 0, which is the head of the
  // free list. It is read and dropped before the loop.
  ASSERT_EQ(count, objectCount + 1);
  std::string offset, generation, kind;
  entries >> offset >> generation >> kind;
  for (int number = 1; number < count; ++number) {
    entries >> offset >> generation >> kind;
    const std::string head = std::to_string(number) + " 0 obj\n";
    EXPECT_EQ(bytes.substr(std::stoull(offset), head.size()), head) << number;
  }

  const std::regex stream("<< /Filter /FlateDecode /Length (\\d+) >>\nstream\n");
  std::vector<std::string> streams;
  for (auto found = std::sregex_iterator(bytes.begin(), bytes.end(), stream); found != std::sregex_iterator();
       ++found) {
    const auto begin = static_cast<size_t>(found->position() + found->length());
    const size_t length = std::stoull((*found)[1]);
    // The 17 characters must follow the data at once, which shows that the stated length is exact.
    EXPECT_EQ(bytes.substr(begin + length, 17), "endstream\nendobj\n");
    // The largest page sets the limit, so one size serves for all streams.
    streams.push_back(Inflated(std::string_view(bytes).substr(begin, length), large.size()));
  }
  EXPECT_EQ(streams, pages);
}

TEST(PdfFile, AWriterLetGoWhilePackingEndsAndAFinishedOneTakesNothingMore) {
  TemporaryFolder folder;
  const std::string large(5'000'000, 'x');
  {
    // The writer goes out of scope right after a large stream is handed over. Its destructor must
    // cope with the packing under way, neither hanging nor crashing.
    pdf::FileWriter unfinished(folder / "unfinished.pdf");
    unfinished.WritePacked(unfinished.Reserve(), large);
  }
  pdf::FileWriter file(folder / "out.pdf");
  const int number = file.Reserve();
  file.WritePacked(number, large);
  // The number was not reserved. The refusal must leave the writer usable, as Finish() follows.
  EXPECT_THROW(file.WritePacked(number + 1, "no such number"), std::out_of_range);
  file.Finish(number, number);
  EXPECT_THAT([&] { file.WritePacked(number, "more"); }, FailsWith("out.pdf: the PDF is finished"));
  // Fifteen bytes of file header come before the first object.
  EXPECT_EQ(ReadFile(folder / "out.pdf").find("1 0 obj\n<< /Filter /FlateDecode"), 15u);
}

}  // namespace
}  // namespace norvex::test
