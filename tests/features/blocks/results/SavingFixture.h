#pragma once

#include "data/config/GetProcessingDialogCrossTimeProtocol.h"
#include "data/config/GetProcessingFailedTimeProtocol.h"
#include "data/config/GetTapsRequiredToShowVariateOnboardingProtocol.h"
#include "data/network/NetworkManagerImpl.h"
#include "platform/defaults/DefaultsStore.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"
#include "platform/http/HttpSession.h"
#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/KitDriver.h"
#include "tests/support/TempDir.h"
#include "ui/dialogs/MessageBarViewController.h"
#include "ui/notifications/OrnivelLocalNorificationsProtocol.h"

#include <QDirIterator>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>

namespace ornivel::test {

// What the remote configuration answers in these tests; the shared container's readers read it.
struct RemoteValues {
    static inline double dialogCross = 60;
    static inline double failed = 120;
    static inline qint64 taps = 5;
};

class RemoteDialogCross : public GetProcessingDialogCrossTimeProtocol {
public:
    double execute() const override { return RemoteValues::dialogCross; }
};
class RemoteFailed : public GetProcessingFailedTimeProtocol {
public:
    double execute() const override { return RemoteValues::failed; }
};
class RemoteTaps : public GetTapsRequiredToShowVariateOnboardingProtocol {
public:
    qint64 execute() const override { return RemoteValues::taps; }
};

// The shell's notifications as these tests see them: the titles the screens asked to post.
class RecordingNotifications : public OrnivelLocalNorificationsProtocol {
public:
    static inline QStringList titles;
    void requestAuthorization(std::function<void(bool)> completion) override { completion(true); }
    void trigger(const QString& title) override { titles << title; }
};

// The program's container as these screens see it: the transport over the shared session, the
// remote readers above and the recording notifications.
inline std::unique_ptr<Container> savingAssembly()
{
    auto container = std::make_unique<Container>();
    container->registerFactory<NetworkManagerProtocol>(
        [](Container&) { return std::make_shared<NetworkManagerImpl>(HttpSession::shared(), NetworkManagerConfig{}); },
        Scope::container);
    container->registerFactory<GetProcessingDialogCrossTimeProtocol>([](Container&) { return std::make_shared<RemoteDialogCross>(); },
                                                                     Scope::container);
    container->registerFactory<GetProcessingFailedTimeProtocol>([](Container&) { return std::make_shared<RemoteFailed>(); },
                                                                Scope::container);
    container->registerFactory<GetTapsRequiredToShowVariateOnboardingProtocol>([](Container&) { return std::make_shared<RemoteTaps>(); },
                                                                              Scope::container);
    container->registerFactory<OrnivelLocalNorificationsProtocol>([](Container&) { return std::make_shared<RecordingNotifications>(); },
                                                                  Scope::container);
    return container;
}

// A user-defaults file of the test's own, and the remote values back at their defaults.
class SavingEnvironment {
public:
    SavingEnvironment()
    {
        SharedContainer::install(&savingAssembly);
        m_previous = DefaultsStore::setStandard(std::make_shared<DefaultsStore>(m_dir.path(QStringLiteral("config/defaults.json"))));
        RemoteValues::dialogCross = 60;
        RemoteValues::failed = 120;
        RemoteValues::taps = 5;
        RecordingNotifications::titles.clear();
    }
    ~SavingEnvironment() { DefaultsStore::setStandard(m_previous); }

    QString path(const QString& name) const { return m_dir.path(name); }

private:
    TempDir m_dir;
    std::shared_ptr<DefaultsStore> m_previous;
};

// A picture with content, so that encoders keep it whole.
inline Image picture(int width, int height, QColor color = QColor(40, 90, 200))
{
    QImage bitmap(width, height, QImage::Format_RGB32);
    bitmap.fill(color);
    QPainter painter(&bitmap);
    for (int i = 0; i < width; i += 7) painter.fillRect(i, 0, 3, height, QColor((i * 37) % 255, (i * 11) % 255, 120));
    painter.end();
    return Image(bitmap);
}

// Every file under the folder, recursively, as absolute paths.
inline QStringList filesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    files.sort();
    return files;
}

// The alert on top of the window, if any.
inline AlertController* topAlert(Window& window)
{
    return qobject_cast<AlertController*>(KitDriver::topMost(&window));
}

// The headings of the message bars the screen carries.
inline QStringList messageBars(ViewController& screen)
{
    QStringList titles;
    for (const auto& child : screen.children())
        if (auto* bar = qobject_cast<MessageBarViewController*>(child.get())) titles << bar->configuration.title.value_or(QString());
    return titles;
}

} // namespace ornivel::test
