#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace ornivel {

class ImageView;
class Label;

// The upload tile's content: the upload icon in a round well, "Upload Image", and the opener's
// heading and description, centred.
class UploadImageView : public QWidget {
    Q_OBJECT
public:
    explicit UploadImageView(QWidget* parent = nullptr);

    QString xibID = QStringLiteral("UploadImageView");
    std::function<void()> onUploadImageTapped;

    Label* headerLabel() const;
    Label* actionLabel() const;
    ImageView* uploadImageIcon() const;
    QWidget* uploadBackgroundView() const { return m_uploadBackgroundView; }
    Label* descriptionLabel() const;

    void uploadImageTapped();

private:
    QPointer<Label> m_headerLabel;
    QPointer<Label> m_actionLabel;
    QPointer<ImageView> m_uploadImageIcon;
    QPointer<QWidget> m_uploadBackgroundView;
    QPointer<Label> m_descriptionLabel;
};

} // namespace ornivel
