// Dropdown: a control that shows its chosen option and, when clicked, opens a list of every option
// as a child named "Dropdown List" (drawn above everything, closed by a pick, a click outside or the
// back key); raises onValueChanged with the new index.
#pragma once

#include "platform/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace platform
{

class Image;

struct OptionData
{
    std::string text;
    SpritePtr image;
};

// The look of the opened list.
struct DropdownStyle
{
    float itemHeight = 56.0f;
    float maxListHeight = 340.0f;
    float padding = 6.0f;
    float fontSize = 28.0f;
    std::string font = "NotoSans-Regular";
    SpritePtr listSprite;
    SpritePtr itemSprite;
    Color listColor = Color::Hex(0x232A33);
    Color itemHighlightColor = Color::Hex(0x33404D);
    Color textColor = Color::Hex(0xE6EAEE);
    Color checkColor = Color::Hex(0x4FB3FF);
};

class Dropdown : public Selectable
{
public:
    static constexpr const char* listName = "Dropdown List";

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    DropdownStyle style;
    Signal<int> onValueChanged;

    int value() const { return current; }
    // Clamped to the options; raises onValueChanged when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& list);
    void ClearOptions();
    // Shows the chosen option's text (and picture) in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list); }

    void Start() override { RefreshShownValue(); }
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData&) override;

private:
    int current = 0;
    ObjectRef list;
    ObjectRef blocker;
};

} // namespace platform
