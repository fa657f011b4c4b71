// The texts that say what happened, rendered with the game's own language file: the outcome line of
// an event answer for a table of answers, the upgrade previews up to the highest level, the reasons
// of disabled buttons, the reopen rule and a loss's cause.
#include "support/HeadlessFixture.h"
#include "support/NumberText.h"

#include "l10n/KText.h"
#include "l10n/LanguageSystem.h"
#include "platform/Application.h"
#include "screens/explain/OutcomeTexts.h"
#include "sim/StaticStrings.h"
#include "state/rules/DecisionRules.h"

#include <filesystem>

namespace
{
using namespace platform;
using namespace game;
using Cost = GE_DecisionCostType;
using Effect = GE_DecisionEffectType;

// Renders the texts through a real LanguageSystem and the game's language file, so a missing key
// or a wrong parameter name shows up as a wrong sentence. Read turns an ExplainText into the line
// a player sees, and Answer makes the decisions for the tables.
class OutcomeTextsTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        // The data path is global. It is kept for TearDown and pointed at a temporary folder, so
        // that choosing languages in these tests leaves the player's real folder alone.
        oldPersistent = Application::persistentDataPath();
        docs = std::filesystem::temp_directory_path() /
               ("outcome-texts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        Application::SetPersistentDataPath(docs);
        LoadScene("Languages");
        GameObject* o = SceneManager::CreateObject("LanguageSystem");
        // The object is inactive while the component is added, so useLocalLanguageFile is set
        // before the component wakes and starts to load. On an active object it would wake before
        // the flag could be set.
        o->SetActive(false);
        languages = o->AddComponent<LanguageSystem>();
        languages->useLocalLanguageFile = true;
        o->SetActive(true);
        ASSERT_TRUE(StepUntil([this] { return languages->isReady; }, 100));
    }

    void TearDown() override
    {
        // The base teardown comes first, while the temporary folder still exists; then the old
        // path returns and the folder is removed.
        HeadlessFixture::TearDown();
        Application::SetPersistentDataPath(oldPersistent);
        std::filesystem::remove_all(docs);
    }

    // The text as the player reads it in `language`, the icons written as [adm] and [money].
    std::string Read(const ExplainText& text, const std::string& language)
    {
        // Selects the language on each call, so the reads do not depend on their order and one
        // test can mix languages freely.
        languages->SelectLanguage(language);
        std::string out = KText::Render(text.templ, text.params, languages);
        auto replace = [&out](std::string_view from, const std::string& to)
        {
            // The search goes on behind the text just put in, so a replacement that contained the
            // searched string could not make the loop run forever.
            for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
                out.replace(at, from.size(), to);
        };
        replace(StaticStrings::ADM_ICON, "[adm]");
        replace(StaticStrings::MONEY_ICON, "[money]");
        replace(StaticStrings::RIGHT_ARROW_ICON, "->");
        // No-break spaces, wide and narrow, become plain ones, since they look the same in a
        // failure message: the French "1 500" and the German "12 %" can then be typed with an
        // ordinary space.
        replace("\u00A0", " ");
        replace("\u202F", " ");
        return out;
    }

    static GE_Decision Answer(Cost cost, float costAmount, Effect effect, float amount, int32_t buffDays = 0)
    {
        GE_Decision d;
        d.cost = cost;
        d.costAmount = costAmount;
        d.effect = effect;
        // IsEffectPercentage looks at the effect, so that has to be set first. It sends the amount
        // to the one field that counts for the effect, and zero buffDays means an effect without a
        // duration.
        if (d.IsEffectPercentage())
            d.effectPercentage = amount;
        else
            d.effectCount = amount;
        d.isEffectBuff = buffDays > 0;
        d.buffDayCount = buffDays;
        return d;
    }

    LanguageSystem* languages = nullptr;
    std::filesystem::path docs, oldPersistent;
};

TEST_F(OutcomeTextsTest, TheOutcomeLineSaysWhatWasPaidWhatChangesAndForHowLong)
{
    struct Case
    {
        const char* name;
        GE_Decision answer;
        std::string english;
    };
    // Several rows pin a choice of words or a cut: 1,200.7 cases become 1,200, one day is written
    // in the singular, and the recovery row has an amount of 3 but still announces one level. The
    // language checks below use the first two rows by index, so new rows belong after them.
    const Case cases[] = {
        {"adm for a timed capacity buff",
         Answer(Cost::ADM, 60, Effect::HEALTHCARE_CAPACITY_PERCENTAGE, 0.12f, 10),
         "You paid 60[adm]. Hospital capacity +12% for 10 days."},
        {"money for money", Answer(Cost::MONEY, 1500, Effect::MONEY, 2000),
         "You paid 1,500[money]. Treasury: +2,000[money]."},
        {"free, one day of slower growth",
         Answer(Cost::NONE, 0, Effect::CASE_INCREMENT_PERCENTAGE, -0.06f, 1),
         "It cost nothing. New cases -6% for 1 day."},
        {"an ad for adm", Answer(Cost::AD, 0, Effect::ADM, 50),
         "You watched an ad. Administration: +50[adm]."},
        {"nothing at all", Answer(Cost::NONE, 0, Effect::NONE, 0), "It cost nothing. Nothing else changes."},
        {"cases at once", Answer(Cost::ADM, 30, Effect::CASE_INCREMENT, 1200.7f),
         "You paid 30[adm]. Cases: +1,200 at once."},
        {"a recovery level", Answer(Cost::MONEY, 800, Effect::HEALTCARE_RECOVERY_LEVEL, 3),
         "You paid 800[money]. Recovery level +1: patients recover a day sooner."},
        {"research", Answer(Cost::NONE, 0, Effect::VACCINE_RESEARCH_PERCENTAGE, 0.05f),
         "It cost nothing. Vaccine research +5%."},
        // A percentage without a duration never runs (the backend applies those only as buffs).
        {"a percentage that never runs", Answer(Cost::ADM, 10, Effect::CASE_INCREMENT_PERCENTAGE, 0.1f),
         "You paid 10[adm]. Nothing else changes."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(OutcomeTexts::EventOutcome(c.answer), "en"), c.english) << c.name;

    // Every language writes it with its own numbers and words.
    const ExplainText paid = OutcomeTexts::EventOutcome(cases[1].answer);
    // The same ExplainText is rendered in each language, so the amounts travel as values and get
    // their separators only in Read. Spanish writes four-digit numbers without one, hence 1500 and
    // 2000.
    EXPECT_EQ(Read(paid, "de"), "Du hast 1.500[money] bezahlt. Staatskasse: +2.000[money].");
    EXPECT_EQ(Read(paid, "fr"), "Vous avez payé 1 500[money]. Trésor : +2 000[money].");
    EXPECT_EQ(Read(paid, "tr"), "1.500[money] ödedin. Hazine: +2.000[money].");
    EXPECT_EQ(Read(paid, "es"), "Has pagado 1500[money]. Tesoro: +2000[money].");
    EXPECT_EQ(Read(OutcomeTexts::EventOutcome(cases[0].answer), "de"),
              "Du hast 60[adm] bezahlt. Klinikkapazität +12 % für 10 Tage.");
}

// One more purchase adds a full step: capacity 1,450 + 1,100 = 2,550, recovery one level, research
// 1 ÷ 5 = 20%. The step is not cut at the limit, so 9,999 leads to 11,099. At the limit there is
// no next figure, and only the present one is written.
TEST_F(OutcomeTextsTest, EachUpgradeShowsItsFigureAfterOneMorePurchaseUpToTheHighestLevel)
{
    CountrySettings settings;
    settings.recoveryLevelCount = 5;
    settings.vaccineResearchLevelCount = 5;
    Country country;
    country.pandemiInfo.healthCareCapacityUpgradeAmount = 1100;
    country.pandemiInfo.healthCareCapacityLimit = 10000;
    struct Case
    {
        const char* name;
        float capacity, recovery, research;
        std::string capacityText, recoveryText, researchText;
    };
    const Case cases[] = {
        {"first purchases", 1450, 0, 0, "1,450 -> 2,550", "0 -> 1", "0% -> 20%"},
        {"midway", 2600, 2, 0.4f, "2,600 -> 3,700", "2 -> 3", "40% -> 60%"},
        {"one below the highest", 9999, 4, 0.8f, "9,999 -> 11,099", "4 -> 5", "80% -> 100%"},
        {"at the highest", 10000, 5, 1.0f, "10,000", "5", "100%"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EconomicalInfo e;
        e.totalHealthCareCapacity = c.capacity;
        e.upgratedRecoveryLevel = c.recovery;
        e.vaccineResearch = c.research;
        EconomyPreviews p = OutcomeTexts::Previews(e, settings, country, 10000);
        EXPECT_EQ(p.capacity.now, c.capacity);
        // next is empty exactly from the limit on; that is what makes the text leave out the
        // arrow.
        EXPECT_EQ(p.capacity.next.has_value(), c.capacity < 10000);
        // The preview functions return a bare string, wrapped here with empty parameters so that
        // Read can render it. Its numbers are still open to the language, as the German check at
        // the end shows.
        EXPECT_EQ(Read({OutcomeTexts::CountPreviewText(p.capacity), {}}, "en"), c.capacityText);
        EXPECT_EQ(Read({OutcomeTexts::CountPreviewText(p.recovery), {}}, "en"), c.recoveryText);
        EXPECT_EQ(Read({OutcomeTexts::PercentPreviewText(p.research), {}}, "en"), c.researchText);
    }
    EconomicalInfo e;
    e.totalHealthCareCapacity = 2600;
    EXPECT_EQ(
        Read({OutcomeTexts::CountPreviewText(OutcomeTexts::Previews(e, settings, country, 10000).capacity),
              {}},
             "de"),
        "2.600 -> 3.700");
}

// Also fixes which reason comes first when several apply. Research lacks money and is not open
// yet, and the day is named; capacity lacks money too, but the reached limit is named. An upgrade
// that can't be had yet or any more should not ask for money.
TEST_F(OutcomeTextsTest, ADisabledButtonSaysWhy)
{
    CountrySettings s;
    s.admToMoneyExchange = {150, 1000};
    s.moneyToAdmExchange = {1500, 100};
    s.vaccineResearchCostPerLevel = 10000;
    s.recoveryUpgradeCostPerLevel = 2000;
    s.healthCareCapacityUpgradeCost = 1450;
    s.recoveryLevelCount = 5;
    EconomicalInfo e;
    e.totalMoney = 1200;
    e.days = 40;
    e.totalHealthCareCapacity = 10000;
    e.upgratedRecoveryLevel = 2;
    // The arguments are the adm in stock, the record, the settings, the capacity limit and the day
    // on which research opens.
    EconomyReasons r = OutcomeTexts::Reasons(120, e, s, 10000, 90);
    EXPECT_EQ(Read(r.admToMoney, "en"), "Needs 150[adm]; you have 120[adm]");
    EXPECT_EQ(Read(r.moneyToAdm, "en"), "Needs 1,500[money]; you have 1,200[money]");
    EXPECT_EQ(Read(r.research, "en"), "Research opens on day 90");
    EXPECT_EQ(Read(r.recovery, "en"), "Needs 2,000[money]; you have 1,200[money]");
    EXPECT_EQ(Read(r.capacity, "en"), "Already at the highest level");
    EXPECT_EQ(Read(r.capacity, "fr"), "Déjà au niveau maximal");

    // Enough of everything: no reason; a finished vaccine says so before the money.
    e.totalMoney = 20000;
    e.days = 120;
    e.totalHealthCareCapacity = 2000;
    e.vaccineResearch = 1.0f;
    r = OutcomeTexts::Reasons(500, e, s, 10000, 90);
    EXPECT_TRUE(r.admToMoney.IsEmpty() && r.moneyToAdm.IsEmpty() && r.recovery.IsEmpty() &&
                r.capacity.IsEmpty());
    EXPECT_EQ(Read(r.research, "en"), "The vaccine research is complete");

    // The four decision calls go down the order of reasons: a stricter measure comes before any
    // shortage, missing adm is named when that is short, then missing money. Having exactly the
    // cost, 800 of 800, is enough and gives no reason.
    EXPECT_EQ(Read(OutcomeTexts::DecisionReason(300, 120, 0, 0, false), "en"),
              "Needs 300[adm]; you have 120[adm]");
    EXPECT_EQ(Read(OutcomeTexts::DecisionReason(300, 120, 800, 0, true), "de"),
              "Eine strengere Maßnahme ersetzt diese; schalte zuerst jene aus");
    EXPECT_EQ(Read(OutcomeTexts::DecisionReason(100, 120, 800, 500, false), "en"),
              "Needs 800[money]; you have 500[money]");
    EXPECT_TRUE(OutcomeTexts::DecisionReason(100, 120, 800, 800, false).IsEmpty());

    EXPECT_EQ(Read(OutcomeTexts::AnswerReason(Answer(Cost::MONEY, 900, Effect::NONE, 0), 600.0f), "en"),
              "Needs 900[money]; you have 600[money]");
    // An ad answer has no amount to compare, so its reason does not depend on the 600 money passed
    // in.
    EXPECT_EQ(Read(OutcomeTexts::AnswerReason(Answer(Cost::AD, 0, Effect::NONE, 0), 600.0f), "en"),
              "No ad is ready yet");
}

// The question comes up only if the item is off now, was on before and has a reopen cost above
// zero. The ordinary cost of 240 is set in every row and must not matter.
TEST(ReopenRule, OnlyASwitchBackOnWithAReopenCostAsks)
{
    struct Case
    {
        bool isOn, isOnBefore;
        float reopenCost;
        bool asks;
    };
    const Case cases[] = {
        {false, false, 150, false}, // the first switch on: its cost is shown on the card
        {true, true, 150, false},   // switching off is free
        {false, true, 150, true},   // on again: the reopen cost applies
        {false, true, 0, false},    // reopening is free
    };
    for (const auto& c : cases)
    {
        DecisionItem item;
        item.model.admCost = 240;
        item.model.admReopenCost = c.reopenCost;
        item.isOn = c.isOn;
        item.isOnBefore = c.isOnBefore;
        EXPECT_EQ(item.IsReopenCostDue(), c.asks) << c.isOn << c.isOnBefore << c.reopenCost;
    }
}

// The reason picks which figures are told: cases against beds for the health system, treasury and
// balance for the economy. A win has no cause of loss and gives an empty text.
TEST_F(OutcomeTextsTest, ALossSaysWhatEndedItWithItsFigures)
{
    GameOverInfo health;
    health.reason = GameOverReason::HealthSystemCrashed;
    health.caseInfo.criticalCaseCount = 2731;
    health.economy.effectiveCapacity = 2550;
    EXPECT_EQ(Read(OutcomeTexts::LossCause(health), "en"),
              "2,731 critical cases needed a bed; the hospitals had room for 2,550.");
    GameOverInfo economy;
    economy.reason = GameOverReason::EconomicalSystemCrashed;
    economy.economy.totalMoney = -420;
    economy.economy.balance = -310;
    EXPECT_EQ(Read(OutcomeTexts::LossCause(economy), "en"),
              "The treasury fell to -420[money], with a daily balance of -310[money].");
    EXPECT_EQ(Read(OutcomeTexts::LossCause(economy), "fr"),
              "Le Trésor est tombé à -420[money], avec un solde du jour de -310[money].");
    GameOverInfo win;
    win.reason = GameOverReason::VaccineResearchCompleted;
    EXPECT_TRUE(OutcomeTexts::LossCause(win).IsEmpty());
    // A load above 1 is not capped at 100%, and 135.4 is shown as 135%.
    EXPECT_EQ(Read({OutcomeTexts::LoadText(1.354f), {}}, "en"), "135%");
}

// With these inputs the recoveries count ten points each and the cases one point each, while day
// 99 gives a pace of exactly 1.0 and not 100 ÷ 99, about 1.01. The texts are checked next to the
// terms, because the player is meant to follow the sum from the tiles.
TEST_F(OutcomeTextsTest, TheScoreTermsMakeTheScore)
{
    // HARD, 1,000 recoveries, 50,000 cases, levels 2, 1 and 3, day 99, spreadDay 100: 165,000.
    GameOverRules::ScoreTerms t = GameOverRules::ScoreTermsOf(2, 1000, 50000, 2, 1, 3, 99, 100);
    EXPECT_EQ(t.score, 165000.0f);
    // The plain Score call with the same arguments must agree, so the explained terms cannot drift
    // away from the score that is used.
    EXPECT_EQ(t.score, GameOverRules::Score(2, 1000, 50000, 2, 1, 3, 99, 100));
    EXPECT_EQ(t.StrengthDivisor(), 24.0f);
    EXPECT_EQ(t.PaceFactor(), 1.0f);
    ScoreTermTexts texts = OutcomeTexts::ScoreTerms(t);
    EXPECT_EQ(Read(texts.difficultyCaption, "en"), "Difficulty ×4");
    EXPECT_EQ(Read({texts.difficulty, {}}, "en"), "4,000,000");
    EXPECT_EQ(Read({texts.recovered, {}}, "en"), "+10,000");
    EXPECT_EQ(Read({texts.cases, {}}, "en"), "-50,000");
    EXPECT_EQ(Read({texts.strength, {}}, "en"), "24");
    EXPECT_EQ(Read(texts.paceCaption, "en"), "× speed (100 ÷ days)");
    EXPECT_EQ(Read({texts.pace, {}}, "de"), "1,00");
    // (4,000,000 + 10,000 − 50,000) ÷ 24 × 1.00 = 165,000: the tiles add up to the score.
    EXPECT_EQ((t.difficultyPart + t.recoveryPart - t.casePart) / t.StrengthDivisor() * t.PaceFactor(),
              t.score);
}

} // namespace
