/*
 * Turns a dialog kind into the texts, colours and closing rule its dialog shows, and remembers
 * which kind was set last. content() builds a fresh value on each call, so texts are looked up and
 * colours read at that moment, not once at start. Most kinds go through localizedContent, with
 * withErrorColors wrapped round it for the two that answer "Yes" or "No". The remembered kind is a
 * process-wide variable that content() neither reads nor writes.
 */
#include "ui/dialogs/DialogType.h"

#include "platform/kit/base/Localizable.h"
#include "ui/dialogs/SettingsProblemContent.h"
#include "ui/style/UIColor.h"

namespace ornivel {

namespace {

std::optional<DialogType> g_currentDialogType;

// The English texts double as lookup keys, so rewording one here without its table entry loses the
// translation. Without secondary the optional stays empty and the dialog hides that button; an
// empty string would still show it.
DialogContent localizedContent(const char16_t* title, const char16_t* message, const char16_t* primary,
                               const char16_t* secondary = nullptr)
{
    DialogContent c;
    c.title = localized(QString::fromUtf16(title));
    c.message = localized(QString::fromUtf16(message));
    c.primaryButtonText = localized(QString::fromUtf16(primary));
    if (secondary) c.secondaryButtonText = localized(QString::fromUtf16(secondary));
    return c;
}

// Takes its content by value, so the colours go onto a copy and the texts stay as given.
DialogContent withErrorColors(DialogContent c)
{
    c.primaryButtonColor = UIColor::errorContainer();
    c.primaryButtonTextColor = UIColor::onErrorContainer();
    return c;
}

} // namespace

DialogContent content(DialogType type)
{
    switch (type) {
    // Here the primary button is "Cancel" and the secondary discards; in DiscardChanges the
    // primary "Yes" discards. An owner must look at the kind before acting on didTapPrimary.
    case DialogType::DiscardResult:
        return localizedContent(u"Discard Results?", u"All the changes made will be lost", u"Cancel", u"Discard");
    case DialogType::DiscardChanges:
        return withErrorColors(localizedContent(
            u"Discard changes?", u"This will discard all changes, and they cannot be undone.", u"Yes", u"No"));
    case DialogType::DiscardProcessing:
        return withErrorColors(localizedContent(
            u"Discard Processing?", u"Image generation request is underway. Are you sure you want to cancel it?",
            u"Yes", u"No"));
    case DialogType::ProcessingFailed:
        return localizedContent(u"Processing Failed", u"There seems to be a hiccup. The Photo could not be processed.",
                                u"Try Again", u"Exit");
    case DialogType::NoInternetConnection:
        return localizedContent(u"Network Error", u"Please check your internet connection and try again.",
                                u"Try Again", u"Cancel");
    case DialogType::ExplicitWords:
        return localizedContent(u"NSFW Content Detected",
                                u"This content violates our community guidelines and NSFW policy",
                                u"Try another prompt");
    case DialogType::FaceNotDetected:
        return localizedContent(u"Face not detected!",
                                u"There is no face detected in your selected image. Please select one with the face.",
                                u"Okay");
    case DialogType::MultipleFaceDetected:
        return localizedContent(u"Multiple faces detected!",
                                u"There are multiple faces detected in your selected image. Please select an image "
                                u"with a single face in it.",
                                u"Ok", u"Help");
    case DialogType::FaceNotDetectedEdit:
        return localizedContent(u"Face not detected!", u"The generated image doesn\u2019t have a face.",
                                u"Edit Prompt", u"Regenerate");
    case DialogType::Custom:
        // A service's own word still needs a heading that says what it is about.
        return DialogContent{localized(QStringLiteral("Processing Failed")), {}, QStringLiteral("Try Again"),
                             QStringLiteral("Contact Us"), {}, {}};
    case DialogType::SettingsProblem: {
        // Settings are read at start only, so trying again here would be refused again: OK closes.
        DialogContent c{SettingsProblemContent::title(), {}, localized(QStringLiteral("OK")), {}, {}, {}};
        // Sends the primary tap through closeBtn(), so the owner hears didClose and not
        // didTapPrimary.
        c.primaryCloses = true;
        return c;
    }
    }
    // Reached only by a value outside the enumerators, since each case returns. The switch has no
    // default, so a compiler can warn when a new kind is left out.
    return {};
}

std::optional<DialogType> currentDialogType()
{
    return g_currentDialogType;
}

void setCurrentDialogType(std::optional<DialogType> type)
{
    g_currentDialogType = type;
}

} // namespace ornivel
