// AnalyticController: the one façade of the analytics service (a persistent object): the anonymous user
// id (a version-4 UUID under "USER_ID", made once and reused), the current screen and events with at
// most one text, integer or real parameter. Nothing is sent while the player has analytics off, and a
// failing service never stops the game.
#pragma once

#include "platform/PreferenceSlot.h"
#include "platform/Signal.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Singleton.h"
#include "state/PreferenceKeys.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

class AnalyticController : public platform::Singleton<AnalyticController>
{
public:
    // Write a log line for every call.
    bool isDebugMode = false;
    // The analytics file; empty: the service's own (the game sets it beside the log, tests leave it unset
    // so nothing is written).
    std::filesystem::path analyticsFile;
    std::string userId;

    // Reads the user id, or makes and stores one.
    void Awake() override;
    // Starts the service's readiness check and makes the object persistent.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

    void SetCurrentScreen(const std::string& name, const std::string& className);
    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue);
    void LogEvent(std::string_view name, std::string_view parameterName, const char* parameterValue)
    {
        LogEvent(name, parameterName, std::string_view(parameterValue));
    }
    void LogEvent(std::string_view name, std::string_view parameterName, int64_t parameterValue);
    void LogEvent(std::string_view name, std::string_view parameterName, double parameterValue);
    void LogEvent(std::string_view name, const platform::AnalyticsParameter& parameter);
    void LogEvent(std::string_view name, const std::vector<platform::AnalyticsParameter>& parameters);
    // The first-run language panel was left with this language.
    void OnLanguageSelected(const std::string& langKey);

    // A new random id: 36 characters, lowercase, 8-4-4-4-12 hexadecimal digits, version 4.
    static std::string CreateRandomId();
    // Whether the text has that form.
    static bool IsUserIdForm(std::string_view text);
    // Whether events are sent now (the player's option).
    static bool IsEnabled();
    // The service has reported that it is ready.
    bool IsReady() const { return ready->load(); }
    // Waits until everything sent so far is written (tests).
    static void Flush() { platform::AnalyticsService::Instance().Flush(); }

private:
    void Send(std::string_view name, std::vector<platform::AnalyticsParameter> parameters);
    platform::PreferenceSlot slot{std::string(PreferenceKeys::USER_ID)};
    // Set from the service's thread; shared so that a late report outlives nothing.
    std::shared_ptr<std::atomic<bool>> ready = std::make_shared<std::atomic<bool>>(false);
    // The player's analytics option as the service's thread may read it.
    std::shared_ptr<std::atomic<bool>> collectionWanted = std::make_shared<std::atomic<bool>>(true);
    platform::ListenerId optionsListener = 0;
    bool listening = false;
};

} // namespace game
