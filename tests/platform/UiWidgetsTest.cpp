#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiParts.h"
#include "support/HeadlessFixture.h"

using namespace platform;

namespace
{
class UiWidgetsTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        InstallUi(&renderer);
        Screen::SetSize(1920, 1080);
        LoadScene("ui");
        canvas = Root("Canvas", 0);
    }
    void TearDown() override
    {
        HeadlessFixture::TearDown();
        Renderer::SetCurrent(nullptr);
    }

    GameObject* Root(const std::string& name, int order)
    {
        GameObject* o = SceneManager::CreateObject(name);
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>()->sortingOrder = order;
        return o;
    }
    GameObject* Box(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size)
    {
        GameObject* o = parent->AddChild(name);
        o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, pos, size);
        o->AddComponent<Image>();
        return o;
    }
    Button* ButtonAt(GameObject* parent, const std::string& name, Vector2 pos, int* clicks)
    {
        GameObject* o = Box(parent, name, pos, {200, 100});
        auto* b = o->AddComponent<Button>();
        b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }
    // Presses and releases the pointer at a window pixel over two frames.
    void ClickAt(Vector2 p)
    {
        Input::QueueMouseButton(0, true, p);
        Step();
        Input::QueueMouseButton(0, false, p);
        Step();
    }
    Vector2 Center(GameObject* o) { return o->GetComponent<RectTransform>()->WindowCenter(); }

    HeadlessRenderer renderer{1920, 1080};
    GameObject* canvas = nullptr;
};
} // namespace

TEST_F(UiWidgetsTest, RectTransformMapsAnchorsPivotAndScaleToWindowPixels)
{
    GameObject* o = canvas->AddChild("Corner");
    auto* rt = o->AddComponent<RectTransform>();
    rt->Place({0, 1}, {10, -20}, {100, 50}); // top-left anchor and pivot
    Step();
    Rect b = rt->WindowBounds();
    EXPECT_FLOAT_EQ(b.x, 10);
    EXPECT_FLOAT_EQ(b.y, 20);
    EXPECT_FLOAT_EQ(b.width, 100);
    // At half the reference size everything halves.
    renderer.SetOutputSize(960, 540);
    Step();
    b = rt->WindowBounds();
    EXPECT_FLOAT_EQ(b.x, 5);
    EXPECT_FLOAT_EQ(b.width, 50);
    // A stretched child follows its parent; moving localPosition (as tweens do) moves the anchored position.
    GameObject* child = o->AddChild("Fill");
    auto* crt = child->AddComponent<RectTransform>();
    crt->Stretch(5, 5, 5, 5);
    EXPECT_FLOAT_EQ(crt->size().x, 90);
    child->localPosition.x += 7;
    Step();
    EXPECT_FLOAT_EQ(crt->anchoredPosition().x, 7);
    EXPECT_FLOAT_EQ(crt->offsetMin().x, 12);
}

TEST_F(UiWidgetsTest, LayoutGroupsPlaceChildrenAndRebuildAtOnce)
{
    GameObject* column = canvas->AddChild("Column");
    column->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 500});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 20, 20};
    group->spacing = 5;
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandWidth = true;
    std::vector<GameObject*> rows;
    for (int i = 0; i < 3; ++i)
    {
        GameObject* r = column->AddChild("Row" + std::to_string(i));
        r->AddComponent<RectTransform>();
        r->AddComponent<LayoutElement>()->preferredHeight = 40.0f + 10.0f * i;
        rows.push_back(r);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(column->GetComponent<RectTransform>());
    auto top = [](GameObject* o)
    {
        auto* rt = o->GetComponent<RectTransform>();
        return rt->anchoredPosition().y + rt->size().y * (1 - rt->pivot.y);
    };
    EXPECT_FLOAT_EQ(top(rows[0]), -20);
    EXPECT_FLOAT_EQ(top(rows[1]), -20 - 40 - 5);
    EXPECT_FLOAT_EQ(top(rows[2]), -20 - 40 - 5 - 50 - 5);
    EXPECT_FLOAT_EQ(rows[1]->GetComponent<RectTransform>()->size().x, 280);
    EXPECT_FLOAT_EQ(group->PreferredSize(1), 20 + 40 + 5 + 50 + 5 + 60 + 20);

    // A row that ignores layout leaves at once, and its siblings close up in the same frame.
    rows[0]->GetComponent<LayoutElement>()->ignoreLayout = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(rows[0]->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(top(rows[1]), -20);
    EXPECT_FLOAT_EQ(top(rows[2]), -20 - 50 - 5);
    // Inactive children take no room either.
    rows[1]->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(column->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(top(rows[2]), -20);

    // A horizontal row shares its spare width among flexible children.
    GameObject* row = canvas->AddChild("Row");
    row->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {310, 50});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->childControlWidth = h->childControlHeight = true;
    h->childForceExpandWidth = true;
    GameObject* a = row->AddChild("A");
    a->AddComponent<RectTransform>();
    GameObject* b = row->AddChild("B");
    b->AddComponent<RectTransform>();
    b->AddComponent<LayoutElement>()->flexibleWidth = 2;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(a->GetComponent<RectTransform>()->size().x, 100);
    EXPECT_FLOAT_EQ(b->GetComponent<RectTransform>()->size().x, 200);
}

TEST_F(UiWidgetsTest, HitTestingRespectsOrderCanvasGroupsAndSorting)
{
    int under = 0, over = 0, top = 0;
    ButtonAt(canvas, "Under", {0, 0}, &under);
    Button* overButton = ButtonAt(canvas, "Over", {0, 0}, &over);
    Step();
    Vector2 p = Center(overButton->gameObject());

    // The later sibling is drawn on top and takes the click.
    ASSERT_EQ(EventSystem::Raycast(p), overButton->gameObject());
    ClickAt(p);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);

    // A canvas group that does not block hits lets them through to what lies below.
    auto* group = overButton->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    ClickAt(p);
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);

    // A blocking but non-interactable group takes the hit and does nothing with it.
    group->blocksRaycasts = true;
    group->interactable = false;
    EXPECT_FALSE(overButton->IsInteractable());
    ClickAt(p);
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
    group->interactable = true;

    // A canvas with a higher sorting order is above, whatever the tree order; a lower one below.
    GameObject* high = Root("High", 10);
    ButtonAt(high, "Top", {0, 0}, &top);
    GameObject* low = Root("Low", -5);
    int lowest = 0;
    ButtonAt(low, "Lowest", {0, 0}, &lowest);
    Step();
    ClickAt(p);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(lowest, 0);

    // A press that is released elsewhere is no click.
    high->SetActive(false);
    Input::QueueMouseButton(0, true, p);
    Step();
    Input::QueueMouseButton(0, false, {5, 5});
    Step();
    EXPECT_EQ(over, 1);
    EXPECT_TRUE(EventSystem::Raycast({5, 5}) == nullptr);
}

TEST_F(UiWidgetsTest, TouchAndBackKeyReachInput)
{
    Input::QueueTouch(3, TouchPhase::Began, {100, 1000});
    Input::QueueKey(KeyCode::Escape, true);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 80); // y up from the bottom
    EXPECT_TRUE(Input::backKeyDown());
    Input::QueueTouch(3, TouchPhase::Moved, {110, 990});
    Input::QueueKey(KeyCode::Escape, false);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 10);
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Input::QueueTouch(3, TouchPhase::Ended, {110, 990});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(UiWidgetsTest, TypedTextReachesAFieldThatHasTheKeyboardAndNoShortcut)
{
    // Without a text field the keys are keys and typed text goes nowhere.
    Input::QueueKey(static_cast<KeyCode>('d'), true);
    Input::QueueText("d");
    Step();
    EXPECT_TRUE(Input::GetKeyDown(static_cast<KeyCode>('d')));
    EXPECT_EQ(Input::inputString(), "");
    Input::QueueKey(static_cast<KeyCode>('d'), false);
    Step();

    // With one the typing keys are text only (Backspace as "\b"); Escape and Return stay keys.
    Input::SetTextInputActive(true);
    struct Case
    {
        KeyCode key;
        const char* text;
        bool keyDown;
        const char* typed;
    };
    const Case cases[] = {
        {static_cast<KeyCode>('d'), "d", false, "d"},
        {static_cast<KeyCode>('7'), "7", false, "7"},
        {KeyCode::Space, " ", false, " "},
        {KeyCode::Backspace, "", false, "\b"},
        {static_cast<KeyCode>('o'), "ö", false, "ö"},
        {KeyCode::Escape, "", true, ""},
        {KeyCode::Return, "", true, ""},
    };
    for (const Case& c : cases)
    {
        Input::QueueKey(c.key, true);
        if (*c.text)
            Input::QueueText(c.text);
        Step();
        EXPECT_EQ(Input::GetKeyDown(c.key), c.keyDown) << c.typed;
        EXPECT_EQ(Input::inputString(), c.typed);
        Input::QueueKey(c.key, false);
        Step();
        EXPECT_EQ(Input::inputString(), "");
    }
    Input::SetTextInputActive(false);
}

TEST_F(UiWidgetsTest, SliderDropdownAndScrollViewFollowThePointer)
{
    // Slider: a press on the track's right quarter sets three quarters.
    GameObject* so = Box(canvas, "Slider", {0, 300}, {400, 40});
    GameObject* area = so->AddChild("Area");
    area->AddComponent<RectTransform>()->Stretch();
    GameObject* handle = area->AddChild("Handle");
    auto* hrt = handle->AddComponent<RectTransform>();
    auto* slider = so->AddComponent<Slider>();
    slider->handleRect = hrt;
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> values;
    slider->onValueChanged.Add([&](float v) { values.push_back(v); });
    Step();
    Vector2 c = Center(so);
    ClickAt({c.x + 100, c.y});
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 8); // 0.75 × 10 rounded
    EXPECT_FLOAT_EQ(hrt->anchorMin.x, 0.8f);
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->value(), 10);

    // Dropdown: a click opens the "Dropdown List" child above everything; a pick closes it.
    GameObject* dobj = Box(canvas, "Choice", {0, -100}, {300, 50});
    auto* dd = dobj->AddComponent<Dropdown>();
    dd->AddOptions(std::vector<std::string>{"EASY", "HARD"});
    int picked = -1;
    dd->onValueChanged.Add([&](int v) { picked = v; });
    Step();
    ClickAt(Center(dobj));
    ASSERT_TRUE(dd->IsExpanded());
    GameObject* list = dobj->Find(Dropdown::listName);
    ASSERT_NE(list, nullptr);
    Step();
    GameObject* item = list->FindDeep("Item 1: HARD");
    ASSERT_NE(item, nullptr);
    ClickAt(Center(item));
    EXPECT_EQ(picked, 1);
    EXPECT_FALSE(dd->IsExpanded());
    Step();
    EXPECT_EQ(dobj->Find(Dropdown::listName), nullptr);
    // The back key closes an open list.
    dd->Show();
    Step();
    Input::QueueKey(KeyCode::Escape, true);
    Step();
    EXPECT_FALSE(dd->IsExpanded());

    // Scroll view: content twice the viewport's height starts at the top (1) and the wheel moves it.
    GameObject* view = Box(canvas, "View", {-500, 0}, {300, 200});
    view->AddComponent<RectMask2D>();
    GameObject* content = view->AddChild("Content");
    auto* crt = content->AddComponent<RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 400};
    crt->SetAnchoredPosition({0, 0});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = crt;
    std::vector<Vector2> changes;
    scroll->onValueChanged.Add([&](Vector2 v) { changes.push_back(v); });
    Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0.5f);
    Step();
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 100);
    ASSERT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(changes.back().y, 0.5f);
    Input::QueuePointerMove(Center(view));
    Input::QueueScroll({0, -100}); // far past the end: clamped at the bottom
    Step(2);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    // Children outside the viewport are clipped out of hits.
    GameObject* hidden = Box(content, "Far", {0, -390}, {100, 20});
    hidden->AddComponent<Button>();
    scroll->SetVerticalNormalizedPosition(1);
    Step();
    EXPECT_EQ(EventSystem::Raycast(Center(hidden)), nullptr);
}

namespace
{
// The rectangles the drawing walk hands out (each found from its parent's on the way down) and the
// parts kept with each object follow every change, as rect() and the components themselves do.
TEST_F(UiWidgetsTest, RectanglesAndPartsFollowEveryChangeOfTheParent)
{
    GameObject* panel = Box(canvas, "Panel", {0, 0}, {800, 600});
    GameObject* middle = panel->AddChild("Middle");
    auto* middleRect = middle->AddComponent<RectTransform>();
    middleRect->Stretch(10, 20, 30, 40);
    GameObject* leaf = Box(middle, "Leaf", {5, 5}, {50, 50});
    auto* leafRect = leaf->GetComponent<RectTransform>();
    leafRect->anchorMin = {0.25f, 0.0f};
    leafRect->anchorMax = {0.75f, 1.0f};
    auto* panelRect = panel->GetComponent<RectTransform>();

    auto drawn = [&](GameObject* o) -> std::optional<Rect>
    {
        for (const auto& item : CanvasRenderer::Collect())
            if (item.graphic->gameObject() == o)
                return item.rect;
        return std::nullopt;
    };
    auto same = [](Rect a, Rect b)
    { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; };
    struct Change
    {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"size",
         [&] {
             panelRect->sizeDelta = {1000, 300};
         }},
        {"anchors", [&] { panelRect->Stretch(100, 50, 100, 50); }},
        {"pivot",
         [&] {
             middleRect->pivot = {0.0f, 1.0f};
         }},
        {"middle insets",
         [&] {
             middleRect->SetOffsets({0, 0}, {-200, -10});
         }},
        {"window size", [&] { renderer.SetOutputSize(1280, 720); }},
        {"parent replaced", [&] { middle->SetParent(canvas); }},
        {"back under a resized parent",
         [&]
         {
             middle->SetParent(panel);
             panelRect->sizeDelta = {333, 444};
         }},
    };
    for (const auto& c : changes)
    {
        c.apply();
        Step(1);
        auto r = drawn(leaf);
        ASSERT_TRUE(r) << c.what;
        EXPECT_TRUE(same(*r, leafRect->rect())) << c.what;
        // The layout stage left the anchored position where it was, in the new parent's frame.
        EXPECT_EQ(leafRect->anchoredPosition(), (Vector2{5, 5})) << c.what;
    }

    // Parts: a component added, destroyed or removed is seen at the next use.
    EXPECT_EQ(UiParts::Of(*leaf).graphics.size(), 1u);
    auto* second = leaf->AddComponent<Image>();
    EXPECT_EQ(UiParts::Of(*leaf).graphics.size(), 2u);
    Destroy(second);
    Step(1);
    EXPECT_EQ(UiParts::Of(*leaf).graphics.size(), 1u);
    EXPECT_EQ(UiParts::Of(*middle).canvas, nullptr);
    middle->AddComponent<Canvas>();
    EXPECT_NE(UiParts::Of(*middle).canvas, nullptr);
}

// A closed panel (its group at alpha 0, letting hits through) draws and catches nothing, and the walk
// does not look through it: but a group below that ignores its parents is drawn, a panel at alpha 0 that
// still blocks catches hits, and a tint fade in a closed panel goes on while it is closed.
TEST_F(UiWidgetsTest, ClosedPanelsDrawNothingButKeepTheirFadesAndTheirRevivedParts)
{
    GameObject* panel = Box(canvas, "Panel", {0, 0}, {800, 600});
    auto* group = panel->AddComponent<CanvasGroup>();
    GameObject* button = Box(panel, "Button", {-200, 0}, {200, 100});
    GameObject* badge = Box(panel, "Badge", {200, 0}, {100, 100});
    auto collected = [](GameObject* o)
    {
        for (const auto& item : CanvasRenderer::Collect())
            if (item.graphic->gameObject() == o)
                return true;
        return false;
    };
    Step();
    ASSERT_TRUE(collected(button));

    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    Step(2); // the second frame finds the hidden subtree as the first left it
    EXPECT_FALSE(collected(panel));
    EXPECT_FALSE(collected(button));
    EXPECT_EQ(EventSystem::Raycast(Center(button)), nullptr);

    // A fade begun while closed runs on: open again after it, the button shows its end colour.
    auto* image = button->GetComponent<Image>();
    image->CrossFadeColor((Color{0.5f, 0.5f, 0.5f, 1.0f}), 0.2f);
    Step(30);
    EXPECT_EQ(image->tintColor(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));

    // A group below that ignores its parents' groups is seen, even when it is set after the walk kept
    // what the closed panel holds.
    auto* own = badge->AddComponent<CanvasGroup>();
    Step();
    EXPECT_FALSE(collected(badge));
    own->ignoreParentGroups = true;
    EXPECT_TRUE(collected(badge));
    EXPECT_FALSE(collected(button));

    // At alpha 0 a panel that blocks hits still catches them.
    group->blocksRaycasts = true;
    EXPECT_EQ(EventSystem::Raycast(Center(button)), button);
}

// The layout stage leaves a closed panel as it is, and lays it out on the first frame it shows, before it
// is drawn: a row added while it was closed is drawn in its place at once.
TEST_F(UiWidgetsTest, ClosedPanelIsLaidOutOnTheFrameItShows)
{
    GameObject* column = Box(canvas, "Column", {0, 0}, {300, 500});
    auto* group = column->AddComponent<CanvasGroup>();
    auto* layout = column->AddComponent<VerticalLayoutGroup>();
    layout->childControlWidth = layout->childControlHeight = true;
    layout->childForceExpandWidth = true;
    auto row = [&](const std::string& name)
    {
        GameObject* r = Box(column, name, {0, 0}, {10, 10});
        r->AddComponent<LayoutElement>()->preferredHeight = 40.0f;
        return r;
    };
    row("First");
    Step();
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    Step();
    GameObject* second = row("Second");
    Step(3);

    group->alpha = 1.0f;
    Step();
    std::optional<CanvasItem> drawn;
    for (const auto& item : CanvasRenderer::Collect())
        if (item.graphic->gameObject() == second)
            drawn = item;
    ASSERT_TRUE(drawn.has_value());
    // Full width of the column, and below the first row.
    EXPECT_FLOAT_EQ(drawn->rect.width, 300);
    Rect bounds = second->GetComponent<RectTransform>()->WindowBounds();
    Rect columnBounds = column->GetComponent<RectTransform>()->WindowBounds();
    EXPECT_FLOAT_EQ(bounds.y, columnBounds.y + 40);
}

// Under a mask, an image far off the visible area is not drawn at all; one that reaches into it is, and
// so is a graphic that does not say how far past its rectangle it draws.
TEST_F(UiWidgetsTest, GraphicsFarOffTheirClipAreNotDrawn)
{
    class Unbounded : public Graphic
    {
    public:
        void Draw(DrawContext& ctx) override { EmitQuad(ctx, 0, {-5, -5, 10, 10}, {0, 0}, {1, 1}, color); }
    };
    GameObject* view = Box(canvas, "View", {0, 0}, {400, 200});
    view->AddComponent<RectMask2D>();
    struct Case
    {
        const char* name;
        Vector2 position; // from the view's centre; the view reaches 100 up and down
        bool unbounded;
        bool drawn;
    };
    const Case cases[] = {
        {"inside", {0, 0}, false, true},
        {"partly inside", {0, 120}, false, true},
        {"reaching the edge", {0, 124.5f}, false, true}, // 50 high: its lowest half pixel is in view
        {"just off the edge", {0, 160}, false, false},   // an image draws only within its rectangle
        {"far below", {0, -600}, false, false},
        {"far right", {900, 0}, false, false},
        {"unbounded, far below", {0, -600}, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* o = view->AddChild(c.name);
        o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, c.position, {100, 50});
        Color colour{0.2f, 0.4f, 0.6f, 1.0f};
        if (c.unbounded)
            o->AddComponent<Unbounded>()->color = colour;
        else
            o->AddComponent<Image>()->color = colour;
        Step();
        bool drawn = false;
        for (const auto& call : renderer.Calls())
            drawn = drawn || call.firstColor == colour;
        EXPECT_EQ(drawn, c.drawn);
        DestroyImmediate(o);
    }
}
} // namespace
