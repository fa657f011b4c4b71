/*
 * Builds one object per row from a template and fills its child texts by name. Show replaces the
 * whole list each time, and `made` holds the row objects it must remove next time.
 */
#include "screens/insight/TextRows.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace game
{

void TextRows::Show(const std::vector<TextRow>& rows)
{
    // Old rows go before the checks below, so a missing content object or template leaves an empty
    // list, not stale rows.
    for (auto& ref : made)
        if (auto* o = ref.get())
            platform::DestroyImmediate(o);
    made.clear();
    auto* parent = content.get();
    if (!parent || !rowTemplate)
        return;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const TextRow& row = rows[i];
        platform::GameObject* o = platform::SceneManager::Instantiate(rowTemplate, parent);
        if (!o)
            continue;
        // The number follows the row's place in the input, so the first unnamed row is "Row1" even
        // if other rows have names.
        o->name = row.name.empty() ? "Row" + std::to_string(i + 1) : row.name;
        const std::optional<TextParams> params =
            row.params.empty() ? std::nullopt : std::optional(row.params);
        if (auto* labelObject = o->FindDeep("Label"))
            if (auto* label = labelObject->GetComponent<KText>())
            {
                label->SetTextWithKey(row.label, params);
                label->bold = row.strong;
                if (row.indent > 0)
                    if (auto* rt = labelObject->GetComponent<platform::RectTransform>())
                    {
                        // The indent is added to the template's own left offset: level 2 at the
                        // default width moves it by 72 units. The right edge stays put.
                        auto min = rt->offsetMin();
                        rt->SetOffsets({min.x + indentWidth * static_cast<float>(row.indent), min.y},
                                       rt->offsetMax());
                    }
            }
        for (auto [childName, text] : {std::pair{"Detail", &row.detail}, std::pair{"Note", &row.note}})
            if (auto* child = o->FindDeep(childName))
                if (auto* k = child->GetComponent<KText>())
                    k->SetTextWithKey(*text, params);
        if (auto* valueObject = o->FindDeep("Value"))
            if (auto* value = valueObject->GetComponent<platform::Text>())
            {
                // A KText takes the row's params along with the template; a plain Text gets the
                // template alone.
                if (auto* k = dynamic_cast<KText*>(value))
                    k->SetTextWithKey(row.value, params);
                else
                    value->SetTemplate(row.value);
                value->bold = row.strong;
                // An explicit colour wins over the strong one; with neither, the template's colour
                // remains.
                if (row.valueColor)
                    value->color = *row.valueColor;
                else if (row.strong)
                    value->color = strongColor;
            }
        made.emplace_back(o);
    }
}

} // namespace game
