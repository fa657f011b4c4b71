/*
 * Loads the achievement table in two stages: JSON text becomes plain rows plus a list of problems,
 * and the rows are then fed to the manager. An unusable document ends the parsing at once, while a
 * bad row is dropped and the others are still read. LoadAchievementTable only puts the file access
 * in front of the parser, so text from elsewhere passes the same checks. Properties are applied
 * before achievements, whose rows refer to them by name.
 */
#include "achievements/AchievementTableData.h"

#include "achievements/AchievementManager.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/core/Utilities.h"
#include "sim/DataAssets.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace game
{
namespace
{
using Json = nlohmann::json;

// Reads the members of one row. A failed read notes the problem, clears ok and returns an empty or
// zero value, so the caller can go through the whole row, list everything wrong with it and test
// ok once at the end. The row and problems members are references, so a reader must not outlive
// the document or the result.
struct RowReader
{
    const Json& row;
    std::string path;
    std::string file;
    std::vector<DataProblem>& problems;
    bool ok = true;

    void Problem(const std::string& member, const std::string& message)
    {
        problems.push_back({file, path + "." + member, message});
        ok = false;
    }

    std::string String(const char* member, bool required = true)
    {
        auto it = row.find(member);
        // A null counts as absent, so an optional member may be null or left out without a
        // problem. Any other value that is not a text is a problem even for an optional member.
        if (it == row.end() || it->is_null())
        {
            if (required)
                Problem(member, "is missing");
            return {};
        }
        if (!it->is_string())
        {
            Problem(member, "must be a text");
            return {};
        }
        return it->get<std::string>();
    }

    // A number, or one of the texts "NaN", "Infinity", "-Infinity".
    float Number(const char* member)
    {
        auto it = row.find(member);
        if (it == row.end())
        {
            Problem(member, "is missing");
            return 0.0f;
        }
        if (it->is_number())
            return it->get<float>();
        // JSON has no literal for infinity or NaN, so these arrive as texts. A text that does not
        // parse falls through to the problem below.
        if (it->is_string())
            if (auto v = platform::Utilities::ParseGeneralString(it->get<std::string>()))
                return *v;
        Problem(member, "must be a number");
        return 0.0f;
    }
};
} // namespace

AchievementTableResult ParseAchievementTable(std::string_view text, const std::string& file)
{
    AchievementTableResult result;
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded())
    {
        result.problems.push_back({file, "", "is not JSON"});
        return result;
    }
    // The order of the tests matters: on a non-const object, operator[] would insert a missing
    // key, so contains has to hold first.
    if (!doc.is_object() || !doc.contains(AchievementTableData::kRootMember) ||
        !doc[AchievementTableData::kRootMember].is_object())
    {
        result.problems.push_back({file, std::string(AchievementTableData::kRootMember), "is missing"});
        return result;
    }
    // Set as soon as the root object is found, so it can be true while lists or rows still have
    // problems.
    result.fileRead = true;
    const Json& root = doc[AchievementTableData::kRootMember];
    const std::string base(AchievementTableData::kRootMember);

    // Notes a missing or mistyped list and returns null, so that the other list is still read.
    auto list = [&](const char* member) -> const Json*
    {
        auto it = root.find(member);
        if (it == root.end() || !it->is_array())
        {
            result.problems.push_back({file, base + "." + member, "must be a list"});
            return nullptr;
        }
        return &*it;
    };
    if (const Json* rows = list("properties"))
        for (size_t i = 0; i < rows->size(); ++i)
        {
            const Json& row = (*rows)[i];
            // The path leads each problem of the row: a bad name in the fourth row is listed as
            // achievementData.properties[3].name.
            RowReader r{row, fmt::format("{}.properties[{}]", base, i), file, result.problems};
            // Leaving here gives a row of the wrong type one problem instead of one for each
            // member it lacks.
            if (!row.is_object())
            {
                result.problems.push_back({file, r.path, "must be an object"});
                continue;
            }
            AchievementPropertyRow p;
            p.name = r.String("name");
            auto rule = row.find("activationRule");
            // The type is tested before the value is taken, because get throws on a value that is
            // not a number. A 1.0 is refused as a non-integer, and the range is checked in 64 bits
            // before the value is narrowed for the enum.
            if (rule == row.end() || !rule->is_number_integer() || rule->get<int64_t>() < 0 ||
                rule->get<int64_t>() > 2)
                r.Problem("activationRule", "must be 0 (at least), 1 (equal) or 2 (at most)");
            else
                p.activationRule = static_cast<AchievementActivationRule>(rule->get<int32_t>());
            p.activationValue = r.Number("activationValue");
            p.initialValue = r.Number("initialValue");
            p.progressText = r.String("progressText", false);
            if (r.ok)
                result.data.properties.push_back(std::move(p));
        }
    if (const Json* rows = list("achievements"))
        for (size_t i = 0; i < rows->size(); ++i)
        {
            const Json& row = (*rows)[i];
            RowReader r{row, fmt::format("{}.achievements[{}]", base, i), file, result.problems};
            if (!row.is_object())
            {
                result.problems.push_back({file, r.path, "must be an object"});
                continue;
            }
            AchievementRow a;
            a.id = r.String("id");
            a.title = r.String("title");
            a.description = r.String("description");
            a.sprite = r.String("sprite", false);
            auto names = row.find("propertyNames");
            // An empty list passes. The names are checked for being texts, not against the
            // properties read above.
            if (names == row.end() || !names->is_array())
                r.Problem("propertyNames", "must be a list of property names");
            else
                for (size_t k = 0; k < names->size(); ++k)
                {
                    if (!(*names)[k].is_string())
                        r.Problem(fmt::format("propertyNames[{}]", k), "must be a text");
                    else
                        a.propertyNames.push_back((*names)[k].get<std::string>());
                }
            if (r.ok)
                result.data.achievements.push_back(std::move(a));
        }
    return result;
}

AchievementTableResult LoadAchievementTable()
{
    std::string file = DataAssetFileName(AchievementTableData::kResourcePath);
    auto text = platform::Resources::TryLoadText(AchievementTableData::kResourcePath);
    // A missing file gives the same kind of result as bad JSON: no rows, fileRead false and one
    // problem.
    if (!text)
    {
        AchievementTableResult result;
        result.problems.push_back({file, "", "is missing (the achievement table)"});
        return result;
    }
    return ParseAchievementTable(*text, file);
}

void ApplyAchievementTable(const AchievementTableData& data, AchievementManager& manager)
{
    // Find's result is dereferenced without a test, so it is reached only after AddProperty has
    // reported success.
    for (const auto& p : data.properties)
        if (manager.AddProperty(p.name, p.activationRule, p.activationValue, p.initialValue))
            (*manager.properties.Find(p.name))->progressText = p.progressText;
    for (const auto& a : data.achievements)
    {
        platform::SpritePtr sprite;
        // Without a path no file is asked for, and the achievement is added with a default
        // SpritePtr.
        if (!a.sprite.empty())
            sprite = platform::SpriteLibrary::FromFile(platform::Resources::AssetRoot() / a.sprite);
        // An empty id is not passed on, so the achievement keeps the one it already has.
        if (manager.AddAchievement(a.title, a.description, sprite, a.propertyNames) && !a.id.empty())
            (*manager.achievements.Find(a.title))->SetId(a.id);
    }
}

} // namespace game
