// The container of a .docx or .xlsx file: its members, their content types and their relationships.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files/file.h"
#include "platform/office/picture_store.h"
#include "platform/office/xml_stream.h"
#include "platform/office/zip_archive.h"

namespace norvex::office {

// The namespace of the r:id and r:embed attributes.
inline constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// What one member refers to. Each call returns the relationship's id, the same one for the same target.
class Relationships {
 public:
  // `type` is the last word of the relationship type: "styles", "worksheet", "drawing". The target is
  // relative to the member's folder.
  std::string Add(std::string_view type, std::string_view target);
  // `target` comes from LinkTarget().
  std::string AddHyperlink(std::string_view target) { return Add("hyperlink", target); }
  // `mediaFolder` is the folder of Package::AddPictures() as the member sees it: "media/", "../media/".
  std::string AddPicture(std::string_view mediaFolder, const Picture& picture);

  bool IsEmpty() const { return ids_.empty(); }
  void Write(XmlStream& xml) const;

 private:
  std::map<std::pair<std::string, std::string>, std::string> ids_;  // by type and target
};

// Names of members have no leading slash: "word/document.xml". A package goes into its file member by member,
// as it is written.
class Package {
 public:
  using MemberWriter = std::function<void(XmlStream&, Relationships&)>;

  // Writes a new file, which takes the place of any of that name at Save(). A package that is not saved
  // leaves no file, and a file of that name as it was.
  explicit Package(std::string_view path);

  // Begins a member and ends the one before. The stream writes the member's root element, over as many calls
  // as it takes, until the next member begins. `contentType` is the type without the beginning and end that
  // all have: "wordprocessingml.document.main", "drawing".
  XmlStream& StartXml(std::string_view name, std::string_view contentType);
  // What the member that is being written refers to.
  Relationships& Related() { return relationships_; }
  // A whole member: `write` runs at once and writes the root element, and adds no member meanwhile.
  void AddXml(std::string_view name, std::string_view contentType, const MemberWriter& write);
  // `folder` ends in a slash.
  void AddPictures(std::string_view folder, const PictureStore& pictures);

  // Ends the package, with `mainMember` as its document. Throws when it cannot be written.
  void Save(std::string_view mainMember);

 private:
  void EndXml();
  void WriteMember(std::string_view name, const std::function<void(XmlStream&)>& write);
  void WriteRelationships(std::string_view owner, const Relationships& relationships);
  void AddContentType(std::string_view member, std::string_view type);
  void WriteContentTypes(XmlStream& xml);

  ZipArchive archive_;
  std::string member_;            // the one being written; empty for none
  std::optional<XmlStream> xml_;  // that writes it
  Relationships relationships_;   // of it
  // The type of each member, as markup that waits for the end of the package.
  ScratchFile contentTypes_;
  XmlStream contentTypesXml_;
};

}  // namespace norvex::office
