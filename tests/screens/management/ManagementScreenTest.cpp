// The management screen's figures, gauge, alarms, bars, indicators and time panel.
#include "ManagementFixture.h"

#include "platform/Numeric.h"
#include "platform/SceneManager.h"
#include "sim/KDateTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using management_test::ManagementFixture;

// Compares whole names. The sound lists may hold other entries too, so the tests ask for one name
// instead of comparing the full list.
bool Contains(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ManagementScreenTest : public ManagementFixture
{
};

// Increments are cut toward zero before they are shown, and one that becomes 0 leaves out its
// bracket altogether.
TEST_F(ManagementScreenTest, CaseFiguresShowOnlyWholeIncrementsWithTheirColours)
{
    LoadScreen();
    struct Case
    {
        float total, totalIncrement, critical, criticalIncrement;
        const char* totalText;
        const char* criticalText;
    };
    // Traced: 0.7 becomes 0 and shows nothing, -12.9 becomes -12, 3.2 becomes 3. Only critical
    // cases are coloured, green when they fall and red when they rise; the total keeps a plain
    // bracket in both directions.
    const Case cases[] = {
        {1234.0f, 0.7f, 50.0f, -12.9f, "1,234", "50\n<color=\"green\">(-12)</color>"},
        {1234567.9f, 25.0f, 700.0f, 3.2f, "1,234,567\n(+25)", "700\n<color=\"red\">(+3)</color>"},
        {10.0f, -4.9f, 0.0f, 0.9f, "10\n(-4)", "0"},
        {0.0f, -0.99f, 0.0f, -0.5f, "0", "0"},
    };
    for (const Case& c : cases)
    {
        // A new record for each case keeps figures of the previous one from leaking in.
        game::CountryCaseInfo info;
        info.totalCaseCount = c.total;
        info.totalCaseIncrement = c.totalIncrement;
        info.criticalCaseCount = c.critical;
        info.criticalCaseIncrement = c.criticalIncrement;
        screen->CaseInfo(info);
        // 1234567.9 is the float 1234567.875, shown truncated.
        EXPECT_EQ(TextOf(screen->totalCaseText), c.totalText) << c.total;
        EXPECT_EQ(TextOf(screen->criticalCaseText), c.criticalText) << c.critical;
    }
}

TEST_F(ManagementScreenTest, DeathsRecoveriesAndTheDayNumberOneAfterTheRecordsDay)
{
    LoadScreen();
    game::CountryCaseInfo info;
    info.day = 0;
    // The parts are given as year, month, day and shown as day, month, year.
    info.date = game::KDateTime::FromYmd(2020, 3, 1);
    info.deathCount = 12.0f;
    info.deathIncrement = 2.0f;
    info.recoveryCount = 3000.0f;
    info.recoveryIncrement = 0.0f;
    screen->CaseInfo(info);
    // Records count from 0, players from 1, so day 0 reads as 1.
    EXPECT_EQ(TextOf(screen->dateText), "01-03-2020\n(${Day} 1)");
    EXPECT_EQ(TextOf(screen->deathText), "12\n(+2)");
    EXPECT_EQ(TextOf(screen->recoveryText), "3,000");

    // Only the day changes, not the date: 41 gives 42, which shows that the number comes from the
    // record's day and is not worked out from the date.
    info.day = 41;
    screen->CaseInfo(info);
    EXPECT_EQ(TextOf(screen->dateText), "01-03-2020\n(${Day} 42)");
}

TEST_F(ManagementScreenTest, AdmAndMoneyTextsTruncateTheirDailyChange)
{
    LoadScreen();
    struct Case
    {
        float value, increment;
        const char* adm;
        const char* money;
    };
    // Both texts cut toward zero, so -250.7 with -30.2 reads -250 and -30. They differ in one
    // point: a falling treasury is coloured red, a falling adm value is not. The no-break space
    // keeps the change on the same line as the value.
    const Case cases[] = {
        {1500.0f, 20.0f, "1,500\u00A0(+20)", "1,500\u00A0(+20)"},
        {1500.0f, -0.5f, "1,500", "1,500"},
        {-250.7f, -30.2f, "-250\u00A0(-30)", "-250\u00A0<color=\"red\">(-30)</color>"},
        {0.0f, 0.99f, "0", "0"},
    };
    for (const Case& c : cases)
    {
        // Value and change are set by separate calls, so the texts are read only after both have
        // arrived.
        screen->AdmValue(c.value);
        screen->AdmIncrementValue(c.increment);
        screen->MoneyValue(c.value);
        screen->MoneyIncrementValue(c.increment);
        EXPECT_EQ(TextOf(screen->admText), c.adm) << c.value << " " << c.increment;
        EXPECT_EQ(TextOf(screen->moneyText), c.money) << c.value << " " << c.increment;
    }
}

TEST_F(ManagementScreenTest, MoneyAlarmStartsWhenTheMoneyRunsOutWithinThreeDays)
{
    LoadScreen();
    struct Case
    {
        float money, balance;
        bool alarm;
    };
    // 300 - 3 x 100 = 0 runs out; 301 does not; a balance of -0.5 shows no change yet counts.
    const Case cases[] = {{300.0f, -100.0f, true}, {301.0f, -100.0f, false}, {1.0f, -0.5f, true},
                          {0.0f, 0.0f, false},     {-5.0f, 10.0f, false},    {2.0f, -0.5f, false}};
    // Three days at -0.5 cost 1.5: 1 runs out, 2 leaves 0.5 and does not. The case 0 with balance
    // 0 shows that an empty treasury alone is not enough; the balance must be negative. With a
    // gain of 10 a, debt of 5 raises no alarm either.
    for (const Case& c : cases)
    {
        EXPECT_EQ(game::AlarmMoney::IsRunningOut(c.money, c.balance, 3), c.alarm)
            << c.money << " " << c.balance;
    }

    // Taking the sounds also empties the list, so whatever was played while loading is dropped
    // here.
    TakeSounds();
    screen->MoneyValue(301.0f);
    screen->MoneyIncrementValue(-100.0f);
    EXPECT_FALSE(moneyAlarm->IsPulsing());
    EXPECT_FALSE(moneyAlarm->isOpen());
    // Only the money changes; the balance of -100 set before still holds, and 300 - 3 x 100
    // reaches 0.
    screen->MoneyValue(300.0f);
    EXPECT_TRUE(moneyAlarm->IsPulsing());
    EXPECT_TRUE(moneyAlarm->isOpen());
    EXPECT_TRUE(Contains(TakeSounds(), "AlarmShow"));

    // Staying in danger neither plays again nor restarts the pulse; the text pulses below full size.
    screen->MoneyValue(250.0f);
    // 250 is still in danger, but the alarm is already open, so no second sound may come.
    EXPECT_TRUE(TakeSounds().empty());
    // Lets the pulse run long enough for the scale to leave 1, so that the reset further down has
    // something to undo.
    Step(10);
    auto* rt = screen->moneyText->gameObject()->GetComponent<platform::RectTransform>();
    EXPECT_LT(rt->localScale.x, 1.0f);
    EXPECT_GE(rt->localScale.x, 0.8f);

    // Out of danger: hides, plays the hide sound and resets the text's scale at once.
    screen->MoneyIncrementValue(5.0f);
    EXPECT_FALSE(moneyAlarm->IsPulsing());
    EXPECT_FALSE(moneyAlarm->isOpen());
    EXPECT_TRUE(Contains(TakeSounds(), "AlarmHide"));
    EXPECT_EQ(rt->localScale.x, 1.0f);
    // A pulse still running in the background would change the scale again during these steps.
    Step(30);
    EXPECT_EQ(rt->localScale.x, 1.0f);
}

// The threshold lies at 0.7 of the capacity and is exclusive: 700 of 1000 stays quiet, 701 opens
// the alarm, and falling back to exactly 700 closes it.
TEST_F(ManagementScreenTest, HealthAlarmActsOnlyWhenTheRatioCrossesItsThreshold)
{
    LoadScreen();
    screen->TotalHealtCareCapacity(1000.0f);
    // Drops any sounds caused by loading or by setting the capacity, so that the first case starts
    // from an empty list.
    TakeSounds();
    // Within this test the type hides the fixture's Step function, so frames cannot be advanced
    // here by that name.
    struct Step
    {
        float critical;
        bool open;
        const char* sound; // nullptr: no sound
    };
    const Step steps[] = {{700.0f, false, nullptr},
                          {701.0f, true, "AlarmShow"},
                          {900.0f, true, nullptr},
                          {700.0f, false, "AlarmHide"},
                          {100.0f, false, nullptr}};
    for (const Step& s : steps)
    {
        game::CountryCaseInfo info;
        info.criticalCaseCount = s.critical;
        screen->CaseInfo(info);
        EXPECT_EQ(alarm->isOpen(), s.open) << s.critical;
        // Taken once and kept, because a second call would find the list already emptied.
        const auto sounds = TakeSounds();
        if (s.sound)
            EXPECT_TRUE(Contains(sounds, s.sound)) << s.critical;
        else
            EXPECT_FALSE(Contains(sounds, "AlarmShow") || Contains(sounds, "AlarmHide")) << s.critical;
    }
}

// The text shows the capacity as max plus bonus, with the bonus as a share of max, while the
// needle's ratio is current / max and is held between 0 and 1.
TEST_F(ManagementScreenTest, GaugeTextAddsTheBonusWhileTheNeedleIgnoresIt)
{
    LoadScreen();
    struct Case
    {
        int current, max, bonus;
        const char* text;
        float ratio;
    };
    // Traced: 250 of 1000 is +25%, -333 is -33%, and 5 is 0.5%, rounded up to +1%. A bonus of 4 on
    // 75000 rounds to 0 and loses its sign, though the sum still includes it. 1500 of 1000 would
    // be 1.5 and stops at 1.
    const Case cases[] = {
        {700, 1000, 250, "700\u00A0/ 1,250\u00A0(+25%)", 0.7f},
        {700, 1000, -333, "700\u00A0/ 667\u00A0(-33%)", 0.7f},
        {700, 1000, 0, "700\u00A0/ 1,000", 0.7f},
        {1500, 1000, 5, "1,500\u00A0/ 1,005\u00A0(+1%)", 1.0f},
        {0, 75000, 4, "0\u00A0/ 75,004\u00A0(0%)", 0.0f},
    };
    for (const Case& c : cases)
    {
        gauge->SetValue(c.current, c.max, c.bonus);
        EXPECT_EQ(TextOf(gauge->valueText), c.text);
        EXPECT_FLOAT_EQ(gauge->value, c.ratio);
        Step(20); // the needle turns in 0.2 s
        EXPECT_NEAR(gauge->NeedleRotation(), gauge->NeedleAngle(c.ratio), 1e-3f) << c.text;
    }
    // The sweep runs from -89 degrees when empty to +89 when full.
    EXPECT_FLOAT_EQ(gauge->NeedleAngle(0.0f), -89.0f);
    EXPECT_FLOAT_EQ(gauge->NeedleAngle(1.0f), 89.0f);
    // Ratios outside the range stop at the end of the sweep, and the middle of the range points
    // straight up at 0 degrees.
    EXPECT_FLOAT_EQ(gauge->NeedleAngle(-3.0f), -89.0f);
    EXPECT_FLOAT_EQ(gauge->NeedleAngle(0.5f), 0.0f);

    // A capacity of 0 leaves the gauge as it was.
    gauge->SetValue(5, 0, 0);
    // The text is still that of the last case above, so the call with no capacity was ignored
    // instead of dividing by zero.
    EXPECT_EQ(TextOf(gauge->valueText), "0\u00A0/ 75,004\u00A0(0%)");
}

// Listeners get the ratio as computed, 1500 / 1000 = 1.5, while the gauge's own value is clamped.
// Anyone handling the event must therefore expect figures below 0 and above 1.
TEST_F(ManagementScreenTest, GaugeRaisesTheUnclampedRatio)
{
    LoadScreen();
    std::vector<float> raised;
    gauge->OnValueChanged.Add([&](float v) { raised.push_back(v); });
    gauge->SetValue(1500, 1000, 0);
    // This overload takes a ratio directly, in contrast to the call with current, max and bonus.
    gauge->SetValue(-10.0f);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_FLOAT_EQ(raised[0], 1.5f);
    EXPECT_FLOAT_EQ(raised[1], -10.0f);
    EXPECT_FLOAT_EQ(gauge->value, 0.0f);
}

TEST_F(ManagementScreenTest, ResearchShowsAtMostHundredPercentAndPulsesInItsBand)
{
    LoadScreen();
    struct Case
    {
        float value;
        const char* text;
        float low, high;
    };
    const Case cases[] = {{1.2f, "100%", 0.95f, 1.0f},
                          {0.5f, "50%", 0.45f, 0.55f},
                          {0.0f, "0%", 0.0f, 0.05f},
                          {0.125f, "13%", 0.075f, 0.175f}};
    for (const Case& c : cases)
    {
        research->Value(c.value);
        EXPECT_EQ(TextOf(research->valueText), c.text);
        // Both start outside the possible range, so the first sample replaces them.
        float lowest = 2.0f, highest = -2.0f;
        // A full sweep of the band takes two seconds; watch three after the first frame (which
        // brings the bar into the band at once).
        for (int i = 0; i < 300; ++i)
        {
            research->StepAnimation(1.0f / 60.0f);
            // In the first frame the bar may still be coming from the band of the previous case,
            // so it is not measured.
            if (i > 0)
            {
                lowest = std::min(lowest, research->animValue);
                highest = std::max(highest, research->animValue);
            }
        }
        EXPECT_NEAR(lowest, c.low, 1e-4f) << c.value;
        EXPECT_NEAR(highest, c.high, 1e-4f) << c.value;
        // The image is filled by the mapped slider value, not by the animated value itself.
        EXPECT_FLOAT_EQ(research->fillImage->fillAmount(),
                        research->CalculateSliderValue(research->animValue));
    }
}

// White at 0, the middle colour at 0.5 and the end colour from 1 upwards, with a straight blend
// between them.
TEST_F(ManagementScreenTest, ResearchColoursBlendWhiteYellowRed)
{
    LoadScreen();
    const platform::Color white = platform::Color::White();
    EXPECT_EQ(research->CalculateAnimationColor(0.0f), white);
    // Blended channels are compared with a small tolerance; alpha is left out.
    auto expectNear = [](platform::Color a, platform::Color b)
    {
        EXPECT_NEAR(a.r, b.r, 1e-6f);
        EXPECT_NEAR(a.g, b.g, 1e-6f);
        EXPECT_NEAR(a.b, b.b, 1e-6f);
    };
    expectNear(research->CalculateAnimationColor(0.5f), research->midColor);
    expectNear(research->CalculateAnimationColor(1.0f), research->endColor);
    expectNear(research->CalculateAnimationColor(3.0f), research->endColor);
    const platform::Color quarter = research->CalculateAnimationColor(0.25f);
    EXPECT_FLOAT_EQ(quarter.r, 1.0f);
    // 0.25 lies halfway between white and the middle colour, so blue is the mean of 1 and that
    // colour's blue.
    EXPECT_NEAR(quarter.b, (1.0f + research->midColor.b) / 2.0f, 1e-6f);
    // The slider uses only the part from 0.2 to 0.8 of the image, and input below the range stops
    // at the lower end.
    EXPECT_FLOAT_EQ(research->CalculateSliderValue(-1.0f), 0.2f);
    EXPECT_FLOAT_EQ(research->CalculateSliderValue(1.0f), 0.8f);
}

TEST_F(ManagementScreenTest, PhaseSpritesTakeTheLastReachedPhase)
{
    auto a = management_test::NamedSprite("a"), b = management_test::NamedSprite("b"),
         c = management_test::NamedSprite("c");
    // Two phases share the threshold 0.5 on purpose: the later one wins, so c is chosen there and
    // b never appears.
    const std::vector<game::SpritePhase> phases{{a, 0.2f}, {b, 0.5f}, {c, 0.5f}};
    struct Case
    {
        float value;
        platform::SpritePtr expected;
    };
    // A threshold counts as reached when the value equals it. Below the first threshold the first
    // sprite is still used, so 0.1 and -1 both give a.
    const Case cases[] = {{0.1f, a}, {0.2f, a}, {0.49f, a}, {0.5f, c}, {7.0f, c}, {-1.0f, a}};
    for (const Case& k : cases)
        EXPECT_EQ(game::QuarentineLevel::CalculateSprite(phases, k.value), k.expected) << k.value;
    // An empty list has no sprite to fall back on and gives null.
    EXPECT_EQ(game::WorldButton::CalculateSprite({}, 0.5f), nullptr);
}

TEST_F(ManagementScreenTest, QuarantineColoursAndBadge)
{
    LoadScreen();
    using game::QuarentineLevel;
    const platform::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    const std::vector<platform::Color> colors{red, green, blue};
    // Without colours the result is white instead of a read past the end of the list.
    EXPECT_EQ(QuarentineLevel::CalculateColor({}, 0.5f), platform::Color::White());
    EXPECT_EQ(QuarentineLevel::CalculateColor(colors, -1.0f), red);
    // With three colours t is the value times 3, so 1 gives 3, past the last index, and has to
    // stop at blue.
    EXPECT_EQ(QuarentineLevel::CalculateColor(colors, 1.0f), blue);
    EXPECT_EQ(QuarentineLevel::CalculateColor(colors, 50.0f), blue);
    const platform::Color half = QuarentineLevel::CalculateColor(colors, 0.5f); // t = 1.5: green to blue
    EXPECT_NEAR(half.g, 0.5f, 1e-5f);
    EXPECT_NEAR(half.b, 0.5f, 1e-5f);

    // Both phase lists are set before Value, which picks the icon from them.
    quarantine->colorPhases = colors;
    auto low = management_test::NamedSprite("low"), high = management_test::NamedSprite("high");
    quarantine->spritePhases = {{low, 0.0f}, {high, 0.3f}};
    quarantine->Value(0.355f);
    EXPECT_EQ(TextOf(quarantine->quarentineText), "36%");
    // The button's stored sprite and the image on screen are both checked, as one could change
    // without the other.
    EXPECT_EQ(quarantine->button->IconSprite, high);
    EXPECT_EQ(quarantine->button->IconImage->sprite, high);

    quarantine->NotificationCount(3);
    EXPECT_TRUE(quarantineBadge->activeSelf());
    EXPECT_EQ(quarantineBadge->GetComponentInChildren<platform::Text>(true)->text(), "3");
    // Only a positive count shows the badge; 0 and negative counts hide it.
    quarantine->NotificationCount(0);
    EXPECT_FALSE(quarantineBadge->activeSelf());
    quarantine->NotificationCount(-2);
    EXPECT_FALSE(quarantineBadge->activeSelf());
}

TEST_F(ManagementScreenTest, WorldButtonFollowsTheSpreadWithoutAWorldTable)
{
    LoadScreen();
    auto early = management_test::NamedSprite("early"), late = management_test::NamedSprite("late");
    world->spritePhases = {{early, 0.0f}, {late, 0.5f}};
    game::AdmInfo adm;
    adm.days = 60; // 60 / 100 without the world table
    adm.admValue = 10.0f;
    // One record drives both the world button and the adm text.
    screen->OnAdmInfoChanged(adm);
    EXPECT_FLOAT_EQ(world->value, 0.6f);
    EXPECT_EQ(world->button->BackgroundSprite, late);
    EXPECT_EQ(TextOf(screen->admText), "10");
    // 10 / 100 is 0.1, below the second phase at 0.5, so the first sprite comes back: the phase
    // can also go down again.
    adm.days = 10;
    screen->OnAdmInfoChanged(adm);
    EXPECT_EQ(world->button->BackgroundSprite, early);
}

TEST_F(ManagementScreenTest, EconomyRecordSetsMoneyCapacityAndResearch)
{
    LoadScreen();
    game::EconomicalInfo info;
    info.totalMoney = 5000.0f;
    info.income = 100.0f;
    info.expence = 160.0f;
    info.totalHealthCareCapacity = 2000.0f;
    info.vaccineResearch = 0.42f;
    // Switched on beforehand, so that finding it off at the end proves the update turned it off.
    researchBadge->SetActive(true);
    screen->OnEconomyInfoChanged(info);
    // The change is income minus expense, 100 - 160 = -60, and a loss is shown in red.
    EXPECT_EQ(TextOf(screen->moneyText), "5,000\u00A0<color=\"red\">(-60)</color>");
    EXPECT_FLOAT_EQ(screen->TotalHealtCareCapacity(), 2000.0f);
    // The capacity reaches the gauge even though no case record has come in, hence the 0 in front.
    EXPECT_EQ(TextOf(gauge->valueText), "0\u00A0/ 2,000");
    EXPECT_EQ(TextOf(research->valueText), "42%");
    // Without the economical panel there is no research badge.
    EXPECT_FALSE(researchBadge->activeSelf());
}

TEST_F(ManagementScreenTest, CapacityOverflowUsesTheBonusToo)
{
    LoadScreen();
    screen->TotalHealtCareCapacity(1000.0f);
    game::CountryCaseInfo info;
    info.criticalCaseCount = 1000.0f;
    screen->CaseInfo(info);
    // Full is not yet overflowing: 1000 cases fit a capacity of 1000, and only the 1001st exceeds
    // it.
    EXPECT_FALSE(screen->IsHealtCapacityOverflow());
    info.criticalCaseCount = 1001.0f;
    screen->CaseInfo(info);
    EXPECT_TRUE(screen->IsHealtCapacityOverflow());
}

TEST_F(ManagementScreenTest, SilhouetteIsBlackWithoutAColourScale)
{
    // The callback runs when the screen already exists, because it attaches the map beneath the
    // screen's own object.
    LoadScreen(
        [this](platform::Scene&)
        {
            auto* map = screen->gameObject()->AddChild("CountryMap");
            map->AddComponent<platform::RectTransform>();
            screen->countryMap = map->AddComponent<platform::VectorImage>();
        });
    int raised = 0;
    screen->OnHealthCapacityUpdated.Add([&] { ++raised; });
    game::CountryCaseInfo info;
    info.totalCaseCount = 5000.0f;
    screen->CaseInfo(info);
    EXPECT_EQ(screen->countryMap->color, platform::Color::Black());
    EXPECT_EQ(raised, 1);
    // A new capacity raises the event by itself, with no new case record, so the count goes from 1
    // to 2.
    screen->TotalHealtCareCapacity(10.0f);
    EXPECT_EQ(raised, 2);
}

TEST_F(ManagementScreenTest, PlayWhilePausedOnlyResumesAndPlayWhileRunningCyclesTheSpeeds)
{
    LoadScreen();
    // The starting state is index 0 at normal speed; each click while running moves one index on.
    EXPECT_EQ(timePanel->CurrentForwardButtonIndex(), 0);
    EXPECT_EQ(timePanel->playButton->BackgroundSprite, speedSprites[0]);
    EXPECT_FLOAT_EQ(clock->TimeScale(), 1.0f);

    timePanel->OnPlayButtonClick();
    timePanel->OnPlayButtonClick();
    EXPECT_EQ(timePanel->CurrentForwardButtonIndex(), 2);
    EXPECT_FLOAT_EQ(clock->TimeScale(), 4.0f);
    EXPECT_EQ(timePanel->playButton->BackgroundSprite, speedSprites[2]);

    timePanel->OnPauseButtonClick();
    EXPECT_TRUE(clock->IsPaused());
    EXPECT_EQ(timePanel->pauseButton->BackgroundImage->color, timePanel->pauseColor);
    // The pause in between must not cost the player the chosen speed, so the index is still 2.
    timePanel->OnPlayButtonClick(); // resumes only: the speed stays
    EXPECT_FALSE(clock->IsPaused());
    EXPECT_FALSE(timePanel->IsPaused());
    EXPECT_EQ(timePanel->CurrentForwardButtonIndex(), 2);
    EXPECT_EQ(timePanel->pauseButton->BackgroundImage->color, timePanel->resumeColor);

    timePanel->OnPlayButtonClick(); // running at index 2 of 3: wraps to 0
    EXPECT_EQ(timePanel->CurrentForwardButtonIndex(), 0);
    EXPECT_FLOAT_EQ(clock->TimeScale(), 1.0f);

    // Indexes wrap in both directions over the three speeds: -1 becomes 2, and 7 becomes 1.
    timePanel->CurrentForwardButtonIndex(-1);
    EXPECT_EQ(timePanel->CurrentForwardButtonIndex(), 2);
    timePanel->CurrentForwardButtonIndex(7);
    EXPECT_EQ(timePanel->CurrentForwardButtonIndex(), 1);
}

// Pauses are held by key, and the clock runs only when no key is left. The button's colour follows
// the clock, not just the panel's own key.
TEST_F(ManagementScreenTest, ThePauseButtonShowsAnyPauserAndOnlyLiftsItsOwn)
{
    LoadScreen();
    // Paused by someone else: the button must show it although it was never clicked.
    clock->PauseWithKey("SomePanel");
    EXPECT_EQ(timePanel->pauseButton->BackgroundImage->color, timePanel->pauseColor);
    // Two clicks set the panel's own pause and lift it again, leaving the foreign key untouched.
    timePanel->OnPauseButtonClick();
    timePanel->OnPauseButtonClick();
    EXPECT_TRUE(clock->IsPaused()); // the panel's key is gone, the other pauser stays
    clock->ResumeWithKey("SomePanel");
    EXPECT_FALSE(clock->IsPaused());
    EXPECT_EQ(timePanel->pauseButton->BackgroundImage->color, timePanel->resumeColor);
}

// Test mode replaces play and pause with buttons that move by single days, and holds the clock
// meanwhile so that days do not also pass by themselves.
TEST_F(ManagementScreenTest, TestModeSwapsTheButtonsAndPausesByItsOwnKey)
{
    LoadScreen();
    EXPECT_TRUE(timePanel->playButton->gameObject()->activeSelf());
    EXPECT_FALSE(timePanel->nextButton->gameObject()->activeSelf());
    timePanel->IsTestMode(true);
    EXPECT_FALSE(timePanel->playButton->gameObject()->activeSelf());
    EXPECT_FALSE(timePanel->pauseButton->gameObject()->activeSelf());
    EXPECT_TRUE(timePanel->nextButton->gameObject()->activeSelf());
    EXPECT_TRUE(timePanel->previousButton->gameObject()->activeSelf());
    EXPECT_TRUE(clock->IsPaused());
    TakeSounds();
    // Pressed through the inner button, so the click's wiring is tested along with the handler.
    timePanel->nextButton->Button()->Press();
    EXPECT_TRUE(Contains(TakeSounds(), "NextDay"));
    timePanel->previousButton->Button()->Press();
    EXPECT_TRUE(Contains(TakeSounds(), "PreviousDay"));
    timePanel->IsTestMode(false);
    // Leaving test mode lifts its pause, and with no other key set the clock runs again.
    EXPECT_FALSE(clock->IsPaused());
    EXPECT_TRUE(timePanel->playButton->gameObject()->activeSelf());
}

// (The back key reaches the screen through the scene's back-key router: ManagementScreenViewTest.)
TEST_F(ManagementScreenTest, TheDayEndStepsTheGameAndReturnMainMenuLoadsTheMenu)
{
    int menuLoads = 0;
    // Registered before the screen is loaded, so the menu is known when it is asked for; the
    // builder only counts its calls.
    platform::SceneManager::RegisterScene("MainMenuScene", [&](platform::Scene&) { ++menuLoads; });
    LoadScreen();
    // A short day, with the remaining time set to match, lets the day end within the steps below.
    clock->dayDuration = 1.0f;
    clock->currentDuration = 1.0f;
    TakeSounds();
    Step(70);
    EXPECT_TRUE(Contains(TakeSounds(), "NextDay"));

    screen->ReturnMainMenu();
    Step(1);
    // Exactly one load is expected, so a request that is carried out twice would fail here.
    EXPECT_EQ(menuLoads, 1);
}

} // namespace
