/*
 * Holds the current player record and turns the game's operations into backend requests. An
 * operation hands the backend's task to Forward, which installs the resulting record, raises
 * OnPlayerInfoLoaded, runs the operation's own signals and then completes the task the caller
 * holds. The record is replaced as a whole, so the getters read what the last successful answer
 * brought, and many of them throw while there is no record. The first load waits for the country
 * table: once its countries are loaded, GoToday asks the backend for the stored game. The effect
 * getters combine decisions and event buffs for GoNextDay and the game-over checks.
 */
#include "state/PlayerInfoSystem.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "sim/CountryExtensions.h"
#include "sim/EconomyRules.h"
#include "state/DayStep.h"
#include "state/DebugLogging.h"
#include "state/rules/DecisionRules.h"
#include "state/world/WorldStatPanelController.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace game
{

namespace
{
// One of the operations' log lines: warnings written only in debug mode.
void DebugWarning(std::string_view line)
{
    if (IsDebugLogging())
        platform::Log::Warning(line);
}

// The default text of a float in log lines (shortest text that reads back to the same float).
std::string FloatText(float value)
{
    return fmt::format("{}", value);
}
} // namespace

void PlayerInfoSystem::Awake()
{
    InstallPlayerInfoSources();
    Backend();
}

void PlayerInfoSystem::OnEnable()
{
    ListenToCountries();
}

void PlayerInfoSystem::Start()
{
    // A second attempt for the case that the country table did not exist yet in OnEnable; it does
    // nothing when that one succeeded.
    ListenToCountries();
}

// Subscribes to the country table at most once per enable and starts the first load.
// subscribedTable doubles as the "already subscribed" flag, so repeated calls neither add a second
// listener nor load the game twice.
void PlayerInfoSystem::ListenToCountries()
{
    if (subscribedTable)
        return;
    auto* table = WorldStatPanelController::Instance();
    if (!table)
        return;
    subscribedTable = platform::Ref<WorldStatPanelController>(table);
    countriesLoadedListener = table->OnCountriesLoaded.Add([this] { GoToday(); });
    // A table that finished loading before the subscription has already raised its signal, so the
    // load is started here instead.
    if (table->IsCountriesLoaded())
        GoToday();
}

void PlayerInfoSystem::OnDisable()
{
    // Null when no table was found while enabled; then there is no listener to remove.
    if (auto* table = subscribedTable.get())
        table->OnCountriesLoaded.Remove(countriesLoadedListener);
    // Clearing the reference lets the next OnEnable subscribe again, which also runs GoToday again
    // if the countries are loaded.
    subscribedTable = {};
    countriesLoadedListener = 0;
}

// Finds the backend on first use and drops a cached one that has died. Callers should ask here
// each time instead of keeping the pointer, because a backend component can be destroyed between
// two operations.
INetwork* PlayerInfoSystem::Backend()
{
    // An expired token means that the component behind the raw pointer is gone, so the pointer is
    // cleared before anything uses it. The flag is needed because a backend that is no component
    // has an empty token, which also counts as expired.
    if (network && networkIsComponent && networkToken.expired())
        network = nullptr;
    if (!network && gameObject())
        SetNetwork(gameObject()->GetComponent<INetwork>());
    return network;
}

// Keeps a raw pointer and takes no ownership. A backend that is a component is watched through its
// life token; any other one must outlive its use here or be replaced by another SetNetwork call.
// With null, the next Backend call searches the game object again.
void PlayerInfoSystem::SetNetwork(INetwork* value)
{
    network = value;
    auto* component = dynamic_cast<platform::Component*>(value);
    networkIsComponent = component != nullptr;
    networkToken = component ? component->LifeToken() : std::weak_ptr<void>();
}

const PlayerInfo& PlayerInfoSystem::Record() const
{
    if (!playerInfo)
        throw std::logic_error("PlayerInfoSystem has no player record");
    return *playerInfo;
}

GameDifficulty PlayerInfoSystem::Difficulty() const
{
    return Record().difficulty;
}

const std::string& PlayerInfoSystem::SelectedCountryId() const
{
    return Record().selectedCountryId;
}

// Null without a country table, without a record, or when the record's country is not in the
// roster. The pointer leads into the table's own list, so use it at once and do not keep it across
// a change of that list.
const Country* PlayerInfoSystem::SelectedCountry() const
{
    auto* table = WorldStatPanelController::Instance();
    if (!table || !playerInfo)
        return nullptr;
    for (const auto& c : table->countries)
        if (c._id == playerInfo->selectedCountryId)
            return &c;
    return nullptr;
}

// The last entry of the history is the current date's. Throws when the record, the country's
// history or its entries are missing, so callers need a loaded game.
CountryCaseInfo PlayerInfoSystem::SelectedCountryLastCaseInfo() const
{
    const auto& record = Record();
    for (const auto& h : record.countryHistories)
        if (h._id == record.selectedCountryId)
        {
            if (h.olderCaseInfos.empty())
                throw std::logic_error("the player's country has an empty case history");
            return h.olderCaseInfos.back();
        }
    throw std::logic_error("the player record has no case history of " + record.selectedCountryId);
}

AdmInfo PlayerInfoSystem::LastAdmInfo() const
{
    const auto& list = Record().admInfoHistory;
    if (list.empty())
        throw std::logic_error("the player record has no adm record");
    return list.back();
}

EconomicalInfo PlayerInfoSystem::LastEconomicalInfo() const
{
    const auto& list = Record().economicalInfoHistory;
    if (list.empty())
        throw std::logic_error("the player record has no economical record");
    return list.back();
}

std::optional<KDateTime> PlayerInfoSystem::LastEventDate() const
{
    const auto& list = Record().gameEventHistory;
    if (list.empty())
        return std::nullopt;
    return list.back().date;
}

KDateTime PlayerInfoSystem::Date() const
{
    const auto& record = Record();
    if (!record.date)
        throw std::logic_error("the player record has no date");
    return *record.date;
}

std::vector<GE_Record> PlayerInfoSystem::GameEventHistoryClone() const
{
    return Record().gameEventHistory;
}

// An unknown country gives a shared empty history instead of an error. Otherwise the reference
// points into the current record, and it must not be kept across an operation, since the answer
// replaces that record.
const CountryHistory& PlayerInfoSystem::GetCountryHistoryWithId(const std::string& countryId) const
{
    static const CountryHistory none;
    const CountryHistory* found = Record().FindCountryHistory(countryId);
    return found ? *found : none;
}

bool PlayerInfoSystem::IsGameEventShowBefore(const std::string& evId) const
{
    const auto& list = Record().gameEventHistory;
    return std::any_of(list.begin(), list.end(), [&](const GE_Record& r) { return r.geId == evId; });
}

bool PlayerInfoSystem::IsEventBuffContinue(const GE_Record& record) const
{
    auto end = record.EndDate();
    // The end itself is excluded: a buff that ends on the 10th still runs on the 9th but no longer
    // on the 10th. A record without an end date never counts as running.
    return end && *end > Date();
}

std::vector<GE_Record> PlayerInfoSystem::GetContinuedGameEventBuff() const
{
    std::vector<GE_Record> out;
    for (const auto& r : Record().gameEventHistory)
        if (r.IsBuff() && IsEventBuffContinue(r))
            out.push_back(r);
    return out;
}

std::vector<GE_Record> PlayerInfoSystem::GetContinuedGameEventBuff(GE_DecisionEffectType type) const
{
    std::vector<GE_Record> out;
    for (const auto& r : Record().gameEventHistory)
        if (r.IsBuff() && IsEventBuffContinue(r) && r.selectedDecision.effect == type)
            out.push_back(r);
    return out;
}

float PlayerInfoSystem::GetContinuedGameEventBuffValue(GE_DecisionEffectType type) const
{
    return DayStep::RunningBuffValue(Record().gameEventHistory, Date(), type);
}

DecisionEffect PlayerInfoSystem::CalculateDecisionEffect() const
{
    auto* rules = DecisionRules::Instance();
    return rules ? rules->CalculateDecisionOveralEfect() : DecisionEffect{};
}

DecisionEffect PlayerInfoSystem::CalculateEventBuffEffect() const
{
    // Returns the default effect here instead of letting Date throw, so that the combined effect
    // can be asked for before a game is loaded.
    if (!playerInfo || !playerInfo->date)
        return DecisionEffect{};
    return DayStep::EventBuffEffect(playerInfo->gameEventHistory, *playerInfo->date);
}

DecisionEffect PlayerInfoSystem::CalculateOveralEfect() const
{
    return CalculateDecisionEffect() + CalculateEventBuffEffect();
}

bool PlayerInfoSystem::IsEconomicalSystemCrashed() const
{
    return EconomyRules::IsEconomyCrashed(LastEconomicalInfo());
}

bool PlayerInfoSystem::IsHealthSystemCrashed() const
{
    // The capacity is judged with decisions and event buffs together, so a measure or a buff that
    // changes healthCapacityEffect can decide whether the same number of critical cases is a
    // crash.
    return EconomyRules::IsHealthSystemCrashed(SelectedCountryLastCaseInfo().criticalCaseCount,
                                               LastEconomicalInfo().totalHealthCareCapacity,
                                               CalculateOveralEfect().healthCapacityEffect);
}

bool PlayerInfoSystem::IsVaccineResearchCompleted() const
{
    return EconomyRules::IsResearchComplete(LastEconomicalInfo());
}

bool PlayerInfoSystem::IsGameOver() const
{
    // Any one of the three ends the game, a completed vaccine as well as a crash. Needs a loaded
    // record with an economical entry; LastEconomicalInfo throws otherwise.
    return IsEconomicalSystemCrashed() || IsHealthSystemCrashed() || IsVaccineResearchCompleted();
}

float PlayerInfoSystem::CurrentRecoveryLevel() const
{
    return playerInfo && !playerInfo->economicalInfoHistory.empty()
               ? playerInfo->economicalInfoHistory.back().upgratedRecoveryLevel
               : 0.0f;
}

// The record is in place before the signal, so listeners can read the new state at once. A null
// record is announced as false.
void PlayerInfoSystem::SetPlayerInfo(PlayerInfoPtr value)
{
    playerInfo = std::move(value);
    OnPlayerInfoLoaded.Raise(playerInfo != nullptr);
}

// Common path of the operations that change the record. It returns its own task, which completes
// after the new record is installed and the operation's signals are raised, so a caller waiting on
// it finds everything up to date. The after step is skipped on failure.
template <typename After> platform::Task<> PlayerInfoSystem::Forward(PlayerInfoTask pending, After after)
{
    platform::Task<> done;
    pending.Then(
        [this, token = LifeToken(), done, after = std::move(after)](const PlayerInfoTask& result) mutable
        {
            if (result.IsFailed())
            {
                // A failed request leaves the current record as it was and raises no signal; the
                // caller learns of it from the task alone.
                done.Fail(result.Error());
                return;
            }
            // The answer may arrive after this component is destroyed. The token is captured by
            // value and checked before the first use of this, and the after step, which may use
            // this too, runs behind the same check.
            if (token.expired())
            {
                done.Fail("the player info system was destroyed before the result arrived");
                return;
            }
            SetPlayerInfo(result.Result());
            after();
            done.Complete(platform::Unit{});
        });
    return done;
}

namespace
{
// A missing backend is reported as a failed task, so callers handle it like any other failed
// request and need no separate check.
platform::Task<> NoBackend()
{
    return platform::Task<>::FromError("PlayerInfoSystem has no backend");
}
} // namespace

platform::Task<> PlayerInfoSystem::CreateNewPlayerInfo(const std::string& countryId)
{
    INetwork* backend = Backend();
    if (!backend)
        return NoBackend();
    return Forward(backend->CreateNewPlayer(countryId),
                   [this, countryId]
                   {
                       // The after steps test playerInfo again because the backend may answer with
                       // a null record, and Date would throw on it.
                       if (playerInfo)
                           platform::PreferenceStore::Current().SetString("LastPlayerInfoVersion",
                                                                          playerInfo->version);
                       // Listeners hear of a new game in this order: OnPlayerInfoLoaded from
                       // Forward, then OnCreateNewPlayer, then OnDateChanged.
                       OnCreateNewPlayer.Raise();
                       DebugWarning("player info on CreateNewPlayerInfo with countryId " + countryId);
                       if (playerInfo)
                           OnDateChanged.Raise(Date());
                   });
}

platform::Task<> PlayerInfoSystem::AddAdm(float admValue)
{
    INetwork* backend = Backend();
    if (!backend)
        return NoBackend();
    return Forward(backend->AddAdm(admValue), [admValue]
                   { DebugWarning("player info on AddAdm with admValue " + FloatText(admValue)); });
}

platform::Task<> PlayerInfoSystem::AddMoney(float moneyValue)
{
    INetwork* backend = Backend();
    if (!backend)
        return NoBackend();
    return Forward(backend->AddMoney(moneyValue), [moneyValue]
                   { DebugWarning("player info on AddMoney with moneyValue " + FloatText(moneyValue)); });
}

platform::Task<> PlayerInfoSystem::Exchange(float admValue, float moneyValue)
{
    INetwork* backend = Backend();
    if (!backend)
        return NoBackend();
    return Forward(backend->Exchange(admValue, moneyValue),
                   [this, admValue, moneyValue]
                   {
                       // The kind comes from the requested amounts, not from comparing the records
                       // before and after. Amounts that match no kind raise no signal.
                       if (auto type = EconomyRules::ExchangeTypeOf({admValue, moneyValue}))
                           OnExchange.Raise(*type);
                       DebugWarning("player info on Exchange with admValue " + FloatText(admValue) +
                                    " and moneyValue " + FloatText(moneyValue));
                   });
}

platform::Task<> PlayerInfoSystem::VaccineResearch(const CountrySettings& countrySettings)
{
    INetwork* backend = Backend();
    if (!backend)
        return NoBackend();
    return Forward(backend->VaccineResearch(countrySettings),
                   [this]
                   {
                       OnVaccineResearch.Raise();
                       DebugWarning("player info on VaccineResearch");
                   });
}

platform::Task<> PlayerInfoSystem::RecoveryLevelUpgrade(const CountrySettings& countrySettings)
{
    INetwork* backend = Backend();
    if (!backend)
        return NoBackend();
    return Forward(backend->RecoveryLevelUpgrade(countrySettings),
                   [this]
                   {
                       OnRecoveryLevelUpgrade.Raise();
                       DebugWarning("player info on RecoveryLevelUpgrade");
                   });
}

platform::Task<> PlayerInfoSystem::HealthCareCapacityUpgrade(const CountrySettings& countrySettings)
{
    INetwork* backend = Backend();
    if (!backend)
        return NoBackend();
    // Checked before the request, so a country outside the roster fails the task without the
    // backend being asked.
    const Country* country = SelectedCountry();
    if (!country)
        return platform::Task<>::FromError(
            "HealthCareCapacityUpgrade: the player's country is not in the roster");
    return Forward(backend->HealthCareCapacityUpgrade(*country, countrySettings),
                   [this]
                   {
                       OnHealthCareCapacityUpgrade.Raise();
                       DebugWarning("player info on HealthCareCapacityUpgrade");
                   });
}

platform::Task<> PlayerInfoSystem::AddEventRecord(const GE_Record& eventRecord)
{
    INetwork* backend = Backend();
    if (!backend)
        return NoBackend();
    // The record is captured by copy, as the caller's reference may no longer be valid when the
    // answer arrives.
    return Forward(backend->AddEventRecord(eventRecord),
                   [this, eventRecord]
                   {
                       OnGameEventRecordAdded.Raise(eventRecord);
                       DebugWarning("player info on AddEventRecord");
                   });
}

platform::Task<> PlayerInfoSystem::ToogleDecision(const AdmDecision& decision)
{
    INetwork* backend = Backend();
    if (!backend)
        return NoBackend();
    // Only the two strings are copied out of the decision, which need not live until the answer
    // arrives: the id finds the new state, the title goes into the signal and the log line.
    return Forward(backend->ToogleDecision(decision),
                   [this, id = decision._id, title = decision.title]
                   {
                       // The new state is looked up in the last adm record, the current day's.
                       // When the decision has no entry there, the signal carries a default state.
                       DecisionStateInfo state;
                       if (playerInfo && !playerInfo->admInfoHistory.empty())
                           for (const auto& s : playerInfo->admInfoHistory.back().decisionStates)
                               if (s.decisionId == id)
                               {
                                   state = s;
                                   break;
                               }
                       OnDecisionStateChange.Raise(state, title);
                       DebugWarning("player info on ToggleDecision with decision " + title);
                   });
}

platform::Task<> PlayerInfoSystem::ClearPlayer()
{
    INetwork* backend = Backend();
    if (!backend)
        return NoBackend();
    // No signal of its own: listeners learn of the clear through OnPlayerInfoLoaded, raised by
    // Forward with whatever record the backend returns.
    return Forward(backend->ClearPlayer(), [] { DebugWarning("player info on ClearPlayer"); });
}

platform::Task<> PlayerInfoSystem::SetCountryCaseInfo(const CountryCaseInfo& caseInfo)
{
    INetwork* backend = Backend();
    if (!backend)
        return NoBackend();
    return Forward(backend->SetCountryCaseInfo(caseInfo),
                   [this]
                   {
                       DebugWarning("player info on SetCountryCaseInfo");
                       if (playerInfo && playerInfo->date)
                           OnDateChanged.Raise(Date());
                   });
}

platform::Task<> PlayerInfoSystem::GoToday()
{
    INetwork* backend = Backend();
    if (!backend)
        return NoBackend();
    auto done = Forward(backend->GoToday(), [] { DebugWarning("player info on GoToday"); });
    // A stored game that does not load leaves the scene without a game: say so, so that the
    // screens offer a new one. The backend leaves the stored text as it is until a new game is
    // saved over it.
    done.Then(
        [this, token = LifeToken()](const platform::Task<>& result)
        {
            // Forward raises nothing on failure, hence the signal here. It is skipped while a
            // record is held, because a failed reload does not end the running game. The token is
            // tested before playerInfo, as reading that member needs a living system.
            if (result.IsFailed() && !token.expired() && !playerInfo)
                OnPlayerInfoLoaded.Raise(false);
        });
    return done;
}

platform::Task<> PlayerInfoSystem::GoNextDay()
{
    INetwork* backend = Backend();
    if (!backend)
        return NoBackend();
    // The running case-growth buffs enter pmEffect twice: inside the combined effect and once
    // more here. The content is tuned with it.
    DecisionEffect effect = CalculateOveralEfect();
    // GetContinuedGameEventBuffValue throws without a record or a date, so the buff is 0 then and
    // the backend gets to answer the request itself.
    float buff = playerInfo && playerInfo->date
                     ? GetContinuedGameEventBuffValue(GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE)
                     : 0.0f;
    // Effect, buff and recovery level are all read from the record before the step, so the new day
    // is computed from the state the player left.
    float level = CurrentRecoveryLevel();
    DecisionEffect stepEffect = DayStep::StepEffect(effect, buff);
    return Forward(backend->GoNextDay(stepEffect, level),
                   [this]
                   {
                       DebugWarning("player info on GoNextDay");
                       if (playerInfo && playerInfo->date)
                           OnDateChanged.Raise(Date());
                   });
}

platform::Task<> PlayerInfoSystem::GoPreviousDay(int32_t dayCount)
{
    INetwork* backend = Backend();
    if (!backend)
        return NoBackend();
    return Forward(backend->GoPreviousDay(dayCount),
                   [this, dayCount]
                   {
                       // Raised before OnDateChanged, so listeners know that days were taken back
                       // by the time the earlier date is announced.
                       OnGoPreviousDay.Raise(dayCount);
                       DebugWarning("player info on GoPreviousDay");
                       if (playerInfo && playerInfo->date)
                           OnDateChanged.Raise(Date());
                   });
}

const ActionLedger* PlayerInfoSystem::Ledger()
{
    INetwork* backend = Backend();
    return backend ? backend->Ledger() : nullptr;
}

DecisionEffect CurrentCombinedEffect()
{
    auto* system = PlayerInfoSystem::Instance();
    return system ? system->CalculateOveralEfect() : DecisionEffect{};
}

// Gives the country helpers access to the player's state through callbacks. They look the system
// up at each call instead of capturing it, so they stay valid when the system is destroyed or a
// new one takes its place.
void InstallPlayerInfoSources()
{
    CountryExtensions::SetSelectedCountrySource(
        []() -> std::optional<std::string>
        {
            auto* system = PlayerInfoSystem::Instance();
            // SelectedCountryId throws without a record, so an absent game is answered with no
            // country first.
            if (!system || !system->IsLoaded())
                return std::nullopt;
            return system->SelectedCountryId();
        });
    CountryExtensions::SetCombinedEffectSource(CurrentCombinedEffect);
}

} // namespace game
