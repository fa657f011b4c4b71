/*
 * Loads the languages in steps and keeps one of them active. The bundled file is read first, then
 * a version answer decides whether a newer text is fetched, and Finish selects the preferred
 * language and announces readiness. The remote steps run as task callbacks, which carry the
 * generation number of their load and do nothing once a later load or OnDisable has raised it.
 * Lookups, fonts and number formats are answered from the list in memory.
 */
#include "l10n/LanguageSystem.h"

#include <charconv>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/core/DontDestroyOnLoadManager.h"

#include <fstream>

namespace game
{
using namespace platform;

void LanguageSystem::Start()
{
    // Made persistent at start rather than at creation: moving a root while its scene wakes up would
    // leave the next root of that scene asleep.
    platform::DontDestroyOnLoadManager::DontDestroyOnLoadd(gameObject());
}

void LanguageSystem::OnEnable()
{
    LoadLanguageFiles();
}

void LanguageSystem::OnDisable()
{
    ++loadGeneration; // a load still waiting for its remote step is dropped
    languages.clear();
    version = "0.0.0";
}

const Language* LanguageSystem::ActiveLanguage() const
{
    // The list can be emptied or replaced while the index keeps its value, so the index is checked
    // on each use. The returned pointer points into the list and must not be kept across a reload.
    if (activeLanguageIndex < 0 || activeLanguageIndex >= static_cast<int>(languages.size()))
        return nullptr;
    return &languages[static_cast<size_t>(activeLanguageIndex)];
}

std::filesystem::path LanguageSystem::ExtendedFilePath()
{
    return Application::persistentDataPath() / FilePath;
}

std::string LanguageSystem::GetLanguageValue(std::string_view key) const
{
    // No active language, an unknown key and an empty text all end in the same nullString answer.
    std::string answer = nullString;
    if (const Language* lang = ActiveLanguage())
        if (auto it = lang->result.find(key); it != lang->result.end() && !it->second.empty())
            answer = it->second;
    if (isTestMode)
        Log::Info("LanguageSystem GetLanguageValue {\"" + std::string(key) + "\",\"" + answer + "\"}");
    return answer;
}

void LanguageSystem::SelectLanguage(const std::string& languageKey)
{
    // The first language with the key wins; an unknown key leaves the selection as it is and
    // raises nothing.
    for (size_t i = 0; i < languages.size(); ++i)
    {
        if (languages[i].langKey != languageKey)
            continue;
        activeLanguageIndex = static_cast<int>(i);
        currentLanguageKey = languages[i].langKey;
        // Texts that are not localized elements (plain labels given number tokens) follow too.
        platform::NumberFormat::SetCurrent(NumberFormatOf(languages[i]));
        // Raised last, so that listeners already see the new index, key and number format when
        // they render again.
        OnLanguageChange.Raise();
        return;
    }
}

platform::NumberFormat LanguageSystem::NumberFormatOf(const Language& lang)
{
    platform::NumberFormat f = platform::NumberFormat::Invariant();
    auto text = [&](std::string_view key) -> const std::string*
    {
        auto it = lang.result.find(key);
        return it != lang.result.end() && !it->second.empty() ? &it->second : nullptr;
    };
    if (auto* v = text("Number_GroupSeparator"))
        f.group = *v;
    if (auto* v = text("Number_DecimalSeparator"))
        f.decimal = *v;
    if (auto* v = text("Number_GroupFrom"))
    {
        int digits = 0;
        auto [end, error] = std::from_chars(v->data(), v->data() + v->size(), digits);
        // The whole text must be one number from 1 to 9: "4" is taken, while "4x" stops before the
        // end and "12" is out of range, and both leave the invariant value.
        if (error == std::errc() && end == v->data() + v->size() && digits >= 1 && digits <= 9)
            f.groupFrom = digits;
    }
    // Without the "{}" placeholder there would be no place for the number, so such a pattern is
    // ignored.
    if (auto* v = text("Number_Percent"); v && v->find("{}") != std::string::npos)
        f.percent = *v;
    return f;
}

platform::NumberFormat LanguageSystem::ActiveNumberFormat() const
{
    const Language* lang = ActiveLanguage();
    return lang ? NumberFormatOf(*lang) : platform::NumberFormat::Invariant();
}

std::vector<Language> LanguageSystem::GetAllLanguagesDeepCopy() const
{
    return languages;
}

std::string LanguageSystem::GetFontForLang(const Language& lang) const
{
    const std::string* font = fontIdPair.Find(lang.fontStyle);
    return font ? *font : std::string();
}

std::string LanguageSystem::GetFontForLang(const std::string& langKey) const
{
    for (const Language& l : languages)
        if (l.langKey == langKey)
            return GetFontForLang(l);
    return {};
}

void LanguageSystem::ReplaceLanguages(const LanguageList& list)
{
    // The active index is not touched here, so a selection has to follow; both load paths reach it
    // through Finish.
    languages.clear();
    for (const LanguageResult& r : list.result)
        languages.push_back(r.lang);
}

bool LanguageSystem::LoadLanguageFileFromLocale()
{
    auto text = Resources::TryLoadText(FilePath);
    // An absent or empty resource is no failure: the list and version stay as they are and the
    // load goes on.
    if (!text || text->empty())
        return true;
    try
    {
        LanguageList list = LanguageList::Parse(*text); // a broken document leaves the list as it was
        ReplaceLanguages(list);
        version = list.version;
        return true;
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("Language files loading failed from locale ") + e.what());
        return false;
    }
}

void LanguageSystem::LoadFailed(const std::string& message)
{
    Log::Error("Loading Language files failed: " + message);
    isReady = false;
}

void LanguageSystem::LoadLanguageFiles()
{
    // Each load takes a fresh number. If a second load starts while load 1 still waits, the
    // counter becomes 2 and the callback of load 1 sees 1 != 2 and stops, so an old answer can't
    // overwrite newer data.
    int generation = ++loadGeneration;
    try
    {
        isReady = false;
        // A failed local read is only logged, because the remote step may still deliver a usable
        // list.
        if (!LoadLanguageFileFromLocale())
            Log::Error("Cannot Read Language File from " + ExtendedFilePath().string());
        if (useLocalLanguageFile)
        {
            Finish();
            return;
        }
        Task<std::string> answer;
        if (remoteVersionSource)
            answer = remoteVersionSource();
        else
        {
            Ref<LanguageSystem> self(this);
            // Without a version source the task completes with the version held when the delay
            // ends. AfterVersion then finds it equal and finishes without asking for a file.
            Delay(1).Then([answer, self](const Task<Unit>&) mutable
                          { answer.Complete(self ? self->version : std::string()); });
        }
        // The task can outlive this component, so the callback holds a Ref and checks it before
        // use instead of capturing a raw pointer.
        Ref<LanguageSystem> self(this);
        answer.Then(
            [self, generation](const Task<std::string>& t)
            {
                if (LanguageSystem* s = self.get(); s && s->loadGeneration == generation)
                    s->AfterVersion(t, generation);
            });
    }
    catch (const std::exception& e)
    {
        LoadFailed(e.what());
    }
}

void LanguageSystem::AfterVersion(const Task<std::string>& answer, int generation)
{
    try
    {
        // Thrown into this function's own catch, so a failed version request ends in LoadFailed
        // and Finish is not reached.
        if (answer.IsFailed())
            throw std::runtime_error(answer.Error());
        std::string remoteVersion = answer.Result();
        // Equal versions mean that the list read from the resource is current, so no file is
        // requested.
        if (remoteVersion == version)
        {
            Finish();
            return;
        }
        Task<std::string> file = remoteFileSource ? remoteFileSource() : Task<std::string>::FromResult("");
        Ref<LanguageSystem> self(this);
        file.Then(
            [self, generation, remoteVersion](const Task<std::string>& t)
            {
                // The generation is checked a second time because another load may have started
                // while the file was on its way.
                LanguageSystem* s = self.get();
                if (!s || s->loadGeneration != generation)
                    return;
                if (t.IsCompleted() && !t.Result().empty())
                {
                    try
                    {
                        // Parse comes first because it throws on a broken document: the current
                        // list is then kept and the bad text does not reach the disk.
                        LanguageList list = LanguageList::Parse(t.Result());
                        s->ReplaceLanguages(list);
                        s->WriteDocumentsCopy(t.Result());
                    }
                    catch (const std::exception& e)
                    {
                        Log::Error(std::string("Language files loading failed load! ") + e.what());
                    }
                }
                s->version = remoteVersion;
                s->Finish();
            });
    }
    catch (const std::exception& e)
    {
        LoadFailed(e.what());
    }
}

void LanguageSystem::WriteDocumentsCopy(const std::string& text)
{
    try
    {
        auto path = ExtendedFilePath();
        // Opening a file stream does not create missing folders.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out)
            throw std::runtime_error("cannot open " + path.string());
        out << text << '\n';
        // Flushing here brings a late write error to light; the stream's destructor would swallow
        // it. Failures end as a warning, since the languages are already in memory.
        if (!out.flush())
            throw std::runtime_error("cannot write " + path.string());
    }
    catch (const std::exception& e)
    {
        Log::Warning(std::string("Saving Language File to locale is failed!") + e.what());
    }
}

void LanguageSystem::Finish()
{
    try
    {
        // Without a stored preference "en" is chosen. OnLanguageChange is raised inside this call,
        // while isReady is still false; listeners that need a finished load wait for
        // OnLanguageSystemReady.
        SelectLanguage(PreferenceStore::Current().GetString("Language", "en"));
        isReady = true;
        OnLanguageSystemReady.Raise();
    }
    catch (const std::exception& e)
    {
        LoadFailed(e.what());
    }
}

} // namespace game
