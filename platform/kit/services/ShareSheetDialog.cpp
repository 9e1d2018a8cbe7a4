/*
 * Offers saving and copying of shared items in an action sheet. share builds the actions and
 * presents them; the chosen one calls savePictures or copy and then finish, which passes the
 * result to the caller's completion. The completion sits in a shared holder that is emptied on
 * first use, so whichever path ends the sheet, it runs once at most.
 */
#include "platform/kit/services/ShareSheetDialog.h"

#include "platform/dispatch/Scheduler.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/files/DesktopFolders.h"
#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/base/Localizable.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace ornivel {

namespace {

QString defaultChooser(const QString& suggestedName)
{
    const QString folder = DesktopFolders::pictures();
    // Returns an empty string when the user cancels, which share reports as a save not carried
    // out.
    return QFileDialog::getSaveFileName(nullptr, localized(QStringLiteral("Save Image")), QDir(folder).filePath(suggestedName),
                                        QStringLiteral("PNG (*.png)"));
}

// Used where share has no user choice to wait for, so the completion is not called from within
// share itself.
void completeLater(ShareSheet::Completion completion, ShareSheet::Result result)
{
    if (!completion) return;
    Scheduler::current().schedule(0, nullptr, [completion = std::move(completion), result] { completion(result); });
}

} // namespace

// Without a chooser the file dialog is used; without a pasteboard, share takes the shared one each
// time it runs.
ShareSheetDialog::ShareSheetDialog(PathChooser chooser, std::shared_ptr<Pasteboard> pasteboard)
    : m_chooser(chooser ? std::move(chooser) : PathChooser(defaultChooser)), m_pasteboard(std::move(pasteboard))
{
}

bool ShareSheetDialog::savePictures(const QList<Image>& pictures, const QString& path)
{
    if (pictures.isEmpty() || path.isEmpty()) return false;
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
    for (int i = 0; i < pictures.size(); ++i) {
        // The first picture takes the chosen path and later ones a number: three pictures saved to
        // trip.png become trip.png, trip-2.png and trip-3.png. A path without a suffix gets .png,
        // so trip also becomes trip.png.
        const QString target = i == 0 && !info.suffix().isEmpty()
                                   ? path
                                   : info.dir().filePath(info.completeBaseName() + (i == 0 ? QString() : QStringLiteral("-%1").arg(i + 1)) +
                                                         QLatin1Char('.') + suffix);
        const QByteArray png = pictures[i].pngData();
        // The first failure ends the save with false; files already written stay where they are.
        if (png.isEmpty()) return false;
        AtomicFileWriter::Options chosenFolder;
        chosenFolder.createFolder = false; // the user picked the folder; a missing one is a failure
        if (!AtomicFileWriter::write(target, png, chosenFolder)) return false;
    }
    return true;
}

void ShareSheetDialog::copy(const QList<ShareItem>& items, Pasteboard& pasteboard)
{
    // A picture takes precedence: the first one found is copied alone, and texts, addresses and
    // further pictures are left out.
    for (const ShareItem& item : items) {
        if (!item.image.isNull()) {
            pasteboard.setImage(item.image);
            return;
        }
    }
    QStringList lines;
    // An item with both a text and an address gives two lines, the text first.
    for (const ShareItem& item : items) {
        if (!item.text.isEmpty()) lines << item.text;
        if (!item.url.isEmpty()) lines << item.url.toString();
    }
    pasteboard.setString(lines.join(QLatin1Char('\n')));
}

void ShareSheetDialog::share(const QList<ShareItem>& items, ViewController* presenter, Completion completion)
{
    if (!presenter || items.isEmpty()) {
        completeLater(std::move(completion), {});
        return;
    }
    QList<Image> pictures;
    for (const ShareItem& item : items)
        if (!item.image.isNull()) pictures << item.image;

    auto done = std::make_shared<Completion>(std::move(completion));
    auto finish = [done](Result result) {
        if (*done) {
            // Moved out and cleared before the call, so that a second finish, even from within the
            // completion, finds nothing to run.
            auto c = std::move(*done);
            *done = nullptr;
            c(result);
        }
    };
    auto sheet = std::make_shared<AlertController>(QString(), QString(), AlertController::Style::ActionSheet);
    if (!pictures.isEmpty()) {
        // The actions capture copies and not this dialog, so they still work if the shared sheet
        // is replaced while they are on screen.
        sheet->addAction({localized(QStringLiteral("Save Image")), AlertAction::Style::Default, [chooser = m_chooser, pictures, finish] {
                              const QString path = chooser(QStringLiteral("image.png"));
                              if (path.isEmpty()) return finish({Activity::SaveToFile, false});
                              finish({Activity::SaveToFile, savePictures(pictures, path)});
                          }});
    }
    // Resolved when the sheet is built, so replacing the shared pasteboard while it is open does
    // not change where Copy writes.
    const auto pasteboard = m_pasteboard ? m_pasteboard : Pasteboard::shared();
    sheet->addAction({localized(QStringLiteral("Copy")), AlertAction::Style::Default, [pasteboard, items, finish] {
                          copy(items, *pasteboard);
                          finish({Activity::Copy, true});
                      }});
    sheet->addAction({localized(QStringLiteral("Cancel")), AlertAction::Style::Cancel, [finish] { finish({}); }});
    // Without a title the sheet is read by what it is (its view is made with its actions).
    sheet->view()->setAccessibleName(localized(QStringLiteral("Share")));
    presenter->present(sheet, true);
    // Presenting can be refused (the presenter is busy or off screen): then nothing was shared.
    if (presenter->presentedViewController() != sheet.get()) completeLater([finish](Result r) { finish(r); }, {});
}

} // namespace ornivel
