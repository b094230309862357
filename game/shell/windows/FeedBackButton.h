#pragma once
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/shell/windows/OwnButtonClick.h"

// content/settings/FeedbackSettings.json: the address feedback goes to and the text keys of the
// prepared mail. The address is a setting so that no build carries it.
struct FeedbackSettings {
    std::string DeveloperEmail;
    std::string MessageTheme = "Feedback_Subject";
    std::string FillingLetter = "Feedback_Body";

    template <class A>
    void Serialize(A& a) {
        a("DeveloperEmail", DeveloperEmail);
        a("MessageTheme", MessageTheme);
        a("FillingLetter", FillingLetter);
    }
};

// Opens the device's mail program with a prepared, localised feedback message. Bound to the
// button on its own object.
class FeedBackButton : public engine::Behaviour {
public:
    void SetSettings(const FeedbackSettings& settings);

    void SendEmail();
    // The mail link as SendEmail opens it.
    std::string MailLink() const;

    // Web escaping writes a blank as "+", which mail programs show as it stands: "%20" instead.
    static std::string MyEscapeURL(std::string_view url);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _devoloperEmail;
    std::string _messageTheme;
    std::string _fillingLetter;
    OwnButtonClick _click;
};
