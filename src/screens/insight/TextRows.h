// TextRows: a list of label and value rows shown under a content object, one row object per row made
// from a template (it holds a KText "Label" and a Text or KText "Value", and may hold KTexts "Detail" and
// "Note"); rows are made again on each Show.
#pragma once

#include "l10n/KText.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SceneManager.h"

#include <optional>
#include <string>
#include <vector>

namespace game
{

struct TextRow
{
    std::string label; // a template (${key} tokens)
    TextParams params;
    std::string value;  // a template too; numbers are shown as written
    std::string detail; // a second line under the label, in the row's "Detail" text (when it has one)
    std::string note;   // the row's "Note" text (when it has one)
    int indent = 0;     // levels of indentation
    bool strong = false;
    std::optional<platform::Color> valueColor;
    std::string name; // the row object's name (for screen scripts); "Row<n>" when empty
};

class TextRows : public platform::Component
{
public:
    platform::ObjectRef content;
    platform::ObjectTemplate rowTemplate;
    // Canvas units of one level of indentation.
    float indentWidth = 36.0f;
    platform::Color strongColor = platform::Color::White();

    void Show(const std::vector<TextRow>& rows);
    size_t Count() const { return made.size(); }

private:
    std::vector<platform::ObjectRef> made;
};

} // namespace game
