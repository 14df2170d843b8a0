#include "platform/office/package.h"

#include <fmt/core.h>

#include "platform/files/file.h"
#include "platform/files/paths.h"

namespace norvex::office {

std::string Relationships::Add(std::string_view type, std::string_view target) {
  const auto [entry, isNew] = ids_.try_emplace({std::string(type), std::string(target)});
  if (isNew) entry->second = fmt::format("rId{}", ids_.size());
  return entry->second;
}

std::string Relationships::AddPicture(std::string_view mediaFolder, const Picture& picture) {
  return Add("image", std::string(mediaFolder) + picture.fileName);
}

void Relationships::Write(XmlStream& xml) const {
  xml.Open("Relationships").Set("xmlns", "http://schemas.openxmlformats.org/package/2006/relationships");
  for (const auto& [key, id] : ids_) {
    const auto& [type, target] = key;
    xml.Open("Relationship").Set("Id", id).Set("Type", fmt::format("{}/{}", kRelationshipsNamespace, type));
    xml.Set("Target", target);
    if (type == "hyperlink") xml.Set("TargetMode", "External");
    xml.Close();
  }
  xml.Close();
}

void Package::AddXml(std::string_view name, std::string_view contentType, const MemberWriter& write) {
  Relationships relationships;
  WriteMember(name, [&](XmlStream& xml) { write(xml, relationships); });
  contentTypes_.emplace_back(
      name, fmt::format("application/vnd.openxmlformats-officedocument.{}+xml", contentType));
  if (!relationships.IsEmpty()) WriteRelationships(name, relationships);
}

void Package::AddPictures(std::string_view folder, const PictureStore& pictures) {
  for (const Picture& picture : pictures.All()) {
    const std::string name = std::string(folder) + picture.fileName;
    archive_.Add(name, [&](const ZipArchive::Sink& sink) { sink(picture.bytes); });
    contentTypes_.emplace_back(name, picture.MediaType());
  }
}

void Package::Save(std::string_view path, std::string_view mainMember) {
  Relationships root;
  root.Add("officeDocument", mainMember);
  WriteRelationships("", root);
  WriteMember("[Content_Types].xml", [&](XmlStream& xml) { WriteContentTypes(xml); });
  try {
    archive_.Save(path);
  } catch (...) {
    EraseFile(path);
    throw;
  }
}

void Package::WriteMember(std::string_view name, const std::function<void(XmlStream&)>& write) {
  archive_.Add(name, [&](const ZipArchive::Sink& sink) {
    XmlStream xml(sink);
    xml.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    write(xml);
    xml.Finish();
  });
}

void Package::WriteRelationships(std::string_view owner, const Relationships& relationships) {
  WriteMember(fmt::format("{}_rels/{}.rels", FolderOf(owner), FileNameOf(owner)),
              [&](XmlStream& xml) { relationships.Write(xml); });
}

void Package::WriteContentTypes(XmlStream& xml) const {
  xml.Open("Types").Set("xmlns", "http://schemas.openxmlformats.org/package/2006/content-types");
  xml.Raw(
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)");
  for (const auto& [name, type] : contentTypes_)
    xml.Open("Override").Set("PartName", "/" + name).Set("ContentType", type).Close();
}

}  // namespace norvex::office
