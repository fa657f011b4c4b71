/*
 * Makes the basic widgets that the advertisement screens are composed of. The makers build on each
 * other: Element creates a child with a rect transform, Box and Label place such a child and add a
 * graphic, and TextButton is a Box with a Button and a Label on top. Each returns the component or
 * object it made, so a caller can still adjust it afterwards.
 */
#include "ads/ui/AdWidgets.h"

#include "platform/SceneManager.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game::adui
{
using namespace platform;

GameObject* Element(GameObject* parent, const std::string& name)
{
    GameObject* o = parent->AddChild(name);
    o->AddComponent<RectTransform>();
    return o;
}

GameObject* OverlayCanvas(const std::string& name, int sortingOrder)
{
    // Since no scene change removes this object, whoever asks for it has to keep a reference and
    // destroy it.
    GameObject* o = SceneManager::PersistentScene().CreateObject(name);
    o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
}

Image* Backdrop(GameObject* object, Color color)
{
    auto* rt = object->GetComponent<RectTransform>();
    // Works both on canvas roots and elements that already have a rect transform and on plain
    // objects handed to a template.
    if (!rt)
        rt = object->AddComponent<RectTransform>();
    rt->Stretch();
    auto* image = object->AddComponent<Image>();
    image->color = color;
    return image;
}

Image* Box(GameObject* parent, const std::string& name, Color color, Vector2 anchor, Vector2 position,
           Vector2 size)
{
    GameObject* o = Element(parent, name);
    o->GetComponent<RectTransform>()->Place(anchor, position, size);
    auto* image = o->AddComponent<Image>();
    image->sprite = SpriteLibrary::Get("UI/Rounded");
    // Slicing keeps the rounded corners at their own size while the middle stretches, so one
    // sprite serves boxes of any proportion.
    image->type = ImageType::Sliced;
    image->color = color;
    return image;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size, Color color,
            Vector2 anchor, Vector2 position, Vector2 boxSize, bool bold)
{
    GameObject* o = Element(parent, name);
    o->GetComponent<RectTransform>()->Place(anchor, position, boxSize);
    auto* label = o->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    // Centred by default; a caller wanting another alignment sets it on the returned label, as the
    // tag line of the house advertisement does.
    label->alignment = TextAnchor::MiddleCenter;
    return label;
}

Button* TextButton(GameObject* parent, const std::string& name, const std::string& label, Color color,
                   Vector2 anchor, Vector2 position, Vector2 size)
{
    Image* background = Box(parent, name, color, anchor, position, size);
    // Replaces the sprite that Box has just set; the sliced type and the colour stay.
    background->sprite = SpriteLibrary::Get("UI/RoundedSmall");
    GameObject* o = background->gameObject();
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = background;
    // The caption gets the button's full size around its centre, and with wrapping off a long
    // caption stays on one line instead of breaking.
    auto* text = Label(o, "Label", label, 28.0f, colors::kText, {0.5f, 0.5f}, {0, 0}, size, true);
    text->wrap = false;
    return button;
}

} // namespace game::adui
