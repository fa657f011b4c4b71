/*
 * Turns pointer and key input into spots on a country picture and back into ratio points that do
 * not depend on its size. Every path works on the spot list: input adds, moves or removes spots,
 * then CollectData rebuilds the points from the survivors and raises the signal. Loading runs the
 * other way, from a record through Show to placed spots. Positions in between are local units from
 * the rect's centre, so a ratio is converted with the sizes of the picture shown at that moment.
 */
#include "map/points/MapPointGenerator.h"

#include "map/CountrySilhouetteView.h"
#include "map/MapShapes.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

#include <limits>

namespace game
{
using platform::Vector2;

namespace
{
platform::RectTransform* RectOf(const platform::Component* c)
{
    return c && c->gameObject() ? c->gameObject()->GetComponent<platform::RectTransform>() : nullptr;
}
} // namespace

Vector2 MapPointGenerator::RectSize() const
{
    auto* rect = RectOf(this);
    return rect ? rect->size() : Vector2{};
}

// The silhouette view's size counts only once its width is positive; until then the rect itself
// stands in for the picture.
Vector2 MapPointGenerator::PictureSize() const
{
    if (auto* view = gameObject()->GetComponent<CountrySilhouetteView>();
        view && view->PictureSize().x > 0.0f)
        return view->PictureSize();
    return RectSize();
}

Vector2 MapPointGenerator::WindowToLocal(Vector2 pixel) const
{
    auto* rect = RectOf(this);
    if (!rect)
        return {};
    // Subtracting the rect's centre makes the result independent of the pivot: with a centre of
    // (100, 50), the point (120, 50) becomes (20, 0). Spots are anchored at the middle, so this
    // compares directly with their anchored positions.
    return rect->WindowToLocal(pixel) - rect->rect().center();
}

void MapPointGenerator::SetEditMode(bool value)
{
    editMode = value;
    // Forgetting the dragged spot makes the rest of a drag that is under way do nothing.
    dragged = {};
    for (auto& ref : explosions)
        if (auto* marker = ref.get(); marker && !marker->IsDestroyed())
        {
            marker->AnimatorSetActive(!editMode);
            if (!editMode)
                Loop(marker);
        }
}

// Clearing the handlers first lets this run again on each return from edit mode without stacking
// replays. Both references are checked when the callbacks run, since the spot or this tool may be
// gone by then, and the mode is read after the rest, so a replay due in edit mode is dropped.
void MapPointGenerator::Loop(CircleAnimation* marker)
{
    // Outside edit mode every spot pulses again after a short, random rest.
    marker->OnAnimationEnd.RemoveAll();
    platform::Ref<CircleAnimation> ref(marker);
    platform::Ref<MapPointGenerator> self(this);
    marker->OnAnimationEnd.Add(
        [ref, self]
        {
            auto* m = ref.get();
            if (!m)
                return;
            platform::Tween::DelayedCall(platform::CosmeticRandom::Range(0.2f, 1.4f),
                                         [ref, self]
                                         {
                                             auto* g = self.get();
                                             if (auto* again = ref.get(); again && g && !g->EditMode())
                                                 again->Play();
                                         })
                .SetLink(m);
        });
}

void MapPointGenerator::Update()
{
    using platform::Input;
    using platform::KeyCode;
    if (Input::GetKeyDown(KeyCode::Space))
    {
        SetEditMode(!editMode);
        platform::Log::Info("EditMode: {}", editMode ? "True" : "False");
    }
    if (!editMode)
        return;
    if (Input::GetKeyDown(KeyCode::Backspace))
    {
        DeleteLastObject();
        platform::Log::Info("DeleteLastObject");
    }
    // The right button removes the spot under the pointer.
    auto* rect = RectOf(this);
    // Update polls the mouse for the whole window, hence the test that the pointer is over this
    // rect.
    if (Input::GetMouseButtonDown(1) && rect && rect->ContainsWindowPoint(Input::pointerWindowPosition()))
        RemoveExplosionAt(WindowToLocal(Input::pointerWindowPosition()));
}

void MapPointGenerator::OnPointerClick(platform::PointerEventData& e)
{
    if (!editMode || e.button != 0)
        return;
    Vector2 local = WindowToLocal(e.position);
    if (deleteMode)
    {
        RemoveExplosionAt(local);
        return;
    }
    // A click on a spot keeps it (it may be dragged); elsewhere it adds one.
    if (Nearest(local))
        return;
    PlaceExplosion(local);
}

void MapPointGenerator::OnBeginDrag(platform::PointerEventData& e)
{
    dragged = {};
    if (!editMode || deleteMode)
        return;
    // The press position is used because the pointer has already moved when a drag begins and may
    // have left the hit radius. Finding no spot leaves the reference empty, and the drag is then
    // ignored.
    dragged = platform::Ref<CircleAnimation>(Nearest(WindowToLocal(e.pressPosition)));
}

void MapPointGenerator::OnDrag(platform::PointerEventData& e)
{
    auto* marker = dragged.get();
    if (!marker)
        return;
    // Ratio (1, 1) gives the limit on both sides of the centre: with a half size of (100, 60), a
    // pointer at (130, -20) puts the spot at (100, -20). The points are collected only when the
    // drag ends.
    Vector2 half = RatioToLocal({1.0f, 1.0f}, RectSize(), PictureSize());
    Vector2 local = WindowToLocal(e.position);
    // Spots stay on the picture.
    local.x = std::clamp(local.x, -half.x, half.x);
    local.y = std::clamp(local.y, -half.y, half.y);
    if (auto* rect = RectOf(marker))
        rect->SetAnchoredPosition(local);
}

void MapPointGenerator::OnEndDrag(platform::PointerEventData&)
{
    if (dragged)
    {
        dragged = {};
        CollectData();
    }
}

CircleAnimation* MapPointGenerator::PlaceExplosion(Vector2 local)
{
    return Place(local, true);
}

// With announce false the caller must run CollectData itself, which lets Show place a whole record
// and raise the signal once. A spot placed in edit mode stays paused and gets its replay handler
// when SetEditMode leaves that mode.
CircleAnimation* MapPointGenerator::Place(Vector2 local, bool announce)
{
    if (!explosionTemplate || !*explosionTemplate)
        return nullptr;
    auto* object = platform::SceneManager::Instantiate(*explosionTemplate, gameObject(), "Spot");
    auto* marker = object->GetComponent<CircleAnimation>();
    auto* rect = object->GetComponent<platform::RectTransform>();
    if (!marker || !rect)
    {
        platform::Log::Error("Map points: the spot template needs a RectTransform and a CircleAnimation");
        platform::DestroyImmediate(object);
        return nullptr;
    }
    rect->anchorMin = {0.5f, 0.5f};
    rect->anchorMax = {0.5f, 0.5f};
    rect->SetAnchoredPosition(local);
    marker->Pause();
    if (!editMode)
    {
        Loop(marker);
        marker->Play();
    }
    explosions.emplace_back(marker);
    if (announce)
    {
        platform::Log::Info("explosions added on ({:.1f}, {:.1f})", local.x, local.y);
        CollectData();
    }
    return marker;
}

CircleAnimation* MapPointGenerator::Nearest(Vector2 local)
{
    CircleAnimation* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto& ref : explosions)
    {
        auto* marker = ref.get();
        auto* rect = RectOf(marker);
        if (!marker || marker->IsDestroyed() || !rect)
            continue;
        float d = (rect->anchoredPosition() - local).Length();
        // Strictly nearer wins, so of two equally near spots the one placed first is taken. With a
        // radius of 24, spots 10 and 15 away give the first, and one 25 away is no hit.
        if (d <= hitRadius && d < bestDistance)
        {
            best = marker;
            bestDistance = d;
        }
    }
    return best;
}

bool MapPointGenerator::RemoveExplosionAt(Vector2 local)
{
    auto* marker = Nearest(local);
    if (!marker)
        return false;
    // The entry leaves the list first, so CollectData cannot count the spot whenever its
    // destruction takes effect.
    std::erase_if(explosions, [&](const platform::Ref<CircleAnimation>& r) { return r.get() == marker; });
    platform::Destroy(marker->gameObject());
    CollectData();
    return true;
}

void MapPointGenerator::DeleteLastObject()
{
    // Entries whose spot is already gone are dropped on the way, so one call still removes a live
    // spot if there is one.
    while (!explosions.empty())
    {
        auto* marker = explosions.back().get();
        explosions.pop_back();
        if (marker && !marker->IsDestroyed())
        {
            platform::Destroy(marker->gameObject());
            break;
        }
    }
    CollectData();
}

void MapPointGenerator::CollectData()
{
    data.points.clear();
    Vector2 rectSize = RectSize();
    Vector2 pictureSize = PictureSize();
    for (auto& ref : explosions)
        if (auto* marker = ref.get(); marker && !marker->IsDestroyed())
            if (auto* rect = RectOf(marker))
                data.points.push_back(LocalToRatio(rect->anchoredPosition(), rectSize, pictureSize));
    OnPointsChanged.Raise();
}

// Raises no signal and keeps the record's id and sprite; callers raise it, directly or through
// CollectData.
void MapPointGenerator::Clear()
{
    for (auto& ref : explosions)
        if (auto* marker = ref.get(); marker && !marker->IsDestroyed())
            platform::Destroy(marker->gameObject());
    explosions.clear();
    dragged = {};
    data.points.clear();
}

// Adds to the spots already there, so callers run Clear first. The silhouette is switched before
// the sizes are read, because the ratios must be scaled to the new picture.
void MapPointGenerator::Show(const CountryMapPoint& record)
{
    data = record.Clone();
    if (!data.sprite.empty())
    {
        auto* view = gameObject()->GetComponent<CountrySilhouetteView>();
        if (!view)
            view = gameObject()->AddComponent<CountrySilhouetteView>();
        std::string id = data.sprite;
        if (id.rfind(kCountrySilhouetteFolder, 0) == 0)
            id = id.substr(kCountrySilhouetteFolder.size());
        view->ShowCountry(id);
    }
    Vector2 rectSize = RectSize();
    Vector2 pictureSize = PictureSize();
    std::vector<Vector2> points = data.points;
    for (Vector2 p : points)
        Place(RatioToLocal(p, rectSize, pictureSize), false);
    CollectData();
}

bool MapPointGenerator::LoadFromAsset(const CountryMapPointData& asset, const std::string& id)
{
    Clear();
    // The first record with the id wins.
    for (const auto& record : asset.mapPoints)
        if (record._id == id)
        {
            Show(record);
            return true;
        }
    OnPointsChanged.Raise();
    return false;
}

void MapPointGenerator::ShowAllData(const CountryMapPointData& asset)
{
    if (editMode)
    {
        platform::Log::Error("You cant show all data when EditMode=true");
        return;
    }
    // Stopping the earlier run keeps two reviews from alternating on the picture. Each callback
    // holds its own copy of the record, so the asset need not outlive this call. The first record
    // shows at once, the third after two seconds, and the last one stays.
    review.Kill();
    review = platform::Sequence::Create().SetLink(this);
    platform::Ref<MapPointGenerator> self(this);
    for (const auto& record : asset.mapPoints)
    {
        review.AppendCallback(
            [self, record]
            {
                if (auto* g = self.get())
                {
                    g->Clear();
                    g->Show(record);
                }
            });
        review.AppendInterval(1.0f);
    }
}

} // namespace game
