// Path helpers shared by the framework's services: file-name arithmetic and a few folder queries.
#pragma once

#include <cstdint>
#include <string>

namespace Brio {

// Name arithmetic. Paths may mix "/" and "\"; the later of the two is the separator.
std::string FileNameOf(const std::string& path);
std::string FileNameOf(const std::string& path, bool without_extension);
std::string DirectoryOf(const std::string& path, bool keep_separator);
std::string RemoveTrailingSeparator(const std::string& path);
// Joins a relative path to a base folder, resolving leading "." and ".." components.
std::string PathFrom(const std::string& relative, const std::string& base);
std::string AbsolutePath(const std::string& relative);

// Folder queries (paths resolved as the platform resolves data paths).
void MakeDirectories(const std::string& path);
bool DeleteTree(const std::string& folder);
std::string CurrentDirectory();
bool FileExists(const std::string& path);
// Seconds since 1970 of the last write, 0 when there is no such entry.
int64_t FileModifiedTime(const std::string& path);

// The application data folder: empty until set; stored with a final separator.
std::string AppDataFolder();
void SetAppDataFolder(const std::string& folder);

}  // namespace Brio
