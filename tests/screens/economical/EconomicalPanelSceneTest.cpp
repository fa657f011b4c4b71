// The economical popup as the game scene builds it: hidden until asked for, its buttons buy and
// exchange through the backend and its figures follow, the close button hides it.
#include "support/HeadlessFixture.h"
#include "support/NumberText.h"

#include "app/game/GameScene.h"
#include "l10n/KText.h"
#include "platform/SceneManager.h"
#include "platform/core/Utilities.h"
#include "platform/ui/Canvas.h"
#include "screens/economical/EconomicalPanelController.h"
#include "screens/economical/EconomicalView.h"
#include "sim/StaticStrings.h"
#include "state/PlayerInfoSystem.h"
#include "ui/KButton.h"

namespace
{
using namespace platform;
using namespace game;

// Runs the economical popup in the real game scene with its real backend calls, as one long pass
// from opening to closing. SetUp loads the scene with a new game and waits until the player record
// and the country settings are there. Press then drives a button and waits for the record that
// answers it, so the figures compared afterwards are the new ones. The steps build on each other:
// the money granted early pays for the upgrade and the exchange that follow.
class EconomicalPanelSceneTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        app::RegisterGameScene();
        // The country has to be set before the load, because the scene takes the pending game
        // while it starts.
        app::SetPendingNewGame("TUR");
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        // The load returns before the game is ready. The settings are waited for too, as the test
        // dereferences them for the exchange rate.
        ASSERT_TRUE(StepUntil(
            []
            {
                auto* s = PlayerInfoSystem::Instance();
                auto* c = EconomicalPanelController::Instance();
                auto* r = EconomicalRules::Instance();
                return s && s->IsLoaded() && c && r && r->countrySettings;
            },
            3000));
        system = PlayerInfoSystem::Instance();
        controller = EconomicalPanelController::Instance();
        // Counting starts after the first load, so the counter rises just for records that come
        // later.
        system->OnPlayerInfoLoaded.Add([this](bool) { ++records; });
        root = SceneManager::FindWithTag("MainCanvas")->Find("EconomicalPanel");
        ASSERT_NE(root, nullptr);
    }

    GameObject* Find(const std::string& name) const { return root->FindDeep(name); }
    KelmGames::UI::KButton* Button(const std::string& name) const
    {
        return Find(name)->GetComponent<KelmGames::UI::KButton>();
    }
    std::string Value(const std::string& tile) const
    {
        return Find(tile)->Find("Value")->GetComponent<KText>()->orjinalData;
    }
    float Alpha() const { return root->GetComponent<CanvasGroup>()->alpha; }

    // Presses a button of the popup and waits for the backend's new record.
    void Press(const std::string& name)
    {
        // The count is taken before the press; taken after it, a record that arrives at once would
        // be missed and the wait would run out.
        int before = records;
        Button(name)->Button()->Press();
        ASSERT_TRUE(StepUntil([&] { return records > before; }, 100));
    }

    PlayerInfoSystem* system = nullptr;
    EconomicalPanelController* controller = nullptr;
    GameObject* root = nullptr;
    int records = 0;
};

TEST_F(EconomicalPanelSceneTest, OpensBuysExchangesAndCloses)
{
    EXPECT_EQ(Alpha(), 0.0f) << "hidden until the management screen asks for it";
    controller->ShowPanelAnimated();
    // Sixty steps are enough for the fade to finish, so the alpha can be compared exactly.
    Step(60);
    EXPECT_EQ(Alpha(), 1.0f);

    auto added = system->AddMoney(50000.0f);
    ASSERT_TRUE(StepUntil([&] { return added.IsDone(); }, 100));
    EXPECT_EQ(Value("TotalMoney"), EconomicalView::MoneyText(system->LastEconomicalInfo().totalMoney));

    float capacity = system->LastEconomicalInfo().totalHealthCareCapacity;
    // The button has to be usable by now, or the press would do nothing and the wait for a record
    // would fail with a less clear message.
    ASSERT_TRUE(Button("HealthCareCapacityButton")->Button()->interactable);
    Press("HealthCareCapacityButton");
    float raised = system->LastEconomicalInfo().totalHealthCareCapacity;
    EXPECT_GT(raised, capacity);
    // The card shows the capacity now and after one more upgrade.
    const float amount = system->SelectedCountry()->pandemiInfo.healthCareCapacityUpgradeAmount;
    EXPECT_EQ(testing_support::Invariant(
                  Find("HealthCareCapacity")->Find("Value")->GetComponent<KText>()->orjinalData),
              platform::Utilities::ToCommaFormatString(static_cast<int>(raised)) + " " +
                  std::string(StaticStrings::RIGHT_ARROW_ICON) + " " +
                  platform::Utilities::ToCommaFormatString(static_cast<int>(raised + amount)));

    // Read again after the upgrade, which has already spent part of the granted money.
    float money = system->LastEconomicalInfo().totalMoney;
    float adm = system->LastAdmInfo().admValue;
    const CountrySettings& s = *EconomicalRules::Instance()->countrySettings;
    Press("MoneyToAdmButton");
    // Both sides of the exchange are cut to whole numbers: a rate of 10.9 would take 10. Comparing
    // with the raw setting would fail for such a rate.
    EXPECT_EQ(system->LastEconomicalInfo().totalMoney,
              money - static_cast<float>(static_cast<int>(s.moneyToAdmExchange.firstValue)));
    EXPECT_EQ(system->LastAdmInfo().admValue,
              adm + static_cast<float>(static_cast<int>(s.moneyToAdmExchange.secondValue)));

    EXPECT_FALSE(Button("VaccineResearchButton")->Button()->interactable) << "research waits for its day";

    Button("CloseButton")->Button()->Press();
    Step(60);
    EXPECT_EQ(Alpha(), 0.0f);
}

} // namespace
