/*
 * Turns a press of the component's own button into a mailto link and hands it to the URL service.
 * Subject and body are looked up from their keys at each press, so the mail follows the current
 * language.
 */
#include "game/shell/windows/FeedBackButton.h"

#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "engine/text/Localization.h"

void FeedBackButton::SetSettings(const FeedbackSettings& settings) {
    _devoloperEmail = settings.DeveloperEmail;
    _messageTheme = settings.MessageTheme;
    _fillingLetter = settings.FillingLetter;
}

std::string FeedBackButton::MyEscapeURL(std::string_view url) {
    std::string escaped = engine::IUrlService::EscapeURL(url);
    std::string out;
    out.reserve(escaped.size());
    for (char c : escaped) {
        // Web escaping writes a literal plus as "%2B", so a "+" still present in its output stands
        // for a blank and can be replaced without harming the text.
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

std::string FeedBackButton::MailLink() const {
    const engine::Localization& table = engine::Localization::Current();
    return "mailto:" + _devoloperEmail + "?subject=" + MyEscapeURL(table.Get(_messageTheme)) +
           "&body=" + MyEscapeURL(table.Get(_fillingLetter));
}

void FeedBackButton::SendEmail() { engine::Services::Url().OpenURL(MailLink()); }

void FeedBackButton::OnEnable() { _click.Bind(this, ENGINE_METHOD(FeedBackButton::SendEmail)); }

void FeedBackButton::OnDisable() { _click.Unbind(); }
