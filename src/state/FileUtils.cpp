/*
 * Works out where a document file lies for each platform and reads small texts, either from such a
 * file or from the resources. ReadStringFromFile goes through the one-argument path method, which
 * takes the desktop branch with the data root. A missing file gives no value, whereas a missing
 * resource gives empty text.
 */
#include "state/FileUtils.h"

#include "platform/Log.h"
#include "platform/Resources.h"

#include <fstream>

namespace game
{
namespace
{
// The text before its last '/' (the whole text when there is none).
std::string_view CutBeforeLastSlash(std::string_view path)
{
    // Only the last part goes: "/a/b" becomes "/a", and "/a/b/" loses just its final slash.
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(0, slash);
}
} // namespace

std::filesystem::path FileUtils::PathForDocumentsFile(std::string_view filename, DevicePlatform device,
                                                      std::string_view dataPath,
                                                      std::string_view persistentDataPath)
{
    switch (device)
    {
    case DevicePlatform::IPhone:
    {
        // "/x/Game.app/Data" becomes "/x/Game.app" here and "/x" after the cut, so the file lands
        // in "/x/Documents". A path under five characters becomes empty.
        std::string_view path = dataPath.substr(0, dataPath.size() >= 5 ? dataPath.size() - 5 : 0);
        return std::filesystem::path(std::string(CutBeforeLastSlash(path))) / "Documents" /
               std::string(filename);
    }
    case DevicePlatform::Android:
        return std::filesystem::path(std::string(CutBeforeLastSlash(persistentDataPath))) /
               std::string(filename);
    case DevicePlatform::Desktop:
        break;
    }
    return std::filesystem::path(std::string(CutBeforeLastSlash(dataPath))) / std::string(filename);
}

std::filesystem::path FileUtils::PathForDocumentsFile(std::string_view filename)
{
    std::string dataPath = platform::Resources::DataRoot().generic_string();
    return PathForDocumentsFile(filename, DevicePlatform::Desktop, dataPath, {});
}

std::optional<std::string> FileUtils::ReadStringFromFile(std::string_view filename)
{
    std::filesystem::path path = PathForDocumentsFile(filename);
    // With an error code the check reports failure as false instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    platform::Log::Info("File exist");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string line;
    std::getline(in, line);
    // Binary mode keeps the carriage return of a Windows line ending, so it is removed here. An
    // empty file still gives a value, the empty text.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

std::string FileUtils::GetTextAssetFromFileResource(std::string_view path)
{
    if (path.empty())
    {
        platform::Log::Error("ReturnFileResource -> path is empty.");
        return {};
    }
    return platform::Resources::TryLoadText(path).value_or(std::string());
}

} // namespace game
