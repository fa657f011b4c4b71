// "outbreak-tool save": reads a saved game's JSON text and writes it back, or tells what it holds.
#include "ToolCommand.h"

#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/json/JsonNumbers.h"
#include "state/PreferenceSaveLoadUtils.h"
#include "state/SaveFormat.h"
#include "state/insight/CsvExport.h"

#include <fmt/format.h>

#include <cstdio>
#include <optional>
#include <string>

namespace
{
// Loads a saved game's text from a file or the preference store, parses it into a record, and then
// prints a summary, exports CSV files or writes the record back as JSON. Run checks the words
// first, then passes the text through LoadText and Parse to one of the three outputs. Each of
// those two steps returns nothing on failure, after printing the message and setting the exit code
// that Run hands back. The text travels with the name of its source, so that later messages can
// say where it came from.
struct Loaded
{
    std::string text;
    std::string source;
};

// The saved text of FILE, or of the preference store given with --prefs.
std::optional<Loaded> LoadText(const std::vector<std::string>& words, const platform::CommandLine& cmd,
                               int& code)
{
    // words[0] is the subcommand, so a FILE is the second word. It wins over --prefs when both are
    // given.
    if (words.size() >= 2)
    {
        auto text = platform::Resources::ReadFile(words[1]);
        if (!text)
        {
            code = tool::Fail("save", tool::kExitBadInput, "cannot read '" + words[1] + "'");
            return std::nullopt;
        }
        return Loaded{std::move(*text), words[1]};
    }
    if (auto prefs = cmd.Value("--prefs"))
    {
        // The tool's main has already made the --prefs store the current one, so the path itself
        // serves only for messages here.
        auto& store = platform::PreferenceStore::Current();
        platform::StoreStatus status = store.Status();
        // Tested before the lookup, so that a store that did not open is reported with its own
        // reason and not as one without a saved game.
        if (!status.ok())
        {
            code = tool::Fail("save", tool::kExitBadInput,
                              *prefs + ": the preference store " + platform::ToString(status.problem) + ": " +
                                  status.detail);
            return std::nullopt;
        }
        auto found = store.Find(game::PreferenceSaveLoadUtils::KEY);
        if (found.result == platform::PreferenceStore::Lookup::Result::Failed)
        {
            code = tool::Fail("save", tool::kExitBadInput,
                              *prefs + ": the saved game cannot be read: " + found.error);
            return std::nullopt;
        }
        if (found.result == platform::PreferenceStore::Lookup::Result::Missing)
        {
            code = tool::Fail("save", tool::kExitBadInput, *prefs + ": the store holds no saved game");
            return std::nullopt;
        }
        return Loaded{std::move(found.entry.value), *prefs};
    }
    // Reached when neither source was named, as in a bare "info". This is a usage error (2), while
    // an unreadable source above gives 1.
    code = tool::Fail("save", tool::kExitUsage,
                      "a FILE or --prefs PATH is needed (see 'outbreak-tool save --help')");
    return std::nullopt;
}

// The parsed record; a clear message and exit code 1 for text that is not a saved game.
std::optional<game::PlayerInfo> Parse(const Loaded& loaded, int& code)
{
    if (loaded.text.empty())
    {
        code = tool::Fail("save", tool::kExitBadInput, loaded.source + ": empty text, no saved game");
        return std::nullopt;
    }
    auto parsed = game::ParsePlayerInfo(loaded.text);
    if (!parsed.ok())
    {
        code = tool::Fail("save", tool::kExitBadInput, loaded.source + ": not a saved game: " + parsed.error);
        return std::nullopt;
    }
    // A null result is tested apart from ok(), so that no caller takes the record of such a text
    // for a game.
    if (parsed.isNull)
    {
        code = tool::Fail("save", tool::kExitBadInput, loaded.source + ": the text is null, no saved game");
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return; without std::move the whole record
    // would be copied.
    return std::move(parsed.record);
}

// Formats a float through the JSON number writer, so small values keep their digits:
// std::to_string would turn 0.00000012 into "0.000000". The returned length sets the string's end,
// so no terminator is needed in the buffer.
std::string Number(float value)
{
    char text[platform::json::kMaxFloatChars];
    return std::string(text, platform::json::FormatFloat(text, value));
}

// Prints one "name: value" line per figure. Unlike Export it accepts a record without a game, and
// shows "(none)" for what is absent.
int Info(const Loaded& loaded, const game::PlayerInfo& info)
{
    using game::ToString;
    std::printf("country: %s\n", info.HasGame() ? info.selectedCountryId.c_str() : "(none: no game)");
    // %s needs terminated text, so the name is copied into a temporary string, which lives until
    // printf returns.
    std::printf("difficulty: %s (%d)\n", std::string(ToString(info.difficulty)).c_str(),
                game::ToInt(info.difficulty));
    std::printf("version: %s\n", info.version.empty() ? "(none)" : info.version.c_str());
    std::printf("date: %s\n", info.date ? info.date->ToString().c_str() : "(none)");
    // The current figures are the last entries of the two histories. Either history can be empty
    // on its own, so each has its own null pointer to test.
    const game::EconomicalInfo* e =
        info.economicalInfoHistory.empty() ? nullptr : &info.economicalInfoHistory.back();
    const game::AdmInfo* a = info.admInfoHistory.empty() ? nullptr : &info.admInfoHistory.back();
    auto line = [](const char* name, bool known, const std::string& value)
    { std::printf("%s: %s\n", name, known ? value.c_str() : "(none)"); };
    // Arguments are evaluated before the call, so the pointer must be tested here as well as
    // passed as the known flag.
    line("day", e, e ? std::to_string(e->days) : "");
    line("money", e, e ? Number(e->totalMoney) : "");
    line("adm", a, a ? Number(a->admValue) : "");
    line("research", e, e ? Number(e->vaccineResearch) : "");
    line("capacity", e, e ? Number(e->totalHealthCareCapacity) : "");
    std::printf("histories: %zu\n", info.countryHistories.size());
    std::printf("events: %zu\n", info.gameEventHistory.size());
    // The size is that of the text as loaded; the JSON that roundtrip writes may have another.
    std::printf("size: %zu bytes\n", loaded.text.size());
    return tool::kExitOk;
}

// Writes country.csv and world.csv of the saved game into the folder of --csv.
int Export(const Loaded& loaded, const game::PlayerInfo& info, const std::string& folder)
{
    // Tested before anything is written, so a record without a game leaves no CSV files behind.
    if (!info.HasGame())
        return tool::Fail("save", tool::kExitBadInput, loaded.source + ": the record holds no game");
    // An empty string means success; anything else is the message to print.
    if (std::string error = game::Insight::WriteCsvFiles(info, folder); !error.empty())
        return tool::Fail("save", tool::kExitBadInput, error);
    std::printf("wrote %s and %s in %s\n", std::string(game::Insight::kCountryCsvName).c_str(),
                std::string(game::Insight::kWorldCsvName).c_str(), folder.c_str());
    return tool::kExitOk;
}

int Run(const platform::CommandLine& cmd)
{
    const auto& words = cmd.Words();
    // The empty test must come first, since the others read words[0].
    if (words.empty() || (words[0] != "roundtrip" && words[0] != "info" && words[0] != "export"))
        return tool::Fail("save", tool::kExitUsage,
                          "expected 'roundtrip', 'info' or 'export' (see 'outbreak-tool save --help')");
    // LoadText would also accept --prefs, so the rule that roundtrip takes only a FILE has to be
    // kept here.
    if (words[0] == "roundtrip" && words.size() < 2)
        return tool::Fail("save", tool::kExitUsage, "roundtrip needs a FILE");
    // This check is what allows the --csv value to be dereferenced without a test further down.
    if (words[0] == "export" && !cmd.Value("--csv"))
        return tool::Fail("save", tool::kExitUsage, "export needs --csv DIR");
    int code = tool::kExitOk;
    auto loaded = LoadText(words, cmd, code);
    if (!loaded)
        return code;
    auto info = Parse(*loaded, code);
    if (!info)
        return code;
    if (words[0] == "info")
        return Info(*loaded, *info);
    if (words[0] == "export")
        return Export(*loaded, *info, *cmd.Value("--csv"));
    // Only roundtrip is left. The text is built anew from the record, so the input's own spacing
    // is not kept.
    std::string text = game::ToJson(*info);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    // The output may still sit in the buffer, so the flush decides the exit code: a write that
    // fails there, say on a full disk, gives 1.
    return std::fflush(stdout) == 0 ? tool::kExitOk : tool::kExitBadInput;
}

platform::OptionTable Table()
{
    platform::OptionTable t;
    t.name = "save";
    t.summary = "read a saved game: write it back (roundtrip), tell what it holds (info) or export it as CSV";
    t.synopsis = "roundtrip FILE | info FILE | info --prefs PATH | export (FILE | --prefs PATH) --csv DIR";
    t.description = "roundtrip reads a saved game's JSON text from FILE and writes the JSON of the record\n"
                    "it read to stdout (one line). info prints the country, difficulty, date, day,\n"
                    "money, adm, research, capacity, number of country histories and text size of the\n"
                    "saved game in FILE, or of the one under \"USERDATA\" in the preference store PATH\n"
                    "(opened for reading only: nothing is made or changed).\n"
                    "export writes the saved game's daily history as CSV into DIR (made when missing):\n"
                    "country.csv, the player's country one row per game day with every case figure,\n"
                    "money and adm, and world.csv, every country's case records day by day. Columns\n"
                    "are named as the saved game's members; numbers read back to the stored floats.\n"
                    "Text that is not a saved game, and a store that cannot be opened or read, exit with 1\n"
                    "and say why on stderr.\n";
    t.options = {
        {"--csv", platform::OptionKind::Path, "DIR", "export: the folder the CSV files are written to"}};
    // One word is the subcommand alone, as in "info --prefs PATH"; two are the subcommand and its
    // FILE.
    t.minWords = 1;
    t.maxWords = 2;
    return t;
}

// Runs before main. readsPrefsItself keeps its default of false, and LoadText depends on that:
// main then installs the --prefs store before Run is called.
tool::ToolCommandRegistration registration({Table(), Run});
} // namespace
