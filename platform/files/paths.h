// Paths as Windows programs wrote them, on a Linux host. Both slashes separate; a leading slash or a drive
// makes a path absolute; an input file is found whatever its letter case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvex {

bool IsAbsolutePath(std::string_view path);

// The parts of "a\b\sales.2026.frx": "a\b\" (empty when there is no folder), "sales.2026.frx", "sales.2026",
// "frx".
std::string_view FolderOf(std::string_view path);
std::string_view FileNameOf(std::string_view path);
std::string_view StemOf(std::string_view path);
std::string_view ExtensionOf(std::string_view path);

// Replaces the extension, or adds one. `extension` has no dot.
std::string ForceExtension(std::string_view path, std::string_view extension);
// Adds the extension only to a path that has none.
std::string DefaultExtension(std::string_view path, std::string_view extension);

// The path with the host's separators.
std::string HostPath(std::string_view path);
// The folder with the host's separators and one at its end; an empty folder stays empty.
std::string WithSeparator(std::string_view folder);

// `path` if it is absolute, else `path` seen from `folder`, with "." and ".." resolved.
std::string ResolvePath(std::string_view folder, std::string_view path);
// `path` seen from the current folder.
std::string FullPath(std::string_view path);

// The host's own spelling of an existing file or folder: an exact match first, else in any letter case.
std::optional<std::string> FindFile(std::string_view path);
std::optional<std::string> FindFolder(std::string_view path);
// Why the file at this host path cannot be opened for reading, as the system words it; nothing when it can.
std::optional<std::string> ReadingProblem(const std::string& path);

// These end in a separator.
std::string CurrentFolder();
std::string ProgramFolder();

// Throws when there is no such folder.
void SetCurrentFolder(std::string_view folder);

// Makes a folder the current one until the scope is left.
class [[nodiscard]] InFolder {
 public:
  explicit InFolder(std::string_view folder) { SetCurrentFolder(folder); }
  ~InFolder();
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::string before_ = CurrentFolder();
};

}  // namespace norvex
