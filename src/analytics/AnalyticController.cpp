/*
 * Sends game events and screen names to the analytics service under a lasting random user id, as
 * long as the player's options allow it. Awake settles the id and configures the service, and
 * Start then has the service check its dependencies and applies the id and the collection setting
 * again when the answer comes. The LogEvent overloads all pass through Send, which holds the
 * consent check, the debug output and the error handling. The collection choice is shared between
 * the options listener and the service's thread through collectionWanted.
 */
#include "analytics/AnalyticController.h"

#include "analytics/AnalyticsEventKeys.h"
#include "platform/Log.h"
#include "platform/core/DontDestroyOnLoadManager.h"
#include "state/GameOptions.h"

#include <fmt/format.h>

#include <mutex>
#include <random>

namespace game
{
using platform::AnalyticsParameter;
using platform::AnalyticsService;

namespace
{
// Text is returned as it is and other value types go through the formatter, so the debug log can
// print a parameter whatever its variant holds.
std::string DescribeValue(const AnalyticsParameter& p)
{
    return std::visit(
        [](const auto& v)
        {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return v;
            else
                return fmt::format("{}", v);
        },
        p.value);
}
} // namespace

std::string AnalyticController::CreateRandomId()
{
    // Ids come from the system's randomness, never from the game's seeded source (a replayed game must not
    // give two players one id).
    static std::mutex lock;
    // Seeded once, on first use, from two draws that fill the upper and lower halves of 64 bits.
    // The language guards this initialisation against concurrent calls, but not later draws, which
    // is why the mutex is taken below.
    static std::mt19937_64 engine{[]
                                  {
                                      std::random_device rd;
                                      return (static_cast<uint64_t>(rd()) << 32) ^ rd();
                                  }()};
    uint8_t bytes[16];
    {
        std::lock_guard guard(lock);
        uint64_t a = engine(), b = engine();
        for (int i = 0; i < 8; ++i)
        {
            bytes[i] = static_cast<uint8_t>(a >> (8 * i));
            bytes[8 + i] = static_cast<uint8_t>(b >> (8 * i));
        }
    }
    // Overwrites the fixed bits and keeps the random rest: a byte 6 of A7 becomes 47, and a byte 8
    // of E5 becomes A5.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string out;
    for (int i = 0; i < 16; ++i)
    {
        // A hyphen before bytes 4, 6, 8 and 10 groups the digits as 8-4-4-4-12, giving 32 digits
        // and 4 hyphens: the 36 characters IsUserIdForm expects.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out.push_back('-');
        out += fmt::format("{:02x}", bytes[i]);
    }
    return out;
}

// Accepts the layout CreateRandomId writes, in lower case only: an "A" fails where an "a" passes.
// The version and variant digits are not checked, so any hexadecimal digit will do there.
bool AnalyticController::IsUserIdForm(std::string_view text)
{
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23)
        {
            if (c != '-')
                return false;
        }
        else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

bool AnalyticController::IsEnabled()
{
    return GameOptionsManager::Current().analyticsEnabled;
}

void AnalyticController::Awake()
{
    // Three cases follow. A non-empty stored id is reused, an empty slot gets a new id that is
    // saved, and anything else gets an id for this run only, unsaved so that the stored value is
    // not overwritten.
    std::optional<std::string> stored = slot.Read();
    if (stored && !stored->empty())
        userId = *stored;
    else if (slot.GetState() == platform::PreferenceSlot::State::Empty)
    {
        userId = CreateRandomId();
        if (!slot.Save(userId))
            platform::Log::Warning("Analytics: the new user id could not be stored; it is used for this run");
    }
    else
    {
        // A stored value that is not a usable id is kept; this run uses an id of its own.
        if (stored)
            slot.Reject("the stored user id is empty");
        userId = CreateRandomId();
    }
    auto& service = AnalyticsService::Instance();
    if (!analyticsFile.empty())
        service.SetFile(analyticsFile);
    service.SetUserId(userId);
    service.SetAnalyticsCollectionEnabled(IsEnabled());
}

void AnalyticController::Start()
{
    platform::DontDestroyOnLoadManager::DontDestroyOnLoadd(gameObject());
    auto& service = AnalyticsService::Instance();
    // Copied because the callback below runs on another thread and must not read the component's
    // own field.
    std::string id = userId;
    collectionWanted->store(IsEnabled());
    // The callback runs on the service's thread: it touches only the service and the ready flag.
    service.CheckAndFixDependenciesAsync(
        [id, flag = ready, wanted = collectionWanted](const std::string& status)
        {
            auto& s = AnalyticsService::Instance();
            // Reads the setting when the answer arrives, so a change the player made since Start
            // wins over the value stored there.
            s.SetAnalyticsCollectionEnabled(wanted->load());
            s.SetUserId(id);
            if (status == AnalyticsService::kAvailable)
                flag->store(true);
            else
                platform::Log::Error("Analytics: the service is not available ({})", status);
        });
}

void AnalyticController::OnEnable()
{
    // The listening flag pairs each Add with one Remove; without it a repeated enable would
    // overwrite optionsListener and lose the earlier listener's id.
    if (listening)
        return;
    listening = true;
    if (auto* options = GameOptionsManager::Instance())
        optionsListener = options->OnOptionsChanged.Add(
            [wanted = collectionWanted](const GameOptions& o)
            {
                // Updates both places: the shared flag for a dependency check still under way, and
                // the service for immediate effect.
                wanted->store(o.analyticsEnabled);
                AnalyticsService::Instance().SetAnalyticsCollectionEnabled(o.analyticsEnabled);
            });
}

void AnalyticController::OnDisable()
{
    if (!listening)
        return;
    listening = false;
    if (auto* options = GameOptionsManager::Instance())
        options->OnOptionsChanged.Remove(optionsListener);
}

void AnalyticController::OnLanguageSelected(const std::string& langKey)
{
    // The event and its parameter share one key, so choosing "en" sends that key as the event name
    // and again as the parameter name, with the value "en".
    LogEvent(AnalyticsEventKeys::LanguageSelection, AnalyticsEventKeys::LanguageSelection, langKey);
}

void AnalyticController::OnApplicationQuit()
{
    AnalyticsService::Instance().Flush();
}

void AnalyticController::SetCurrentScreen(const std::string& name, const std::string& className)
{
    if (!IsEnabled())
        return;
    if (isDebugMode)
        platform::Log::Info("Analytics: SetCurrentScreen {} / {}", name, className);
    try
    {
        AnalyticsService::Instance().SetCurrentScreen(name, className);
    }
    catch (const std::exception& e)
    {
        platform::Log::Warning("Analytics: the screen {} was not sent ({})", name, e.what());
    }
}

// Events raised while analytics is off are dropped, not kept for later. A failure in the service
// is logged and goes no further, so a lost event cannot interrupt the game code that reported it.
void AnalyticController::Send(std::string_view name, std::vector<AnalyticsParameter> parameters)
{
    if (!IsEnabled())
        return;
    if (isDebugMode)
    {
        // The debug line shows the first parameter only, though all of them are sent; the empty
        // check is needed because front() on an empty vector is undefined.
        if (parameters.empty())
            platform::Log::Info("Analytics: LogEvent {}", name);
        else
            platform::Log::Info("Analytics: LogEvent {} {} = {}", name, parameters.front().name,
                                DescribeValue(parameters.front()));
    }
    try
    {
        AnalyticsService::Instance().LogEvent(std::string(name), parameters);
    }
    catch (const std::exception& e)
    {
        platform::Log::Warning("Analytics: the event {} was not sent ({})", name, e.what());
    }
}

void AnalyticController::LogEvent(std::string_view name)
{
    Send(name, {});
}
void AnalyticController::LogEvent(std::string_view name, std::string_view parameterName,
                                  std::string_view parameterValue)
{
    // The views are copied into strings, so the parameter does not depend on the caller's buffers.
    Send(name, {{std::string(parameterName), std::string(parameterValue)}});
}
void AnalyticController::LogEvent(std::string_view name, std::string_view parameterName,
                                  int64_t parameterValue)
{
    Send(name, {{std::string(parameterName), parameterValue}});
}
void AnalyticController::LogEvent(std::string_view name, std::string_view parameterName,
                                  double parameterValue)
{
    Send(name, {{std::string(parameterName), parameterValue}});
}
void AnalyticController::LogEvent(std::string_view name, const AnalyticsParameter& parameter)
{
    Send(name, {parameter});
}
void AnalyticController::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters)
{
    Send(name, parameters);
}

} // namespace game
