// The image settings from the side menu: PNG as the save format and "ask when downloading" on,
// then a result saved one at a time lands as a PNG in the album, and a bulk save asks for the
// folder first and saves there.
#include "data/config/StandardDefaults.h"
#include "features/roads/onboarding/help/ImageSettingsViewController.h"
#include "features/blocks/results/BulkSaveActionViewController.h"
#include "features/blocks/results/SaveImagePathViewController.h"
#include "features/blocks/results/SaveViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Switch.h"
#include "platform/kit/views/TextField.h"
#include "tests/app/roads/SideMenuSheets.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Every file under the Pictures folder, as paths below it.
QStringList pictures()
{
    const QString root = qEnvironmentVariable("XDG_PICTURES_DIR");
    QStringList found;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) found << QDir(root).relativeFilePath(it.next());
    found.sort();
    return found;
}

// A save reserves its file's name before the picture is written over it in one step, so a
// listed file may still be empty for a moment.
bool written(const QStringList& relativePaths)
{
    for (const QString& path : relativePaths)
        if (QFileInfo(qEnvironmentVariable("XDG_PICTURES_DIR") + u'/' + path).size() == 0) return false;
    return true;
}

bool isPng(const QString& relativePath)
{
    QFile file(qEnvironmentVariable("XDG_PICTURES_DIR") + u'/' + relativePath);
    return file.open(QIODevice::ReadOnly) && file.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8);
}

using ImageSettingsRoad = SideMenuRoad;

TEST_F(ImageSettingsRoad, PngAndAskWhenDownloadingShapeTheSaves)
{
    auto* sheet = dynamic_cast<ImageSettingsViewController*>(openFromSideMenu(QStringLiteral("imageSettingsView")));
    ASSERT_TRUE(sheet) << screens().toStdString();
    EXPECT_TRUE(sheet->jpgImageSettingView()->isSelected()) << "JPG until another is chosen";
    ASSERT_TRUE(KitDriver::tap(sheet->pngImageSettingView())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(sheet->askWhenDownloadingSwitch())) << KitDriver::failureReason().toStdString();
    EXPECT_TRUE(sheet->pngImageSettingView()->isSelected());
    EXPECT_FALSE(sheet->jpgImageSettingView()->isSelected());
    EXPECT_EQ(StandardDefaults::shared().saveImageFormat(), ImageSaveFormat::png);
    EXPECT_TRUE(StandardDefaults::shared().askWhenDownloading());
    screenshot("image_settings_png_ask");
    ASSERT_TRUE(KitDriver::tap(sheet->view(), QStringLiteral("cancelButton"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitForScreen<TextToImageBaseViewController>()) << screens().toStdString();
    auto* result = generateFromHome(QStringLiteral("a red kite over the dunes"));
    ASSERT_TRUE(result) << screens().toStdString();

    // One picture through the save screen: a PNG in the album.
    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("downloadItem"))) << KitDriver::failureReason().toStdString();
    auto* save = waitForScreen<SaveViewController>();
    ASSERT_TRUE(save) << screens().toStdString();
    ASSERT_TRUE(waitFor([&] { return pictures().size() == 1 && written(pictures()); })) << pictures().join(", ").toStdString();
    const QString single = pictures().at(0);
    EXPECT_TRUE(single.startsWith(QStringLiteral("Ornivel/"))) << single.toStdString();
    EXPECT_TRUE(single.endsWith(QStringLiteral(".png"))) << single.toStdString();
    EXPECT_TRUE(isPng(single)) << single.toStdString();
    ASSERT_TRUE(KitDriver::tap(save->view()->window(), QStringLiteral("backButton"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return topMost() == result; })) << screens().toStdString();

    // In bulk: the folder is asked for first, and the pictures go there.
    auto* bulk = openBulkSave();
    ASSERT_TRUE(bulk) << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(bulk->view(), QStringLiteral("downloadCollectionButton"))) << KitDriver::failureReason().toStdString();
    auto* ask = waitForScreen<SaveImagePathViewController>();
    ASSERT_TRUE(ask) << screens().toStdString();
    EXPECT_EQ(pictures().size(), 1) << "nothing saved before the folder is given";
    ASSERT_TRUE(KitDriver::typeText(ask->folderNameTextField(), QStringLiteral("Kites"))) << KitDriver::failureReason().toStdString();
    screenshot("save_ask_folder");
    ASSERT_TRUE(KitDriver::tap(ask->downloadButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return pictures().size() == 2 && written(pictures()); })) << pictures().join(", ").toStdString();
    QStringList saved = pictures();
    saved.removeAll(single);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved.at(0).contains(QStringLiteral("Kites"))) << saved.at(0).toStdString();
    EXPECT_TRUE(isPng(saved.at(0))) << saved.at(0).toStdString();
}

} // namespace
