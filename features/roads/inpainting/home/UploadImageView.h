#pragma once

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace ornivel {

// The upload tile's content: the upload icon in a round well, "Upload Image", and the opener's
// heading and description, centred.
class UploadImageView : public QWidget {
    Q_OBJECT
public:
    explicit UploadImageView(QWidget* parent = nullptr);

    QString xibID = QStringLiteral("UploadImageView");
    std::function<void()> onUploadImageTapped;

    Label* headerLabel() const { return m_headerLabel; }
    Label* actionLabel() const { return m_actionLabel; }
    ImageView* uploadImageIcon() const { return m_uploadImageIcon; }
    QWidget* uploadBackgroundView() const { return m_uploadBackgroundView; }
    Label* descriptionLabel() const { return m_descriptionLabel; }

    void uploadImageTapped();

private:
    QPointer<Label> m_headerLabel;
    QPointer<Label> m_actionLabel;
    QPointer<ImageView> m_uploadImageIcon;
    QPointer<QWidget> m_uploadBackgroundView;
    QPointer<Label> m_descriptionLabel;
};

} // namespace ornivel
