/*
 * Splits and joins paths that may use either slash, and finds existing files and folders whatever
 * their letter case. FolderOf() decides where the file name begins; the name, stem and extension
 * follow from it, as views into the caller's string. FindFile() and FindFolder() share Find(),
 * which tries the path as it stands and then walks it folder by folder through FindEntry(). The
 * current folder belongs to the whole process, so changing it shifts relative paths for every
 * thread.
 */
#include "platform/files/paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

namespace fs = std::filesystem;

bool HasDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// Links are followed, and an error gives a type that matches neither a regular file nor a
// directory.
fs::file_type TypeOf(const std::string& path) {
  std::error_code ignored;
  return fs::status(path, ignored).type();
}

// The entry of `folder` that has this name and type. Of several spellings the first in byte order wins.
std::optional<std::string> FindEntry(const std::string& folder, std::string_view name, fs::file_type type) {
  if (std::string exact = folder + std::string(name); TypeOf(exact) == type) return exact;
  std::optional<std::string> found;
  std::error_code error;
  for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string spelling = entry->path().filename();
    if (!EqualsIgnoringCase(spelling, name) || TypeOf(folder + spelling) != type) continue;
    // A directory lists its entries in no set order, so the smallest is kept: "Data.txt" wins over
    // "data.txt".
    if (!found || folder + spelling < *found) found = folder + spelling;
  }
  return found;
}

std::optional<std::string> Find(std::string_view path, fs::file_type type) {
  // The system calls would stop at a null character and look at a shorter path than the one asked
  // for.
  if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
  const std::string host = HostPath(path);
  if (TypeOf(host) == type) return host;
  const auto names = Split(TrimRight(host, "/"), '/');
  std::string folder;
  for (size_t i = 0; i + 1 < names.size(); ++i) {
    // An empty name comes from a leading or doubled slash: for "/Data/x.txt" the folder grows from
    // "" to "/" and then, say, to "/data/".
    const auto next = names[i].empty() ? folder : FindEntry(folder, names[i], fs::file_type::directory);
    if (!next) return std::nullopt;
    folder = *next + '/';
  }
  return FindEntry(folder, names.back(), type);
}

}  // namespace

bool IsAbsolutePath(std::string_view path) {
  return path.starts_with('/') || path.starts_with('\\') || HasDrive(path);
}

std::string_view FolderOf(std::string_view path) {
  // Without a slash, npos + 1 wraps to 0. A drive then still counts as the folder: "C:sales.frx"
  // gives "C:".
  const size_t length = path.find_last_of("/\\") + 1;
  return path.substr(0, length == 0 && HasDrive(path) ? 2 : length);
}

std::string_view FileNameOf(std::string_view path) {
  return path.substr(FolderOf(path).size());
}

std::string_view StemOf(std::string_view path) {
  const std::string_view name = FileNameOf(path);
  return name.substr(0, name.rfind('.'));
}

std::string_view ExtensionOf(std::string_view path) {
  const std::string_view name = FileNameOf(path);
  // Searching the name alone keeps a dot in a folder out of it: "a.b\sales" has no extension.
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

std::string ForceExtension(std::string_view path, std::string_view extension) {
  return fmt::format("{}{}.{}", FolderOf(path), StemOf(path), extension);
}

std::string DefaultExtension(std::string_view path, std::string_view extension) {
  // A bare dot at the end counts as no extension, so "sales." becomes "sales.frx", while
  // "sales.2026" stays.
  return ExtensionOf(path).empty() ? ForceExtension(path, extension) : std::string(path);
}

std::string HostPath(std::string_view path) {
  std::string host(path);
  std::replace(host.begin(), host.end(), '\\', '/');
  return host;
}

std::string WithSeparator(std::string_view folder) {
  std::string host = HostPath(folder);
  // A slash added to an empty folder would turn it into the root.
  if (!host.empty() && !host.ends_with('/')) host += '/';
  return host;
}

std::string ResolvePath(std::string_view folder, std::string_view path) {
  const std::string joined = IsAbsolutePath(path) ? HostPath(path) : WithSeparator(folder) + HostPath(path);
  // Works on the text alone, so ".." removes the name before it even where that name is a link.
  return fs::path(joined).lexically_normal();
}

std::string FullPath(std::string_view path) {
  return ResolvePath(CurrentFolder(), path);
}

std::optional<std::string> FindFile(std::string_view path) {
  return Find(path, fs::file_type::regular);
}

std::optional<std::string> FindFolder(std::string_view path) {
  return Find(path, fs::file_type::directory);
}

std::optional<std::string> ReadingProblem(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::strerror(errno);
  close(descriptor);
  return std::nullopt;
}

std::string CurrentFolder() {
  std::error_code ignored;
  return WithSeparator(fs::current_path(ignored).native());
}

std::string ProgramFolder() {
  std::error_code ignored;
  return WithSeparator(fs::read_symlink("/proc/self/exe", ignored).parent_path().native());
}

void SetCurrentFolder(std::string_view folder) {
  const auto found = FindFolder(folder);
  if (!found || chdir(found->c_str()) != 0) throw Error("{}: no such folder", folder);
}

// before_ is set before the constructor's body changes the folder, so it holds the one to return
// to.
InFolder::~InFolder() {
  std::error_code ignored;  // a folder that has gone meanwhile cannot be returned to
  fs::current_path(before_, ignored);
}

}  // namespace norvex
