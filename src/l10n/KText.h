// KText: the localized text element; its text is a template with ${key} tokens (and optional
// parameters) rendered again, with the active language's font, whenever the language changes.
#pragma once

#include "platform/Signal.h"
#include "platform/ui/Text.h"

#include <map>
#include <optional>
#include <string>

namespace game
{

class LanguageSystem;

using TextParams = std::map<std::string, std::string>;

class KText : public platform::Text
{
public:
    // The template (the configured text at creation).
    std::string orjinalData;
    // Values for ${name} tokens inside the looked-up texts; none: such tokens are shown as written.
    std::optional<TextParams> param;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetTemplate(const std::string& value) override { SetTextWithKey(value); }
    const std::string& Template() const override { return orjinalData; }
    // Stores the template and parameters for good and renders.
    void SetTextWithKey(const std::string& content, std::optional<TextParams> parameters = std::nullopt);
    // Renders the template again in the active language.
    void UpdateTextKeyToLanguage();
    // Applies the active language's font.
    void FontUpdate();

    // The template rendered with a language system (none: tokens stay as written).
    static std::string Render(const std::string& templateText, const std::optional<TextParams>& parameters,
                              LanguageSystem* languages);

private:
    platform::Ref<LanguageSystem> subscribed;
    platform::ListenerId listener = 0;
};

} // namespace game
