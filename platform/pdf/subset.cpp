/*
 * Cuts a font face down to the given glyphs with HarfBuzz's subsetter and returns the new font
 * file as bytes.
 */
#include "platform/pdf/subset.h"

#include <hb-subset.h>

#include <memory>

#include "platform/text/error.h"

namespace norvex::pdf {
namespace {

// The glyphs are already chosen and placed, so a reader has no use for these.
constexpr const char* kLayoutTables[] = {"GSUB", "GPOS", "GDEF", "BASE", "MATH"};

// Ties an object to its destroy function, so that it is also released when a later step throws.
template <typename T>
auto Own(T* object, void (*destroy)(T*)) {
  return std::unique_ptr<T, void (*)(T*)>(object, destroy);
}

}  // namespace

std::string SubsetOf(const Face& face, std::span<const uint32_t> glyphIndexes) {
  const FaceFile& source = face.File();
  const auto input = Own(hb_subset_input_create_or_fail(), hb_subset_input_destroy);
  if (!input) throw std::bad_alloc();
  // Glyphs keep their numbers, so text already placed by index stays valid: glyph 70 is still 70
  // when only three are left. Glyph 0 keeps its outline, the box for a missing character.
  hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
  for (const uint32_t index : glyphIndexes) hb_set_add(hb_subset_input_glyph_set(input.get()), index);
  for (const char* table : kLayoutTables) {
    hb_set_add(hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG),
               hb_tag_from_string(table, -1));
  }

  const auto file = Own(hb_blob_create_from_file(source.path.c_str()), hb_blob_destroy);
  const auto whole = Own(hb_face_create(file.get(), source.index), hb_face_destroy);
  const auto subset = Own(hb_subset_or_fail(whole.get(), input.get()), hb_face_destroy);
  if (!subset) throw Error("{}: cannot embed the font", source.path);
  const auto program = Own(hb_face_reference_blob(subset.get()), hb_blob_destroy);
  unsigned size = 0;
  const char* bytes = hb_blob_get_data(program.get(), &size);
  // The bytes belong to the blob, so they are copied before it is released.
  return {bytes, size};
}

}  // namespace norvex::pdf
