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

// "data/", "./data" and "data" name one folder: paths under it are compared lexically.
std::filesystem::path Normalized(std::filesystem::path root)
{
    root = root.lexically_normal();
    if (!root.has_filename() && root.has_parent_path() && root != root.root_path())
        root = root.parent_path();
    return root;
}

// A build folder holds this file beside its programs (or one folder up, for the tests): the source
// tree's data and asset folders, one a line. An installed program has none, so no source path is ever
// compiled into it.
constexpr const char* kSourceTreeFile = "outbreak-source-tree";

std::optional<std::filesystem::path> SourceTreeFolder(const std::filesystem::path& exeDir, int line)
{
    for (const auto& dir : {exeDir, exeDir.parent_path()})
    {
        auto text = Resources::ReadFile(dir / kSourceTreeFile);
        if (!text)
            continue;
        std::istringstream in(*text);
        std::string folder;
        for (int i = 0; i <= line && std::getline(in, folder); ++i)
        {
        }
        if (!folder.empty())
            return folder;
    }
    return std::nullopt;
}

// $envName, else share/outbreak-governor/<installed> beside the program's bin/ folder (so a moved
// prefix still works), else the source tree of a build folder.
std::filesystem::path FindRoot(const char* envName, const char* installed, int sourceTreeLine)
{
    if (const char* env = std::getenv(envName); env && *env)
        return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::path("share") / "outbreak-governor" / installed;
    auto share = exe.parent_path().parent_path() / "share" / "outbreak-governor" / installed;
    if (std::filesystem::is_directory(share, ec))
        return share;
    if (auto source = SourceTreeFolder(exe.parent_path(), sourceTreeLine))
        return *source;
    return share; // missing: the start-up check names it
}
} // namespace

const std::filesystem::path& Resources::DataRoot()
{
    auto& s = State();
    if (s.data.empty())
        s.data = Normalized(FindRoot("OUTBREAK_DATA", "data", 0));
    return s.data;
}

void Resources::SetDataRoot(std::filesystem::path root)
{
    State().data = Normalized(std::move(root));
}

const std::filesystem::path& Resources::AssetRoot()
{
    auto& s = State();
    if (s.assets.empty())
        s.assets = Normalized(FindRoot("OUTBREAK_ASSETS", "assets", 1));
    return s.assets;
}

void Resources::SetAssetRoot(std::filesystem::path root)
{
    State().assets = Normalized(std::move(root));
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view resourcePath)
{
    // Resource paths stay inside the data folder.
    std::filesystem::path rel(resourcePath);
    // Refuses every ".." part, even in a path such as "a/../b" that would stay inside the folder.
    for (auto& part : rel)
        if (part == "..")
            return std::nullopt;
    // Joining an absolute path with operator/ would drop the data root altogether.
    if (rel.is_absolute())
        return std::nullopt;
    std::error_code ec;
    auto base = DataRoot() / rel;
    // The exact name is tried first, and ".json" wins over ".txt" when both exist.
    for (const char* ext : {"", ".json", ".txt"})
    {
        auto candidate = base;
        // Appends to the text without a separator, so "TUR" becomes "TUR.json"; operator/ would
        // make a subfolder of it.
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
    // An empty file is no failure: in stays good and the result is an empty string, not none.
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
    // Linked folders are followed, and paths stay as listed (a data folder made of symbolic links
    // gives the same resource paths as the real one).
    for (auto it = std::filesystem::recursive_directory_iterator(
             dir, std::filesystem::directory_options::follow_directory_symlink, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    {
        if (!it->is_regular_file() || it->path().extension() != ".json")
            continue;
        auto relative = it->path().lexically_relative(DataRoot());
        relative.replace_extension();
        out.push_back(relative.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace platform
