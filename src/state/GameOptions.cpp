/*
 * Converts the game options to and from JSON text and keeps the manager's copy in step with its
 * storage slot, the UI scale and the window. Awake loads the stored record, takes over the
 * window's real state and then listens for changes. A window change is only marked as pending and
 * written after a delay, or at once on pause, quit or destruction, whereas SetOptions writes
 * immediately. Listeners hear of changes from both routes through OnOptionsChanged.
 */
#include "state/GameOptions.h"

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/core/DontDestroyOnLoadManager.h"
#include "platform/ui/Canvas.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

namespace game
{

// The member names and palette words must match those FromJson and ReadWindow look for, since a
// renamed member would read as absent and fall back to its default. The ordered JSON type writes
// the members in the order they are set here.
std::string GameOptions::ToJson() const
{
    nlohmann::ordered_json j;
    j["autosaveDays"] = autosaveDays;
    j["casePalette"] = casePalette == CasePalette::Cividis ? "cividis" : "reds";
    j["reducedMotion"] = reducedMotion;
    j["analyticsEnabled"] = analyticsEnabled;
    j["gameSpeed"] = gameSpeed;
    j["uiScalePercent"] = uiScalePercent;
    j["windowWidth"] = windowWidth;
    j["windowHeight"] = windowHeight;
    j["fullscreen"] = fullscreen;
    return j.dump();
}

void GameOptions::SetWindow(const platform::WindowState& window)
{
    windowWidth = window.width;
    windowHeight = window.height;
    fullscreen = window.fullscreen;
}

namespace
{
// The window members of a record; one that is absent keeps its default, one that makes no sense too,
// with a log line.
void ReadWindow(const nlohmann::json& json, GameOptions& o)
{
    using platform::WindowState;
    auto width = json.find("windowWidth");
    auto height = json.find("windowHeight");
    // A record with neither side is normal and passes without a warning.
    if (width != json.end() || height != json.end())
    {
        // A side: its stored number, the default when absent, none when it is no whole number in range.
        auto side = [&json](nlohmann::json::const_iterator it, int32_t fallback) -> std::optional<int32_t>
        {
            if (it == json.end())
                return fallback;
            // The range is checked on 64 bits before narrowing: 4294968296 would otherwise wrap to
            // 1000 and could pass as a plausible side.
            if (!it->is_number_integer() || it->get<int64_t>() < WindowState::kMinSide ||
                it->get<int64_t>() > WindowState::kMaxSide)
                return std::nullopt;
            return it->get<int32_t>();
        };
        const auto w = side(width, o.windowWidth);
        const auto h = side(height, o.windowHeight);
        // The sides are taken together or not at all, so a valid width beside an unusable height
        // does not produce a mixed size. A valid side whose partner is absent is paired with the
        // partner's default.
        if (w && h)
        {
            o.windowWidth = *w;
            o.windowHeight = *h;
        }
        else
            platform::Log::Warning("The stored window size ({} x {}) is ignored: each side must be a whole "
                                   "number of pixels from {} "
                                   "to {}; the window opens at {}x{}",
                                   width != json.end() ? width->dump() : "none",
                                   height != json.end() ? height->dump() : "none", WindowState::kMinSide,
                                   WindowState::kMaxSide, o.windowWidth, o.windowHeight);
    }
    if (auto it = json.find("fullscreen"); it != json.end())
    {
        if (it->is_boolean())
            o.fullscreen = it->get<bool>();
        else
            platform::Log::Warning("The stored full-screen switch ({}) is ignored: it must be true or false",
                                   it->dump());
    }
}
} // namespace

// Reads the window members alone and does not throw on malformed text: the parser then returns a
// discarded value, which is no object, and the defaults are returned. An invalid setting elsewhere
// in the record does not cost the player the stored window.
platform::WindowState GameOptions::StoredWindow(std::string_view text)
{
    GameOptions o;
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_object())
        ReadWindow(json, o);
    return o.Window();
}

GameOptions GameOptions::FromJson(std::string_view text)
{
    // Throws on malformed text. Below, an absent member keeps its default, but a present one with
    // a wrong type or range rejects the whole record; only the window members are forgiven.
    auto json = nlohmann::json::parse(text);
    if (!json.is_object())
        throw std::runtime_error("the options record is not a JSON object");
    GameOptions o;
    if (auto it = json.find("autosaveDays"); it != json.end())
    {
        // The type test comes first because get on a text value would throw the library's own
        // error instead of this message. A number written as 30.0 is refused too, as it is not
        // stored as an integer.
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 3650)
            throw std::runtime_error("autosaveDays must be a whole number of days from 0 to 3650");
        o.autosaveDays = it->get<int32_t>();
    }
    if (auto it = json.find("casePalette"); it != json.end())
    {
        if (!it->is_string() || (*it != "reds" && *it != "cividis"))
            throw std::runtime_error("casePalette must be \"reds\" or \"cividis\"");
        o.casePalette = *it == "cividis" ? CasePalette::Cividis : CasePalette::Reds;
    }
    auto readBool = [&json](const char* name, bool& member)
    {
        auto it = json.find(name);
        if (it == json.end())
            return;
        if (!it->is_boolean())
            throw std::runtime_error(std::string(name) + " must be true or false");
        member = it->get<bool>();
    };
    if (auto it = json.find("gameSpeed"); it != json.end())
    {
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 15)
            throw std::runtime_error("gameSpeed must be the index of a speed from 0 to 15");
        o.gameSpeed = it->get<int32_t>();
    }
    readBool("reducedMotion", o.reducedMotion);
    readBool("analyticsEnabled", o.analyticsEnabled);
    if (auto it = json.find("uiScalePercent"); it != json.end())
    {
        if (!it->is_number_integer() || it->get<int64_t>() < kMinUiScalePercent ||
            it->get<int64_t>() > kMaxUiScalePercent)
            throw std::runtime_error("uiScalePercent must be a whole number from 80 to 150");
        o.uiScalePercent = it->get<int32_t>();
    }
    ReadWindow(json, o);
    return o;
}

void GameOptionsManager::Awake()
{
    std::optional<std::string> text = slot.Read();
    if (text)
        try
        {
            // The assignment happens only once the whole record has been read, so a rejected one
            // leaves the options as they were.
            options = GameOptions::FromJson(*text);
        }
        catch (const std::exception& e)
        {
            slot.Reject(e.what());
        }
    // With a window, the options follow it: what it opened as (the command line may have asked for
    // another size) and every change after.
    if (platform::WindowControl::HasWindow())
        options.SetWindow(platform::WindowControl::State());
    // Added after the options took over the opening state, so that state itself is neither
    // announced nor queued for writing. The callback holds this object's address and therefore has
    // to be removed in OnDestroy.
    windowListener = platform::WindowControl::Changed().Add([this](const platform::WindowState& window)
                                                            { OnWindowChanged(window); });
    Apply();
}

void GameOptionsManager::OnDestroy()
{
    StoreWindow();
    platform::WindowControl::Changed().Remove(windowListener);
}

void GameOptionsManager::OnWindowChanged(const platform::WindowState& window)
{
    // Stops reports that bring nothing new, such as the window confirming a full-screen switch
    // that SetOptions has already put into the options.
    if (options.Window() == window)
        return;
    options.SetWindow(window);
    windowPending = true;
    // Each further change restarts the delay, so dragging a window edge ends in one write instead
    // of one per size.
    windowChangedAt = platform::Time::realtimeSinceStartup();
    OnOptionsChanged.Raise(options);
}

void GameOptionsManager::Update()
{
    if (windowPending && platform::Time::realtimeSinceStartup() - windowChangedAt >= kWindowStoreDelay)
        StoreWindow();
}

void GameOptionsManager::OnApplicationPause(bool paused)
{
    if (paused)
        StoreWindow();
}

void GameOptionsManager::OnApplicationQuit()
{
    StoreWindow();
}

void GameOptionsManager::StoreWindow()
{
    if (!windowPending)
        return;
    // Cleared before the write, so a refused save is not tried again on every frame; the next
    // window change queues a new one.
    windowPending = false;
    // A stored record that did not read is kept (the slot refuses): the window is no choice to replace
    // it, the settings are.
    slot.Save(options.ToJson());
}

void GameOptionsManager::Apply() const
{
    // The cast avoids integer division: 125 gives 1.25, not 1.
    platform::Canvas::SetUiScale(static_cast<float>(options.uiScalePercent) / 100.0f);
}

void GameOptionsManager::Start()
{
    // Made persistent at start rather than at creation, as the other persistent objects are.
    platform::DontDestroyOnLoadManager::DontDestroyOnLoadd(gameObject());
}

bool GameOptionsManager::SetOptions(const GameOptions& value)
{
    // Both comparisons need the old options, so they come before the assignment.
    const bool changed = !(options == value);
    const bool switchScreen = value.fullscreen != options.fullscreen;
    options = value;
    Apply();
    // The settings' full-screen switch: the window follows, and tells its new state back.
    if (switchScreen)
        platform::WindowControl::SetFullscreen(options.fullscreen);
    // The full record written next includes the window members, so a waiting window write is no
    // longer needed. This follows the full-screen switch so that a change reported during that
    // call is covered as well.
    windowPending = false;
    const bool stored = slot.Replace(options.ToJson());
    if (!stored)
        platform::Log::Warning("Saving the game options to the preference store failed");
    // Raised even when storing failed, because the new options already apply to the running game;
    // the caller learns of the failure from the return value.
    if (changed)
        OnOptionsChanged.Raise(options);
    return stored;
}

GameOptions GameOptionsManager::Current()
{
    // Returns a copy, or default options while no manager exists, so callers need no null check.
    if (auto* manager = Instance())
        return manager->options;
    return {};
}

} // namespace game
