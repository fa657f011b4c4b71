// Resources: data assets and text resources by resource path, from the data folder
// ("Data/CountryData/TUR" is <data>/Data/CountryData/TUR.json), and the asset folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{

class Resources
{
public:
    // The folder of data assets; default: $OUTBREAK_DATA, else data/ beside the executable's
    // share folder, else the source tree's data/.
    static const std::filesystem::path& DataRoot();
    static void SetDataRoot(std::filesystem::path root);
    // The folder of fonts, images and sounds (same search as the data folder, for assets/).
    static const std::filesystem::path& AssetRoot();
    static void SetAssetRoot(std::filesystem::path root);

    // The file of a resource path: the path itself, or with ".json" or ".txt" added.
    static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath);
    // The text of a resource; none (and one logged error) when it is missing or unreadable.
    static std::optional<std::string> LoadText(std::string_view resourcePath);
    // The same without logging a missing resource.
    static std::optional<std::string> TryLoadText(std::string_view resourcePath);
    // Loads in the background; the callback runs on the main thread in a later frame.
    static void LoadTextAsync(std::string resourcePath, std::function<void(std::optional<std::string>)> done);
    // Resource paths (no extension) of every .json asset under a folder and its subfolders, sorted.
    static std::vector<std::string> ListAssets(std::string_view folder);

    // Reads a whole file; none when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};

} // namespace platform
