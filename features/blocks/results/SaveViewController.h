#pragma once

#include "platform/core/Image.h"
#include "ui/dialogs/BaseViewController.h"

#include <QPointer>
#include <QSizeF>

#include <optional>

namespace ornivel {

class Button;
class ImageView;
class Label;
class PhotoLibrary;

// The screen that keeps one result: it shows the image large, saves it into the "Ornivel" album
// half a second after each appearance (not after coming back from the full-screen view),
// confirms the save with a notice, and offers the share sheet and a full-screen view.
class SaveViewController : public BaseViewController {
    Q_OBJECT
public:
    static constexpr double kAutoSaveDelay = 0.5;
    static constexpr double kNoticeHold = 2.0;
    static constexpr double kNoticeFadeDelay = 1.0;
    static constexpr double kNoticeFadeDuration = 0.5;
    static inline const QString kAlbumName = QStringLiteral("Ornivel");
    static inline const QString kPermissionMessage =
        QStringLiteral("Please give Photo Library access in settings in order to save photos.");

    // Saves into the given library (the user's by default).
    explicit SaveViewController(PhotoLibrary* library = nullptr);

    bool isZoomed = false;
    std::optional<Image> image;
    std::optional<Image> imageToSave;

    // The size of the image view inside a container: full height for a portrait picture, full
    // width for a landscape one, the whole container for a square one; never larger than the
    // container.
    static QSizeF fittedImageSize(const QSizeF& image, const QSizeF& container);

    // The outlets; these load the view.
    QWidget* imageContainerView();
    ImageView* mainImageView();
    QWidget* imageSaveDialog();
    Label* shareArtworkTextLabel();
    Button* shareBtn();
    // Number of saves that have finished since the screen was made, either way.
    int finishedSaves() const { return m_finishedSaves; }

    virtual void updateImageSize();
    virtual void setupNavigationBar();
    virtual void setupShareArtworkLabel();
    // The save.
    virtual void didTapOnRightButton();
    virtual void enlargeImage();
    virtual void normalShare();
    virtual void close();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void traitCollectionDidChange(const std::optional<TraitCollection>& previous) override;

private:
    void saveFinished(bool success, const std::optional<QString>& failure);
    void showSavedNotice();

    PhotoLibrary* m_library;
    int m_finishedSaves = 0;
    QPointer<QWidget> m_imageContainerView;
    QPointer<ImageView> m_mainImageView;
    QPointer<QWidget> m_imageSaveDialog;
    QPointer<Label> m_shareArtworkTextLabel;
    QPointer<Button> m_shareBtn;
};

} // namespace ornivel
