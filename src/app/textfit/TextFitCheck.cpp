/*
 * Finds texts that overflow their box, run past their frame, are cut by a view's edge or are drawn
 * over each other. One check lays out the UI, converts each visible text's drawn area to window
 * pixels and compares it with its surroundings. The full run repeats that check for every
 * language, for every event in an open event popup and, on request, for closed panels it opens and
 * hides again. It changes the live UI as it goes, then puts back the popup's event and the
 * language. The script command wraps the full run and turns the problems into a message.
 */
#include "app/textfit/TextFitCheck.h"

#include "flow/GameEventManager.h"
#include "l10n/LanguageSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "screens/event/GameEventDecisionButton.h"
#include "screens/event/GameEventPanel.h"
#include "ui/Panel.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace app
{
using namespace platform;

namespace
{
// Slack for rounding: a text may reach this many window pixels past its frame.
constexpr float kSlack = 2.0f;

// Counts for the log line of a run.
int checkedTexts = 0;
// Grows by one per CheckShown call, and checkedTexts counts a text again in each layout. Both are
// reset by RunScriptCommand.
int checkedLayouts = 0;

// Intersecting boxes that do not meet gives right below left or bottom above top, which Empty
// reports as true. Inside allows the slack on every side: with a frame ending at 100, a text may
// end at 102.
struct Box
{
    float left = 0, top = 0, right = 0, bottom = 0; // window pixels, y down
    bool Empty() const { return right <= left || bottom <= top; }
    bool Inside(const Box& o) const
    {
        return left >= o.left - kSlack && right <= o.right + kSlack && top >= o.top - kSlack &&
               bottom <= o.bottom + kSlack;
    }
    Box Intersect(const Box& o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
};

// Takes the smallest and largest coordinates of all four corners, so the result is a correct
// upright box even when the transform flips the y axis or rotates the rectangle.
Box ToWindow(const RectTransform& rt, Rect local)
{
    Matrix2D m = rt.LocalToWindow();
    Vector2 corners[4] = {m.Apply({local.x, local.y}), m.Apply({local.x + local.width, local.y}),
                          m.Apply({local.x, local.y + local.height}),
                          m.Apply({local.x + local.width, local.y + local.height})};
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (auto& c : corners)
    {
        b.left = std::min(b.left, c.x);
        b.right = std::max(b.right, c.x);
        b.top = std::min(b.top, c.y);
        b.bottom = std::max(b.bottom, c.y);
    }
    return b;
}

// Where the text's letters are drawn, in local units (its lines' extent, the last line by its em).
Rect InkRect(Text& text, const TextLayoutResult& layout, Rect box)
{
    // The layout is measured in window pixels, so dividing by the scale gives local units. The
    // last line counts with its letter size instead of its full line height: a height of 144 with
    // lines of 48 and letters of 40 makes 136, or 68 at scale 2. In a box 100 high with a vertical
    // share of 0.5, the 32 left over are split into 16 above and 16 below.
    float scale = Canvas::ScaleFactor();
    float w = static_cast<float>(layout.width) / scale;
    float h = static_cast<float>(layout.height - layout.lineHeight + layout.pixelSize) / scale;
    float x = box.x + (box.width - w) * HorizontalShare(text.alignment);
    float top = box.y + box.height - (box.height - h) * VerticalShare(text.alignment);
    return {x, top - h, w, h};
}

// The card, button or badge a text sits on: its nearest ancestor drawn as a sliced frame.
GameObject* FrameOf(GameObject* o)
{
    // The search starts at the parent, so an image on the text's own object does not count.
    // Disabled and almost transparent images are passed over, as they draw no visible frame.
    for (GameObject* p = o->parent(); p; p = p->parent())
        if (auto* img = p->GetComponent<Image>(); img && img->enabled() && img->type == ImageType::Sliced &&
                                                  img->color.a > 0.01f && p->GetComponent<RectTransform>())
            return p;
    return nullptr;
}

// The window box the text is clipped to (its masks'), or none.
std::optional<Box> ClipOf(GameObject* o)
{
    // Nested masks are intersected, so the result is the area that all of them let through. No
    // value means no mask, which differs from an empty box, where nothing shows.
    std::optional<Box> clip;
    for (GameObject* p = o->parent(); p; p = p->parent())
        if (p->GetComponent<RectMask2D>())
            if (auto* rt = p->GetComponent<RectTransform>())
            {
                Box b = ToWindow(*rt, rt->rect());
                clip = clip ? clip->Intersect(b) : b;
            }
    return clip;
}

// An object is not below itself, and a null object is below nothing.
bool IsBelow(GameObject* o, GameObject* ancestor)
{
    for (GameObject* p = o ? o->parent() : nullptr; p; p = p->parent())
        if (p == ancestor)
            return true;
    return false;
}

// The viewport above the text whose items rest whole, or none.
GameObject* WholeItemsViewOf(GameObject* o)
{
    for (GameObject* p = o->parent(); p; p = p->parent())
        if (p->GetComponent<WholeItemsView>() && p->GetComponent<RectTransform>())
            return p;
    return nullptr;
}

// Kept for the pairwise comparison at the end of CheckShown; the pointers are used within that one
// call.
struct Shown
{
    Text* text;
    Box ink;
    GameObject* frame;
};

// Keeps a report on one line: line breaks become '|', and anything over 80 bytes is cut to 77 plus
// "...".
std::string Short(const std::string& s)
{
    std::string one = s;
    std::replace(one.begin(), one.end(), '\n', '|');
    return one.size() > 80 ? one.substr(0, 77) + "..." : one;
}
} // namespace

std::vector<TextFitProblem> TextFitCheck::CheckShown(const std::string& language)
{
    // Positions and sizes are read below, so pending text or language changes must be laid out
    // first.
    UISystem::LayoutAll();
    ++checkedLayouts;
    std::vector<Text*> texts;
    SceneManager::ForEachRoot([&](GameObject& root) { root.GetComponentsInChildren<Text>(texts, false); });
    std::vector<TextFitProblem> problems;
    std::vector<Shown> shown;
    float scale = Canvas::ScaleFactor();
    for (Text* t : texts)
    {
        GameObject* o = t->gameObject();
        auto* rt = o->GetComponent<RectTransform>();
        // Texts nobody can see are skipped, including those hidden by the combined alpha of the
        // groups above them.
        if (!t->isActiveAndEnabled() || !rt || t->color.a <= 0.01f || CombinedGroupState(o).alpha <= 0.01f)
            continue;
        std::string plain = t->PlainText();
        if (plain.find_first_not_of(" \n") == std::string::npos)
            continue;
        Rect box = rt->rect();
        const TextLayoutResult& layout = t->FittedLayout();
        Box ink = ToWindow(*rt, InkRect(*t, layout, box));
        auto clip = ClipOf(o);
        // A text wholly outside its masks is skipped, while one that is partly visible is still
        // checked.
        if (clip && clip->Intersect(ink).Empty())
            continue; // scrolled out of its view
        auto report = [&](std::string what) {
            problems.push_back({language, o->Path(), Short(plain), std::move(what)});
        };
        if (GameObject* whole = WholeItemsViewOf(o))
        {
            // The item is the card or button the text sits on (inside the view), else the text.
            auto* wrt = whole->GetComponent<RectTransform>();
            Box view = ToWindow(*wrt, wrt->rect());
            Box item = ink;
            // The nearest frame may lie outside the view, for example a card around the whole
            // list. Such a frame is not the item, so the text's own area is used instead.
            if (GameObject* f = FrameOf(o); f && IsBelow(f, whole))
                if (auto* frt = f->GetComponent<RectTransform>())
                    item = ToWindow(*frt, frt->rect());
            if (!item.Inside(view))
                report("is cut by the edge of " + whole->Path());
        }
        if (!layout.fits)
            report(
                fmt::format("does not fit its box of {:.0f}x{:.0f} (needs {:.0f}x{:.0f} at size {})",
                            box.width, box.height, static_cast<float>(layout.width) / scale,
                            static_cast<float>(layout.height - layout.lineHeight + layout.pixelSize) / scale,
                            layout.pixelSize));
        GameObject* frame = FrameOf(o);
        // A text that does not fit its box is already reported above; checking its frame as well
        // would report the same overflow twice.
        if (frame && layout.fits)
        {
            auto* frt = frame->GetComponent<RectTransform>();
            Box fb = ToWindow(*frt, frt->rect());
            if (!ink.Inside(fb))
                report("runs past " + frame->Path());
        }
        shown.push_back({t, ink, frame});
        ++checkedTexts;
    }
    // Texts of one card drawn over each other.
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
        {
            if (!shown[i].frame || shown[i].frame != shown[j].frame)
                continue;
            Box both = shown[i].ink.Intersect(shown[j].ink);
            if (both.right - both.left > kSlack && both.bottom - both.top > kSlack)
                problems.push_back({language, shown[i].text->gameObject()->Path(),
                                    Short(shown[i].text->PlainText()),
                                    "is drawn over " + shown[j].text->gameObject()->Path() + " (\"" +
                                        Short(shown[j].text->PlainText()) + "\")"});
        }
    return problems;
}

std::vector<TextFitProblem> TextFitCheck::CheckEveryLanguage(bool openPanels)
{
    auto* languages = game::LanguageSystem::Instance();
    std::vector<std::string> keys;
    if (languages)
        for (auto& l : languages->languages)
            keys.push_back(l.langKey);
    // Without a language system or any languages, the empty key gives one pass over the UI as it
    // stands, and no language is selected.
    if (keys.empty())
        keys.push_back("");
    const std::string restore =
        languages && languages->currentLanguageKey ? *languages->currentLanguageKey : "";
    std::vector<TextFitProblem> all;
    for (auto& key : keys)
    {
        if (languages && !key.empty())
            languages->SelectLanguage(key);
        auto found = CheckShown(key);
        all.insert(all.end(), found.begin(), found.end());
        // An open event popup is filled with every event in turn (each has texts of its own).
        auto* events = game::GameEventManager::Instance();
        for (auto* popup : SceneManager::FindAll<game::GameEventPanel>())
        {
            if (!events)
                break;
            // A copy, taken before the first fill replaces the popup's event, so that the popup
            // can be given it back afterwards.
            const game::GameEvent shown = popup->Model();
            // The answers of the event before are destroyed at the end of the frame: out of sight now.
            auto fill = [popup](const game::GameEvent& event)
            {
                GameObject* holder = popup->decisionButtonHolder.get();
                for (auto& b : popup->decButtons)
                    if (auto* button = b.get())
                    {
                        GameObject* answer = button->gameObject();
                        // Climbs from the button to the object directly under the holder, or under
                        // the popup itself, so the whole answer is hidden and not just its button.
                        while (answer->parent() && answer->parent() != holder &&
                               answer->parent() != popup->gameObject())
                            answer = answer->parent();
                        answer->SetActive(false);
                    }
                popup->Model(event);
            };
            for (const auto& event : events->events)
            {
                fill(event);
                // The check covers the entire UI again, but only paths starting with the popup's
                // path are kept; the others were already collected by the language's first check.
                for (auto& p : CheckShown(key))
                    if (p.path.rfind(popup->gameObject()->Path(), 0) == 0)
                    {
                        p.what += " (event " + event._id + ")";
                        all.push_back(std::move(p));
                    }
            }
            fill(shown);
        }
        if (!openPanels)
            continue;
        std::vector<KelmGames::UI::Panel*> panels;
        SceneManager::ForEachRoot([&](GameObject& root)
                                  { root.GetComponentsInChildren<KelmGames::UI::Panel>(panels, false); });
        for (auto* panel : panels)
        {
            // Open panels were covered by the language's first check. Panels destroyed on hiding
            // are left out, because hiding them after the check would remove them from the UI.
            if (panel->isOpen() || !panel->isActiveAndEnabled() || panel->DestroyOnHide)
                continue;
            // The panel is looked up again through the reference after the check, and hiding is
            // skipped if it no longer exists.
            Ref<KelmGames::UI::Panel> ref(panel);
            panel->ShowPanel();
            for (auto& p : CheckShown(key))
                if (p.path.rfind(panel->gameObject()->Path(), 0) == 0)
                    all.push_back(std::move(p));
            if (auto* still = ref.get())
                still->HidePanel(false);
        }
    }
    if (languages && !restore.empty())
        languages->SelectLanguage(restore);
    // Lays the UI out again, since the restored event and language may have changed texts after
    // the last check.
    UISystem::LayoutAll();
    return all;
}

// Selects only a key that is in the list; for an unknown key it returns false and leaves the
// current language alone.
bool TextFitCheck::SelectLanguage(const std::string& key)
{
    auto* languages = game::LanguageSystem::Instance();
    if (!languages)
        return false;
    for (auto& l : languages->languages)
        if (l.langKey == key)
        {
            languages->SelectLanguage(key);
            return true;
        }
    return false;
}

// An empty result means that no problem was found; otherwise it starts with the count, followed by
// one line per problem. Closed panels are included when the first argument is "panels".
std::string TextFitCheck::RunScriptCommand(const std::vector<std::string>& args)
{
    bool panels = !args.empty() && args[0] == "panels";
    checkedTexts = checkedLayouts = 0;
    auto problems = CheckEveryLanguage(panels);
    Log::Info("Text fit: {} texts in {} layouts checked, {} problem(s)", checkedTexts, checkedLayouts,
              problems.size());
    std::string out;
    for (auto& p : problems)
        out += fmt::format("\n  [{}] {} \"{}\": {}", p.language, p.path, p.text, p.what);
    if (!out.empty())
        out = fmt::format("{} text(s) do not fit:{}", problems.size(), out);
    return out;
}

} // namespace app
