// FileUtils: the documents-folder path of a file, its first line, and text resources.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game
{

enum class DevicePlatform
{
    Desktop,
    IPhone,
    Android,
};

class FileUtils
{
public:
    // The documents folder's file: on iOS the data path without its last 5 characters
    // ("/Data"), cut before its last '/', then "Documents"; on Android the persistent-data path
    // cut before its last '/'; elsewhere the data path cut before its last '/'; then the file.
    static std::filesystem::path PathForDocumentsFile(std::string_view filename, DevicePlatform device,
                                                      std::string_view dataPath,
                                                      std::string_view persistentDataPath);
    // The same for this desktop build: the data folder is the data assets' folder.
    static std::filesystem::path PathForDocumentsFile(std::string_view filename);

    // The first line of the file at PathForDocumentsFile(filename) ("File exist" is logged);
    // none when there is no such file.
    static std::optional<std::string> ReadStringFromFile(std::string_view filename);

    // The text of a text resource; the empty text when it is missing. An empty path logs the
    // error "ReturnFileResource -> path is empty.".
    static std::string GetTextAssetFromFileResource(std::string_view path);
};

} // namespace game
