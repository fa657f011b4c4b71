#include "platform/Resources.h"

#include "platform/Dispatcher.h"
#include "platform/Log.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform
{
namespace
{
struct ResourceState
{
    std::filesystem::path data;
    std::filesystem::path assets;
};

ResourceState& State()
{
    static ResourceState s;
    return s;
}

std::filesystem::path FindRoot(const char* envName, const char* installed, const char* source)
{
    if (const char* env = std::getenv(envName); env && *env)
        return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
    {
        auto share = exe.parent_path().parent_path() / "share" / "outbreak-governor" / installed;
        if (std::filesystem::is_directory(share, ec))
            return share;
    }
    return source;
}
} // namespace

const std::filesystem::path& Resources::DataRoot()
{
    auto& s = State();
    if (s.data.empty())
        s.data = FindRoot("OUTBREAK_DATA", "data", OUTBREAK_SOURCE_DATA_DIR);
    return s.data;
}

void Resources::SetDataRoot(std::filesystem::path root)
{
    State().data = std::move(root);
}

const std::filesystem::path& Resources::AssetRoot()
{
    auto& s = State();
    if (s.assets.empty())
        s.assets = FindRoot("OUTBREAK_ASSETS", "assets", OUTBREAK_SOURCE_ASSET_DIR);
    return s.assets;
}

void Resources::SetAssetRoot(std::filesystem::path root)
{
    State().assets = std::move(root);
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view resourcePath)
{
    // Resource paths stay inside the data folder.
    std::filesystem::path rel(resourcePath);
    for (auto& part : rel)
        if (part == "..")
            return std::nullopt;
    if (rel.is_absolute())
        return std::nullopt;
    std::error_code ec;
    auto base = DataRoot() / rel;
    for (const char* ext : {"", ".json", ".txt"})
    {
        auto candidate = base;
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return ss.str();
}

std::optional<std::string> Resources::TryLoadText(std::string_view resourcePath)
{
    auto file = Resolve(resourcePath);
    if (!file)
        return std::nullopt;
    return ReadFile(*file);
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath)
{
    auto file = Resolve(resourcePath);
    if (!file)
    {
        Log::Error("Resource '{}' not found under {}", resourcePath, DataRoot().string());
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    if (!text)
        Log::Error("Resource '{}' could not be read from {}", resourcePath, file->string());
    return text;
}

void Resources::LoadTextAsync(std::string resourcePath, std::function<void(std::optional<std::string>)> done)
{
    // Read now, hand over in a later frame: callers never see the result in the frame they asked.
    auto text = LoadText(resourcePath);
    Dispatcher::AddTimer(0.0, [text = std::move(text), done = std::move(done)]() mutable
                         { done(std::move(text)); });
}

std::vector<std::string> Resources::ListAssets(std::string_view folder)
{
    std::vector<std::string> out;
    std::filesystem::path rel(folder);
    for (auto& part : rel)
        if (part == "..")
            return out;
    auto dir = DataRoot() / rel;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return out;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    {
        if (!it->is_regular_file() || it->path().extension() != ".json")
            continue;
        auto relative = std::filesystem::relative(it->path(), DataRoot(), ec);
        relative.replace_extension();
        out.push_back(relative.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace platform
