// "outbreak-tool achievements": lists every achievement with its state and date and every achievement
// property with its value, as the preference store holds them. Read-only: the store is opened for
// reading and never created or written.
#include "ToolCommand.h"

#include "achievements/AchievementManager.h"
#include "achievements/AchievementSaveFormat.h"
#include "achievements/AchievementTableData.h"
#include "l10n/Language.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>

namespace
{
constexpr const char* kName = "achievements";

// The achievement records of the store at `path`, copied into a memory store; the file is opened
// read-only, so nothing is created or written. None (and the reason) when it cannot be read.
std::unique_ptr<platform::MemoryPreferenceStore> CopyStoredRecords(const std::filesystem::path& path,
                                                                   std::string& error)
{
    std::error_code ec;
    // The overload with an error code does not throw: a missing path, a directory and a path that
    // cannot be examined all give false and end in the same message, before a database is opened.
    if (!std::filesystem::is_regular_file(path, ec))
    {
        error = "there is no preference store at " + path.string();
        return nullptr;
    }
    // Opened for reading only: no log, index or lock file is made beside it and nothing is written.
    platform::SqlitePreferenceStore::Options options;
    options.readOnly = true;
    platform::SqlitePreferenceStore stored(path, options);
    if (!stored.IsOpen())
    {
        error = fmt::format("{} cannot be opened: {}", path.string(), stored.Status().detail);
        return nullptr;
    }
    // The records go into a store of their own in memory, so whatever later works on them cannot
    // reach the file on disk.
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    for (std::string_view key :
         {game::AchievementManager::kAchievementDataKey, game::AchievementManager::kPropertyDataKey})
    {
        auto found = stored.Find(key);
        // A failed read drops the whole copy, because a store with one record left out would look
        // like one that never held it. A lookup that is neither Failed nor Found adds nothing and
        // the loop goes on to the next key.
        if (found.result == platform::PreferenceStore::Lookup::Result::Failed)
        {
            error = fmt::format("{}: reading \"{}\" failed: {}", path.string(), key, found.error);
            return nullptr;
        }
        if (found.result == platform::PreferenceStore::Lookup::Result::Found)
            store->Write(key, found.entry.type, std::move(found.entry.value));
    }
    return store;
}

// The English text of a template ("${Achievement_FirstVictory}" → "First Victory").
std::string English(const std::string& templ, const game::Language* en)
{
    // Without an English table the template comes back as it is.
    if (!en)
        return templ;
    // Group 1 is the key between the braces. It needs at least one character, so "${}" is left as
    // plain text. The expression is static because compiling it is costly and this runs once for
    // each achievement.
    static const std::regex token(R"(\$\{([^}]+)\})");
    std::string out;
    // `last` marks the end of the text already handled. For "A ${x} B" the loop appends "A ", then
    // the text found for "x", and moves `last` behind the brace; the append after the loop adds "
    // B". A template without tokens is copied by that last append alone.
    auto last = templ.cbegin();
    for (auto it = std::sregex_iterator(templ.begin(), templ.end(), token); it != std::sregex_iterator();
         ++it)
    {
        out.append(last, (*it)[0].first);
        auto found = en->result.find((*it)[1].str());
        // A key with no English text keeps its whole token, braces included, so the gap shows in
        // the listing. Replaced text is not searched again, as the iterator runs over `templ` and
        // not over `out`.
        out += found != en->result.end() ? found->second : (*it)[0].str();
        last = (*it)[0].second;
    }
    out.append(last, templ.cend());
    return out;
}

// The words stand between "active when" and the activation value in a property line, as in "active
// when at least 5". The switch has no default, so a compiler can warn when a rule is added; until
// it gets a case it prints as "?".
const char* RuleText(game::AchievementActivationRule rule)
{
    switch (rule)
    {
    case game::AchievementActivationRule::ACTIVE_IF_GREATER_THAN:
        return "at least";
    case game::AchievementActivationRule::ACTIVE_IF_EQUAL:
        return "equal to";
    case game::AchievementActivationRule::ACTIVE_IF_LESS_THAN:
        return "at most";
    }
    return "?";
}

// Only an unreadable record carries a reason. Unread leaves the switch and shares the last return
// with any value that has no case.
std::string SlotState(const platform::PreferenceSlot& slot)
{
    switch (slot.GetState())
    {
    case platform::PreferenceSlot::State::Empty:
        return "nothing stored";
    case platform::PreferenceSlot::State::Read:
        return "read";
    case platform::PreferenceSlot::State::Unreadable:
        return "not readable (" + slot.Reason() + ")";
    case platform::PreferenceSlot::State::Unread:
        break;
    }
    return "not read";
}

int Run(const platform::CommandLine& cmd)
{
    std::filesystem::path path =
        cmd.Value("--prefs").value_or(platform::PreferenceStore::DefaultPath().string());
    std::string error;
    auto store = CopyStoredRecords(path, error);
    if (!store)
        return tool::Fail(kName, tool::kExitBadInput, error);
    // This comes before the manager loads its data, since that call is given no store as an
    // argument. The move leaves `store` null, so it must not be used below.
    platform::PreferenceStore::SetCurrent(std::move(store));

    auto table = game::LoadAchievementTable();
    // Problems in single entries go to stderr and do not stop the listing; only a table that could
    // not be read at all does.
    for (const auto& problem : table.problems)
        std::fprintf(stderr, "outbreak-tool: %s: %s\n", kName, problem.ToString().c_str());
    if (!table.fileRead)
        return tool::Fail(kName, tool::kExitBadInput, "the achievement table could not be read");

    game::LanguageList languages;
    if (auto text = platform::Resources::TryLoadText("LanguageFiles/languageFile"))
    {
        // English titles are an extra, so a language file that does not parse is no reason to
        // stop. `languages` then stays empty, `en` stays null and the titles print as their
        // templates.
        try
        {
            languages = game::LanguageList::Parse(*text);
        }
        catch (const std::exception&)
        {
        }
    }
    // `en` points into `languages`, which must therefore stay alive and unchanged until the last
    // title is printed. If several entries have the key "en", the last one counts.
    const game::Language* en = nullptr;
    for (const auto& entry : languages.result)
        if (entry.lang.langKey == "en")
            en = &entry.lang;

    // The manager outside any scene: its tables and the stored records, nothing else.
    platform::GameObject holder("AchievementManager");
    auto* manager = holder.AddComponent<game::AchievementManager>();
    // The table goes in first, so that the achievements and properties exist when the stored
    // records are loaded over them.
    game::ApplyAchievementTable(table.data, *manager);
    manager->LoadAchievementData();

    std::printf("store: %s\n", path.string().c_str());
    // The two slot states come before the lists, so a reader can tell whether the states below
    // rest on a stored record.
    std::printf("AchievementData: %s\n", SlotState(manager->AchievementSlot()).c_str());
    std::printf("AchievementPropertyData: %s\n", SlotState(manager->PropertySlot()).c_str());
    auto achievements = manager->GetAchievements();
    int unlocked = 0;
    for (const auto& a : achievements)
        unlocked += a->GetIsUnlocked() ? 1 : 0;
    std::printf("\nachievements: %d of %zu unlocked\n", unlocked, achievements.size());
    // The date column holds "-" for a locked achievement. The title is printed twice, first as the
    // template and then in English. Widths are minimums: a longer value shifts its line but is not
    // cut.
    for (const auto& a : achievements)
        std::printf("%-6s %-8s %-10s %s  %s\n", a->GetId().c_str(),
                    a->GetIsUnlocked() ? "unlocked" : "locked",
                    a->GetIsUnlocked() ? a->GetUnlockedDate().c_str() : "-", a->GetTitle().c_str(),
                    English(a->GetTitle(), en).c_str());
    std::printf("\nproperties: %d\n", manager->properties.Count());
    for (const auto& [name, p] : manager->properties)
        std::printf("%-30s %-12s %-8s (active when %s %s)\n", name.c_str(),
                    game::NumberText(p->Val()).c_str(), p->GetIsActive() ? "active" : "inactive",
                    RuleText(p->activationRule), game::NumberText(p->GetActivationValue()).c_str());
    // Output is buffered, so a failed write, such as to a full disk, may show only at this flush;
    // it then turns into a failing exit code.
    return std::fflush(stdout) == 0 ? tool::kExitOk : tool::kExitBadInput;
}

// No options are added here, although Run reads --prefs. Renaming it means changing Run, the
// synopsis and the description together.
platform::OptionTable Table()
{
    platform::OptionTable t;
    t.name = kName;
    t.summary = "list the achievements and their properties as the preference store holds them";
    t.synopsis = "[--prefs PATH] [--data DIR]";
    t.description =
        "Lists every achievement of the table (Data/AchievementData) with its id, whether it is\n"
        "unlocked, the date it was unlocked, its title and English title, and every achievement property\n"
        "with its value, whether it is active and its rule, as the preference store PATH (default: the\n"
        "game's prefs.sqlite3) holds them under \"AchievementData\" and \"AchievementPropertyData\".\n"
        "The store is opened read-only: nothing is created or written. A stored record that does not\n"
        "read is named, and the tables are shown as far as it was read (as the game loads it).\n"
        "Exits 1 when there is no store at PATH or it cannot be read.\n";
    return t;
}

// Built during static initialization, so Table() runs then too and must not rely on objects of
// other source files that may not be built yet. `kName` is a compile-time constant and is ready.
tool::ToolCommandRegistration registration({Table(), Run, true});
} // namespace
