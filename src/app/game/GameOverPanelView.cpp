// The game over popup: built under "MainCanvas" by the game over manager when a game ends. A
// picture with its emoji, the title and reason, the win statistics or the two continues, and the
// return to the main menu; the day clock waits while it is open.
#include "achievements/AchievementManager.h"
#include "achievements/AchievementToaster.h"
#include "app/game/EconomyWidgets.h"
#include "app/game/ScreenBuilders.h"
#include "app/ui/DisabledLook.h"
#include "app/ui/Widgets.h"
#include "clock/PanelTimePauser.h"
#include "flow/GameOverManager.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "screens/gameover/GameOverPanel.h"
#include "ui/BackKey.h"
#include <utility>

namespace app
{
using namespace platform;
using namespace KelmGames::UI;
using namespace econ;
using game::KText;

namespace
{
constexpr float kCardWidth = 1240;
constexpr float kCardHeight = 1020;

SpritePtr Picture(const std::string& name)
{
    return SpriteLibrary::FromFile(Resources::AssetRoot() / "images" / "gameover" / (name + ".svg"));
}

// A statistic: a muted caption over its value.
KText* Stat(GameObject* parent, const std::string& name, float x, float y, float w, float h,
            const std::string& caption, float valueSize)
{
    const Theme& t = Theme::Default();
    GameObject* tile = MakePanel(parent, name, t.controlDark, "UI/Rounded")->gameObject();
    PlaceTopLeft(tile, x, y, w, h);
    KText* c =
        PopupLabel(tile, "Caption", caption, t.smallSize + 2, t.textMuted, false, TextAnchor::MiddleCenter);
    c->wrap = false;
    c->minFontSize = 16;
    PlaceTopLeft(c->gameObject(), 12, 14, w - 24, 30);
    KText* v = PopupLabel(tile, "Value", "", valueSize, t.text, true, TextAnchor::MiddleCenter);
    PlaceTopLeft(v->gameObject(), 12, 46, w - 24, h - 58);
    v->wrap = true;
    return v;
}

// A continue button in its own holder (the holder is what a win hides).
KButton* ContinueButton(GameObject* parent, const std::string& name, float x, float y, float w,
                        const std::string& label)
{
    const Theme& t = Theme::Default();
    GameObject* holder = UiObject(parent, name + "Holder");
    PlaceTopLeft(holder, x, y, w, 96);
    KButton* b = KButtonWidget(holder, name, label, t.accentDark, 32, "AD_Icon");
    b->gameObject()->GetComponent<RectTransform>()->Stretch();
    return b;
}

void BuildPanel(GameObject& canvas, const game::GameOverInfo& info, const std::string& openSound)
{
    const Theme& t = Theme::Default();
    Modal m = MakeModal(&canvas, "GameOverPanel", kCardWidth, kCardHeight, "", "", false, true);
    m.panel->DestroyOnHide = true;
    // The title of this card is centred under the picture.
    Destroy(m.title->gameObject());

    auto* panel = m.root->AddComponent<game::GameOverPanel>();
    panel->panel = m.panel;
    panel->goodFace = Picture("good_face");
    panel->badFace = Picture("bad_face");
    panel->vaccineResearchCompletedSprite = Picture("vaccine_completed");
    panel->healthSystemCrashedSprite = Picture("health_crashed");
    panel->economicalSystemCrashedSprite = Picture("economy_crashed");
    panel->doomsdayDifficultyColor = t.danger;
    panel->difficultyColor = t.warning;

    GameObject* picture = UiObject(m.card, "Picture");
    picture->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -44}, {300, 200}, Vector2{0.5f, 1});
    auto* image = picture->AddComponent<Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    panel->image = image;
    GameObject* emoji = UiObject(m.card, "Emoji");
    emoji->GetComponent<RectTransform>()->Place({0.5f, 1}, {150, -184}, {96, 96}, Vector2{0.5f, 1});
    auto* emojiImage = emoji->AddComponent<Image>();
    emojiImage->preserveAspect = true;
    emojiImage->raycastTarget = false;
    panel->emojiImage = emojiImage;

    KText* title = PopupLabel(m.card, "Title", "", 60, t.text, true, TextAnchor::MiddleCenter);
    PlaceTopLeft(title->gameObject(), 40, 268, kCardWidth - 80, 76);
    panel->titleText = title;
    // Above the picture's right: a new best score, or that the past games could not be read.
    KText* record =
        PopupLabel(m.card, "RecordNote", "", t.bodySize, t.warning, true, TextAnchor::MiddleRight);
    PlaceTopLeft(record->gameObject(), kCardWidth - 440, 40, 400, 64);
    record->wrap = true;
    record->gameObject()->SetActive(false);
    panel->recordText = record;
    KText* description =
        PopupLabel(m.card, "Description", "", t.bodySize + 4, t.textMuted, false, TextAnchor::UpperCenter);
    description->wrap = true;
    PlaceTopLeft(description->gameObject(), 100, 352, kCardWidth - 200, 84);
    panel->descriptionText = description;

    // The win statistics: difficulty, date and score, then the final counts.
    GameObject* stats = UiObject(m.card, "StatPanel");
    PlaceTopLeft(stats, 60, 452, kCardWidth - 120, 264);
    const float statW = (kCardWidth - 120 - 2 * 20) / 3;
    panel->difficultyText = Stat(stats, "Difficulty", 0, 0, statW, 122, "${GameOver_Difficulty}", 34);
    panel->dateText = Stat(stats, "Date", statW + 20, 0, statW, 122, "${GameOver_Date}", 26);
    panel->scoreText = Stat(stats, "Score", 2 * (statW + 20), 0, statW, 122, "${GameOver_Score}", 40);
    panel->scoreText->color = t.warning;
    panel->totalCaseText = Stat(stats, "TotalCases", 0, 142, statW, 122, "${General_TotalCases}", 34);
    panel->deathText = Stat(stats, "Deaths", statW + 20, 142, statW, 122, "${General_Deaths}", 34);
    panel->recoveryText =
        Stat(stats, "Recovered", 2 * (statW + 20), 142, statW, 122, "${General_Recovered}", 34);
    panel->statPanelParent = stats;

    // What the score is made of: one labelled tile a term, in the order of the sum.
    GameObject* terms = UiObject(m.card, "ScoreTerms");
    PlaceTopLeft(terms, 60, 728, kCardWidth - 120, 140);
    KText* how = PopupLabel(terms, "Heading", "${GameOver_ScoreHow}", t.smallSize + 2, t.textMuted, true);
    PlaceTopLeft(how->gameObject(), 4, 0, kCardWidth - 128, 32);
    const float termW = (kCardWidth - 120 - 4 * 14) / 5;
    auto term = [&](const std::string& name, int i, const std::string& caption)
    {
        KText* v = Stat(terms, name, i * (termW + 14), 38, termW, 102, caption, 28);
        v->wrap = false;
        v->minFontSize = 18;
        GameObject* tile = v->gameObject()->parent();
        auto* c = tile->Find("Caption")->GetComponent<KText>();
        c->wrap = false;
        c->minFontSize = 14;
        return std::pair{c, v};
    };
    auto [difficultyCaption, difficultyValue] = term("TermDifficulty", 0, "${GameOver_TermDifficulty}");
    panel->termDifficultyCaption = difficultyCaption;
    panel->termDifficultyText = difficultyValue;
    panel->termRecoveredText = term("TermRecovered", 1, "${GameOver_TermRecovered}").second;
    panel->termCasesText = term("TermCases", 2, "${GameOver_TermCases}").second;
    panel->termStrengthText = term("TermStrength", 3, "${GameOver_TermStrength}").second;
    auto [paceCaption, paceValue] = term("TermPace", 4, "${GameOver_TermPace}");
    panel->termPaceCaption = paceCaption;
    panel->termPaceText = paceValue;
    panel->scoreTermsPanel = terms;
    terms->SetActive(info.isSuccess);

    // A loss's figures where a win shows its statistics, then the continues.
    GameObject* loss = UiObject(m.card, "LossStatPanel");
    PlaceTopLeft(loss, 60, 452, kCardWidth - 120, 264);
    const float lossW = (kCardWidth - 120 - 3 * 20) / 4;
    panel->lossDateText = Stat(loss, "Date", 0, 0, lossW, 122, "${GameOver_LossDate}", 24);
    panel->lossTotalCaseText =
        Stat(loss, "TotalCases", lossW + 20, 0, lossW, 122, "${General_TotalCases}", 34);
    panel->lossCriticalCaseText =
        Stat(loss, "CriticalCases", 2 * (lossW + 20), 0, lossW, 122, "${General_CriticalCases}", 34);
    panel->lossDeathText = Stat(loss, "Deaths", 3 * (lossW + 20), 0, lossW, 122, "${General_Deaths}", 34);
    // The treasury, the highest hospital load and what ended the game.
    panel->lossMoneyText = Stat(loss, "Money", 0, 142, lossW, 122, "${GameOver_Money}", 30);
    panel->lossMoneyText->wrap = false;
    panel->lossMoneyText->minFontSize = 20;
    panel->lossPeakLoadText = Stat(loss, "PeakLoad", lossW + 20, 142, lossW, 122, "${GameOver_PeakLoad}", 34);
    KText* cause = Stat(loss, "Cause", 2 * (lossW + 20), 142, 2 * lossW + 20, 122, "${GameOver_Cause}", 22);
    cause->fontSize = t.smallSize + 2;
    cause->minFontSize = 16;
    cause->alignment = TextAnchor::MiddleCenter;
    panel->lossCauseText = cause;
    panel->lossStatPanel = loss;
    loss->SetActive(!info.isSuccess);
    const float continueW = (kCardWidth - 120 - 24) / 2;
    panel->intersitialButton =
        ContinueButton(m.card, "IntersitialButton", 60, 736, continueW, "${GameOver_Back3Days}");
    panel->rewardedButton = ContinueButton(m.card, "RewardedButton", 60 + continueW + 24, 736, continueW,
                                           "${GameOver_Back10Days}");
    Ref<game::GameOverPanel> panelRef(panel);
    for (KButton* b : {panel->intersitialButton.get(), panel->rewardedButton.get()})
        DisabledLook::Attach(b->Button(),
                             [panelRef]
                             {
                                 auto* p = panelRef.get();
                                 return p ? p->ContinueReason() : game::ExplainText{};
                             });
    KText* hint = PopupLabel(m.card, "ContinueHint", "${General_WatchAd}", t.bodySize, t.textMuted, false,
                             TextAnchor::MiddleCenter);
    PlaceTopLeft(hint->gameObject(), 60, 838, kCardWidth - 120, 36);
    hint->gameObject()->SetActive(!info.isSuccess);

    KButton* back = KButtonWidget(m.card, "ReturnButton", "${GameOver_MainMenu}",
                                  info.isSuccess ? t.success : t.control, 34);
    back->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 44}, {520, 96}, Vector2{0.5f, 0});
    panel->returnButton = back;

    // Accents by outcome.
    title->color = info.isSuccess ? t.success : t.danger;

    auto* pauser = m.root->AddComponent<game::PanelTimePauser>();
    pauser->panel = m.panel;
    // The clock stops at once, not only when the opening animation has ended.
    pauser->PauseTime();
    // The panel waits for the player's choice: the back key stops here and does nothing.
    auto* backKey = m.root->AddComponent<KelmGames::UI::BackKeyTarget>();
    backKey->panel = m.panel;
    backKey->closable = false;

    // Unlock toasts wait while the card shows: at the top of the window they would cover its record
    // note (the card leaves no room for them elsewhere at 1280x720).
    if (auto* achievements = game::AchievementManager::Instance())
        if (auto* toaster = achievements->toaster.get())
            toaster->HoldWhileShown(m.root);

    panel->SetGameOverInfo(info);
    panel->SetPanelOpeningSound(openSound);
    panel->ShowPanelAnimated();
}
} // namespace

void InstallGameOverPanel(GameSceneContext& ctx)
{
    GameObject* managerObject = ctx.scene.FindRoot("GameOverManager");
    auto* manager = managerObject ? managerObject->GetComponent<game::GameOverManager>() : nullptr;
    if (!manager)
    {
        Log::Warning("InstallGameOverPanel: the scene has no game over manager");
        return;
    }
    manager->gameOverPanelTemplate = BuildPanel;
}

} // namespace app
