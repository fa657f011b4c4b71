/*
 * Builds the opening scene and its logo animation. The scene builder lays out a background, a glow
 * and a content group, then attaches the animation to the canvas and hands it references to the
 * parts it moves. The splash screen component receives the animation as its animator and can ask
 * it for its length. Registration stores the builder under the scene's name, so the objects are
 * made when the scene is built, not at registration.
 */
#include "app/splash/SplashScene.h"

#include "app/PersistentObjects.h"
#include "app/Theme.h"
#include "app/menu/MenuArt.h"
#include "app/menu/MenuWidgets.h"
#include "app/ui/Widgets.h"
#include "platform/SceneManager.h"
#include "platform/core/Singleton.h"
#include "platform/text/SpriteTable.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/menu/SplashAnimator.h"
#include "screens/menu/SplashScreen.h"

namespace app
{
using namespace platform;

namespace
{
// The logo grows in with a spin, the title and the tagline fade in, a line sweeps under them, and
// everything fades out at the end.
class SplashLogoAnimation : public game::SplashAnimator
{
public:
    // Total length in seconds. The closing fade is placed relative to it: it starts at 2.15 and
    // ends at 2.55, just before the end.
    static constexpr float kLength = 2.6f;

    Ref<RectTransform> logo;
    Ref<CanvasGroup> title;
    Ref<CanvasGroup> tagline;
    Ref<RectTransform> line;
    Ref<CanvasGroup> content;

    // The length is a constant, so it is the same even when Start gives up because a reference is
    // missing.
    float CurrentStateLength() const override { return kLength; }

    // Puts the parts in their starting look and then plays one sequence. All five references are
    // checked before anything is changed, so a missing one leaves the scene standing still in its
    // finished layout instead of half hidden.
    void Start() override
    {
        auto* l = logo.get();
        auto* ti = title.get();
        auto* tg = tagline.get();
        auto* ln = line.get();
        auto* all = content.get();
        if (!l || !ti || !tg || !ln || !all)
            return;
        l->localScale = {0.2f, 0.2f, 1};
        l->localEulerAngles = {0, 0, 120};
        ti->alpha = 0;
        tg->alpha = 0;
        // The built width (720) is read before it is zeroed, because it is the value the sweep
        // grows back to.
        float lineWidth = ln->sizeDelta.x;
        ln->sizeDelta.x = 0;
        auto fade = [](CanvasGroup* g, float to, float seconds)
        { return Tween::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, seconds); };
        sequence = Sequence::Create();
        // Append starts after what is already queued, Join starts together with the last appended
        // tween, and Insert uses an absolute time. The logo runs from 0 to 0.7, the title from 0.7
        // to 1.15, the line from 0.7 to 1.6 and the tagline from 1.0 to 1.4. The tweens hold raw
        // pointers to the parts, so the sequence is linked to this component and must not outlive
        // them.
        sequence
            .Append(Tween::To([l] { return l->localScale; }, [l](Vector3 s) { l->localScale = s; }, {1, 1, 1},
                              0.7f)
                        .SetEase(Ease::OutBack))
            .Join(Tween::To([l] { return l->localEulerAngles; }, [l](Vector3 v) { l->localEulerAngles = v; },
                            {0, 0, 0}, 0.7f)
                      .SetEase(Ease::OutCubic))
            .Append(fade(ti, 1.0f, 0.45f))
            .Join(Tween::To([ln] { return ln->sizeDelta.x; }, [ln](float w) { ln->sizeDelta.x = w; },
                            lineWidth, 0.9f)
                      .SetEase(Ease::InOutCubic))
            .Insert(1.0f, fade(tg, 1.0f, 0.4f))
            .Insert(kLength - 0.45f, fade(all, 0.0f, 0.4f))
            .SetLink(this);
    }

private:
    Sequence sequence;
};

void BuildSplashScene(Scene& scene)
{
    EnsurePersistentObjects(scene);
    const Theme& t = Theme::Default();
    GameObject* canvas = MakeCanvas(scene, "SplashCanvas");
    GameObject* background = UiObject(canvas, "Background");
    background->GetComponent<RectTransform>()->Stretch();
    auto* bg = background->AddComponent<Image>();
    bg->color = t.background;
    GameObject* glow = UiObject(canvas, "Glow");
    glow->GetComponent<RectTransform>()->Place({0.5f, 0.55f}, {0, 0}, {1400, 1100});
    glow->AddComponent<Image>()->sprite = Glow("Menu/SplashGlow", Color::Hex(0xE5484D, 0.22f));

    // The background and the glow stay outside this group, so the closing fade takes away the
    // logo, title, line and tagline and leaves the backdrop.
    GameObject* content = UiObject(canvas, "Content");
    content->GetComponent<RectTransform>()->Stretch();
    auto* contentGroup = content->AddComponent<CanvasGroup>();

    GameObject* logo = UiObject(content, "Logo");
    logo->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 150}, {220, 220});
    auto* logoImage = logo->AddComponent<Image>();
    logoImage->sprite = SpriteTable::Find("virus");
    logoImage->color = t.danger;
    logoImage->preserveAspect = true;

    // The title is a fixed string, while the tagline below goes through a localization key.
    auto* title =
        MakeLabel(content, "Title", "OUTBREAK GOVERNOR", 104, t.text, true, TextAnchor::MiddleCenter);
    title->wrap = false;
    title->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -50}, {1600, 130});
    // The title and the tagline each have a group of their own, so they can fade in separately
    // while the content group fades them out together.
    auto* titleGroup = title->gameObject()->AddComponent<CanvasGroup>();

    GameObject* line = UiObject(content, "Line");
    line->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -132}, {720, 6});
    auto* lineImage = line->AddComponent<Image>();
    lineImage->sprite = SpriteLibrary::Get("UI/RoundedSmall");
    lineImage->type = ImageType::Sliced;
    lineImage->color = t.danger;

    auto* tagline =
        KLabel(content, "Tagline", "${MainMenu_Subtitle}", 36, t.textMuted, false, TextAnchor::MiddleCenter);
    tagline->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -200}, {1400, 60});
    auto* taglineGroup = tagline->gameObject()->AddComponent<CanvasGroup>();

    // Start reads these references, so all of them have to be set before it runs.
    auto* animation = canvas->AddComponent<SplashLogoAnimation>();
    animation->logo = logo->GetComponent<RectTransform>();
    animation->title = titleGroup;
    animation->tagline = taglineGroup;
    animation->line = line->GetComponent<RectTransform>();
    animation->content = contentGroup;
    canvas->AddComponent<game::SplashScreen>()->animator = animation;
}
} // namespace

void RegisterSplashScene()
{
    SceneManager::RegisterScene("SplashScene", BuildSplashScene);
}

} // namespace app
