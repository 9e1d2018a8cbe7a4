#pragma once

#include "platform/kit/services/Pasteboard.h"
#include "platform/kit/services/ShareSheet.h"

#include <functional>

namespace ornivel {

// The desktop's share sheet: an action sheet offering "Save Image" (pictures only), "Copy" and
// "Cancel". Saving asks for a file (a save dialog unless a chooser is given) and writes each
// picture as PNG, whole or not at all; copying puts the first picture, else the texts and
// addresses one per line, on the pasteboard.
class ShareSheetDialog : public ShareSheet {
public:
    // The path to save to for a suggested file name; empty when the user declined.
    using PathChooser = std::function<QString(const QString& suggestedName)>;

    explicit ShareSheetDialog(PathChooser chooser = {}, std::shared_ptr<Pasteboard> pasteboard = {});

    void share(const QList<ShareItem>& items, ViewController* presenter, Completion completion) override;

    // Writes the pictures: the first to path, the others beside it with "-2", "-3", ... added.
    static bool savePictures(const QList<Image>& pictures, const QString& path);

    // The first picture, else the texts and addresses one per line.
    static void copy(const QList<ShareItem>& items, Pasteboard& pasteboard);

private:

    PathChooser m_chooser;
    std::shared_ptr<Pasteboard> m_pasteboard;
};

} // namespace ornivel
