#pragma once

#include <QString>
#include <QWidget>

namespace ornivel {

class Button;

// The photo-library sources' face: the gallery icon, a title, an optional note and the button
// that opens the photo picker, centred.
class LibraryPromptView : public QWidget {
    Q_OBJECT
public:
    LibraryPromptView(const QString& title, const QString& note, const QString& buttonName, QWidget* parent = nullptr);

    Button* button() const { return m_button; }

private:
    Button* m_button;
};

} // namespace ornivel
