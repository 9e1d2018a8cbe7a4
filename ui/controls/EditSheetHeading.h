#pragma once

#include <QWidget>

namespace ornivel {

class Button;
class ImageView;
class Label;

// The heading of the edit sheets: the edit icon, the sheet's title (a key of the strings table)
// and the close button at the far end. The sheet attaches the close button's action.
class EditSheetHeading : public QWidget {
    Q_OBJECT
public:
    EditSheetHeading(const QString& title, QWidget* parent);

    ImageView* editIcon() const { return m_editIcon; }
    Label* titleLabel() const { return m_title; }
    Button* closeButton() const { return m_close; }

private:
    ImageView* m_editIcon = nullptr;
    Label* m_title = nullptr;
    Button* m_close = nullptr;
};

} // namespace ornivel
