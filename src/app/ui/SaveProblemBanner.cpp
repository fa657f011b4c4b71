/*
 * Puts a banner on its own canvas and shows it when the preference store has a problem.
 * EnsureSaveProblemBanner builds the canvas and wires the card; Start asks the store for its
 * present state, and a listener held between OnEnable and OnDisable passes on later problems. Both
 * lead to Show, which fills in the reason and starts a timer; the timer or the OK button leads to
 * Hide. The component sits on the canvas, not on the card, so hiding the card does not disable it.
 */
#include "app/ui/SaveProblemBanner.h"

#include "app/Theme.h"
#include "app/menu/MenuWidgets.h"
#include "app/ui/Widgets.h"
#include "platform/Dispatcher.h"
#include "platform/SceneManager.h"
#include "platform/core/DontDestroyOnLoadManager.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace app
{
using namespace platform;

namespace
{
// Above the game, its popups and the debug menu.
constexpr int kBannerCanvasOrder = 900;
} // namespace

// None and WriteFailed share the general text after the switch, as does any value without a case.
std::string SaveProblemBanner::ReasonTemplate(StoreProblem problem)
{
    switch (problem)
    {
    case StoreProblem::ReadOnly:
        return "${SaveProblem_ReadOnly}";
    case StoreProblem::Full:
        return "${SaveProblem_Full}";
    case StoreProblem::Locked:
        return "${SaveProblem_Locked}";
    case StoreProblem::OtherCopy:
        return "${SaveProblem_OtherCopy}";
    case StoreProblem::Damaged:
        return "${SaveProblem_Damaged}";
    case StoreProblem::CannotOpen:
        return "${SaveProblem_CannotOpen}";
    case StoreProblem::None:
    case StoreProblem::WriteFailed:
        break;
    }
    return "${SaveProblem_WriteFailed}";
}

void SaveProblemBanner::Start()
{
    DontDestroyOnLoadManager::DontDestroyOnLoadd(gameObject());
    // A store that could not be opened for writing is told as soon as there is a screen.
    StoreStatus status = PreferenceStore::Current().Status();
    if (!status.ok())
        Show(status);
}

void SaveProblemBanner::OnEnable()
{
    // The flag keeps Add and Remove in pairs: a second Add would overwrite the id of the first,
    // which could then not be removed. The handler captures a bare this, so it has to be off the
    // store's list before the banner is destroyed.
    if (listening)
        return;
    listening = true;
    listener = PreferenceStore::OnProblem().Add([this](const StoreStatus& status) { Show(status); });
}

void SaveProblemBanner::OnDisable()
{
    if (!listening)
        return;
    listening = false;
    PreferenceStore::OnProblem().Remove(listener);
}

bool SaveProblemBanner::IsShown() const
{
    auto* c = card.get();
    return c && c->activeSelf();
}

void SaveProblemBanner::Show(const StoreStatus& status)
{
    auto* c = card.get();
    if (!c)
        return;
    if (auto* r = reason.get())
        r->SetTextWithKey(ReasonTemplate(status.problem) + " ${SaveProblem_GoesOn}");
    c->SetActive(true);
    // A new problem restarts the full time: with the default of 12 s, one shown at 0 s and another
    // at 5 s keep the banner up until 17 s.
    if (hideTimer)
        Dispatcher::CancelTimer(hideTimer);
    Ref<SaveProblemBanner> self(this);
    hideTimer = Dispatcher::AddTimer(static_cast<double>(showSeconds) * 1000.0,
                                     [self]
                                     {
                                         if (auto* banner = self.get())
                                         {
                                             // This timer has already fired, so its id is cleared
                                             // first and Hide does not try to cancel it.
                                             banner->hideTimer = 0;
                                             banner->Hide();
                                         }
                                     });
}

void SaveProblemBanner::Hide()
{
    // Closing early must stop the timer: a banner closed at 3 s and shown anew at 10 s would
    // otherwise be hidden at 12 s by the first timer.
    if (hideTimer)
        Dispatcher::CancelTimer(hideTimer);
    hideTimer = 0;
    if (auto* c = card.get())
        c->SetActive(false);
}

void EnsureSaveProblemBanner(Scene& scene)
{
    if (FindInstance<SaveProblemBanner>())
        return;
    const Theme& t = Theme::Default();
    GameObject* canvas = MakeCanvas(scene, "SaveProblemCanvas", kBannerCanvasOrder);
    auto* banner = canvas->AddComponent<SaveProblemBanner>();

    Image* back = MakePanel(canvas, "SaveProblemBanner", Color::Hex(0x5A1E22, 0.97f));
    GameObject* card = back->gameObject();
    card->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -24}, {1240, 190}, Vector2{0.5f, 1});
    Image* stripe = MakePanel(card, "Stripe", t.danger);
    stripe->raycastTarget = false;
    stripe->gameObject()->GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {14, 190},
                                                               Vector2{0, 0.5f});
    Image* badge = MakePanel(card, "Icon", t.warning);
    badge->raycastTarget = false;
    badge->gameObject()->GetComponent<RectTransform>()->Place({0, 0.5f}, {44, 0}, {72, 72}, Vector2{0, 0.5f});
    auto* mark =
        MakeLabel(badge->gameObject(), "Mark", "!", 52, t.background, true, TextAnchor::MiddleCenter);
    mark->gameObject()->GetComponent<RectTransform>()->Stretch();

    auto* title =
        KLabel(card, "Title", "${SaveProblem_Title}", t.headingSize + 2, t.text, true, TextAnchor::UpperLeft);
    title->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, {140, -22}, {860, 44}, Vector2{0, 1});
    auto* reason = KLabel(card, "Reason", "", t.bodySize, t.text, false, TextAnchor::UpperLeft);
    reason->wrap = true;
    // The text starts at 140, past the badge that ends at 44 + 72 = 116, and stops at 1020; the
    // button begins at 1240 - 28 - 180 = 1032.
    reason->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, {140, -72}, {880, 104}, Vector2{0, 1});

    KelmGames::UI::KButton* ok = MakeKButton(card, "SaveProblemOkButton", "${General_Ok}", t.control, "", 80);
    ok->gameObject()->GetComponent<RectTransform>()->Place({1, 0.5f}, {-28, 0}, {180, 80}, Vector2{1, 0.5f});
    Ref<SaveProblemBanner> ref(banner);
    ok->OnClickEvent.AddBound(
        [ref]
        {
            if (auto* b = ref.get())
                b->Hide();
        });

    banner->card = Ref<GameObject>(card);
    banner->reason = Ref<game::KText>(reason);
    card->SetActive(false);
}

} // namespace app
