/*
 * Sets up what the picture editors have in common: the bar at the top, the sheet for the prompt
 * and the place of the snack bar. The three functions do not depend on one another and keep no
 * state of their own. The closures are moved into the bar's views and their tap handlers, so what
 * they capture must stay valid as long as those can be tapped.
 */
#include "ui/dialogs/EditorScreenChrome.h"

#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/controllers/NavigationBar.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/kit/controllers/ViewController.h"
#include "ui/dialogs/IconViews.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/dialogs/SnackBarView.h"
#include "ui/style/ViewPins.h"

namespace ornivel {

// upload and download are called unchecked on a tap, and an empty std::function throws when
// called, so both must be set.
void setupEditorNavigationBar(ViewController& screen, std::function<void()> back, std::function<void()> upload,
                              std::function<void()> download)
{
    NavigationController* navigation = screen.navigationController();
    // Without a navigation controller the bar's look is skipped, yet the items are still set on
    // the screen.
    if (navigation) {
        navigation->navigationBar()->setBackgroundColor(Color(Qt::transparent));
        navigation->setNavigationBarHidden(false, false);
    }
    auto* backView = new NavigationBarBackButtonView(QString(), navigation, std::move(back));
    QWidget* uploadView = makeUploadImageIconView();
    uploadView->setObjectName(QStringLiteral("uploadImageItem"));
    (new TapGestureRecognizer(uploadView))->addAction([upload = std::move(upload)](GestureRecognizer&) { upload(); });
    screen.navigationItem()->setLeftBarButtonItems({std::make_shared<BarButtonItem>(backView), std::make_shared<BarButtonItem>(uploadView)});
    QWidget* downloadView = makeDownloadIconView();
    downloadView->setObjectName(QStringLiteral("downloadItem"));
    (new TapGestureRecognizer(downloadView))->addAction([download = std::move(download)](GestureRecognizer&) { download(); });
    screen.navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(downloadView));
    // backView stands in for the bar's own back button; without this line both could show.
    screen.navigationItem()->setHidesBackButton(true);
}

void presentPromptSheet(ViewController& from, const std::shared_ptr<ViewController>& editor)
{
    if (!editor) return;
    auto navigation = std::make_shared<NavigationController>(editor);
    navigation->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    if (auto* sheet = navigation->sheetPresentationController()) {
        sheet->setDetents({SheetDetent::large()});
        sheet->setPrefersGrabberVisible(true);
        sheet->setPreferredCornerRadius(20);
    }
    from.present(navigation, true);
}

void pinSnackBarAbove(SnackBarView& bar, QWidget* area, std::optional<double> height)
{
    constexpr double kInset = 16;
    bar.setAttribute(Qt::WA_TransparentForMouseEvents);
    ViewPins& pins = ViewPins::of(&bar);
    pins.pin(PinAttribute::Leading, kInset);
    // Trailing and Bottom offsets are negative because they move inwards: with the area's bottom
    // at 600, the bar's bottom sits at 584.
    pins.pin(PinAttribute::Trailing, -kInset);
    pins.pin(PinAttribute::Bottom, -kInset, area);
    if (height) {
        // Cleared so that the bar's own height constraint does not compete with the pinned one.
        bar.setHeightConstraint(std::nullopt);
        pins.pin(PinAttribute::Height, *height);
    }
    pins.apply();
    bar.raise();
}

} // namespace ornivel
