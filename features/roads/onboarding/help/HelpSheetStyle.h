#pragma once

#include <QString>

class QBoxLayout;
class QWidget;

namespace ornivel {

class Button;
class ImageLabelView;

// The look the help, legal and image-settings sheets share: a sheet background, a heading with
// a close button, and option rows (an icon and a title on a rounded card).
class HelpSheetStyle {
public:
    static constexpr double kRowCornerRadius = 20;
    static constexpr int kRowHeight = 56;

    // A sheet root with the surface colour and a column of the given margins.
    static QWidget* makeRoot(QBoxLayout** column);
    // The cross that closes a sheet.
    static Button* makeCloseButton(QWidget* parent, const QString& objectName);
    // A heading and a close button ("Localizable" title) in one line, added to the column.
    static Button* addHeader(QBoxLayout* column, QWidget* parent, const QString& titleKey, const QString& closeObjectName);
    // An empty option row with its card; the sheet fills in the icon and title.
    static ImageLabelView* makeRow(QWidget* parent, const QString& objectName);
    // The row's title ("Localizable" key and default), its named icon tinted OnSurfaceVariant1,
    // corner radius 20 and clipping.
    static void styleRow(ImageLabelView* row, const QString& titleKey, const QString& iconName);
};

} // namespace ornivel
