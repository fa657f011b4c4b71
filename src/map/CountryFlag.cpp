/*
 * Reads the list of country flags from a JSON data asset and attaches a shared sprite to each
 * record whose picture exists. LoadCountryFlagData finds the asset and passes its text to the
 * parser, which reports bad records and carries on. Unlike the language file, a list with problems
 * is still returned; only text without a flags list gives none.
 */
#include "map/CountryFlag.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "sim/DataAssets.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>

namespace game
{
namespace
{
// One sprite per picture file, so that every scene shares the loaded texture.
platform::SpritePtr FlagSprite(const std::string& picture)
{
    // Weak pointers let a sprite go once its last user drops it; the next request finds the entry
    // expired and stores a new sprite under the same key.
    static std::map<std::string, std::weak_ptr<platform::Sprite>> loaded;
    std::filesystem::path file = platform::Resources::AssetRoot() / picture;
    std::string key = file.string();
    if (auto existing = loaded[key].lock())
        return existing;
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->name = picture;
    sprite->file = file;
    loaded[key] = sprite;
    return sprite;
}
} // namespace

std::optional<CountryFlagData> ParseCountryFlagData(std::string_view text, std::string_view file)
{
    platform::DataProblems problems(file);
    return ParseCountryFlagData(text, problems);
}

std::optional<CountryFlagData> ParseCountryFlagData(std::string_view text, platform::DataProblems& problems)
{
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        problems.Add("", "not a JSON object");
        return std::nullopt;
    }
    auto flags = doc.find("flags");
    if (flags == doc.end() || !flags->is_array())
    {
        problems.Add("flags", "missing or not a list");
        return std::nullopt;
    }
    CountryFlagData data;
    for (size_t i = 0; i < flags->size(); ++i)
    {
        const auto& item = (*flags)[i];
        // A missing member and one of another type both read as empty, so the checks below need to
        // test only for emptiness.
        auto text = [&](const char* member) -> std::string
        {
            auto it = item.find(member);
            return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        // The type test comes first, so members are looked up only in objects.
        if (!item.is_object() || text("_id").empty())
        {
            problems.Add(fmt::format("flags[{}]._id", i), "missing or empty");
            continue;
        }
        CountryFlag flag;
        flag._id = text("_id");
        flag.languageId = text("languageId");
        auto main = item.find("isMainLanguageLand");
        // Only a JSON true counts; 1 or "true" leaves the flag off.
        flag.isMainLanguageLand = main != item.end() && main->is_boolean() && main->get<bool>();
        std::string picture = text("flag");
        std::error_code ec;
        // The error code overload keeps a file system error from throwing; such a path is then
        // reported as a missing picture. In both problem cases the record is still added, with an
        // empty sprite.
        if (picture.empty())
            problems.Add(fmt::format("flags[{}] ({}).flag", i, flag._id), "missing");
        else if (!std::filesystem::is_regular_file(platform::Resources::AssetRoot() / picture, ec))
            problems.Add(fmt::format("flags[{}] ({}).flag", i, flag._id),
                         fmt::format("the picture {} is missing", picture));
        else
            flag.flag = FlagSprite(picture);
        data.flags.push_back(std::move(flag));
    }
    return data;
}

std::optional<CountryFlagData> LoadCountryFlagData()
{
    auto path = FindDataAssetPath("flags", kDataFolder, kCountryFlagDataPath);
    if (!path)
    {
        platform::Log::Error("Data asset: no asset with a \"flags\" member under {}", kDataFolder);
        return std::nullopt;
    }
    auto text = platform::Resources::LoadText(*path);
    if (!text)
        return std::nullopt;
    return ParseCountryFlagData(*text, DataAssetFileName(*path));
}

} // namespace game
