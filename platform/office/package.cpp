/*
 * Builds an Office package by passing members one after another to a ZipArchive. At most one XML
 * member is open at a time; its name, stream and relationships are held together and are settled
 * by EndXml(), which runs before another member begins. Content types gather meanwhile in a
 * scratch file, because the member that lists them is written last, in Save().
 */
#include "platform/office/package.h"

#include <fmt/core.h>

#include "platform/files/paths.h"

namespace norvex::office {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

}  // namespace

std::string Relationships::Add(std::string_view type, std::string_view target) {
  const auto [entry, isNew] = ids_.try_emplace({std::string(type), std::string(target)});
  // The size already counts the new entry, so the first id is rId1. A pair that is found again
  // keeps the id it has.
  if (isNew) entry->second = fmt::format("rId{}", ids_.size());
  return entry->second;
}

std::string Relationships::AddPicture(std::string_view mediaFolder, const Picture& picture) {
  return Add("image", std::string(mediaFolder) + picture.fileName);
}

void Relationships::Write(XmlStream& xml) const {
  xml.Open("Relationships").Set("xmlns", "http://schemas.openxmlformats.org/package/2006/relationships");
  // The map is sorted by type and target, so the ids need not come out in the order of their
  // numbers.
  for (const auto& [key, id] : ids_) {
    const auto& [type, target] = key;
    xml.Open("Relationship").Set("Id", id).Set("Type", fmt::format("{}/{}", kRelationshipsNamespace, type));
    xml.Set("Target", target);
    if (type == "hyperlink") xml.Set("TargetMode", "External");
    xml.Close();
  }
  xml.Close();
}

Package::Package(std::string_view path)
    : archive_(path),
      contentTypes_(path),
      contentTypesXml_([this](std::string_view markup) { contentTypes_.Write(markup); }) {}

XmlStream& Package::StartXml(std::string_view name, std::string_view contentType) {
  // Must come first: it still needs the name and relationships of the member before, which are
  // replaced below.
  EndXml();
  // The main member of a long report may be far larger than 4 GB.
  archive_.StartMember(name, ZipArchive::Size::kMayPass4GB);
  member_ = name;
  // This goes to the scratch file and not to the archive, so it does not disturb the member just
  // started.
  AddContentType(name, fmt::format("application/vnd.openxmlformats-officedocument.{}+xml", contentType));
  xml_.emplace([this](std::string_view bytes) { archive_.Write(bytes); }).Raw(kDeclaration);
  return *xml_;
}

void Package::AddXml(std::string_view name, std::string_view contentType, const MemberWriter& write) {
  write(StartXml(name, contentType), relationships_);
  EndXml();
}

// Its relationships follow a member.
void Package::EndXml() {
  if (member_.empty()) return;
  // The order matters: the stream hands its last bytes to the archive member that is still open,
  // and WriteRelationships() then starts another, which ends that one.
  xml_->Finish();
  xml_.reset();
  if (!relationships_.IsEmpty()) WriteRelationships(member_, relationships_);
  relationships_ = {};
  member_.clear();
}

void Package::AddPictures(std::string_view folder, const PictureStore& pictures) {
  // Adding to the archive ends its open member, so the XML in progress has to be complete by then.
  EndXml();
  for (const Picture& picture : pictures.All()) {
    const std::string name = std::string(folder) + picture.fileName;
    archive_.Add(name, [&](const ZipArchive::Sink& sink) { sink(picture.bytes); });
    AddContentType(name, picture.MediaType());
  }
}

void Package::Save(std::string_view mainMember) {
  EndXml();
  Relationships root;
  root.Add("officeDocument", mainMember);
  WriteRelationships("", root);
  // Follows the other members so that their types are known. Relationship members need no entry of
  // their own, as the default for "rels" covers them.
  WriteMember("[Content_Types].xml", [&](XmlStream& xml) { WriteContentTypes(xml); });
  archive_.Close();
}

void Package::WriteMember(std::string_view name, const std::function<void(XmlStream&)>& write) {
  archive_.Add(name, [&](const ZipArchive::Sink& sink) {
    XmlStream xml(sink);
    xml.Raw(kDeclaration);
    write(xml);
    xml.Finish();
  });
}

void Package::WriteRelationships(std::string_view owner, const Relationships& relationships) {
  // A folder "word/" and a file "document.xml" give "word/_rels/document.xml.rels"; the package
  // itself, with both empty, gives "_rels/.rels".
  WriteMember(fmt::format("{}_rels/{}.rels", FolderOf(owner), FileNameOf(owner)),
              [&](XmlStream& xml) { relationships.Write(xml); });
}

void Package::AddContentType(std::string_view member, std::string_view type) {
  contentTypesXml_.Open("Override")
      .Set("PartName", "/" + std::string(member))
      .Set("ContentType", type)
      .Close();
}

void Package::WriteContentTypes(XmlStream& xml) {
  xml.Open("Types").Set("xmlns", "http://schemas.openxmlformats.org/package/2006/content-types");
  xml.Raw(
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)");
  // Moves what the stream still buffers into the scratch file; otherwise the last types would be
  // absent from the copy.
  contentTypesXml_.Finish();
  contentTypes_.CopyTo([&](std::string_view markup) { xml.Raw(markup); });
}

}  // namespace norvex::office
