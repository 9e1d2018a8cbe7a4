#pragma once

// The face-swap screens with the program's own container, its transport pointed at one stand-in
// that lives as long as the test program (the container is built once per process), a fake photo
// lab under the lab's identifier, and a navigation stack in a phone-sized window.
#include "features/blocks/enhance/facefix/FaceFixScreens.h"
#include "features/roads/face/swap/FaceSwapScreens.h"
#include "platform/core/Image.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "platform/http/HttpSession.h"
#include "platform/net/Reachability.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/settings/Settings.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "tools/standin/StandinServer.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/photolab/ImageDataset.h"
#include "ui/photolab/PhotoLabConfigurable.h"
#include "ui/photolab/PhotoLabDelegate.h"

#include <QImage>
#include <QPainter>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <optional>

namespace ornivel::test {

inline const QString kFaceSwapPath = QStringLiteral("/v1/ornivel/ios/edits/face_swap");
inline const QString kGenerationsPath = QStringLiteral("/v1/ornivel/ios/generations");

// Stands where the photo lab will be: remembers what the opener set, and hands back the picture
// a test chooses, after it has gone, as the lab does.
class FakePhotoLab : public ViewController, public PhotoLabConfigurable {
    Q_OBJECT
public:
    static inline int opened = 0;

    FakePhotoLab() { ++opened; }

    std::optional<PhotoLabParent> parent;
    std::optional<PhotoLabOutputType> outputType;
    PhotoLabDelegate* labDelegate = nullptr;

    void setParentVC(std::optional<PhotoLabParent> p) override { parent = p; }
    void setInputImageDataset(std::optional<ImageDataset>) override {}
    void setOutputType(std::optional<PhotoLabOutputType> type) override { outputType = type; }
    void setLabDelegate(PhotoLabDelegate* delegate) override { labDelegate = delegate; }
    void setImagePickingDelegate(ImagePickingDelegate*) override {}

    // The user picks a picture (or none: cancels).
    void pick(const std::optional<Image>& picture)
    {
        PhotoLabDelegate* delegate = labDelegate;
        dismiss(false, [delegate, picture] {
            if (delegate && picture) delegate->photoLabDidFinish(ImageDataset{picture, std::nullopt, std::nullopt});
        });
    }
};

class FaceSwapFixture : public ::testing::Test {
public:
    static standin::StandinServer& server()
    {
        static standin::StandinServer* shared = [] {
            auto* s = new standin::StandinServer;
            EXPECT_TRUE(s->start());
            return s;
        }();
        return *shared;
    }

    static Image astronaut() { return Image::fromFile(QStringLiteral(ORNIVEL_FIXTURES_DIR "/astronaut-256.png")); }
    // Two portraits side by side: two faces.
    static Image twoAstronauts()
    {
        const QImage one = astronaut().bitmap();
        QImage both(one.width() * 2, one.height(), QImage::Format_RGB32);
        QPainter painter(&both);
        painter.drawImage(0, 0, one);
        painter.drawImage(one.width(), 0, one);
        painter.end();
        return Image(both);
    }
    static Image landscape()
    {
        QImage bitmap(320, 200, QImage::Format_RGB32);
        QPainter painter(&bitmap);
        QLinearGradient sky(0, 0, 0, 200);
        sky.setColorAt(0, QColor(90, 150, 230));
        sky.setColorAt(1, QColor(40, 120, 60));
        painter.fillRect(bitmap.rect(), sky);
        painter.end();
        return Image(bitmap);
    }

protected:
    void SetUp() override
    {
        qputenv("ORNIVEL_PHOTO_LIBRARY_ACCESS", "authorized");
        Reachability::setTestOverride(true);
        Settings settings = Settings::shared();
        settings.generationApiBaseURL = server().generationBaseUrl();
        settings.feedbackBaseURL = server().feedbackBaseUrl();
        settings.generationApiToken = QStringLiteral("standin-token");
        settings.remoteConfigURL = server().remoteConfigUrl();
        Settings::setShared(settings);
        server().clearRecords();
        server().clearReplies();
        registerFaceFixScreens();
        registerFaceSwapScreens();
        Storyboard::registerFactory(PhotoLabConfigurable::kStoryboard, PhotoLabConfigurable::kIdentifier,
                                    [] { return std::make_shared<FakePhotoLab>(); });
        FakePhotoLab::opened = 0;
        navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        scope.show(navigation);
    }

    void TearDown() override { Reachability::setTestOverride(std::nullopt); }

    ViewController* top() { return KitDriver::topMost(&scope.window()); }
    FakePhotoLab* lab() { return qobject_cast<FakePhotoLab*>(top()); }
    DialogViewController* dialogOnTop() { return qobject_cast<DialogViewController*>(top()); }
    bool pickInLab(const std::optional<Image>& picture)
    {
        if (!runUntil([&] { return lab() != nullptr; })) return false;
        lab()->pick(picture);
        return true;
    }
    QList<standin::Record> recordsAt(const QString& path)
    {
        QList<standin::Record> found;
        for (const auto& record : server().records())
            if (record.path == path) found << record;
        return found;
    }
    // Lets every request, worker and posted event of the screens end and a second of the app's time
    // pass, so that whatever would follow them has come by now, however slow the machine.
    void waitUntilQuiet()
    {
        for (int round = 0; round < 3; ++round) {
            EXPECT_TRUE(runUntil([] { return HttpSession::shared()->runningCount() == 0; }, 120'000));
            QThreadPool::globalInstance()->waitForDone(120'000);
            PhotoLibrary::shared().waitForIdle();
            for (int step = 0; step < 20; ++step) {
                runPending();
                scope.advance(0.05);
            }
            runPending();
        }
    }
    // Both appearances, back to light afterwards.
    void shootBoth(const QString& name)
    {
        for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
            scope.window().setOverrideUserInterfaceStyle(style);
            shoot(name);
        }
        scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Light);
    }
    void shoot(const QString& name, const QString& heading = {})
    {
        EXPECT_TRUE(Screenshots::keep(&scope.window(), name + (scope.window().traitCollection().userInterfaceStyle == UserInterfaceStyle::Dark ? "_dark" : "_light"), heading));
    }

    KitScope scope;
    std::shared_ptr<NavigationController> navigation;
};

} // namespace ornivel::test
