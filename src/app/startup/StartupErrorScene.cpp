/*
 * Shows the problems that stopped the start, as a scene or as plain text, with a hint that leads
 * to the log. Registration puts the problems and the log path into one static state, because the
 * scene builder is handed nothing but the scene. The Quit button sets a flag in that same state,
 * and the caller polls it to end the game. Both forms take their wording from one loader that
 * falls back to built-in English, so a broken language file or broken settings do not stop the
 * message.
 */
#include "app/startup/StartupErrorScene.h"

#include "app/Theme.h"
#include "app/ui/Widgets.h"
#include "l10n/Language.h"
#include "l10n/LanguageSystem.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "settings/Settings.h"

#include <algorithm>

namespace app
{
namespace
{
using namespace platform;

// Lines of problems shown; the rest are in the log.
constexpr size_t kShownProblems = 14;

struct State
{
    std::vector<DataProblem> problems;
    std::string logFile;
    bool quit = false;
};

// The state is created on first use and lives until the program ends, so references to it stay
// valid in the scene and in the button's callback.
State& Current()
{
    static State s;
    return s;
}

void BuildStartupErrorScene(Scene& scene)
{
    const Theme& t = Theme::Default();
    const State& state = Current();
    const StartupErrorTexts texts = LoadStartupErrorTexts();
    GameObject* canvas = MakeCanvas(scene, "StartupErrorCanvas", 0);
    GameObject* background = UiObject(canvas, "Background");
    background->GetComponent<RectTransform>()->Stretch();
    background->AddComponent<Image>()->color = t.background;

    GameObject* column = UiObject(canvas, "StartupError");
    column->GetComponent<RectTransform>()->Stretch(160, 120, 160, 120);
    MakeStack(column, 18);
    auto* title = MakeLabel(column, "Title", texts.title, t.titleSize, t.danger, true);
    SetPreferred(title->gameObject(), -1, 70, 1);
    for (size_t i = 0; i < std::min(state.problems.size(), kShownProblems); ++i)
    {
        auto* line = MakeLabel(column, "Problem" + std::to_string(i + 1), state.problems[i].ToString(),
                               t.bodySize, t.text);
        SetPreferred(line->gameObject(), -1, 40, 1);
    }
    // With 17 problems, 14 are listed and this line reads "… +3".
    if (state.problems.size() > kShownProblems)
    {
        auto* more =
            MakeLabel(column, "MoreProblems", "… +" + std::to_string(state.problems.size() - kShownProblems),
                      t.bodySize, t.textMuted);
        SetPreferred(more->gameObject(), -1, 40, 1);
    }
    auto* hint = MakeLabel(column, "LogHint", texts.hint + " " + state.logFile, t.bodySize, t.textMuted);
    SetPreferred(hint->gameObject(), -1, 60, 1);
    Button* quit = MakeButton(column, "QuitButton", texts.quit, t.danger);
    SetPreferred(quit->gameObject(), 320, -1, 0);
    // The callback captures nothing and goes through the static state, since the builder's locals
    // are gone by the time of a click.
    quit->onClick.Add([] { Current().quit = true; });
}
} // namespace

// Starts from the English texts and replaces them one by one, so every early return still gives a
// complete set.
StartupErrorTexts LoadStartupErrorTexts()
{
    StartupErrorTexts texts{"The game cannot start", "These problems are also written to the log:", "Quit"};
    auto file = Resources::TryLoadText(game::LanguageSystem::FilePath);
    if (!file)
        return texts;
    // Problems found while reading the language file here go into a local list that is dropped, so
    // they do not add to the ones being reported.
    std::vector<DataProblem> ignored;
    DataProblems problems("language file", &ignored);
    auto list = game::LanguageList::Read(*file, problems);
    if (!list)
        return texts;
    // The player's language as stored (read only; nothing is saved from this screen).
    std::string language = "en";
    // Stored settings that cannot be parsed throw; the exception is swallowed and the language
    // stays "en".
    try
    {
        auto stored = PreferenceStore::Current().GetString(game::Settings::kPreferenceKey);
        if (!stored.empty())
            language = game::Settings::FromJson(stored).activeLanguageString;
    }
    catch (const std::exception&)
    {
    }
    for (const auto& r : list->result)
    {
        if (r.lang.langKey != language)
            continue;
        // A text is replaced only when its key exists and is not empty, so a partly translated
        // language shows English for the rest.
        auto text = [&](const char* key, std::string& out)
        {
            if (auto it = r.lang.result.find(key); it != r.lang.result.end() && !it->second.empty())
                out = it->second;
        };
        text("StartupError_Title", texts.title);
        text("StartupError_LogHint", texts.hint);
        text("StartupError_Quit", texts.quit);
    }
    return texts;
}

// Call this before the scene is loaded: the builder reads the problems from the static state when
// it runs.
void RegisterStartupErrorScene(std::vector<DataProblem> problems, std::string logFile)
{
    Current().problems = std::move(problems);
    Current().logFile = std::move(logFile);
    SceneManager::RegisterScene("StartupErrorScene", BuildStartupErrorScene);
}

bool StartupErrorQuitPressed()
{
    return Current().quit;
}

// Works from its arguments, not from the registered state, so it can be called without registering
// the scene. It uses the same limit of 14 problems.
std::string StartupErrorMessage(const std::vector<DataProblem>& problems, const std::string& logFile)
{
    StartupErrorTexts texts = LoadStartupErrorTexts();
    std::string text;
    for (size_t i = 0; i < std::min(problems.size(), kShownProblems); ++i)
        text += problems[i].ToString() + "\n";
    if (problems.size() > kShownProblems)
        text += "… +" + std::to_string(problems.size() - kShownProblems) + "\n";
    return text + "\n" + texts.hint + " " + logFile;
}

} // namespace app
