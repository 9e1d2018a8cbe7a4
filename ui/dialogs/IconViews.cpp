#include "ui/dialogs/IconViews.h"

#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/base/Localizable.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewLayout.h"

namespace ornivel {

QWidget* makeIconView(const QString& imageNamed)
{
    auto* holder = new QWidget;
    holder->setObjectName(imageNamed + QStringLiteral("IconView"));
    constrainSize(holder, 44, 44);
    holder->setFixedSize(44, 44);

    auto* image = new ImageView(ImageAssets::named(imageNamed), holder);
    image->setObjectName(QStringLiteral("iconImageView"));
    image->setContentMode(ContentMode::ScaleAspectFit);
    // Drawn in the palette colour, which keeps following the appearance.
    image->setRenderingMode(ImageRenderingMode::Template);
    image->setTintColor(UIColor::requiredNamedColor(QStringLiteral("OnSurface")));
    // Clicks land on the holder, which carries the tap recognizer.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    constrainSize(image, 22, 22);
    centerInSuperview(image);
    return holder;
}

// Icons alone on screen: each is named by what a tap on it does.
QWidget* makeDownloadIconView()
{
    QWidget* icon = makeIconView(QStringLiteral("downloadBlack"));
    icon->setAccessibleName(localized(QStringLiteral("Save")));
    return icon;
}

QWidget* makeUploadImageIconView()
{
    QWidget* icon = makeIconView(QStringLiteral("uploadImage"));
    icon->setAccessibleName(localized(QStringLiteral("Upload Image")));
    return icon;
}

} // namespace ornivel
