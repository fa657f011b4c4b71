// AnalyticsEventKeys: every analytics event name, parameter name and screen name the game sends.
#pragma once

#include <string_view>

namespace game
{

// Fixes the exact texts that tell analytics events, parameters and screens apart.
// AnalyticsIntegrator passes these constants to the analytics controller, sometimes one text as
// both event name and parameter name, as with Tutorial. AnalyticsSummary counts by the text
// itself, so changing a value starts a new row beside the old one. An event name that ends in
// exactly "Day" is also counted per day there, so that ending matters when a key is added or
// renamed.
struct AnalyticsEventKeys
{
    // Names whose value is the name itself.
    static constexpr std::string_view LanguageSelection = "LanguageSelection";
    static constexpr std::string_view Achievements = "Achievements";
    static constexpr std::string_view StartNewGame_Difficulties = "StartNewGame_Difficulties";
    // Sent with the reason as the parameter name and, as the value, the country id, an underscore
    // and the difficulty.
    static constexpr std::string_view GameOverType = "GameOverType";
    static constexpr std::string_view GameWin_Difficulties = "GameWin_Difficulties";
    static constexpr std::string_view GameLose_Difficulties = "GameLose_Difficulties";
    // The country id is the parameter name and the day number the value. The name ends in
    // Countries, so the summary makes no per-day row for it.
    static constexpr std::string_view GameWin_Days_Countries = "GameWin_Days_Countries";
    static constexpr std::string_view GameLose_Days_Countries = "GameLose_Days_Countries";
    static constexpr std::string_view GameWin_Days_Difficulties = "GameWin_Days_Difficulties";
    static constexpr std::string_view GameLose_Days_Difficulties = "GameLose_Days_Difficulties";
    static constexpr std::string_view GameEvent = "GameEvent";
    static constexpr std::string_view GameEventDecisions = "GameEventDecisions";
    static constexpr std::string_view GameEventDecisionsCostTypes = "GameEventDecisionsCostTypes";
    static constexpr std::string_view GameEventDecisionsEffectTypes = "GameEventDecisionsEffectTypes";
    static constexpr std::string_view ExchangeResources = "ExchangeResources";
    // Here the exchange type moves from the value to the parameter name, which frees the value for
    // the day number.
    static constexpr std::string_view ExchangeResourcesDay = "ExchangeResourcesDay";
    static constexpr std::string_view VaccineResearchDay = "VaccineResearchDay";
    static constexpr std::string_view HealthcareCapacityUpgradeDay = "HealthcareCapacityUpgradeDay";
    static constexpr std::string_view RecoveryLevelUpgradeDay = "RecoveryLevelUpgradeDay";
    static constexpr std::string_view GoPreviousDay = "GoPreviousDay";
    static constexpr std::string_view DecisionInfoImagePanelDay = "DecisionInfoImagePanelDay";
    static constexpr std::string_view AdmDecisions = "AdmDecisions";
    static constexpr std::string_view AdmDecisionsDay = "AdmDecisionsDay";
    static constexpr std::string_view Tutorial = "Tutorial";
    static constexpr std::string_view TutorialStart = "TutorialStart";
    static constexpr std::string_view TutorialCompleted = "TutorialCompleted";
    static constexpr std::string_view WatchAd = "WatchAd";
    // Ends in Days, not Day: the value is a day number, yet the summary counts it by name and
    // parameter alone.
    static constexpr std::string_view WatchAdDays = "WatchAdDays";
    static constexpr std::string_view WatchAd_NoAdsFound = "WatchAd_NoAdsFound";

    // From here on the sent text differs from the constant's name, so search the written lines for
    // the text on the right.
    static constexpr std::string_view AdmDecisionsOpened = "AdmDecisionsOpened_V2";
    static constexpr std::string_view AdmDecisionsClosed = "AdmDecisionsClosed_V2";
    static constexpr std::string_view TutorialCompletedSteps = "CompletedSteps_v2";
    static constexpr std::string_view Scene_MainMenu = "MainMenu";
    static constexpr std::string_view Scene_MainMenu_Achievements = "AchievementsPanel";
    static constexpr std::string_view Scene_GameScene = "GameScene";
    // The same text as the Tutorial event, but sent as a screen; the summary keeps screens and
    // events in separate maps.
    static constexpr std::string_view Scene_GameScene_Tutorial = "Tutorial";
    static constexpr std::string_view Scene_GameScene_Management_Pause = "Management_Pause";
    static constexpr std::string_view Scene_GameScene_Management_Play = "Management_Play";
    static constexpr std::string_view Scene_GameScene_WorldStatPanel = "WorldStatPanel";
    static constexpr std::string_view Scene_GameScene_CountrySelectionPanel = "CountrySelectionPanel";
    static constexpr std::string_view WatchAd_Intersitial_Success = "Intersitial_Success";
    static constexpr std::string_view WatchAd_Intersitial_Failed = "Intersitial_Failed";
    static constexpr std::string_view WatchAd_Rewarded_Succes = "Rewarded_Succes";
    static constexpr std::string_view WatchAd_Rewarded_Failed = "Rewarded_Failed";
    static constexpr std::string_view WatchAd_Scenerio = "WatchAd_Position";
    static constexpr std::string_view WatchAd_Scenerio_GameEvent_Rewarded = "GameEvent_Rewarded";
    static constexpr std::string_view WatchAd_Scenerio_GameLose_Intersitial = "GameLose_Intersitial";
    static constexpr std::string_view WatchAd_Scenerio_GameLose_Rewarded = "GameLose_Rewarded";
};

} // namespace game
