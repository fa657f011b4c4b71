// AchievementFixture: a headless engine with an achievement manager built from a few rows (or the
// shipped table), its toaster and a toast template, on a memory preference store.
#pragma once

#include "support/HeadlessFixture.h"

#include "achievements/AchievementManager.h"
#include "achievements/AchievementSetup.h"
#include "achievements/AchievementTableData.h"
#include "achievements/AchievementToaster.h"
#include "achievements/AchievementWonToast.h"
#include "l10n/KText.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <chrono>
#include <string>
#include <vector>

namespace achievement_test
{

using game::AchievementActivationRule;
constexpr auto AtLeast = AchievementActivationRule::ACTIVE_IF_GREATER_THAN;
constexpr auto Equal = AchievementActivationRule::ACTIVE_IF_EQUAL;
constexpr auto AtMost = AchievementActivationRule::ACTIVE_IF_LESS_THAN;

inline game::AchievementPropertyRow Prop(std::string name, AchievementActivationRule rule, float threshold,
                                         float initial = 0.0f)
{
    return {std::move(name), rule, threshold, initial, ""};
}

inline game::AchievementRow Ach(std::string id, std::string title, std::vector<std::string> properties)
{
    std::string description = title + " (description)";
    return {std::move(id), std::move(title), std::move(description), "", std::move(properties)};
}

// A toast: the moving part with a rect and a canvas group, an icon and two texts.
inline void ToastTemplate(platform::GameObject& o)
{
    o.AddComponent<platform::RectTransform>()->Stretch();
    auto* moving = o.AddChild("Toast");
    auto* rt = moving->AddComponent<platform::RectTransform>();
    rt->Place({0.5f, 1}, {0, 80}, {800, 160});
    moving->AddComponent<platform::CanvasGroup>();
    auto* toast = o.AddComponent<game::AchievementWonToast>();
    toast->toastObject = moving;
    auto* icon = moving->AddChild("Icon");
    icon->AddComponent<platform::RectTransform>();
    toast->achievementImage = icon->AddComponent<platform::Image>();
    auto* title = moving->AddChild("Title");
    title->AddComponent<platform::RectTransform>();
    toast->achievementTitle = title->AddComponent<game::KText>();
    auto* description = moving->AddChild("Description");
    description->AddComponent<platform::RectTransform>();
    toast->achievementDescription = description->AddComponent<game::KText>();
}

// The day every unlock of these tests happens on.
inline std::chrono::sys_days TestDay()
{
    return std::chrono::sys_days{std::chrono::year{2024} / std::chrono::March / 9};
}

class AchievementFixture : public testing_support::HeadlessFixture
{
protected:
    game::AchievementManager* manager = nullptr;
    game::AchievementToaster* toaster = nullptr;

    // Loads a scene holding the manager's object (a canvas) built from the rows, or from the shipped
    // table when `table` is null; `before` runs in the scene before the manager is made.
    void BuildFrom(const game::AchievementTableData* table,
                   const std::function<void(platform::Scene&)>& before = {})
    {
        LoadScene("AchievementScene",
                  [&](platform::Scene& s)
                  {
                      if (before)
                          before(s);
                      auto* object = s.CreateObject("AchievementManager");
                      object->AddComponent<platform::RectTransform>()->sizeDelta = {1920, 1080};
                      object->AddComponent<platform::Canvas>();
                      manager = game::SetUpAchievementManager(*object, table);
                      manager->clock = [] { return TestDay(); };
                      toaster = manager->toaster.get();
                      toaster->achievementToastGO = ToastTemplate;
                  });
    }

    void Build(const std::vector<game::AchievementPropertyRow>& properties,
               const std::vector<game::AchievementRow>& achievements)
    {
        game::AchievementTableData table{properties, achievements};
        BuildFrom(&table);
    }

    game::Achievement& A(const std::string& title) { return **manager->achievements.Find(title); }
    game::AchievementProperty& P(const std::string& name) { return **manager->properties.Find(name); }
};

} // namespace achievement_test
