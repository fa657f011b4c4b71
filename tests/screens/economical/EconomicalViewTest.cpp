// The economical panel's view: its figures and labels, the research lock with the days left, the
// badge, the button states and the slider animation; then the view on the real controller.
#include "support/HeadlessFixture.h"
#include "support/NumberText.h"

#include "l10n/KText.h"
#include "platform/core/Utilities.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "screens/economical/EconomicalPanelController.h"
#include "screens/economical/EconomicalView.h"
#include "sim/StaticStrings.h"
#include "state/play/GameSceneFixture.h"

#include <string>

using namespace platform;
using namespace game;
using KelmGames::UI::KButton;

namespace
{

// The icons come from StaticStrings, so the expected labels below keep matching when an icon's
// text changes; only the figures and the order around them are written out.
const std::string kMoney(StaticStrings::MONEY_ICON);
const std::string kAdm(StaticStrings::ADM_ICON);
const std::string kArrow(StaticStrings::RIGHT_ARROW_ICON);

// Builds every element of the view under a parent.
struct ViewWidgets
{
    // Held by value inside the struct and filled by Build with pointers to scene objects. The
    // fixture that owns the struct therefore owns the view, while its widgets belong to the scene.
    EconomicalView view;

    static KText* Label(GameObject* parent, const std::string& name)
    {
        GameObject* o = parent->AddChild(name);
        o->AddComponent<RectTransform>();
        return o->AddComponent<KText>();
    }

    // Makes a complete KButton: an Image that the platform Button uses as its target graphic, the
    // KButton itself, and a child label as its TextMesh. ButtonLabel reads that child and
    // Interactable reads the platform Button, so both parts are needed for the checks.
    static KButton* Button(GameObject* parent, const std::string& name)
    {
        GameObject* o = parent->AddChild(name);
        o->AddComponent<RectTransform>()->sizeDelta = {200, 80};
        auto* bg = o->AddComponent<Image>();
        o->AddComponent<platform::Button>()->targetGraphic = bg;
        auto* k = o->AddComponent<KButton>();
        k->TextMesh = Label(o, "Label");
        return k;
    }

    // Fills the widget fields that the tests read through the view. It has to run while the scene
    // is being built or is active, and before the first Update of the view, because the helpers
    // follow these references without checking them.
    void Build(GameObject* parent)
    {
        view.totalMoneyText = Label(parent, "TotalMoney");
        view.incomeText = Label(parent, "Income");
        view.expenseText = Label(parent, "Expense");
        view.balanceText = Label(parent, "Balance");
        view.healthCareCapacityText = Label(parent, "Capacity");
        view.healthCareCapacityUpgradeButton = Button(parent, "CapacityUpgrade");
        view.recoveryLevelText = Label(parent, "Recovery");
        view.recoveryLevelUpgradeButton = Button(parent, "RecoveryUpgrade");
        GameObject* slider = parent->AddChild("Slider");
        slider->AddComponent<RectTransform>();
        view.vaccineSlider = slider->AddComponent<Slider>();
        view.vaccineSliderText = Label(parent, "SliderText");
        KButton* research = Button(parent, "Research");
        // The research button gives up its own TextMesh, since its text is the separate
        // vaccineButtonText label added just below. ButtonLabel must therefore not be used on this
        // button; the tests read its text with Shown or straight from the label.
        research->TextMesh = {};
        view.vaccineUpgradeButton = research;
        view.vaccineButtonText = Label(research->gameObject(), "Cost");
        GameObject* badge = parent->AddChild("Badge");
        badge->AddComponent<RectTransform>();
        view.vaccineNotification = badge;
        view.admToMoneyButton = Button(parent, "AdmToMoney");
        view.moneyToAdmButton = Button(parent, "MoneyToAdm");
    }
};

bool Interactable(const Ref<KButton>& b)
{
    return b->Button()->interactable;
}

// Returns the template kept in orjinalData, such as "${DaysLeft}", and not a translated line, so
// no language file is needed. It works only for texts that really are KText, as Label makes them:
// for any other Text the cast gives null, which is then followed.
std::string Shown(const Ref<Text>& t)
{
    return testing_support::Invariant(dynamic_cast<KText*>(t.get())->orjinalData);
}

// Reads the text of the button's own label, unlike Shown, which reads the stored template. The
// button must have a TextMesh, so this helper does not fit the research button.
std::string ButtonLabel(const Ref<KButton>& b)
{
    return b->TextMesh->text();
}

class EconomicalViewTest : public testing_support::HeadlessFixture
{
protected:
    // The base fixture comes up first, then the scene is loaded with a 1920 by 1080 canvas holding
    // the widgets. One frame runs before the test body, so each test starts from a scene that has
    // already stepped once.
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        LoadScene("Economy",
                  [this](Scene& s)
                  {
                      GameObject* canvas = s.CreateObject("Canvas");
                      canvas->AddComponent<RectTransform>()->sizeDelta = {1920, 1080};
                      canvas->AddComponent<Canvas>();
                      widgets.Build(canvas);
                  });
        Step(1);
    }

    EconomicalView& View() { return widgets.view; }

    ViewWidgets widgets;
};

// Research opens on day 90 here, and until then the label shows the wait instead of the cost. Day
// 88 gives 90 - 88 = 2 as the parameter, day 10 gives 80, and day 89 uses a separate singular
// template without a parameter. From day 90 on the cost is shown, and the money decides: 9,999 is
// too little and 10,000 is just enough.
TEST_F(EconomicalViewTest, TheResearchButtonWaitsForItsDayWhateverTheMoney)
{
    struct Case
    {
        int32_t day;
        float money;
        // Goes into the button states as vaccineResearch. It is true in the rows before day 90 as
        // well, which shows that the day lock wins over a button that the states would leave on.
        bool affordable;
        std::string text;
        // Empty where the template takes no day; the label must then have no parameter at all, so
        // one left over from an earlier row, such as the "80" of day 10, would fail the check.
        std::optional<std::string> daysParam;
        bool interactable;
    } cases[] = {
        {88, 50000.0f, true, "${DaysLeft}", "2", false},
        {10, 50000.0f, true, "${DaysLeft}", "80", false},
        {89, 50000.0f, true, "${1DaysLeft}", std::nullopt, false},
        {90, 50000.0f, true, "10,000" + kMoney, std::nullopt, true},
        {90, 9999.0f, false, "10,000" + kMoney, std::nullopt, false},
        {120, 10000.0f, true, "10,000" + kMoney, std::nullopt, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.day);
        EconomicalButtonStates states;
        states.vaccineResearch = c.affordable;
        // Both overloads are needed: the first brings in whether research can be bought, the
        // second brings the day, the opening day 90, the badge day 150, the money and the cost of
        // one step. The checks read the result of the pair, with the day applied last.
        View().Update(states);
        View().Update(c.day, 90, 150, c.money, 10000.0f);
        // The cast reaches param, which the Text reference does not offer; the day stands there
        // under the key "day" as text.
        auto* label = dynamic_cast<KText*>(View().vaccineButtonText.get());
        EXPECT_EQ(testing_support::Invariant(label->orjinalData), c.text);
        if (c.daysParam)
            EXPECT_EQ(testing_support::Invariant(label->param.value().at("day")), *c.daysParam);
        else
            EXPECT_FALSE(label->param.has_value());
        EXPECT_EQ(Interactable(View().vaccineUpgradeButton), c.interactable);
    }
}

// Both conditions are inclusive and both must hold: day 150 with exactly 10,000 shows the badge,
// while day 149 or 9,999 hides it. The rows share one view, so the badge also has to switch off
// and on again between them.
TEST_F(EconomicalViewTest, TheBadgeShowsFromItsDayWithMoneyForOneStep)
{
    struct Case
    {
        int32_t day;
        float money;
        bool badge;
    } cases[] = {{150, 10000.0f, true}, {150, 9999.0f, false}, {149, 10000.0f, false}, {300, 10000.5f, true}};
    for (const auto& c : cases)
    {
        View().Update(c.day, 90, 150, c.money, 10000.0f);
        EXPECT_EQ(View().vaccineNotification->activeSelf(), c.badge) << c.day << " " << c.money;
    }
}

// Runs the real EconomicalRules::ButtonStates and hands its result to the view, so rule and view
// are checked together. The rows change one record at a time against a capacity limit of 3,000.
// Costs and the number of recovery levels are the defaults of CountrySettings: the rows for level
// 4 and level 5 hold only while the last level is 5.
TEST_F(EconomicalViewTest, ButtonStatesFollowTheRecordsAndTheLimits)
{
    CountrySettings s;
    AdmInfo adm;
    adm.admValue = 500.0f;
    struct Case
    {
        const char* name;
        float research;
        float capacity;
        float recovery;
        bool researchOn;
        bool capacityOn;
        bool recoveryOn;
    } cases[] = {
        {"room everywhere", 0.4f, 2900.0f, 4.0f, true, true, true},
        {"research complete", 1.0f, 2900.0f, 4.0f, false, true, true},
        {"capacity at the limit", 0.4f, 3000.0f, 4.0f, true, false, true},
        {"capacity over the limit", 0.4f, 3100.0f, 4.0f, true, false, true},
        {"recovery at its last level", 0.4f, 2900.0f, 5.0f, true, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EconomicalInfo e;
        e.totalMoney = 50000.0f;
        e.vaccineResearch = c.research;
        e.totalHealthCareCapacity = c.capacity;
        e.upgratedRecoveryLevel = c.recovery;
        // Ten days after the opening day of 90, so the day lock cannot be what turns the research
        // button off in the "research complete" row.
        e.days = 100;
        View().Update(EconomicalRules::ButtonStates(adm, e, s, 3000.0f, 90));
        View().Update(e.days, 90, 150, e.totalMoney, s.vaccineResearchCostPerLevel);
        EXPECT_EQ(Interactable(View().vaccineUpgradeButton), c.researchOn);
        EXPECT_EQ(Interactable(View().healthCareCapacityUpgradeButton), c.capacityOn);
        EXPECT_EQ(Interactable(View().recoveryLevelUpgradeButton), c.recoveryOn);
        // The exchanges have no level to reach, so they stay on in every row as long as 500 adm
        // and 50,000 money cover the default exchange amounts.
        EXPECT_TRUE(Interactable(View().admToMoneyButton));
        EXPECT_TRUE(Interactable(View().moneyToAdmButton));
    }
}

// Amounts lose their fraction and are not rounded: 500.9 is shown as 500, 10.7 as 10 and 99.9 as
// 99. The play test below expects an exchange to move the same whole amounts, so the label and the
// booking agree.
TEST_F(EconomicalViewTest, LabelsShowCostsAndWholeExchangeAmounts)
{
    CountrySettings s;
    s.healthCareCapacityUpgradeCost = 1250.0f;
    s.recoveryUpgradeCostPerLevel = 500.9f;
    s.vaccineResearchCostPerLevel = 10000.0f;
    s.admToMoneyExchange = {10.7f, 99.9f};
    s.moneyToAdmExchange = {1500.0f, 100.2f};
    View().Update(s);
    EXPECT_EQ(ButtonLabel(View().healthCareCapacityUpgradeButton), "1,250" + kMoney);
    EXPECT_EQ(ButtonLabel(View().recoveryLevelUpgradeButton), "500" + kMoney);
    EXPECT_EQ(Shown(View().vaccineButtonText), "10,000" + kMoney);
    EXPECT_EQ(ButtonLabel(View().admToMoneyButton), "10" + kAdm + kArrow + "99" + kMoney);
    EXPECT_EQ(ButtonLabel(View().moneyToAdmButton), "1,500" + kMoney + kArrow + "100" + kAdm);
}

// At or above its limit an upgrade shows the maximum text in place of its cost: capacity 3,000 and
// 3,100 both count, 2,999 does not. The last row drops back to 1,450 and level 0, so the cost
// labels must return after the maximum was shown.
TEST_F(EconomicalViewTest, UpgradesAtTheirLimitSayTheMaximumIsReached)
{
    CountrySettings s;
    s.healthCareCapacityUpgradeCost = 2000.0f;
    s.recoveryUpgradeCostPerLevel = 2500.0f;
    s.recoveryLevelCount = 5;
    // The view asks for the capacity limit through this callback, since the limit is not part of
    // the settings passed in. It is set before the first Update so that the later record updates
    // find it.
    View().healthCareCapacityLimit = [] { return std::optional<float>(3000.0f); };
    // The costs arrive only here. The loop passes nothing but records, so the view has to remember
    // the costs to write "2,000" again after a maximum.
    View().Update(s);
    struct Case
    {
        float capacity;
        float recovery;
        std::string capacityLabel;
        std::string recoveryLabel;
    } cases[] = {
        {2999.0f, 4.0f, "2,000" + kMoney, "2,500" + kMoney},
        {3000.0f, 5.0f, "${EconomicalPanel_MaxLevel}", "${EconomicalPanel_MaxLevel}"},
        {3100.0f, 4.0f, "${EconomicalPanel_MaxLevel}", "2,500" + kMoney},
        {1450.0f, 0.0f, "2,000" + kMoney, "2,500" + kMoney},
    };
    for (const auto& c : cases)
    {
        EconomicalInfo e;
        e.totalHealthCareCapacity = c.capacity;
        e.upgratedRecoveryLevel = c.recovery;
        View().Update(e);
        EXPECT_EQ(testing_support::Invariant(View().healthCareCapacityUpgradeButton->ComponentText),
                  c.capacityLabel)
            << c.capacity;
        EXPECT_EQ(testing_support::Invariant(View().recoveryLevelUpgradeButton->ComponentText),
                  c.recoveryLabel)
            << c.recovery;
    }
}

// The balance is income minus expence with an explicit sign: 2,000 - 500 gives "+1,500", the
// reverse gives "-1,500", and equal figures give a plain "0". The expense is stored as a positive
// number and gets its minus sign only in the label.
TEST_F(EconomicalViewTest, FiguresAreCommaFormattedWithTheBalanceSigned)
{
    struct Case
    {
        float income;
        float expence;
        std::string balance;
    } cases[] = {{2000.0f, 500.0f, "+1,500"}, {500.0f, 2000.0f, "-1,500"}, {700.0f, 700.0f, "0"}};
    for (const auto& c : cases)
    {
        EconomicalInfo e;
        // A float of this size holds steps of an eighth, so the stored value is 1,234,567.75.
        // Rounding would show ...568, which is how the check tells cutting from rounding.
        e.totalMoney = 1234567.8f;
        e.income = c.income;
        e.expence = c.expence;
        e.totalHealthCareCapacity = 2500.0f;
        e.upgratedRecoveryLevel = 3.0f;
        // An eighth is exact in binary, so the percentage is exactly 12.5 and the expected 13%
        // depends on the rounding rule alone, not on a float error.
        e.vaccineResearch = 0.125f;
        View().Update(e);
        EXPECT_EQ(Shown(View().totalMoneyText), "1,234,567" + kMoney) << "truncated";
        EXPECT_EQ(Shown(View().expenseText),
                  "-" + platform::Utilities::ToCommaFormatString(int(c.expence)) + kMoney);
        EXPECT_EQ(Shown(View().balanceText), c.balance + kMoney);
        EXPECT_EQ(Shown(View().healthCareCapacityText), "2,500");
        EXPECT_EQ(Shown(View().recoveryLevelText), "3");
        EXPECT_EQ(Shown(View().vaccineSliderText), "13%") << "12.5 rounds away from zero";
    }
}

// The slider must be on its way after 15 frames and at its goal after 45, which is 0.75 seconds at
// 60 frames a second and so past the half second. The first check only bounds the value between 0
// and 0.4, leaving the curve of the movement open.
TEST_F(EconomicalViewTest, TheSliderMovesToTheResearchInHalfASecond)
{
    EconomicalInfo e;
    e.vaccineResearch = 0.4f;
    View().Update(e);
    Step(15); // a quarter of a second
    float halfway = View().vaccineSlider->value();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 0.4f);
    Step(30);
    EXPECT_FLOAT_EQ(View().vaccineSlider->value(), 0.4f);

    // A hidden slider is set at once.
    View().vaccineSlider->gameObject()->SetActive(false);
    e.vaccineResearch = 0.8f;
    View().Update(e);
    // No frame runs between the Update and this check, so the value must have been set inside the
    // call and not by the animation.
    EXPECT_FLOAT_EQ(View().vaccineSlider->value(), 0.8f);
}

// The view on the game's controller: records, settings and button presses go through the backend.
class EconomicalViewPlayTest : public testing_support::GameSceneFixture
{
protected:
    // The order matters: the game scene must be active before the canvas and the controller can be
    // created in it, and the controller must exist before the view is handed over and its buttons
    // are bound. The settings go in last, once the widgets are there to show them.
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        LoadGameScene();
        GameObject* canvas = platform::SceneManager::ActiveScene()->CreateObject("Canvas");
        canvas->AddComponent<RectTransform>()->sizeDelta = {1920, 1080};
        canvas->AddComponent<Canvas>();
        widgets.Build(canvas);
        // The panel's screen side, over the assembly's economy rules.
        panelController = platform::SceneManager::ActiveScene()
                              ->CreateObject("EconomicalPanelController")
                              ->AddComponent<EconomicalPanelController>();
        Step(1);
        panelController->view = &widgets.view;
        BindEconomicalActions(widgets.view, *panelController);
        widgets.view.Update(*economy->countrySettings);
    }

    void TearDown() override
    {
        // The controller holds a plain pointer to the view inside this fixture. It is cleared
        // before the base teardown, so nothing that still runs there can reach the view through
        // it. The check covers a SetUp that stopped before the controller was made.
        if (panelController)
            panelController->view = nullptr;
        GameSceneFixture::TearDown();
    }

    // Presses the button and waits for the new record.
    void Press(const Ref<KButton>& button)
    {
        // The count is taken before the press, so an event that arrives during the press itself is
        // noticed too. If none arrives within the limit, the ASSERT fails the test but leaves only
        // this helper; the caller goes on with its next line.
        size_t before = events.size();
        button->Button()->Press();
        ASSERT_TRUE(StepUntil([&] { return events.size() > before; }, 100));
    }

    ViewWidgets widgets;
    EconomicalPanelController* panelController = nullptr;
};

TEST_F(EconomicalViewPlayTest, PressingTheButtonsBuysAndExchangesThroughTheBackend)
{
    NewGame();
    Do(system->AddMoney(20000.0f));
    Do(system->AddAdm(500.0f));
    EconomicalView& view = widgets.view;
    // The expected text is made from the backend's record, not from 20,000, so the check does not
    // depend on how much money a new game starts with.
    EXPECT_EQ(Shown(view.totalMoneyText),
              testing_support::Invariant(EconomicalView::MoneyText(system->LastEconomicalInfo().totalMoney)));
    ASSERT_TRUE(Interactable(view.healthCareCapacityUpgradeButton));
    EXPECT_FALSE(Interactable(view.vaccineUpgradeButton)) << "research waits for day 90";
    EXPECT_EQ(Shown(view.vaccineButtonText), "${DaysLeft}");

    float capacity = system->LastEconomicalInfo().totalHealthCareCapacity;
    Press(view.healthCareCapacityUpgradeButton);
    EXPECT_GT(system->LastEconomicalInfo().totalHealthCareCapacity, capacity);

    // Fractions are put into the live settings to check the booking: the press must add 99 money
    // and take 10 adm, not 99.9 and 10.7.
    economy->countrySettings->admToMoneyExchange = {10.7f, 99.9f};
    float money = system->LastEconomicalInfo().totalMoney;
    float adm = system->LastAdmInfo().admValue;
    Press(view.admToMoneyButton);
    EXPECT_EQ(system->LastEconomicalInfo().totalMoney, money + 99.0f);
    EXPECT_EQ(system->LastAdmInfo().admValue, adm - 10.0f);
    EXPECT_EQ(Shown(view.totalMoneyText),
              testing_support::Invariant(EconomicalView::MoneyText(money + 99.0f)));

    // Both balances are read again because the first exchange moved them.
    money = system->LastEconomicalInfo().totalMoney;
    adm = system->LastAdmInfo().admValue;
    Press(view.moneyToAdmButton);
    // Here the amounts are used as they stand in the settings, without cutting, so the check holds
    // only while the default moneyToAdmExchange has whole numbers.
    EXPECT_EQ(system->LastEconomicalInfo().totalMoney,
              money - economy->countrySettings->moneyToAdmExchange.firstValue);
    EXPECT_EQ(system->LastAdmInfo().admValue, adm + economy->countrySettings->moneyToAdmExchange.secondValue);
}

} // namespace
