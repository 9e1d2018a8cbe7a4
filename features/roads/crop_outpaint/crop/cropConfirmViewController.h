#pragma once

#include "ui/dialogs/BaseViewController.h"

#include <QPointer>
#include <QSizeF>

namespace ornivel {

class Button;
class ImageView;
class LayerView;

// A small confirmation screen of the photo lab: one picture fitted into the page, keeping its
// proportions, with a "Done" item that closes the lab. Registered as "PhotoLab" /
// "cropConfirmViewController"; the lab's flow opens it nowhere.
class cropConfirmViewController : public BaseViewController {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("cropConfirmViewController");
    static constexpr QSizeF kDoneSize{110, 34};

    cropConfirmViewController();
    ~cropConfirmViewController() override;

    QWidget* mainView();
    ImageView* imageView();
    Button* doneButton();
    // The image view's size, as its width and height constraints hold it.
    double imageWidth = 0;
    double imageHeight = 0;

    // The picture fitted into the main view: the full width for a wide picture, the full height
    // for a tall one, both for a square one; nothing changes without a picture.
    static std::optional<QSizeF> fittedSize(const QSizeF& picture, const QSizeF& mainView);
    void fitImage();

    void didTapOnRightButton();
    void replace(QObject* sender);
    void mask(QObject* sender);

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_mainView;
    QPointer<ImageView> m_imageView;
    QPointer<Button> m_doneButton;
};

} // namespace ornivel
